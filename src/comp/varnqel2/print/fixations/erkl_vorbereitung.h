#pragma once

#include <span>
#include <string>
#include <string_view>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "varnapi/print2/fixation.h"
#include "varnapi/print2/print_daten.h"

namespace varn::print2 {

/// Exports the print variables of a declaration: those of the base fixation, and what its `Vorsatz`
/// says. It has no state.
class ErklVorbereitung final : public FormatFixationExternalClass {
 public:
  /// Exports nothing for a block that is no declaration. Expects the document type in `out`, and
  /// lets a `PrintException` of the base fixation pass.
  void evaluate(FormatState& state, std::span<const std::string> exportNames,
                const SimplyTypedMap& in, SimplyTypedMap& out) override;
  void finalize() override {}

  /// Decides the document type from the field that says whether an adviser has cooperated, exports
  /// it and returns it. A special type suppresses the Kennzahlen for the rest of the print.
  static std::string exportMitwirkung(std::string_view fieldNumber, int year,
                                      IPrintDaten& printDaten, const SimplyTypedMap& in,
                                      SimplyTypedMap& out);

  /// False when the block is no declaration.
  static bool exportSteuernummerOderOrdnungsbegriff(const IPrintDaten& printDaten,
                                                    const SimplyTypedMap& in, SimplyTypedMap& out);
  static void exportHerstellerId(const IPrintDaten* printDaten, const SimplyTypedMap& in,
                                 SimplyTypedMap& out);
  static void exportMitwirkungTelefon(const DataSetServiceVarnDataImpl& service,
                                      const SimplyTypedMap& in, SimplyTypedMap& out);
  static void exportVeranlagungszeitraum(std::string_view zeitraum, SimplyTypedMap& out);
  static void exportDateiname(const RequestOptions& options, const qel2::QELErklDaten& erklaerung,
                              SimplyTypedMap& out);
};

}  // namespace varn::print2
