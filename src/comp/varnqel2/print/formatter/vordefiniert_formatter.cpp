#include <optional>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/formatter/formatters.h"
#include "util/punycode.h"
#include "util/repertoire.h"
#include "util/utf8.h"

namespace varn::print2::businesslogic::formatter {
namespace {

using Shown = std::optional<std::string>;

Shown showSteuernummer(const FieldContext& context) {
  const IFinanzamtsdatenService* service =
      context.printDaten != nullptr ? context.printDaten->getFinanzamtsdatenService() : nullptr;
  return service != nullptr ? service->convertSteuernummer(context.field.getValue()) : std::nullopt;
}

Shown showAktenzeichen(const FieldContext& context) {
  if (context.printDaten == nullptr) return std::nullopt;
  const auto* service = dynamic_cast<const IFinanzamtsdatenService2*>(
      context.printDaten->getFinanzamtsdatenService());
  if (service == nullptr) {
    qel2::logError("VordefiniertFormatter: convertToBescheidEWAz konnte nicht aufgerufen werden");
    return std::nullopt;
  }
  Shown shown = service->convertToBescheidEWAz(context.field.getValue());
  if (!shown) {
    qel2::logError("VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld " +
                   context.field.getKennung());
  }
  return shown;
}

Shown showEMail(const DataField& field) {
  Shown decoded = util::emailToUnicode(field.getValue());
  if (decoded && util::containsOnlyAllowedChars(*decoded, /*latin9Only=*/true)) return decoded;

  const std::string subject =
      "E-Mail-Addresse \"" + field.getValue() + "\" in Feld " + field.getKennung();
  if (decoded) {
    qel2::logWarning("VordefiniertFormatter: Die " + subject +
                     " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen "
                     "ausserhalb von VDM-ZulZeich beinhaltet.");
  } else {
    qel2::logError("VordefiniertFormatter: Dekodierung von " + subject + " fehlgeschlagen.");
  }
  return std::nullopt;
}

}  // namespace

FormattedValue VordefiniertFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const std::string feldtyp = context.field.getFeldtyp();
  if (feldtyp.empty()) {
    qel2::logError("Illegales Feldformat für VordefiniertFormatter: " + context.field.getKennung());
    return {value, ""};
  }
  if (feldtyp == "DATUM_MMJJ" || feldtyp == "DATUM_TTMMJJ") return {value, util::digitsOnly(value)};
  if (feldtyp == "Steuernummer") return {showSteuernummer(context).value_or(value), value};
  if (feldtyp == "EinheitswertAktenzeichen") {
    return {showAktenzeichen(context).value_or(value), value};
  }
  if (feldtyp == "EMail") return {showEMail(context.field).value_or(value), value};
  return {value, value};
}

}  // namespace varn::print2::businesslogic::formatter
