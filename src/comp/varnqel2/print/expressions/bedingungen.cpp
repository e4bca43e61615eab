/*
 * Answers yes-or-no questions for the print from the `FormatState` passed in, keeping nothing
 * between calls. The conditions on the document read global variables; those on the field hand the
 * service's current field to predicates such as `hatKennzahl` and `hatUSB`. A missing data-set
 * service or missing globals make a condition false where it consults them. `BaseFixation2` sets
 * the globals for the operating mode and the signed status, so its `evaluate` has to run first
 * unless something else supplies them.
 */
#include "comp/varnqel2/print/expressions/bedingungen.h"

#include <optional>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/repertoire.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2 {
namespace {

constexpr auto kGlobal = FormatState::variable_scope_t::kGlobal;

/// The place that an `IllegalStateException` names.
struct Origin {
  const char* className;
  int line;
};

constexpr Origin kHatUsb{"Bedingung_hatUSB", 56};
constexpr Origin kHatUsbHatKennzahl{"Bedingung_hatUSB_hatKennzahl", 52};
constexpr Origin kHatUsbHatMzi1{"Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel", 52};

/// Never null.
const DataItemDataField* requireField(const DataSetServiceVarnDataImpl& service, Origin origin) {
  // The cast gives null both for no current field and for a field of another type, so both end in
  // the same exception.
  const auto* field = dynamic_cast<const DataItemDataField*>(service.getCurrentDataField());
  if (field != nullptr) return field;
  throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!",
                              std::string("comp/varnqel2/print/expressions/") + origin.className,
                              origin.line);
}

// Only logs; the caller goes on and decides. `subject` continues the German sentence and has to
// fit its grammar.
void reportUnknown(const std::string& subject) {
  qel2::logError("Es liegt keine Information " + subject +
                 " - wird ignoriert bzw. es wird davon ausgegangen, dass fuer FA bestimmt ist");
}

}  // namespace

bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState& state) const {
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  if (globals == nullptr || getDataSetService(state) == nullptr) return false;

  const std::optional<std::string> modus = globals->getStringVariable(variable::kBetriebsmodus);
  if (!modus || modus == "unbekannt") reportUnknown("ueber den Betriebsmodus vor");
  // An unset mode differs from "server" and so is treated like a client's. This test comes before
  // the print mode, so a preview printed on a server still gives false.
  if (modus == "server" || getText(globals, variable::kDokumentTyp) == dokument_typ::kFzd) {
    return false;
  }
  const std::optional<int> printMode = globals->getIntVariable(getVARNPRINT2_CONTEXT_PRINT_MODE());
  // A mode that is set and not live settles the answer without a look at the signature; an unset
  // mode falls through to it.
  if (printMode && static_cast<PrintMode>(*printMode) != PrintMode::kLive) return true;

  const std::optional<std::string> signiert = globals->getStringVariable(variable::kIstSigniert);
  if (!signiert) reportUnknown("vor, ob der Steuerfall signiert ist");
  // An unset variable compares unequal to "ja", so the answer is false, in line with the
  // assumption just logged.
  return signiert == "ja";
}

bool Bedingung_mitSendAuthVersendet::evaluate(FormatState& state) const {
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  return globals != nullptr && getDataSetService(state) != nullptr &&
         globals->hasVariable(variable::kUebermittlungsdatum) &&
         getText(globals, variable::kIstSigniert) == "ja";
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState& state) const {
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  const bool negated = util::toUpper(getParameter("negiert").value_or("")) == "JA";
  // The inequality acts as an exclusive or: a special type with "negiert" set to "ja" gives true
  // != true, thus false. Missing globals give false with or without the negation.
  return globals != nullptr && hasSpecialDocumentType(*globals) != negated;
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  return service != nullptr && hatKennzahl(service->getCurrentDataField()) &&
         istSachbereichswechsel(state);
}

// Not the complement of the condition above: without a Kennzahl or a service both are false.
bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  return service != nullptr && hatKennzahl(service->getCurrentDataField()) &&
         !istSachbereichswechsel(state);
}

bool Bedingung_hatMZI_1::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  return service != nullptr && hatMZI_1(service->getCurrentDataField());
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  return service != nullptr && hatMZI_1(service->getCurrentDataField()) &&
         istSachbereichswechsel(state);
}

bool Bedingung_hatUSB::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return false;
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  // `requireField` is reached last, so missing globals or a special document type give false even
  // between fields, with no exception.
  return globals != nullptr && !hasSpecialDocumentType(*globals) &&
         hatUSB(requireField(*service, kHatUsb), state);
}

bool Bedingung_hatUSB_hatKennzahl::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return false;
  // Runs before the predicates, so a missing field throws here without a look at the document's
  // type.
  const DataItemDataField* field = requireField(*service, kHatUsbHatKennzahl);
  return hatKennzahl(field) && hatUSB(field, state);
}

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return false;
  const DataItemDataField* field = requireField(*service, kHatUsbHatMzi1);
  return hatMZI_1(field) && istSachbereichswechsel(state) && hatUSB(field, state);
}

}  // namespace varn::print2
