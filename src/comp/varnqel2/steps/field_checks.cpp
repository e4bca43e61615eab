#include "comp/varnqel2/steps/field_checks.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/meta_property.h"
#include "comp/varnqel2/steps/field_walk.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;

bool isEingefuegt(const velmorrules_45_0::IMetaFeld& feld) {
  const std::string* kennzeichen = getOptionalProperty(feld, keys::kEingefuegtKennzeichen);
  return kennzeichen != nullptr && (*kennzeichen == "J" || *kennzeichen == "P");
}

void logForEach(const ValueMap::Instances& instances, LogLevel level, std::string_view text) {
  for (std::size_t i = 0; i < instances.size(); ++i) logLine(level, text);
}

}  // namespace

ResultCode CheckNotParsableUntersachbereiche::run(const RequestOptions& /*options*/,
                                                  QELDaten& daten,
                                                  const VerarbeitungsKontext& /*kontext*/,
                                                  VorgangsErgebnis& ergebnis) const {
  const auto* erklaerung = dynamic_cast<const QELErklDaten*>(&daten);
  if (erklaerung == nullptr) return ResultCode::kInternalError;

  for (const auto& [id, usb] : erklaerung->getUngueltigeUsbs()) {
    ergebnis.addFehler({.nutzdatenticket = daten.shareNutzdatenTicket(),
                        .feldidentifikator = identifierFieldNumber(id),
                        .mehrfachzeilenindex = std::to_string(id.getIndizes().back()),
                        .lfdNrVordruck = std::to_string(id.getIndizes().front()),
                        .untersachbereich = usb,
                        .privateKennnummer = erklaerung->getPrivateKennnummer(id),
                        .regelName = kFormalePruefung,
                        .regelId = "keinUsbAngegeben",
                        .text = "Für das Feld '$" + daten.getIdentifierText(&id) + '@' + usb +
                                "$' wurde kein oder ein ungültiger USB angegeben."});
  }
  return erklaerung->getUngueltigeUsbs().empty() ? ResultCode::kOk : ResultCode::kErrorsFound;
}

ResultCode CheckEingefuegtKennzeichen::run(const RequestOptions& /*options*/, QELDaten& daten,
                                           const VerarbeitungsKontext& /*kontext*/,
                                           VorgangsErgebnis& /*ergebnis*/) const {
  ResultCode code = ResultCode::kOk;
  const auto checkField = [&](const std::string& path, const ValueMap::Instances& instances) {
    const auto* feld = findMetaObject(meta_, keys::kMetaFeld, path);
    if (feld == nullptr) {
      logForEach(instances, LogLevel::kWarning,
                 "Unbekanntes Feld \"" + path +
                     "\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht "
                     "korrekt aufgebaut.");
    } else if (isEingefuegt(*feld)) {
      logForEach(instances, LogLevel::kError,
                 "Nutzdaten enthalten das Feld \"" + path +
                     R"(" mit dem Eingefuegt-Kennzeichen "J" oder "P")");
      code = ResultCode::kInsertedFieldGiven;
    }
  };
  return walkFields(daten, checkField) ? code : ResultCode::kInternalError;
}

}  // namespace varn::qel2
