#include "tobrix/tobrix_ordnungsmerkmal.h"

#include <cstddef>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/field_path.h"
#include "tobrix/company_name.h"
#include "util/random.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::tobrix {
namespace {

constexpr std::string_view kUnternehmen = "4100301";
constexpr std::string_view kPostleitzahl = "4100601";

constexpr std::size_t kNameLetters = 4;
constexpr std::size_t kPostcodeDigits = 2;

std::string logIfEmpty(std::string part, const std::string& complaint) {
  if (part.empty()) qel2::logError("Ordnungsmerkmal: " + complaint);
  return part;
}

std::string postcodeDigits(std::string_view postcode) {
  std::string digits = util::right(util::digitsOnly(postcode), kPostcodeDigits);
  util::RandomEngine engine = util::createRandomEngine();
  while (digits.size() < kPostcodeDigits) digits += std::to_string(util::randomInt(engine, 0, 10));
  return digits;
}

}  // namespace

std::string TobrixOrdnungsmerkmal::getOrdnungsbegriff(
    const RequestOptions& /*options*/, const qel2::QELErklDaten& erklaerung,
    const qel2::VerarbeitungsKontext& /*kontext*/) const {
  const auto valueOf = [&](std::string_view feld) {
    const auto id = qel2::QELIdentifier::first(qel2::fieldPathFromMeta(feld, meta_));
    return erklaerung.getWert(&id);
  };

  qel2::logInfo("Neuaufnahme einer Erklaerungssteuer");
  // Trimmed, as the checks have taken it.
  std::string key = logIfEmpty(util::trim(erklaerung.getEmpfaenger()), "Kein Empfaenger angegeben");
  key += abbreviateCompanyName(
      logIfEmpty(valueOf(kUnternehmen), "Name des Unternehmers nicht angegeben"), kNameLetters);
  key += postcodeDigits(logIfEmpty(valueOf(kPostleitzahl), "Postleitzahl nicht angegeben"));
  key += logIfEmpty(erklaerung.getTeleNummer(), "Telenummer wurde nicht generiert");
  return key;
}

}  // namespace varn::tobrix
