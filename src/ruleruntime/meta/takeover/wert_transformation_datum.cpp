/*
 * Rewrites dates by position, without parsing them into a calendar date. The source pattern tells
 * where day, month and year stand in the value, and the target pattern serves as the template they
 * are put into. A range is cut into two halves, each of which goes through the same formatting.
 */
#include "ruleruntime/meta/takeover/wert_transformation_datum.h"

#include <cstddef>
#include <exception>
#include <string_view>

#include "base/text.h"
#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// How a pattern writes the parts of a date.
constexpr std::string_view kTag = "TT";
constexpr std::string_view kMonat = "MM";
constexpr std::string_view kJahr = "JJJJ";
constexpr std::string_view kKurzesJahr = "JJ";

constexpr std::string_view kUnbekanntesJahr = "0000";

// Looks only for the first letter, so asking for `kJahr` also finds the short "JJ".
bool hatTeil(std::string_view muster, std::string_view teil) {
  return muster.find(teil.front()) != std::string_view::npos;
}

// With source "TT.MM.JJJJ" and target "MM.JJ", "15.02.2024" gives month "02" and year "2024",
// hence "02.24".
std::string formatiereDatum(std::string_view wert, const KonvertierungsInformation& konvertierung,
                            std::string_view quellMuster, std::string_view zielMuster) {
  const auto lies = [&](std::string_view teil) {
    // A part that the target does not show stays empty, and the source need not have it.
    if (!hatTeil(zielMuster, teil)) return std::string();
    if (!hatTeil(quellMuster, teil)) throw std::exception();
    return std::string(wert.substr(quellMuster.find(teil.front()), teil.size()));
  };
  std::string tag = lies(kTag);
  const std::string monat = lies(kMonat);
  std::string jahr = lies(kJahr);

  const bool folgejahr = konvertierung.getArt() == Konvertierungsart::FOLGE_JAHR;
  if (folgejahr && !jahr.empty() && jahr != kUnbekanntesJahr) {
    // Must run before the year is raised, as it tests the old year: "29.02.2024" becomes
    // "28.02.2025", since no leap year follows another.
    if (isSchaltjahr(toLong(jahr)) && monat == "02" && tag == "29") tag = "28";
    jahr = std::to_string(toLong(jahr) + 1);
  }
  std::string datum = base::replaceAll(base::replaceAll(zielMuster, kTag, tag), kMonat, monat);
  // Without this return the empty year would make `substr` below throw.
  if (!hatTeil(zielMuster, kJahr)) return datum;
  // The long form is tested first because "JJ" also matches inside "JJJJ" and would be replaced
  // twice.
  if (zielMuster.find(kJahr) != std::string_view::npos) return base::replaceAll(datum, kJahr, jahr);
  return base::replaceAll(datum, kKurzesJahr, jahr.substr(kJahr.size() - kKurzesJahr.size()));
}

// The parts are views, so the text that was cut must outlive them.
struct Bereich {
  std::string_view von;
  std::string_view trenner;
  std::string_view bis;
};

/// Cuts `text` where `muster` has its middle; a pattern of even length has no separator.
Bereich zerlege(std::string_view text, std::string_view muster) {
  // A pattern of 21 characters gives 10, 1 and 10; one of 16 gives 8, 0 and 8.
  const std::size_t haelfte = muster.size() / 2;
  const std::size_t mitte = muster.size() % 2;
  return {text.substr(0, haelfte), text.substr(haelfte, mitte), text.substr(haelfte + mitte)};
}

}  // namespace

std::string WertTransformationDatum::applyKonvertierung(
    const std::string& wert, const KonvertierungsInformation& konvertierung,
    const IMetaFeld& quelle, const IMetaFeld& ziel) const {
  const auto imMuster = [&](std::string_view zielMuster) {
    return formatiereDatum(wert, konvertierung, getProperty(quelle, keys::kFormat), zielMuster);
  };
  const std::string& zieltyp = getProperty(ziel, keys::kFeldtyp);
  if (zieltyp == feldtyp::kDatum) return imMuster(getProperty(ziel, keys::kFormat));
  // These two types have fixed patterns, so the target's format is not read.
  if (zieltyp == "DATUM_MMJJ") return imMuster("MM.JJ");
  if (zieltyp == "DATUM_TTMMJJ") return imMuster("TT.MM.JJ");
  return wert;
}

std::string WertTransformationDatumBereich::applyKonvertierung(
    const std::string& wert, const KonvertierungsInformation& konvertierung,
    const IMetaFeld& quelle, const IMetaFeld& ziel) const {
  if (getProperty(ziel, keys::kFeldtyp) != feldtyp::kDatumBereich) return wert;

  const std::string& quellFormat = getProperty(quelle, keys::kFormat);
  const std::string& zielFormat = getProperty(ziel, keys::kFormat);
  // The value is cut by the length of the source pattern, not by its own.
  const Bereich daten = zerlege(wert, quellFormat);
  const Bereich quellMuster = zerlege(quellFormat, quellFormat);
  const Bereich zielMuster = zerlege(zielFormat, zielFormat);
  // The separator comes from the target pattern; that of the source is dropped.
  return formatiereDatum(daten.von, konvertierung, quellMuster.von, zielMuster.von)
      .append(zielMuster.trenner)
      .append(formatiereDatum(daten.bis, konvertierung, quellMuster.bis, zielMuster.bis));
}

}  // namespace velmorrules_45_0
