#pragma once

#include <string>

#include "comp/varnqel2/print/formatter/formatter.h"
#include "varnapi/print2/iterator_attendant.h"

namespace varn::print2 {

/// Tells the layouts which form, USB and row is being printed, and gives them each field's
/// Sachbereich, Kennzahl and formatted value. The first field of a block or row gets space above
/// it. All state lives in the run's variables; a hook that finds none logs an error.
class BasicIteratorAttendant : public IteratorAttendant {
 public:
  void onBlockBegin(FormatState& state) override;
  void onFeld(FormatState& state, const Instance& element, const DataField& field) override;
  void onVordruckBegin(FormatState& state, const Instance& form, int lfdNr) override;
  void onUntersachbereichBegin(FormatState& state, const Instance& element, int usb) override;
  void onMehrfachblockBegin(FormatState& state, const Instance& element, int mzi) override;

  virtual businesslogic::formatter::FormattedValue formatFeldwert(FormatState& state,
                                                                  const DataField& field) const;

  /// The name of the legal form whose key the field holds.
  virtual std::string getRechtsformText(const DataField& field) const;

  /// The name, in that assessment year, of the religion whose key the field holds. For "other" it
  /// is the free text that the declaration gives. Empty without a data-set service.
  virtual std::string getReligionText(FormatState& state, const DataField& field, int year) const;
};

/// Also remembers the last Sachbereich, by which the conditions see a change.
class ErklIteratorAttendant : public BasicIteratorAttendant {
 public:
  void afterFeld(FormatState& state, const Instance& element, const DataField& field) override;
};

}  // namespace varn::print2
