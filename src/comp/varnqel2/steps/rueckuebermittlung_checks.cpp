#include "comp/varnqel2/steps/rueckuebermittlung_checks.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/steps/check_errors.h"
#include "comp/varnqel2/steps/header_words.h"
#include "ruleruntime/values/no_verdict.h"
#include "util/base64.h"
#include "util/convert.h"
#include "util/text.h"
#include "varnapi/hersteller.h"
#include "varnapi/schluessel_pruefer.h"

namespace varn::qel2 {
namespace {

struct LengthLimit {
  std::string_view subject;
  std::size_t characters;
  CheckError error;
};

constexpr LengthLimit kArtLimit{"Element <ArtRueckuebermittlung>", 10,
                                CheckError::kReturnKindTooLong};
constexpr LengthLimit kSchluesselLimit{"Das Element <SchluesselRueckuebermittlung>", 2997,
                                       CheckError::kReturnKeyTooLong};
constexpr LengthLimit kAdresseLimit{"Das Element <AdresseRueckuebermittlung>", 290,
                                    CheckError::kReturnAddressTooLong};

/// The one manufacturer that may use the kind "PK".
constexpr int kHerstellerMitPk = 200;

/// A key of more bytes is a public key.
constexpr std::size_t kMaxHerstellerIdSize = 5;

constexpr std::string_view kInvalidKeyText =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";

bool checkLength(std::string_view value, const LengthLimit& limit, CheckErrors& errors) {
  if (base::utf8Length(value) <= limit.characters) return true;
  errors.logAndFile(limit.error, std::string(limit.subject) + " ist laenger als " +
                                     std::to_string(limit.characters) + " Zeichen");
  return false;
}

/// The value as the further checks see it: one that is too long stays untrimmed.
std::string checkLengthAndTrim(const std::string& value, const LengthLimit& limit,
                               CheckErrors& errors) {
  return checkLength(value, limit, errors) ? util::trim(value) : value;
}

void checkBescheid(std::string_view bescheid, CheckErrors& errors) {
  if (bescheid.empty()) {
    errors.logAndFile(CheckError::kBescheidEmpty,
                      "Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer");
  }
  if (bescheid != kBescheidJa && bescheid != kBescheidNein) {
    errors.logAndFile(
        CheckError::kBescheidNotJaOrNein,
        R"(Das Attribut bescheid des Elements <Rueckuebermittlung> weder "ja" noch "nein")");
  }
}

void checkArt(std::string_view art, std::string_view bescheid, const RequestOptions& options,
              CheckErrors& errors) {
  if (art == "PK" && util::toInt(options.getHerstellerId(), -1) == kHerstellerMitPk) return;
  if (art == (bescheid == kBescheidJa ? "INTERNET" : "")) return;
  errors.logAndFile(CheckError::kReturnKindNotAdmissible,
                    "Falls eine Bescheidabholung gewünscht ist, darf das Element "
                    "<ArtRueckuebermittlung> nur den Wert \"INTERNET\" enthalten, andernfalls muss "
                    "es leer sein");
}

void checkSchluessel(const std::string& value, std::string_view bescheid,
                     const RequestOptions& options, CheckErrors& errors) {
  const bool given = !checkLengthAndTrim(value, kSchluesselLimit, errors).empty();
  if (bescheid == kBescheidJa && !given && options.getVersandart() == "send-NoSig") {
    errors.logAndFile(
        CheckError::kReturnKeyMissing,
        "Das Element <SchluesselRueckuebermittlung> ist leer obwohl der Vorgang send-NoSig ist");
  }
  if (bescheid == kBescheidNein && given) {
    errors.logAndFile(CheckError::kReturnKeyUnwanted,
                      "Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl das "
                      "Attribut bescheid des Elements <Rueckuebermittlung> den Wert \"nein\" hat");
  }
}

void checkAdresse(std::string_view adresse, std::string_view bescheid, CheckErrors& errors) {
  checkLength(adresse, kAdresseLimit, errors);
  if (bescheid == kBescheidNein && !adresse.empty()) {
    errors.logAndFile(CheckError::kReturnAddressUnwanted,
                      "Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut "
                      "bescheid des Elements <Rueckuebermittlung> den Wert \"nein\" hat");
  }
}

ResultCode checkPublicKey(std::string_view schluessel, const HostContext& context) {
  const auto pruefer = getHostObject<SchluesselPruefer>(context);
  if (!pruefer) {
    logWarning(
        "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des "
        "Varn-Kerns nicht geprueft werden");
    return ResultCode::kOk;
  }
  std::string bytes;
  try {
    bytes = util::base64Decode(schluessel);
  } catch (const std::exception& error) {
    // A lack of memory says nothing of the key.
    velmorrules_45_0::rethrowIfNoVerdict();
    logError(
        "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
        "Base64-Kodierung vor: " +
        std::string(error.what()));
    return ResultCode::kInvalidPublicKey;
  }
  const ResultCode code = pruefer->pruefeSchluessel(bytes);
  if (code != ResultCode::kOk) logError(kInvalidKeyText);
  return code;
}

/// Both the manufacturer that the key names and the sender's own must be entitled.
bool isEntitledHersteller(std::string_view schluessel, const RequestOptions& options,
                          const HostContext& context) {
  const auto hersteller = getHostObject<IHersteller>(context);
  if (!hersteller) {
    logInfo("Das Interface 'IHersteller' wird vom vorliegenden Varn-Kern nicht angeboten");
    return false;
  }
  const auto isEntitled = [&](std::string_view id) {
    hersteller->setHerstellerId(id);
    return hersteller->pruefe(HerstellerPruefung::kRueckuebermittlung);
  };
  return isEntitled(schluessel) && isEntitled(options.getHerstellerId());
}

}  // namespace

ResultCode CheckRueckuebermittlung::run(const RequestOptions& options, QELErklDaten& erklaerung,
                                        const VerarbeitungsKontext& kontext,
                                        VorgangsErgebnis& ergebnis) const {
  CheckErrors errors(erklaerung, kontext, ergebnis);
  const std::string art =
      checkLengthAndTrim(erklaerung.getArtRueckuebermittlung(), kArtLimit, errors);
  const std::string bescheid = util::trim(erklaerung.getBescheid());
  if (util::trim(erklaerung.getVersionsnummerDatensatz()) == kVersionMitBescheid) {
    checkBescheid(bescheid, errors);
  }
  checkArt(art, bescheid, options, errors);
  checkSchluessel(erklaerung.getSchluesselRueckuebermittlung(), bescheid, options, errors);
  checkAdresse(erklaerung.getAdresseRueckuebermittlung(), bescheid, errors);
  return errors.code();
}

ResultCode CheckSchluesselRueckuebermittlung::run(const RequestOptions& options,
                                                  QELErklDaten& erklaerung,
                                                  const VerarbeitungsKontext& kontext,
                                                  VorgangsErgebnis& /*ergebnis*/) const {
  const std::string schluessel = util::trim(erklaerung.getSchluesselRueckuebermittlung());
  if (erklaerung.getBescheid() == kBescheidNein || schluessel.empty()) return ResultCode::kOk;
  if (schluessel.size() > kMaxHerstellerIdSize) {
    return checkPublicKey(schluessel, kontext.getHostContext());
  }
  if (isEntitledHersteller(schluessel, options, kontext.getHostContext())) return ResultCode::kOk;
  logError(kInvalidKeyText);
  return ResultCode::kInvalidPublicKey;
}

}  // namespace varn::qel2
