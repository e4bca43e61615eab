#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmorrules_45_0 {

enum class Rundungsart : int {
  kKaufmaennisch = 0,  ///< Half away from zero; so does every unnamed value.
  kAufrunden = 1,      ///< Towards plus infinity.
  kAbrunden = 2,       ///< Towards minus infinity.
};

/// An invalid number was asked for its whole part.
class DivisionByZero : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An exact fraction of two 64-bit integers, always in lowest terms (zero keeps its denominator).
///
/// Arithmetic never throws: overflow and division by zero make the number invalid, and that state
/// travels through every further operation. Every comparison with an invalid number is false.
/// A plain value.
class RationalNumber {
 public:
  /// Reads digits, takes those after the first "," or "." as decimals and a "-" anywhere as the
  /// sign, and skips everything else. Too many digits give an invalid number.
  static RationalNumber parse(std::string_view text);

  /// Zero over zero.
  static constexpr RationalNumber ungueltig() {
    RationalNumber number;
    number.nenner_ = 0;
    return number.invalidated();
  }

  constexpr RationalNumber() = default;
  /// Implicit, so that whole numbers serve as operands.
  constexpr RationalNumber(std::int64_t wert) : zaehler_(wert) {}
  RationalNumber(int zaehler, int nenner);
  explicit RationalNumber(std::string_view text) : RationalNumber(parse(text)) {}

  constexpr bool isWertUngueltig() const { return wertUngueltig_; }

  void addiere(const RationalNumber& other) { add(other, 1); }
  void subtrahiere(const RationalNumber& other) { add(other, -1); }
  void multipliziere(const RationalNumber& other);
  void dividiere(const RationalNumber& other);

  RationalNumber betrag() const { return zaehler_ < 0 ? negiere() : *this; }
  RationalNumber negiere() const;
  RationalNumber kehrwert() const;

  /// Invalid beyond 18 places. Throws `std::runtime_error` for a negative `kommastellen`.
  RationalNumber runde(int kommastellen, Rundungsart art) const;

  /// Rounded, with a decimal comma and exactly that many places, or "Ungueltiger Wert". Throws
  /// `std::runtime_error` for a negative `kommastellen`.
  std::string toString(int kommastellen, Rundungsart art) const;

  /// "-1/2", "3" or "Ungueltiger Wert".
  std::string toBruchString() const;

  /// Truncates towards zero. Throws `DivisionByZero` for an invalid number.
  std::int64_t toLong() const;

  friend RationalNumber operator+(RationalNumber a, const RationalNumber& b) {
    a.addiere(b);
    return a;
  }
  friend RationalNumber operator-(RationalNumber a, const RationalNumber& b) {
    a.subtrahiere(b);
    return a;
  }
  friend RationalNumber operator*(RationalNumber a, const RationalNumber& b) {
    a.multipliziere(b);
    return a;
  }
  friend RationalNumber operator/(RationalNumber a, const RationalNumber& b) {
    a.dividiere(b);
    return a;
  }

  friend std::partial_ordering operator<=>(const RationalNumber& a, const RationalNumber& b) {
    if (a.wertUngueltig_ || b.wertUngueltig_) return std::partial_ordering::unordered;
    return a.nenner_ == b.nenner_ ? a.zaehler_ <=> b.zaehler_ : a.crossCompare(b);
  }
  friend bool operator==(const RationalNumber& a, const RationalNumber& b) {
    return std::is_eq(a <=> b);
  }
  /// Not the negation of `==`: false, too, for an invalid number.
  friend bool operator!=(const RationalNumber& a, const RationalNumber& b) {
    return a < b || a > b;
  }

 private:
  struct Wide;

  constexpr RationalNumber invalidated() const {
    RationalNumber number = *this;
    number.wertUngueltig_ = true;
    return number;
  }

  /// A whole number so small that no sum of two of them overflows: nearly every operand.
  constexpr bool isSmallInteger() const {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 2;
    return !wertUngueltig_ && nenner_ == 1 && zaehler_ >= -kLimit && zaehler_ <= kLimit;
  }

  void add(const RationalNumber& other, int sign) {
    if (isSmallInteger() && other.isSmallInteger()) {
      zaehler_ += sign * other.zaehler_;
    } else {
      addFraction(other, sign);
    }
  }

  void addFraction(const RationalNumber& other, int sign);
  std::strong_ordering crossCompare(const RationalNumber& other) const;
  /// Takes the fraction over in lowest terms, or turns invalid when it does not fit as it is.
  void assign(Wide fraction);

  std::int64_t zaehler_ = 0;
  std::int64_t nenner_ = 1;  ///< Positive in every valid number.
  bool wertUngueltig_ = false;
};

}  // namespace velmorrules_45_0
