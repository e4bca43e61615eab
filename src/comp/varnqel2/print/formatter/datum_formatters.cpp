#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "comp/varnqel2/print/formatter/formatters.h"
#include "util/utf8.h"

namespace varn::print2::businesslogic::formatter {
namespace {

/// The fields whose Kennzahl takes only that part of a range which lies in the assessment period.
constexpr auto kClippedFields =
    std::to_array<std::string_view>({"/0500703", "/0501903", "/0503903"});

constexpr std::string_view kRange = "TT.MM.JJJJ-TT.MM.JJJJ";
constexpr std::string_view kRangeDigits = "TTMMJJJJttmmjjjj";

/// The characters of a value that stand where `part` does in its pattern.
std::string pick(std::string_view value, std::string_view pattern, std::string_view part) {
  return util::left(util::dropLeft(value, pattern.find(part)), part.size());
}

bool isClipped(std::string_view kennung) {
  return std::ranges::any_of(kClippedFields,
                             [&](std::string_view field) { return kennung.ends_with(field); });
}

/// Day and month of the first and the last day that lie in the year.
std::string clip(std::string_view digits, const std::string& year) {
  const std::string startYear = pick(digits, kRangeDigits, "JJJJ");
  const std::string endYear = pick(digits, kRangeDigits, "jjjj");
  if (std::max(startYear, endYear) < year || std::min(startYear, endYear) > year) return "keinWert";
  return (startYear < year ? "0101" : pick(digits, kRangeDigits, "TTMM")) +
         (endYear > year ? "3112" : pick(digits, kRangeDigits, "ttmm"));
}

}  // namespace

FormattedValue DatumFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const std::string pattern = context.field.getDatumsformat();
  if (pattern == "MM") {
    const std::string text = value + '.' + context.veranlagungszeitraum;
    return {text, text};
  }
  if (pattern == "TTMM" || pattern == "JJJJMMTT") {
    if (base::utf8Length(value) < pattern.size()) return {value, ""};
    const std::string year = pattern == "TTMM" ? "" : pick(value, pattern, "JJJJ");
    return {pick(value, pattern, "TT") + '.' + pick(value, pattern, "MM") + '.' + year, ""};
  }
  return {pattern == "TT.MM." ? value + context.veranlagungszeitraum : value,
          util::digitsOnly(value)};
}

FormattedValue DatumBereichFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const std::string digits = util::digitsOnly(value);
  const bool isComplete =
      base::utf8Length(value) == kRange.size() && digits.size() == kRangeDigits.size();
  if (!isComplete || !isClipped(context.field.getKennung())) return {value, digits};
  return {value, clip(digits, context.veranlagungszeitraum)};
}

}  // namespace varn::print2::businesslogic::formatter
