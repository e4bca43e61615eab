/*
 * Computes with fractions of 64-bit integers by way of 128-bit intermediate results. The
 * arithmetic builds a wide fraction and hands it to `assign`, which makes the denominator
 * positive, cancels and stores, or sets the invalid flag. Nothing clears that flag again, so one
 * failed step marks the results of all later ones. Rounding counts whole units of the last decimal
 * place, and text output rounds first, then writes the digits by long division.
 */
#include "ruleruntime/values/rational_number.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/text.h"
#include "ruleruntime/values/int128.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr int kMaxKommastellen = std::numeric_limits<std::int64_t>::digits10;
constexpr std::string_view kUngueltigerWert = "Ungueltiger Wert";

Int128 magnitude(Int128 number) {
  return number < 0 ? -number : number;
}

// The greatest common divisor. With zero it counts as 0, so that 0/100 stays as it is.
Int128 ggT(Int128 a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  if (b == 1) return 1;
  // The remainder is smaller than `b` in magnitude, so it fits 64 bits, and the divisor stays the
  // same: for 30 and 12, 30 % 12 = 6 and gcd(6, 12) = 6.
  return std::gcd(static_cast<std::uint64_t>(magnitude(a % b)),
                  static_cast<std::uint64_t>(magnitude(b)));
}

std::int64_t zehnHoch(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Checks before it multiplies, because signed overflow is undefined. After 922337203685477580 a 7
// still fits and gives the maximum, while an 8 is refused and leaves `number` as it was.
bool appendDigit(std::int64_t& number, int digit) {
  if (number > (kMax - digit) / 10) return false;
  number = number * 10 + digit;
  return true;
}

// Decides on the magnitude, which division has already cut towards zero. For -5/2 at no places
// that leaves 2 with remainder 1: `kAufrunden` keeps -2, the other two kinds go on to -3.
bool roundsAwayFromZero(Rundungsart art, bool negative, Int128 remainder, std::int64_t nenner) {
  if (art == Rundungsart::kAufrunden) return remainder != 0 && !negative;
  if (art == Rundungsart::kAbrunden) return remainder != 0 && negative;
  return 2 * remainder >= nenner;
}

void requireKommastellen(int kommastellen, std::string_view method) {
  if (kommastellen >= 0) return;
  throw std::runtime_error(
      "Fehlerhafter Aufruf: die Methode RationalNumber::" + std::string(method) +
      " darf nicht mit einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
}

}  // namespace

struct RationalNumber::Wide {
  /// The product of two fractions of 64-bit numbers. Cancelling crosswise first keeps every product
  /// in range that fits in lowest terms.
  static Wide kreuzKuerzen(const Wide& a, const Wide& b) {
    // For 4/9 times 3/8, 4/8 becomes 1/2 and 3/9 becomes 1/3, so the product is 1/6 without
    // passing through 12/72.
    const Wide left = Wide{a.zaehler, b.nenner}.kuerze();
    const Wide right = Wide{b.zaehler, a.nenner}.kuerze();
    return {left.zaehler * right.zaehler, left.nenner * right.nenner};
  }

  /// Requires a denominator that fits 64 bits.
  Wide kuerze() const {
    const Int128 factor = ggT(zaehler, static_cast<std::int64_t>(nenner));
    return factor > 1 ? Wide{zaehler / factor, nenner / factor} : *this;
  }

  bool fits() const { return fitsInt64(zaehler) && fitsInt64(nenner); }

  Int128 zaehler;
  Int128 nenner;
};

RationalNumber RationalNumber::parse(std::string_view text) {
  std::int64_t zaehler = 0;
  std::int64_t nenner = 1;
  bool inDecimals = false;
  bool negative = false;
  for (const char c : text) {
    if (base::isAsciiDigit(c)) {
      // Each decimal also adds a zero to the denominator: "-12,50" is read as 1250 over 100 and
      // ends as -25/2. A 19th decimal makes the number invalid even if it is a zero, as 10^19
      // exceeds 64 bits.
      if (!appendDigit(zaehler, c - '0') || (inDecimals && !appendDigit(nenner, 0))) {
        return ungueltig();
      }
    } else if (c == '-') {
      negative = true;
    } else if (c == ',' || c == '.') {
      inDecimals = true;
    }
  }
  RationalNumber number(negative ? -zaehler : zaehler);
  if (nenner != 1) number.assign({number.zaehler_, nenner});
  return number;
}

RationalNumber::RationalNumber(int zaehler, int nenner) : zaehler_(zaehler), nenner_(nenner) {
  assign({zaehler, nenner});
}

// On refusal only the flag changes, and the old numerator and denominator stay. The range is
// checked before and after the sign moves up, since negating the smallest 64-bit value leaves the
// range. It must also precede `kuerze`, which narrows the denominator to 64 bits.
void RationalNumber::assign(Wide fraction) {
  const bool fitsAsGiven = fraction.fits();
  if (fraction.nenner < 0) fraction = {-fraction.zaehler, -fraction.nenner};
  if (!fitsAsGiven || !fraction.fits() || fraction.nenner == 0) {
    wertUngueltig_ = true;
    return;
  }
  fraction = fraction.kuerze();
  zaehler_ = static_cast<std::int64_t>(fraction.zaehler);
  nenner_ = static_cast<std::int64_t>(fraction.nenner);
}

void RationalNumber::addFraction(const RationalNumber& other, int sign) {
  wertUngueltig_ = wertUngueltig_ || other.wertUngueltig_;
  if (wertUngueltig_) return;
  // Extends to the least common denominator to keep the numbers small: for 1/6 + 1/4, `common` is
  // 2 and the factors are 2 and 3, which gives 5/12.
  const Int128 common = std::max<Int128>(ggT(nenner_, other.nenner_), 1);
  const Int128 ownFactor = other.nenner_ / common;
  const Int128 otherFactor = nenner_ / common;
  assign({zaehler_ * ownFactor + sign * otherFactor * other.zaehler_, nenner_ * ownFactor});
}

void RationalNumber::multipliziere(const RationalNumber& other) {
  wertUngueltig_ = wertUngueltig_ || other.wertUngueltig_;
  if (wertUngueltig_) return;
  assign(Wide::kreuzKuerzen({zaehler_, nenner_}, {other.zaehler_, other.nenner_}));
}

void RationalNumber::dividiere(const RationalNumber& other) {
  wertUngueltig_ = wertUngueltig_ || other.wertUngueltig_ || other.zaehler_ == 0;
  if (wertUngueltig_) return;
  // A negative divisor puts its sign into the denominator, which `assign` moves up: 1/2 by -3/4
  // arrives as 2/-3 and is stored as -2/3.
  assign(Wide::kreuzKuerzen({zaehler_, nenner_}, {other.nenner_, other.zaehler_}));
}

RationalNumber RationalNumber::negiere() const {
  // The smallest 64-bit value has no positive counterpart; `betrag` depends on this check too.
  if (zaehler_ == kMin) return invalidated();
  RationalNumber result = *this;
  result.zaehler_ = -zaehler_;
  return result;
}

RationalNumber RationalNumber::kehrwert() const {
  RationalNumber result = *this;
  // Counts only where `assign` refuses: the reciprocal of 0/1 then holds 1 over 0, marked invalid.
  std::swap(result.zaehler_, result.nenner_);
  result.assign({nenner_, zaehler_});
  return result;
}

std::strong_ordering RationalNumber::crossCompare(const RationalNumber& other) const {
  // Multiplying crosswise keeps the order only because both denominators are positive; 128 bits
  // hold either product.
  return Int128{zaehler_} * other.nenner_ <=> Int128{other.zaehler_} * nenner_;
}

RationalNumber RationalNumber::runde(int kommastellen, Rundungsart art) const {
  requireKommastellen(kommastellen, "runde");
  if (wertUngueltig_ || kommastellen > kMaxKommastellen) return invalidated();

  const bool negative = zaehler_ < 0;
  const std::int64_t scale = zehnHoch(kommastellen);
  const Int128 scaled = magnitude(zaehler_) * scale;
  Int128 units = scaled / nenner_;
  if (roundsAwayFromZero(art, negative, scaled % nenner_, nenner_)) ++units;

  RationalNumber result = *this;
  // Cancels before `assign`, which judges the range of the fraction as given: 100 at 18 places is
  // 10^20 over 10^18 and fits only as 100/1.
  result.assign(Wide{negative ? -units : units, scale}.kuerze());
  return result;
}

std::string RationalNumber::toString(int kommastellen, Rundungsart art) const {
  requireKommastellen(kommastellen, "toString");
  const RationalNumber rounded = runde(kommastellen, art);
  if (rounded.wertUngueltig_) return std::string(kUngueltigerWert);

  Int128 rest = magnitude(rounded.zaehler_);
  // The sign comes from the rounded number, so -1/1000 at two places, rounded half away from zero,
  // reads "0,00" without a minus.
  std::string text = rounded.zaehler_ < 0 ? "-" : "";
  text += std::to_string(static_cast<std::uint64_t>(rest / rounded.nenner_));
  if (kommastellen > 0) text += ',';
  for (int i = 0; i < kommastellen; ++i) {
    // Long division: 5/2 at two places writes "2,", then 10 / 2 = 5, then 0, giving "2,50".
    rest = rest % rounded.nenner_ * 10;
    text += static_cast<char>('0' + rest / rounded.nenner_);
  }
  return text;
}

std::string RationalNumber::toBruchString() const {
  if (wertUngueltig_) return std::string(kUngueltigerWert);
  // Zero is not cancelled, so one parsed from "0,00" reads "0/100".
  return std::to_string(zaehler_) + (nenner_ == 1 ? "" : "/" + std::to_string(nenner_));
}

std::int64_t RationalNumber::toLong() const {
  if (wertUngueltig_) {
    throw DivisionByZero("In Class RationalNumber. [Zaehler=" + std::to_string(zaehler_) +
                         ", Nenner=" + std::to_string(nenner_) + ", Gekuerzt=1, WertUngueltig=1]");
  }
  return zaehler_ / nenner_;
}

}  // namespace velmorrules_45_0
