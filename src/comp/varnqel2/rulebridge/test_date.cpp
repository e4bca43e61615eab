#include "comp/varnqel2/rulebridge/test_date.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/settings.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "util/convert.h"

namespace varn::qel2 {
namespace {

using velmorrules_45_0::Zeitpunkt;

constexpr std::string_view kPattern = "YYYYMMDDhhmmss";

/// Not-a-date for a text that does not follow the pattern or names no real time. Boost's own parser
/// would take a short text, and carry an hour of 25 into the next day.
Zeitpunkt parseTestDate(std::string_view text) {
  if (text.size() != kPattern.size() || !std::ranges::all_of(text, base::isAsciiDigit)) return {};
  const auto part = [text](std::string_view letters) {
    return util::toInt(text.substr(kPattern.find(letters), letters.size()));
  };
  return velmorrules_45_0::kombiniereDatumUndZeit(
      velmorrules_45_0::erzeugeDatum(part("DD"), part("MM"), part("YYYY")),
      velmorrules_45_0::erzeugeZeit(part("hh"), part("mm"), part("ss")));
}

}  // namespace

ResultCode applyTestDate(const HostContext& context, const RequestOptions& options,
                         Zeitpunkt& jetzt) {
  const HostSettings* settings = getSettings(context);
  if (settings == nullptr) return ResultCode::kOk;
  const std::optional<std::string> text = settings->getText(setting::kTestDate);
  if (!text) logInfo("Die Einstellung 'test.datum' ist unbekannt.");
  if (!text || text->empty()) return ResultCode::kOk;

  if (!options.isTestfall()) {
    logError(
        "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall übergeben "
        "werden.");
    return ResultCode::kTestDateInRealCase;
  }
  const Zeitpunkt testDate = parseTestDate(*text);
  if (testDate.isNotADate()) {
    logError("Fehler beim Auswerten des Test-Datums '" + *text +
             "': kein gueltiger Zeitpunkt der Form " + std::string(kPattern));
    return ResultCode::kTestDateUnreadable;
  }
  jetzt = testDate;
  return ResultCode::kOk;
}

}  // namespace varn::qel2
