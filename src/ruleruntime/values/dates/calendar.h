#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace velmorrules_45_0 {

/// The years for which a `Zeitpunkt` has a date.
inline constexpr int kErstesKalenderjahr = 1400;
inline constexpr int kLetztesKalenderjahr = 9999;

/// The year of a time point that was given none.
inline constexpr int kEpochenjahr = 1970;

/// A leap year: it stands in for a year that is not known, so that 29 February stays a date.
inline constexpr int kNeutralesJahr = 2000;

inline constexpr int kMonateImJahr = 12;

constexpr bool isKalenderjahr(int jahr) {
  return jahr >= kErstesKalenderjahr && jahr <= kLetztesKalenderjahr;
}

/// The Gregorian rule, for any year.
constexpr bool isSchaltjahr(int jahr) {
  return jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
}

constexpr bool isMonat(int monat) {
  return monat >= 1 && monat <= kMonateImJahr;
}

/// Without a year February has 28 days. Requires `isMonat(monat)`.
constexpr int tageImMonat(int monat, std::optional<int> jahr) {
  constexpr int kFebruar = 2;
  constexpr std::array kTage{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool schalttag = monat == kFebruar && jahr && isSchaltjahr(*jahr);
  return kTage[static_cast<std::size_t>(monat - 1)] + (schalttag ? 1 : 0);
}

/// Whether the month exists and has such a day.
constexpr bool isTagImMonat(int tag, int monat, std::optional<int> jahr) {
  return isMonat(monat) && tag >= 1 && tag <= tageImMonat(monat, jahr);
}

constexpr bool isUhrzeit(int stunde, int minute, int sekunde) {
  return stunde >= 0 && stunde < 24 && minute >= 0 && minute < 60 && sekunde >= 0 && sekunde < 60;
}

}  // namespace velmorrules_45_0
