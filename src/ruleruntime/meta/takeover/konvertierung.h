#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velmorrules_45_0 {

/// How a value changes on its way into another field. Rounding is to whole units.
enum class Konvertierungsart : int {
  RUNDEN = 0,     ///< Half away from zero.
  AUFRUNDEN = 1,  ///< Towards plus infinity.
  ABRUNDEN = 2,   ///< Towards minus infinity.
  TRUNCATE = 3,   ///< Cuts a text to the target's length.
  VORZEICHEN_WECHSEL = 4,
  AUFRUNDEN_UND_VORZEICHEN_WECHSEL = 5,
  ABRUNDEN_UND_VORZEICHEN_WECHSEL = 6,
  RUNDEN_UND_VORZEICHEN_WECHSEL = 7,
  WERTE_ZUORDNUNG = 8,       ///< Maps a value through the source's "WertZuordnung".
  FOLGE_JAHR = 9,            ///< Moves a date to the following year.
  KONSTANTE_ZUORDNUNG = 10,  ///< Replaces the value by a constant.
  NONE = 11,                 ///< Only rewrites the value into the target's form.
};

/// Reads an enumerator's name in any case; the empty text is `NONE`. Throws `std::runtime_error`.
Konvertierungsart parseKonvertierungsart(std::string_view text);

/// The enumerator's name. Throws `std::runtime_error` for a value that has none.
std::string toStringKonvertierungsart(Konvertierungsart art);

/// A conversion with its arguments.
/// A plain value.
class KonvertierungsInformation {
 public:
  explicit KonvertierungsInformation(Konvertierungsart art, std::string wert = {},
                                     bool negativAufNull = false)
      : art_(art), wert_(std::move(wert)), negativAufNull_(negativAufNull) {}

  explicit KonvertierungsInformation(std::string konstante)
      : KonvertierungsInformation(Konvertierungsart::KONSTANTE_ZUORDNUNG, std::move(konstante)) {}

  Konvertierungsart getArt() const { return art_; }

  /// The constant of `KONSTANTE_ZUORDNUNG`.
  const std::string& getWert() const { return wert_; }

  /// Whether a number that comes out negative becomes zero.
  bool getFlag() const { return negativAufNull_; }

 private:
  Konvertierungsart art_;
  std::string wert_;
  bool negativAufNull_;
};

}  // namespace velmorrules_45_0
