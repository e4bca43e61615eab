#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnapi/print2/data_set_service.h"
#include "varnapi/print2/variables.h"

// What fixations, conditions and attendants have in common.

namespace varn::print2 {

/// The variables that one print class sets and another reads.
namespace variable {

inline constexpr std::string_view kDokumentTyp = "export.dokument.typ";
inline constexpr std::string_view kIstSigniert = "export.steuerfall.istSigniert";
inline constexpr std::string_view kBetriebsmodus = "export.varnprint.betriebsmodus";
inline constexpr std::string_view kUebermittlungsdatum = "export.meta.datenuebermittlung.datum";
inline constexpr std::string_view kVeranlagungszeitraum = "export.meta.veranlagungszeitraum";
inline constexpr std::string_view kCopyright = "export.meta.copyright";
inline constexpr std::string_view kPluginName = "varn.print.PluginName";
inline constexpr std::string_view kPluginVersion = "varn.print.PluginVersion";

}  // namespace variable

/// The values of `variable::kDokumentTyp` besides the empty text.
namespace dokument_typ {

/// For the client's approval, when a tax adviser has cooperated.
inline constexpr std::string_view kFzd = "FZD";
/// The same for an authenticated declaration without an adviser.
inline constexpr std::string_view kFzdOhneBerater = "FZDoMStB";
/// The compressed declaration, which is signed by hand.
inline constexpr std::string_view kKe = "KE";
/// No fixation of this library chooses it.
inline constexpr std::string_view kKeEu = "KEeU";

}  // namespace dokument_typ

/// The error line for a field that lacks a data item.
inline constexpr std::string_view kNoDataItemMessage =
    "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen "
    "Data API benutzt werden!";

/// A text variable; empty when it, or the store, is missing.
std::string getText(const VariableStore* store, std::string_view name);
inline std::string getText(const VariableStore& store, std::string_view name) {
  return getText(&store, name);
}

/// Whether the store names a document type that is printed without USBs and that has the
/// cooperation block at its end.
bool hasSpecialDocumentType(const VariableStore& store);

/// The value of the field with this path or number, if it has one.
std::optional<std::string> findFeldwert(const DataSetServiceVarnDataImpl& service,
                                        std::string_view fieldId);

/// The item behind a field; null when it has none.
const AbstractDataItem* findDataItem(const DataField& field);

}  // namespace varn::print2
