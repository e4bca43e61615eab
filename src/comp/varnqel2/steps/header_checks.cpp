#include "comp/varnqel2/steps/header_checks.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/steps/check_errors.h"
#include "comp/varnqel2/steps/header_words.h"
#include "comp/varnqel2/steps/rueckuebermittlung_checks.h"
#include "comp/varnqel2/steps/value_checks.h"
#include "util/convert.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::qel2 {
namespace {

constexpr std::size_t kMaxCopyrightLength = 50;
constexpr std::size_t kFinanzamtDigits = 4;

bool isFinanzamt(std::string_view empfaenger, const IFinanzamtsdatenService& finanzamtsdaten) {
  int bufa = 0;
  try {
    bufa = util::toInt(empfaenger);
  } catch (const std::bad_cast&) {
    return false;
  }
  return finanzamtsdaten.isFinanzamtGueltig(bufa);
}

}  // namespace

ResultCode CheckAuthentification::run(const RequestOptions& options, QELDaten& daten,
                                      const VerarbeitungsKontext& kontext,
                                      VorgangsErgebnis& ergebnis) const {
  CheckErrors errors(daten, kontext, ergebnis);
  const bool signiert = !util::trim(daten.getWert(&signiert_)).empty();
  if (signiert != options.isElektronischAuthentifiziert()) {
    errors.file(signiert ? CheckError::kSignedButNotAuthenticated
                         : CheckError::kAuthenticatedButNotSigned);
  }
  return errors.code();
}

CheckVorsatz::CheckVorsatz() : steps_("Allgemeiner Vorsatz-Check") {
  constexpr ErklGetter kVersion = &QELErklDaten::getVersionsnummerDatensatz;
  constexpr ErklGetter kCopyright = &QELErklDaten::getCopyright;
  constexpr ErklGetter kAdresse = &QELErklDaten::getAdresseRueckuebermittlung;

  steps_.add(std::make_unique<XZ::CheckNotEmpty>("VersionsnummerDatensatz", kVersion,
                                                 CheckError::kVersionEmpty));
  steps_.add(std::make_unique<XZ::CheckErklContent>(
      "VersionsnummerDatensatz", kVersion, CheckError::kVersionUnknown, kVersionMitBescheid));
  steps_.add(
      std::make_unique<XZ::CheckNotEmpty>("Copyright", kCopyright, CheckError::kCopyrightEmpty));
  steps_.add(std::make_unique<XZ::CheckSize>("Copyright", kCopyright, CheckError::kCopyrightTooLong,
                                             XZ::Relation::kLessOrEqual, kMaxCopyrightLength));
  steps_.add(std::make_unique<CheckSteuerungszeichen>("Copyright", kCopyright));
  steps_.add(std::make_unique<CheckRueckuebermittlung>());
  steps_.add(std::make_unique<CheckSchluesselRueckuebermittlung>());
  steps_.add(std::make_unique<CheckSteuerungszeichen>("AdresseRueckuebermittlung", kAdresse));
}

ResultCode CheckVorsatz::run(const RequestOptions& options, QELDaten& daten,
                             const VerarbeitungsKontext& kontext,
                             VorgangsErgebnis& ergebnis) const {
  auto* erklaerung = dynamic_cast<QELErklDaten*>(&daten);
  if (erklaerung == nullptr) return ResultCode::kInternalError;
  return steps_.run(options, *erklaerung, kontext, ergebnis);
}

ResultCode CheckErklEmpfaenger::run(const RequestOptions& /*options*/, QELErklDaten& erklaerung,
                                    const VerarbeitungsKontext& kontext,
                                    VorgangsErgebnis& ergebnis) const {
  CheckErrors errors(erklaerung, kontext, ergebnis);
  const std::string empfaenger = util::trim(erklaerung.getEmpfaenger());
  const std::string id = util::trim(erklaerung.getEmpfaengerId());
  if (empfaenger.empty() || id == kEmpfaengerLand) errors.file(CheckError::kRecipientMissing);
  if (id != kEmpfaengerFinanzamt) return errors.code();

  if (erklaerung.getOrdNrArt() == kOrdNrSteuernummer &&
      empfaenger != util::left(util::trim(erklaerung.getStNr()), kFinanzamtDigits)) {
    errors.file(CheckError::kRecipientNotOfTaxNumber);
  }
  if (!isFinanzamt(empfaenger, kontext.getFinanzamtsdaten())) {
    logError("Ungueltiger Eintrag im Empfaenger im NutzdatenHeader");
    return ResultCode::kInvalidRecipient;
  }
  return errors.code();
}

}  // namespace varn::qel2
