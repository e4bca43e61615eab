#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"

// Reading and writing dates by a pattern such as dd.MM.yyyy. A pattern is made of "d" or "dd", "M"
// or "MM", "yyyy", "HH", "mm" and "ss"; every other character is a separator, and "'T'" stands for
// the separator T. Any thread may call.

namespace velmorrules_45_0 {

class RegexPattern;

/// One part of a pattern: its letter, and what a value holds in its place when it is left open.
/// A plain value; the parts are constants, which any thread may read.
class DatumsMusterTeil {
 public:
  /// `unbekanntWert` must outlive the part.
  constexpr DatumsMusterTeil(char buchstabe, std::string_view unbekanntWert)
      : buchstabe_(buchstabe), unbekanntWert_(unbekanntWert) {}

  constexpr char getBuchstabe() const { return buchstabe_; }
  constexpr std::string_view getUnbekanntWert() const { return unbekanntWert_; }

  constexpr bool isBuchstabe(const DatumsMusterTeil& other) const {
    return buchstabe_ == other.buchstabe_;
  }

  /// Whether the part's letter occurs in the text.
  constexpr bool findeIn(std::string_view text) const {
    return text.find(buchstabe_) != std::string_view::npos;
  }

 private:
  char buchstabe_;
  std::string_view unbekanntWert_;
};

inline constexpr DatumsMusterTeil TEIL_JAHR{'y', "0000"};
inline constexpr DatumsMusterTeil TEIL_MONAT{'M', "00"};
inline constexpr DatumsMusterTeil TEIL_TAG{'d', "00"};
inline constexpr DatumsMusterTeil TEIL_STUNDE{'H', "00"};

inline constexpr std::string_view kJahresMuster = "yyyy";
constexpr std::string_view monatsMuster(bool ohneNullen) {
  return ohneNullen ? "M" : "MM";
}
constexpr std::string_view tagesMuster(bool ohneNullen) {
  return ohneNullen ? "d" : "dd";
}

/// The part for a letter of a display order: J, M or T. Throws `std::runtime_error` for any other.
DatumsMusterTeil getDatumsMusterTeil(char buchstabe);

/// The numbers read from a date text, unchecked. A part that the pattern lacks is absent.
/// A plain value.
struct DatumsTeile {
  std::optional<std::uint16_t> tag;
  std::optional<std::uint16_t> monat;
  std::optional<std::uint16_t> jahr;
  std::optional<std::uint16_t> stunde;
  std::optional<std::uint16_t> minute;
  std::optional<std::uint16_t> sekunde;

  bool empty() const { return !(tag || monat || jahr || stunde || minute || sekunde); }
};

/// The separators of a pattern in their order, repetitions kept.
std::string trennzeichen(std::string_view muster);

/// The first character other than d, M and y; empty when there is none.
std::string ersterTrenner(std::string_view muster);

/// The letters of a pattern's parts, each once, in their order: "dMy" for dd.MM.yyyy.
std::string musterBuchstaben(std::string_view muster);

bool isTagMonatOhneJahr(std::string_view muster);

/// dd.MM.yyyy becomes d.M.yyyy.
std::string ohneFuehrendeNullen(std::string_view muster);

/// d.M.yyyy becomes dd.MM.yyyy.
std::string mitFuehrendenNullen(std::string_view muster);

/// The length in characters of a date written in the pattern, in which quotes do not count.
int musterLaenge(std::string_view muster);

/// An expression with one group per part and per separator. It lives as long as the process.
const RegexPattern& musterZuRegex(std::string_view muster);

/// The numbers of a text in their order; none when it does not fit the pattern.
std::vector<std::uint16_t> werteAusText(std::string_view text, std::string_view muster);

/// Empty when the text does not fit the pattern.
DatumsTeile teileAusText(std::string_view text, std::string_view muster);

/// Whether the text has the pattern's shape; it need not be a date.
bool hatTeile(std::string_view text, std::string_view muster);

/// Whether the parts that are present exist in the calendar. 29 February needs its year.
bool pruefeTeile(const DatumsTeile& teile);

/// Absent parts are those of 1 January 1970, 00:00. Throws the calendar's `std::out_of_range` for a
/// date that does not exist; hours beyond 23 carry into the next day.
Zeitpunkt zeitpunktAusTeilen(const DatumsTeile& teile);

/// The lenient reading: a text that does not fit the pattern is 1 January 1970. Throws like
/// `zeitpunktAusTeilen`.
Zeitpunkt parseDatum(std::string_view text, std::string_view muster);

/// The strict reading: throws `std::runtime_error` unless the text fits and its parts exist.
Zeitpunkt parseDatumGeprueft(std::string_view text, std::string_view muster);

/// The strict reading for callers that expect bad texts: nothing in place of the exception.
std::optional<Zeitpunkt> tryParseDatum(std::string_view text, std::string_view muster);

/// Writes day and month with two digits, also for "d" and "M". Requires a real time point.
std::string formatiereDatum(const Zeitpunkt& zeitpunkt, std::string_view muster);

/// Whether the digits at the positions of "dd", "MM" and "yyyy" or "yy" form a date of any year;
/// separators are not looked at. `jetzt` decides the century of a two-digit year.
bool isGueltigesDatum(std::string_view text, std::string_view muster,
                      std::time_t jetzt = std::time(nullptr));

}  // namespace velmorrules_45_0
