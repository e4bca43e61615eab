#include "comp/varnqel2/steps/delivery_enrichments.h"

#include <cstddef>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/steps/header_words.h"
#include "util/convert.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::qel2 {
namespace {

constexpr std::size_t kLandDigits = 2;

/// The number of the host's text by which deliveries are addressed to a federal state.
constexpr int kLandesKuerzel = 0;

std::string landOf(const QELDaten& daten, const IFinanzamtsdatenService& finanzamtsdaten) {
  if (daten.getEmpfaengerId() != kEmpfaengerFinanzamt) return daten.getEmpfaenger();
  // The checks accept white space around the office, which must not cost the delivery its state.
  const std::string finanzamt = util::trim(daten.getEmpfaenger());
  const int land = util::toInt(util::left(finanzamt, kLandDigits), 0);
  return finanzamtsdaten.getText(land, kLandesKuerzel);
}

}  // namespace

ResultCode AnreichernControlData::run(Request& request, const VerarbeitungsKontext& /*kontext*/,
                                      VorgangsErgebnis& /*ergebnis*/) const {
  setter_(request.getOptions(), text_);
  return ResultCode::kOk;
}

ResultCode AnreichernEmpfaenger::run(Request& request, const VerarbeitungsKontext& kontext,
                                     VorgangsErgebnis& /*ergebnis*/) const {
  const QELNutzdatenListe* liste = findNutzdatenListe(request);
  if (liste == nullptr || liste->size() == 0) {
    logError("Es liegen keine Nutzdaten vor");
    return ResultCode::kInternalError;
  }
  request.getOptions().setEmpfaenger(landOf(liste->at(0), kontext.getFinanzamtsdaten()));
  request.getOptions().setEmpfaengerId(kEmpfaengerLand);
  return ResultCode::kOk;
}

}  // namespace varn::qel2
