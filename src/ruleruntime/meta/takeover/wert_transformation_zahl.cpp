/*
 * Converts number texts between the separators and decimal places of two fields. The target's form
 * is read first, `konvertiere` then chooses the path by kind, and the last steps replace unwanted
 * negative results and set the separator. Rounding and sign changes go through `RationalNumber`,
 * whereas a plain transfer only edits the text.
 */
#include "ruleruntime/meta/takeover/wert_transformation_zahl.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "ruleruntime/meta/takeover/value_texts.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/rational_number.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// One rounding kind: how to round to a whole number, and whether the sign is turned afterwards.
struct Rundung {
  Konvertierungsart art;
  Rundungsart richtung;
  bool vorzeichenWechsel = false;
};

constexpr Rundung kRundungen[] = {
    {Konvertierungsart::RUNDEN, Rundungsart::kKaufmaennisch},
    {Konvertierungsart::AUFRUNDEN, Rundungsart::kAufrunden},
    {Konvertierungsart::ABRUNDEN, Rundungsart::kAbrunden},
    {Konvertierungsart::RUNDEN_UND_VORZEICHEN_WECHSEL, Rundungsart::kKaufmaennisch, true},
    {Konvertierungsart::AUFRUNDEN_UND_VORZEICHEN_WECHSEL, Rundungsart::kAufrunden, true},
    {Konvertierungsart::ABRUNDEN_UND_VORZEICHEN_WECHSEL, Rundungsart::kAbrunden, true},
};

/// How the target writes a number.
struct Zielform {
  char trenner;
  int stellen = 0;
  std::optional<int> maxStellen;  ///< None for a target that is no number.
};

// The separator is read for every target, but the places only for number and amount types; others
// keep zero places and no maximum.
Zielform zielformOf(const IMetaFeld& ziel) {
  Zielform form{.trenner = getProperty(ziel, keys::kFeldDezimalTrenner)};
  const std::string& typ = getProperty(ziel, keys::kFeldtyp);
  if (typ == feldtyp::kZahl || typ == feldtyp::kGeldBetragMitCent ||
      typ == feldtyp::kGeldBetragOhneCent) {
    form.stellen = getProperty(ziel, keys::kNachkommastellen);
    form.maxStellen = getProperty(ziel, keys::kMaxNachkommastellen);
  }
  return form;
}

// A text field would accept what an invalid number prints as, so that must not get out.
std::string drucke(const RationalNumber& zahl, int stellen) {
  const RationalNumber gerundet = zahl.runde(stellen, Rundungsart::kKaufmaennisch);
  std::string text = gerundet.toString(stellen, Rundungsart::kKaufmaennisch);
  // The rounded number is tested, so one that becomes invalid through rounding is caught as well.
  if (gerundet.isWertUngueltig()) throw std::overflow_error(text);
  return text;
}

std::string wechsleVorzeichen(const std::string& wert, char trenner, const Zielform& form) {
  int stellen = form.stellen;
  // A target with no fixed places keeps the decimals of the value, up to its maximum. For "12,348"
  // and a maximum of 2, three are present and two are kept, giving "-12,35".
  if (const std::size_t at = wert.find(trenner); stellen == 0 && at != std::string::npos) {
    const auto vorhanden = static_cast<int>(wert.size() - at - 1);
    stellen = std::min(vorhanden, form.maxStellen.value_or(vorhanden));
  }
  // Trims back to the target's places: with none, "-12,50" ends as "-12,5".
  return kuerzeNullen(drucke(parseZahl(wert, trenner).negiere(), stellen), form.stellen);
}

// Only adds zeros and never cuts: for two places "12" becomes "12,00" and "12,3" becomes "12,30",
// but "12,345" stays.
std::string fuelleStellen(std::string wert, const Zielform& form) {
  if (form.stellen <= 0) return wert;
  if (findeTrenner(wert) == std::string::npos) {
    return wert + form.trenner + std::string(form.stellen, '0');
  }
  wert.resize(std::max(wert.size(), findeTrenner(wert) + 1 + form.stellen), '0');
  return wert;
}

std::string konvertiere(const std::string& wert, const KonvertierungsInformation& konvertierung,
                        char trenner, const Zielform& form) {
  const Konvertierungsart art = konvertierung.getArt();
  // Reached only by direct calls of `applyKonvertierung`, as `transformiere` answers constants
  // itself.
  if (art == Konvertierungsart::KONSTANTE_ZUORDNUNG) return konvertierung.getWert();
  if (art == Konvertierungsart::VORZEICHEN_WECHSEL) return wechsleVorzeichen(wert, trenner, form);
  // The value is neither parsed nor rounded here, so surplus decimals survive.
  if (art == Konvertierungsart::NONE) {
    return replaceChar(fuelleStellen(wert, form), trenner, form.trenner);
  }
  const Rundung* rundung = std::ranges::find(kRundungen, art, &Rundung::art);
  if (rundung == std::end(kRundungen)) {
    throw std::runtime_error("Konvertierungsart '" + std::to_string(static_cast<int>(art)) +
                             "' fuer Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
  }
  // Rounding comes before the change of sign, so its direction refers to the source's number:
  // "12,3" rounded up and turned gives -13.
  const RationalNumber ganz = parseZahl(wert, trenner).runde(0, rundung->richtung);
  return drucke(rundung->vorzeichenWechsel ? ganz.negiere() : ganz, form.stellen);
}

}  // namespace

// Each kind listed here needs a branch or a row of `kRundungen` in `konvertiere`, which otherwise
// throws.
WertTransformationZahl::WertTransformationZahl()
    : WertTransformation({NONE, RUNDEN, AUFRUNDEN, ABRUNDEN, VORZEICHEN_WECHSEL,
                          RUNDEN_UND_VORZEICHEN_WECHSEL, AUFRUNDEN_UND_VORZEICHEN_WECHSEL,
                          ABRUNDEN_UND_VORZEICHEN_WECHSEL}) {}

std::string WertTransformationZahl::applyKonvertierung(
    const std::string& wert, const KonvertierungsInformation& konvertierung,
    const IMetaFeld& quelle, const IMetaFeld& ziel) const {
  const Zielform form = zielformOf(ziel);
  std::string text =
      konvertiere(wert, konvertierung, getProperty(quelle, keys::kFeldDezimalTrenner), form);
  // With the flag set, a negative result becomes zero in the target's form, such as "0,00". The
  // test follows the conversion, so a turned sign counts: "-5" turned into "5" is kept.
  if (konvertierung.getFlag() && text.find('-') != std::string::npos) {
    text = fuelleStellen("0", form);
  }
  return replaceChar(text, ',', form.trenner);
}

}  // namespace velmorrules_45_0
