#pragma once

#include <string>
#include <string_view>

#include "varnapi/print2/data_field.h"
#include "varnapi/print2/data_item.h"
#include "varnapi/print2/print_daten.h"
#include "varnapi/print_identifier.h"

namespace varn::host {

/// One value of a data block, which owns the identifier and the text.
struct StoredValue {
  const plugin2::iface::IPrintIdentifier* id = nullptr;
  std::string_view text;
};

/// A stored value as the print classes see it. It asks the print data anew each time, because a
/// fixation may suppress the Kennzahlen at any point. The print data must outlive it.
/// Belongs to one print run; not thread-safe.
class StoredField final : public print2::DataItemDataField, private print2::AbstractDataItem {
 public:
  /// `repeated` says that the value is printed as part of a repetition.
  StoredField(const print2::IPrintDaten& daten, StoredValue value, bool repeated)
      : daten_(daten), id_(*value.id), text_(value.text), repeated_(repeated) {}

  std::string getKennung() const override { return daten_.getFeldKennung(id_); }
  std::string getValue() const override { return std::string(text_); }
  std::string getSachbereich() const override { return daten_.getSachbereich(id_); }
  std::string getKennzahl() const override { return daten_.getKennzahl(id_); }
  bool hasMzi() const override { return repeated_; }
  int getMzi() const override { return id_.getIndizes().back(); }
  std::string getFormat() const override { return getFeldtyp(); }
  std::string getFeldtyp() const override { return daten_.getFeldtyp(id_); }
  std::string getZahlformat() const override { return daten_.getFormat(id_); }
  std::string getDatumsformat() const override { return daten_.getFormat(id_); }
  int getNachkommastellen() const override { return daten_.getNachkommastellen(id_); }
  bool hasUntersachbereich() const override { return id_.getUsb() != id_.kNoUsb; }
  const print2::AbstractDataItem* getDataItem() const override { return this; }

 private:
  std::string getKey() const override { return daten_.getIdentifierText(id_); }
  print2::DataItemPropertyIterator createPropertyIterator() const override;

  const print2::IPrintDaten& daten_;
  const plugin2::iface::IPrintIdentifier& id_;
  std::string_view text_;
  bool repeated_;
};

}  // namespace varn::host
