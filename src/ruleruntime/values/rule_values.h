#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/values/rational_number.h"

namespace velmorrules_45_0 {

class IFormatDefinition;

/// What rules compute with: a value that may be empty, uncertain or invalid. Every operation gives
/// a new value and carries these flags along, so that a bad value never throws.
class QELValue {
 public:
  virtual ~QELValue() = default;

  virtual bool isUngueltig() const = 0;
  virtual bool isUnbestimmt() const = 0;
  /// Whether the value is present, that is, not empty.
  virtual bool hasWert() const = 0;
};

/// Whether a value is neither invalid nor uncertain.
inline bool isSicher(const QELValue& wert) {
  return !wert.isUngueltig() && !wert.isUnbestimmt();
}

/// A text. Equality and order go by its bytes and ignore the flags.
/// A plain value.
class QELString final : public QELValue {
 public:
  explicit QELString(std::string text, bool unbestimmt = false, bool ungueltig = false)
      : text_(std::move(text)), unbestimmt_(unbestimmt), ungueltig_(ungueltig) {}

  bool isUngueltig() const override { return ungueltig_; }
  bool isUnbestimmt() const override { return unbestimmt_; }
  bool hasWert() const override { return !text_.empty(); }

  const std::string& getWert() const { return text_; }

  QELString concat(const QELString& other) const;
  QELString concat(std::string_view text) const;

  friend bool operator==(const QELString& a, const QELString& b) { return a.text_ == b.text_; }
  friend auto operator<=>(const QELString& a, const QELString& b) { return a.text_ <=> b.text_; }

 private:
  std::string text_;
  bool unbestimmt_;
  bool ungueltig_;
};

/// A number that knows in which direction its true value may differ. An operand whose arithmetic
/// has failed (`isWertUngueltig`) makes the result `RECHENFEHLER_ZAHL`.
/// A plain value.
class QELRationalNumber final : public QELValue {
 public:
  constexpr explicit QELRationalNumber(RationalNumber wert, bool ungueltig = false,
                                       bool kannGroesserSein = false, bool kannKleinerSein = false,
                                       bool leer = false)
      : wert_(wert),
        ungueltig_(ungueltig),
        kannGroesserSein_(kannGroesserSein),
        kannKleinerSein_(kannKleinerSein),
        leer_(leer) {}

  explicit QELRationalNumber(std::string_view text)
      : QELRationalNumber(RationalNumber::parse(text)) {}

  /// The number in a field. An uncertain text counts as a 0 that may be greater and, unless
  /// `format` (which may be null) is a number format without a sign, smaller.
  QELRationalNumber(const QELString& text, const IFormatDefinition* format);

  /// Whether it stems from an invalid field value.
  bool isUngueltig() const override { return ungueltig_; }
  bool isUnbestimmt() const override { return kannGroesserSein_ || kannKleinerSein_; }
  bool hasWert() const override { return !leer_; }

  const RationalNumber& getRationalNumber() const { return wert_; }
  bool kannGroesserSein() const { return kannGroesserSein_; }
  bool kannKleinerSein() const { return kannKleinerSein_; }
  /// Whether it stems from an overflow or a division by zero.
  bool isWertUngueltig() const { return wert_.isWertUngueltig(); }
  /// Throws `DivisionByZero` when `isWertUngueltig()`.
  std::int64_t toLong() const { return wert_.toLong(); }

  // These ignore the flags.

  bool isNegativ() const { return wert_ < 0; }
  bool isPositiv() const { return wert_ > 0; }
  bool isWertGleich(const QELRationalNumber& other) const { return wert_ == other.wert_; }
  bool isWertUngleich(const QELRationalNumber& other) const { return wert_ != other.wert_; }
  bool isKleiner(const QELRationalNumber& other) const { return wert_ < other.wert_; }
  bool isKleinerGleich(const QELRationalNumber& other) const { return wert_ <= other.wert_; }
  bool isGroesser(const QELRationalNumber& other) const { return wert_ > other.wert_; }
  bool isGroesserGleich(const QELRationalNumber& other) const { return wert_ >= other.wert_; }

  QELRationalNumber addiere(const QELRationalNumber& other) const {
    return combine(other, wert_ + other.wert_, kannGroesserSein_ || other.kannGroesserSein_,
                   kannKleinerSein_ || other.kannKleinerSein_);
  }
  QELRationalNumber subtrahiere(const QELRationalNumber& other) const {
    return combine(other, wert_ - other.wert_, kannGroesserSein_ || other.kannKleinerSein_,
                   kannKleinerSein_ || other.kannGroesserSein_);
  }
  QELRationalNumber multipliziere(const QELRationalNumber& other) const;
  /// `RECHENFEHLER_ZAHL` for a divisor that is 0 or empty.
  QELRationalNumber dividiere(const QELRationalNumber& other) const;
  QELRationalNumber max(const QELRationalNumber& other) const;
  QELRationalNumber min(const QELRationalNumber& other) const;
  QELRationalNumber betrag() const;

  // A rounded value is never empty.

  QELRationalNumber runde(int kommastellen) const;
  QELRationalNumber aufrunden(int kommastellen) const;
  QELRationalNumber abrunden(int kommastellen) const;

 private:
  /// The result of a two-operand operation, with the flags that all of them treat alike.
  QELRationalNumber combine(const QELRationalNumber& other, const RationalNumber& wert,
                            bool kannGroesserSein, bool kannKleinerSein) const {
    if (isWertUngueltig() || other.isWertUngueltig()) {
      return QELRationalNumber(RationalNumber::ungueltig());
    }
    return QELRationalNumber(wert, ungueltig_ || other.ungueltig_, kannGroesserSein,
                             kannKleinerSein, leer_ && other.leer_);
  }

  QELRationalNumber product(const QELRationalNumber& factor, const RationalNumber& wert) const;
  QELRationalNumber rounded(int kommastellen, Rundungsart art) const;

  RationalNumber wert_;
  bool ungueltig_;
  bool kannGroesserSein_;
  bool kannKleinerSein_;
  bool leer_;
};

inline const QELString UNBESTIMMTER_STRING("", /*unbestimmt=*/true);
inline const QELString UNGUELTIGER_STRING("", /*unbestimmt=*/false, /*ungueltig=*/true);

inline constexpr RationalNumber ZAHL_NULL;
inline const QELRationalNumber UNBESTIMMTE_ZAHL(ZAHL_NULL, /*ungueltig=*/false,
                                                /*kannGroesserSein=*/true,
                                                /*kannKleinerSein=*/true, /*leer=*/true);
inline const QELRationalNumber UNGUELTIGE_ZAHL(ZAHL_NULL, /*ungueltig=*/true);
/// The result of failed arithmetic. It is not `isUngueltig`, yet no comparison with it holds.
inline const QELRationalNumber RECHENFEHLER_ZAHL(RationalNumber::ungueltig());

}  // namespace velmorrules_45_0
