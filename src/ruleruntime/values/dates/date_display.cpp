/*
 * Converts dates and date ranges between their stored form and the one a user sees. The
 * constructor reads the settings and rejects contradictory ones, and the other methods rely on
 * those checks. For a conversion, the shown pattern is derived from the stored one; the text is
 * then read by the source pattern into a time point and written by the target pattern, so the two
 * directions differ just in which pattern is the source. Ranges are split first, and each end is
 * converted with its own year.
 */
#include "ruleruntime/values/dates/date_display.h"

#include <algorithm>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/values/dates/date_range_text.h"
#include "ruleruntime/values/dates/display_information.h"
#include "ruleruntime/values/dates/partial_date.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {
namespace {

using Ungueltig = UngueltigeDarstellungsInformationException;

std::optional<std::string> lies(const DarstellungsInformation& information,
                                std::string_view schluessel) {
  const std::string& wert = information.getWert(schluessel);
  if (wert == kNullText) return std::nullopt;
  return wert;
}

std::vector<DatumsMusterTeil> liesReihenfolge(const DarstellungsInformation& information) {
  const auto wert = lies(information, darstellung_key::kDatumReihenfolge);
  if (!wert) return {};
  // A permutation has each of the three letters exactly once, so JMT passes while TM and TTJ
  // throw. The loop below therefore meets no letter that `getDatumsMusterTeil` rejects.
  if (!std::ranges::is_permutation(*wert, std::string_view("TMJ"))) {
    throw Ungueltig("Ungueltige Reihenfolge '" + *wert + "' fuer Datumsbestandteile.");
  }
  std::vector<DatumsMusterTeil> reihenfolge;
  for (const char buchstabe : *wert) reihenfolge.push_back(getDatumsMusterTeil(buchstabe));
  return reihenfolge;
}

bool liesNullenOptional(const DarstellungsInformation& information) {
  const auto wert = lies(information, darstellung_key::kDatumNullenOptional);
  if (wert && wert != "j" && wert != "n") {
    throw Ungueltig("Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" + *wert + "'");
  }
  // A missing setting compares unequal to "j" and so counts as no.
  return wert == "j";
}

std::string_view teilMuster(const DatumsMusterTeil& teil, bool ohneNullen) {
  if (teil.isBuchstabe(TEIL_JAHR)) return kJahresMuster;
  return teil.isBuchstabe(TEIL_MONAT) ? monatsMuster(ohneNullen) : tagesMuster(ohneNullen);
}

// Open parts are set aside first, since a time point cannot hold them, and go back into the
// finished target text. The year is completed before parsing because `parseDatum` would otherwise
// assume 1970, which is no leap year, and throw for 29.02.
std::string umwandelnDatum(TeilbekanntesDatum datum, std::string_view zielMuster, bool teilbekannt,
                           int jahr) {
  std::vector<DatumsMusterTeil> offeneTeile;
  if (teilbekannt) offeneTeile = datum.neutralisiere();
  datum.ergaenzeJahrFallsNoetig(/*gleicheTrenner=*/true, jahr);
  const Zeitpunkt zeitpunkt = parseDatum(datum.getDatumText(), datum.getMuster());

  TeilbekanntesDatum ziel(formatiereDatum(zeitpunkt, zielMuster), zielMuster);
  ziel.setzeTeile(offeneTeile);
  return ziel.getDatumText();
}

}  // namespace

DatumsDarstellung::DatumsDarstellung(int jahr, const DarstellungsInformation& information)
    : datumTrenner_(lies(information, darstellung_key::kDatumTrenner)),
      datumBereichTrenner_(lies(information, darstellung_key::kDatumBereichTrenner)),
      reihenfolge_(liesReihenfolge(information)),
      nullenOptional_(liesNullenOptional(information)),
      ergaenzungsJahr_(jahr) {
  pruefeTrenner();
}

void DatumsDarstellung::pruefeTrenner() const {
  if (datumTrenner_ == " ") throw Ungueltig("Datumstrenner darf nicht das Leerzeichen sein");
  // Characters are counted, not bytes, so one non-ASCII character passes. The date separator may
  // be empty, whereas the range separator needs exactly one character.
  if (datumTrenner_ && base::utf8Length(*datumTrenner_) > 1) {
    throw Ungueltig("Datumstrenner darf nur ein Zeichen umfassen ('" + *datumTrenner_ + "')");
  }
  if (datumBereichTrenner_ && base::utf8Length(*datumBereichTrenner_) != 1) {
    throw Ungueltig("DatumsBereichtrenner darf nur ein Zeichen umfassen");
  }
  const bool gesetzt = !reihenfolge_.empty();
  // `getDarstellungsMuster` reads the order whenever a date separator is set, and `hatEndPunkt`
  // takes its first and last elements, so a separator without an order must not get past this
  // point.
  if (datumTrenner_.has_value() != gesetzt || datumBereichTrenner_.has_value() != gesetzt) {
    throw Ungueltig(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder "
        "'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch ein "
        "Wert spezifiziert werden.");
  }
  // Without a separator, numbers of varying length run together: 1112024 could be 1.11.2024 or
  // 11.1.2024.
  if (nullenOptional_ && datumTrenner_.value_or("").empty()) {
    throw Ungueltig("DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
  }
  // Two absent separators compare equal too, hence the test of `gesetzt`.
  if (gesetzt && datumTrenner_ == datumBereichTrenner_) {
    throw Ungueltig("DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
  }
}

// Takes the parts that occur in `muster`, in the configured order. With TMJ and ".", yyyy-MM-dd
// becomes dd.MM.yyyy, or d.M.yyyy with optional zeros, and yyyy-MM becomes MM.yyyy.
std::string DatumsDarstellung::getDarstellungsMuster(std::string_view muster) const {
  if (!datumTrenner_ || muster.find("HH") != std::string_view::npos) return std::string(muster);
  std::vector<std::string> stuecke;
  for (const DatumsMusterTeil& teil : reihenfolge_) {
    if (teil.findeIn(muster)) stuecke.emplace_back(teilMuster(teil, nullenOptional_));
  }
  return base::joinWithString(stuecke, *datumTrenner_);
}

std::string DatumsDarstellung::getDatumBereichTrenner(std::string_view trenner) const {
  return datumBereichTrenner_.value_or(std::string(trenner));
}

// Holds for the orders with the day before the month: TMJ and TJM begin with the day, JTM ends
// with the month. The test for "." must stay in front, because a set separator guarantees that the
// order is not empty.
bool DatumsDarstellung::hatEndPunkt(std::string_view muster) const {
  return datumTrenner_ == "." && isTagMonatOhneJahr(muster) &&
         (reihenfolge_.front().isBuchstabe(TEIL_TAG) ||
          reihenfolge_.back().isBuchstabe(TEIL_MONAT));
}

std::string DatumsDarstellung::datumZurDarstellung(std::string_view text, std::string_view muster,
                                                   bool teilbekannt,
                                                   std::optional<int> jahr) const {
  return umwandelnDatum({text, muster}, getDarstellungsMuster(muster), teilbekannt,
                        jahr.value_or(ergaenzungsJahr_));
}

std::string DatumsDarstellung::datumVonDarstellung(std::string_view text, std::string_view muster,
                                                   bool teilbekannt,
                                                   std::optional<int> jahr) const {
  return umwandelnDatum({text, getDarstellungsMuster(muster)}, muster, teilbekannt,
                        jahr.value_or(ergaenzungsJahr_));
}

std::string DatumsDarstellung::datumBereichZurDarstellung(std::string_view text,
                                                          std::string_view muster,
                                                          std::string_view trenner,
                                                          Jahreswechsel jahreswechsel) const {
  // `Schreibweise` holds views; the strings created here live until the end of the full
  // expression, and so throughout the call.
  return umwandelnBereich(text, {muster, trenner},
                          {getDarstellungsMuster(muster), getDatumBereichTrenner(trenner)},
                          jahreswechsel);
}

std::string DatumsDarstellung::datumBereichVonDarstellung(std::string_view text,
                                                          std::string_view muster,
                                                          std::string_view trenner,
                                                          Jahreswechsel jahreswechsel) const {
  return umwandelnBereich(text, {getDarstellungsMuster(muster), getDatumBereichTrenner(trenner)},
                          {muster, trenner}, jahreswechsel);
}

std::string DatumsDarstellung::umwandelnBereich(std::string_view text, Schreibweise von,
                                                Schreibweise nach,
                                                Jahreswechsel jahreswechsel) const {
  const auto texte = teileBereich(text, von.trenner);
  // Both ends are needed to settle the years: with `kEndeImFolgejahr`, an end that lies before its
  // start belongs to the following year.
  const auto jahre = bestimmeBereichsJahre(von.muster, texte, jahreswechsel, ergaenzungsJahr_,
                                           hatEndPunkt(von.muster));
  const auto umwandeln = [&](std::string_view datum, int jahr) {
    return umwandelnDatum({datum, von.muster}, nach.muster, /*teilbekannt=*/false, jahr);
  };
  return umwandeln(texte.start, jahre.start)
      .append(nach.trenner)
      .append(umwandeln(texte.ende, jahre.ende));
}

int DatumsDarstellung::getMaxDatumLaenge(std::string_view muster) const {
  // Stored dd.MM shown as d.M in the order TMJ can grow to "24.12.", which is 6 characters: 5 for
  // the padded pattern and 1 for the final dot. The minimum below is 3.
  const std::string anzeige = getDarstellungsMuster(muster);
  return musterLaenge(mitFuehrendenNullen(anzeige)) + (hatEndPunkt(anzeige) ? 1 : 0);
}

int DatumsDarstellung::getMinDatumLaenge(std::string_view muster) const {
  return musterLaenge(getDarstellungsMuster(muster));
}

int DatumsDarstellung::getMaxDatumBereichLaenge(std::string_view muster,
                                                std::string_view trenner) const {
  return bereichLaenge(getMaxDatumLaenge(muster), trenner);
}

int DatumsDarstellung::getMinDatumBereichLaenge(std::string_view muster,
                                                std::string_view trenner) const {
  return bereichLaenge(getMinDatumLaenge(muster), trenner);
}

// Each end counts in full, with its possible final dot: "24.12.-31.12." has 2 * 6 + 1 = 13
// characters.
int DatumsDarstellung::bereichLaenge(int datumLaenge, std::string_view trenner) const {
  return 2 * datumLaenge + static_cast<int>(base::utf8Length(getDatumBereichTrenner(trenner)));
}

}  // namespace velmorrules_45_0
