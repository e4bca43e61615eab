/*
 * Turns a field's raw number into the text that is printed. The field's Zahlformat picks one of
 * three paths: a year passes unchanged, an area is cut into three groups, and everything else
 * becomes an amount with a decimal comma and thousands separators.
 */
#include <cstddef>
#include <string>
#include <string_view>

#include "base/text.h"
#include "comp/varnqel2/print/formatter/formatters.h"
#include "util/numeric_text.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::print2::businesslogic::formatter {
namespace {

constexpr int kCentPlaces = 2;

/// Square metres as hectares, ares and square metres.
std::string asArea(std::string_view value) {
  constexpr std::size_t kPlaces = 2;
  // Five digits leave at least one for the hectares once two pairs are cut off the right: "123"
  // becomes "00123" and then "0/01/23".
  std::string hectares = util::padLeft(value, 2 * kPlaces + 1, '0');
  const std::string squareMetres = util::takeRight(hectares, kPlaces);
  const std::string ares = util::takeRight(hectares, kPlaces);
  return hectares + '/' + ares + '/' + squareMetres;
}

std::string centsAsEuros(std::string_view cents) {
  const std::string sign(cents.substr(0, cents.starts_with('-') || cents.starts_with('+') ? 1 : 0));
  // The sign is set aside so that the zeros go behind it: "-5" gives "005" and then "-0,05".
  std::string euros = util::padLeft(cents.substr(sign.size()), kCentPlaces + 1, '0');
  const std::string fraction = util::takeRight(euros, kCentPlaces);
  return sign + euros + ',' + fraction;
}

std::string asAmount(std::string_view value, int nachkommastellen) {
  const std::string text = base::replaceAll(value, ".", ",");
  // Only a value without a separator counts as cents: "1234" becomes "12,34", whereas "12.34" just
  // gets its comma.
  const bool isCents = nachkommastellen == kCentPlaces && !util::contains(text, ",");
  return util::insertThousandsSeparators(isCents ? centsAsEuros(text) : text);
}

}  // namespace

FormattedValue ZahlFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const std::string pattern = context.field.getZahlformat();
  if (pattern == "JJJJ") return {value, ""};
  const std::string text =
      pattern == "ha/a/m" ? asArea(value) : asAmount(value, context.field.getNachkommastellen());
  return {text, text};
}

}  // namespace varn::print2::businesslogic::formatter
