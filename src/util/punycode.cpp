/*
 * Turns labels into Punycode and back, and applies this to the domain of an e-mail address.
 * Encoder and decoder both treat a label as its ASCII characters followed by numbers, each of
 * which tells what character goes in next and where. How a number splits into digits depends on a
 * bias, which both sides must adapt from the same values after each inserted character, or the
 * rest of the label is misread. For addresses, a label that fails to convert makes the whole
 * result empty.
 */
#include "util/punycode.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/text.h"
#include "util/repertoire.h"
#include "util/text.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

using utf8str::PunycodeException;

/// Wide enough to see where the 32-bit arithmetic of the RFC would overflow.
using Number = std::uint64_t;

constexpr Number kMaxNumber = std::numeric_limits<std::uint32_t>::max();
constexpr Number kMaxCodePoint = std::numeric_limits<char16_t>::max();

// A digit's value is its position here: "a" is 0, "z" 25, "0" 26 and "9" 35.
constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr Number kBase = kDigits.size();
constexpr Number kTMin = 1;
constexpr Number kTMax = 26;
constexpr Number kSkew = 38;
constexpr Number kDamp = 700;
constexpr Number kInitialBias = 72;
constexpr Number kInitialCodePoint = 128;
constexpr char kDelimiter = '-';
constexpr std::string_view kLabelPrefix = "xn--";

constexpr const char* kDecodingOverflow = "Punycode decoding: Overflow";

bool isBasic(std::string_view text) {
  return std::ranges::all_of(text, isAscii);
}

// A digit below the threshold ends its number, so numbers need no separator. With bias 72 it is 1
// for `k` 36 and 72, then 26 for 108.
Number threshold(Number k, Number bias) {
  return k <= bias ? kTMin : std::min(k - bias, kTMax);
}

Number adapt(Number delta, Number points, bool firstTime) {
  delta /= firstTime ? kDamp : 2;
  delta += delta / points;
  Number k = 0;
  for (; delta > (kBase - kTMin) * kTMax / 2; k += kBase) delta /= kBase - kTMin;
  return k + kBase * delta / (delta + kSkew);
}

// Lowest digit first. With bias 72, 745 gives 1 + 744 % 35 = 10, "k", and leaves 21; that gives 1
// + 20 % 35 = 21, "v", and leaves 0, which is below 26 and ends the number as "a".
void appendNumber(std::string& output, Number value, Number bias) {
  if (value > kMaxNumber) throw PunycodeException("Punycode encoding: Overflow");
  for (Number k = kBase; value >= threshold(k, bias); k += kBase) {
    const Number t = threshold(k, bias);
    output += kDigits[t + (value - t) % (kBase - t)];
    value = (value - t) / (kBase - t);
  }
  output += kDigits[value];
}

Number takeDigit(std::string_view& text) {
  const std::string digit = toLower(text.substr(0, 1));
  const Number value = digit.empty() ? kBase : kDigits.find(digit);
  if (value >= kBase) throw PunycodeException("Punycode decoding: Invalid source string");
  text.remove_prefix(1);
  return value;
}

/// Takes one number off the text and adds it to `sum`.
Number addNumber(std::string_view& text, Number sum, Number bias) {
  // Sum and weight are checked at each digit, so the 64-bit product cannot overflow; a text that
  // stops inside a number throws in `takeDigit`.
  for (Number k = kBase, weight = 1; weight <= kMaxNumber; k += kBase) {
    const Number digit = takeDigit(text);
    sum += digit * weight;
    if (sum > kMaxNumber) break;
    if (digit < threshold(k, bias)) return sum;
    weight *= kBase - threshold(k, bias);
  }
  throw PunycodeException(kDecodingOverflow);
}

template <typename Convert>
std::optional<std::string> convertDomain(std::string_view address, Convert convertLabel) {
  const std::size_t at = address.rfind('@');
  const std::size_t domain = at == std::string_view::npos ? 0 : at + 1;
  std::vector<std::string> labels = split(address.substr(domain), ".");
  try {
    std::ranges::transform(labels, labels.begin(), convertLabel);
  } catch (const PunycodeException&) {
    return std::nullopt;
  }
  return std::string(address.substr(0, domain)) + base::joinWithString(labels, ".");
}

}  // namespace

std::string punycodeEncode(std::string_view label) {
  const std::u16string codePoints = toCodePoints(label);
  std::string output;
  for (const char16_t c : codePoints) {
    if (isAscii(c)) output += static_cast<char>(c);
  }
  const Number basicCount = output.size();
  if (basicCount > 0) output += kDelimiter;

  Number delta = 0;
  Number bias = kInitialBias;
  for (Number handled = basicCount, n = kInitialCodePoint; handled < codePoints.size(); ++n) {
    Number next = kMaxCodePoint;
    for (const Number c : codePoints) {
      if (c >= n) next = std::min(next, c);
    }
    // Each code point value skipped costs one step per place where a character could go. In
    // "bücher", (252 - 128) * 6 = 744, and the "b" before the "ü" adds one: 745, hence
    // "bcher-kva".
    delta += (next - n) * (handled + 1);
    n = next;
    for (const Number c : codePoints) {
      if (c < n) ++delta;
      if (c != n) continue;
      appendNumber(output, delta, bias);
      bias = adapt(delta, handled + 1, handled == basicCount);
      delta = 0;
      ++handled;
    }
    ++delta;
  }
  return output;
}

std::string punycodeDecode(std::string_view text) {
  std::u16string codePoints;
  // The last hyphen divides, since the ASCII part may hold hyphens itself while the digits have
  // none.
  if (const std::size_t end = text.rfind(kDelimiter); end != std::string_view::npos) {
    if (!isBasic(text.substr(0, end))) {
      throw PunycodeException("Punycode decoding: Non-basic code points in source string");
    }
    codePoints = toCodePoints(text.substr(0, end));
    text.remove_prefix(end + 1);
  }

  Number n = kInitialCodePoint;
  Number bias = kInitialBias;
  for (Number index = 0; !text.empty(); ++index) {
    const Number places = codePoints.size() + 1;
    const Number advanced = addNumber(text, index, bias);
    // Needs `index` as it was before this number. It is 0 only in the first round, because the
    // loop steps past each inserted character.
    bias = adapt(advanced - index, places, index == 0);
    // For "bcher-kva", 745 / 6 = 124 makes `n` 252, "ü", and the remainder 1 puts it behind the
    // "b".
    n += advanced / places;
    // Cut to 16 bits, the label would read as another domain.
    if (n > kMaxCodePoint) throw PunycodeException(kDecodingOverflow);
    index = advanced % places;
    codePoints.insert(index, 1, static_cast<char16_t>(n));
  }
  return fromCodePoints(codePoints);
}

std::optional<std::string> emailToUnicode(std::string_view address) {
  auto decoded = convertDomain(address, [](const std::string& label) {
    return label.starts_with(kLabelPrefix) ? punycodeDecode(label.substr(kLabelPrefix.size()))
                                           : label;
  });
  // Decoded numbers can fall on surrogates (D800 to DFFF), which have no valid UTF-8 form, so the
  // result is checked too.
  return decoded && hasOnlyWholeSequences(*decoded) ? decoded : std::nullopt;
}

std::optional<std::string> emailToAscii(std::string_view address) {
  if (!hasOnlyWholeSequences(address)) return std::nullopt;
  return convertDomain(address, [](const std::string& label) {
    return isBasic(label) ? label : std::string(kLabelPrefix) + punycodeEncode(toLower(label));
  });
}

}  // namespace varn::util
