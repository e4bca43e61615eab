#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "comp/varnqel2/print/fixations/absender_felder.h"
#include "varnapi/print2/fixation.h"
#include "varnapi/print2/print_daten.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2::businesslogic {

/// The error line for a data-set service without print data.
inline constexpr std::string_view kNoPrintDatenMessage =
    "Keine Steuerfalldaten vorhanden. Besteht eine VarnData Anbindung? Klasse nicht "
    "funktionsfaehig!";

/// The settings of a fixation that hold the closing texts of a document: block 1031 is for an
/// authenticated declaration, block 1030 for one that is signed by hand.
/// A plain value that points into constant tables; any thread may read it.
struct DokumentTextNamen {
  std::string_view lang1031;
  std::string_view kurz1031;
  std::string_view lang1030;
  std::string_view kurz1030;
  std::string_view unterschriftlinie;
};

/// Exports the print variables that every printout needs, and offers further exports to the
/// fixation of a data type. It has no state; a subclass may replace single steps. Missing data is
/// logged and never throws.
class BaseFixation2 : public FormatFixationExternalClass {
 public:
  /// Throws `PrintException` when the run lacks its data-set service, print data or globals.
  void evaluate(FormatState& state, std::span<const std::string> exportNames,
                const SimplyTypedMap& in, SimplyTypedMap& out) override;
  void finalize() override {}

  // The steps of `evaluate`. Those that set a global variable leave an existing one alone.

  /// Throws `PrintException` for no print data.
  virtual bool istVersandartSigniert(const IPrintDaten* printDaten) const;
  virtual void exportSignaturStatus(FormatStateVariables& globals, const IPrintDaten* printDaten);
  virtual void exportTestfall(const IPrintDaten& printDaten, SimplyTypedMap& out);

  /// Throws `PrintException` for no data-set service.
  virtual void exportOperatingMode(FormatState& state, FormatStateVariables& globals);
  virtual void onClientBetrieb(FormatStateVariables& /*globals*/) {}
  virtual void onServerBetrieb(FormatStateVariables& /*globals*/) {}

  virtual void exportProgrammversion(const IPrintDaten& printDaten,
                                     const FormatStateVariables& globals, SimplyTypedMap& out);
  /// "37, 2, 2, 0" gives "37.2.2".
  virtual std::string formatVersion(std::string_view version) const;
  /// "checkTobrix_2017" gives "Tobrix_2017".
  virtual std::string formatPluginName(std::string_view name) const;

  virtual void exportHashcode(std::string_view hash, SimplyTypedMap& out);
  virtual void exportDatenuebermittlung(const IPrintDaten* printDaten, SimplyTypedMap& out);

  /// Exports the fields that the setting `listVariable` lists.
  virtual void exportFeldvariablen(FormatState& state, const SimplyTypedMap& in,
                                   SimplyTypedMap& out, std::string_view listVariable,
                                   bool optional);
  /// In the debug mode, exports the items `property`.1, .2, ..., each under the name that its
  /// `property` gives.
  virtual void exportDebugVariablen(FormatState& state, SimplyTypedMap& out,
                                    const std::string& property);
  virtual void exportDruckmodus(PrintMode mode, SimplyTypedMap& out);

  // The exports for a declaration.

  /// Falls back on the tax office's number.
  static void exportFinanzamtname(const IPrintDaten* printDaten, SimplyTypedMap& out);
  virtual void exportSteuernamen(const DataSetServiceVarnDataImpl& service,
                                 const SimplyTypedMap& in, SimplyTypedMap& out);
  static void exportUnterfallart(std::string_view unterfallart, SimplyTypedMap& out);

  /// Exports the closing texts; in a signed document of a special type, which `out` must name
  /// already, sentence by sentence.
  virtual void exportDokumentTyp(bool signiert, bool longText, const DokumentTextNamen& names,
                                 const SimplyTypedMap& in, SimplyTypedMap& out);
  static void exportAusgabeDateiname(const RequestOptions& options, const std::string& zeitraum,
                                     const std::string& name, SimplyTypedMap& out);

  /// False, and nothing is set, when the number cannot be converted.
  virtual bool exportSteuernummerLaenderformat(const IFinanzamtsdatenService* service,
                                               std::string_view steuernummer,
                                               const SimplyTypedMap& in, SimplyTypedMap& out,
                                               std::string_view variableName);

  /// The German name of a month from 1 to 12, for the fixation of a data type; empty for any other
  /// number.
  static std::string_view monatsname(int monat);

  /// Names a month, a quarter or the whole year. Throws `std::bad_cast` for a code that is neither
  /// empty nor a number.
  virtual void exportZeitraum(SimplyTypedMap& out, std::string_view variableName,
                              const std::string& year, const std::string& periodCode);

  // The address block "export.absender.<number>". The first two answer whether they found a name.

  virtual bool exportAbsender(FormatState& state, const SimplyTypedMap& in, SimplyTypedMap& out,
                              int number, std::string_view heading, const AbsenderFelder& felder);
  virtual bool exportAbsenderStrukturiert(FormatState& state, const SimplyTypedMap& in,
                                          SimplyTypedMap& out, int number, std::string_view heading,
                                          const StrukturierteAbsenderFelder& felder);
  static void exportAbsenderEinfach(FormatState& state, const SimplyTypedMap& in,
                                    SimplyTypedMap& out, int number, std::string_view heading,
                                    const EinfacheAbsenderFelder& felder);
};

/// A stored tax number as its federal state writes it. None, with an error line, when the service
/// is null or cannot convert it.
std::optional<std::string> toLaenderformat(const IFinanzamtsdatenService* service,
                                           std::string_view steuernummer);

}  // namespace varn::print2::businesslogic
