/*
 * Works on a date text and its pattern side by side, where parts may be open, that is, hold a
 * placeholder, or be absent from the pattern. Reading and replacing a part both locate it through
 * `findeStelle`, by separators if the pattern has them and by fixed positions if not. The
 * completing methods change text and pattern together, so that the result can be parsed; year and
 * month must be in place before the last day of a month can be worked out. A separate check
 * compares the written parts with tables of refused combinations.
 */
#include "ruleruntime/values/dates/partial_date.h"

#include <algorithm>
#include <stdexcept>

#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/no_verdict.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::string_view kErster = "01";

/// Where a part stands in a date text.
struct Stelle {
  std::size_t start;
  std::size_t laenge;
};

// The run of the letter in the pattern gives the place: MM in ddMMyyyy starts at 2 and is 2 long.
// A letter that the pattern lacks gives `npos`, which the length test turns away as well.
std::optional<Stelle> festeStelle(std::string_view text, std::string_view muster,
                                  const DatumsMusterTeil& teil) {
  const std::size_t erste = muster.find(teil.getBuchstabe());
  const std::size_t letzte = muster.rfind(teil.getBuchstabe());
  if (letzte >= text.size()) return std::nullopt;
  return Stelle{erste, letzte - erste + 1};
}

// A trailing separator may be missing from either side: 24.12. has the shape of dd.MM.
bool hatGestalt(std::string_view text, std::string_view muster, char trenner) {
  const auto mehr = std::ranges::count(text, trenner) - std::ranges::count(muster, trenner);
  // For 24.12. and dd.MM the text has one separator more, and the trailing one accounts for it.
  // 24.1.2 also has one more but does not end with it, so it is refused.
  return mehr == 0 || mehr == int{text.ends_with(trenner)} - int{muster.ends_with(trenner)};
}

std::optional<Stelle> findeStelle(std::string_view text, std::string_view muster,
                                  const DatumsMusterTeil& teil) {
  const std::string trenner = ersterTrenner(muster);
  if (trenner.empty()) return festeStelle(text, muster, teil);

  const std::size_t index = teilIndex(muster, trenner.front(), teil);
  if (!hatGestalt(text, muster, trenner.front())) return std::nullopt;
  std::size_t start = 0;
  // The check of the shape guarantees that these separators exist; a failed `find` would wrap
  // round to 0 and yield the first part. In 24.12.2023 the month has index 1 and starts at 3. The
  // last part has no separator after it and runs to the end of the text.
  for (std::size_t i = 0; i < index; ++i) start = text.find(trenner, start) + 1;
  return Stelle{start, std::min(text.find(trenner, start), text.size()) - start};
}

/// Sets of the ways in which a part is written.
enum Angabe : unsigned {
  // Single bits, so that one table entry can accept several ways of writing at once.
  kWert = 1,   ///< Anything but the next two.
  kNull = 2,   ///< A single "0".
  kOffen = 4,  ///< The placeholder.
  kNichtOffen = kWert | kNull,
  kNullOderOffen = kNull | kOffen,
  kBeliebig = kWert | kNull | kOffen,
};

Angabe angabe(const TeilbekanntesDatum& datum, const DatumsMusterTeil& teil) {
  const std::string text = datum.teilText(teil);
  // A part that the pattern lacks, or a text of the wrong shape, reads as empty and so counts as
  // `kWert`.
  if (text == teil.getUnbekanntWert()) return kOffen;
  return text == "0" ? kNull : kWert;
}

/// A combination of open parts that is refused.
struct Verstoss {
  // A part that a table line does not mention matches however it is written.
  Angabe tag = kBeliebig;
  Angabe monat = kBeliebig;
  Angabe jahr = kBeliebig;
  int fehlerId;
};

// The first line that applies names the fault.
constexpr Verstoss kTagOptional[] = {
    {.tag = kNull, .fehlerId = 60},
    {.monat = kNull, .fehlerId = 54},
    {.monat = kOffen, .fehlerId = 53},
    {.jahr = kOffen, .fehlerId = 55},
};
// The narrow lines must precede the broad ones: a day "0" with an open month gives 61, but would
// give 60 if the line for the day alone came first.
constexpr Verstoss kMonatOptional[] = {
    {.tag = kNull, .monat = kOffen, .fehlerId = 61},       {.tag = kNull, .fehlerId = 60},
    {.tag = kOffen, .monat = kNull, .fehlerId = 59},       {.monat = kNull, .fehlerId = 57},
    {.tag = kNichtOffen, .monat = kOffen, .fehlerId = 56}, {.jahr = kOffen, .fehlerId = 55},
};
// A date with all three parts open passes this table, whereas `kMonatOptional` answers it with 55.
constexpr Verstoss kJahrOptional[] = {
    {.monat = kWert, .jahr = kOffen, .fehlerId = 58},
    {.tag = kNull, .jahr = kOffen, .fehlerId = 61},
    {.tag = kNichtOffen, .jahr = kOffen, .fehlerId = 58},
    {.tag = kNull, .monat = kNullOderOffen, .fehlerId = 61},
    {.tag = kNull, .fehlerId = 60},
    {.tag = kNichtOffen, .monat = kNull, .fehlerId = 57},
    {.monat = kNull, .jahr = kOffen, .fehlerId = 62},
    {.monat = kNull, .fehlerId = 59},
    {.tag = kNichtOffen, .monat = kOffen, .fehlerId = 56},
};

// `Bekannt` has no lines, so the check then returns 0 whatever the text holds.
std::span<const Verstoss> verstoesse(TeilBekanntArt art) {
  switch (art) {
    case TeilBekanntArt::Bekannt:
      return {};
    case TeilBekanntArt::TagOptional:
      return kTagOptional;
    case TeilBekanntArt::MonatOptional:
      return kMonatOptional;
    case TeilBekanntArt::JahrOptional:
      return kJahrOptional;
  }
  throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" +
                           std::to_string(static_cast<int>(art)));
}

std::uint16_t letzterTag(const Zeitpunkt& zeitpunkt) {
  return zeitpunkt.toPtime().date().end_of_month().day();
}

Zeitpunkt parseOderKeinDatum(const TeilbekanntesDatum& datum) {
  try {
    return parseDatum(datum.getDatumText(), datum.getMuster());
  } catch (const std::exception&) {
    // A text that could not be read says nothing of the date it holds.
    rethrowIfNoVerdict();
    return {};
  }
}

}  // namespace

std::string TeilbekanntesDatum::teilText(const DatumsMusterTeil& teil) const {
  // `teilIndex` throws for a part that is not in a pattern with separators; this test makes it an
  // empty text instead.
  if (!teil.findeIn(muster_)) return {};
  const std::optional<Stelle> stelle = findeStelle(datumText_, muster_, teil);
  return stelle ? datumText_.substr(stelle->start, stelle->laenge) : std::string();
}

bool TeilbekanntesDatum::isUnbekannt(const DatumsMusterTeil& teil) const {
  return teilText(teil) == teil.getUnbekanntWert();
}

std::optional<Zeitpunkt> TeilbekanntesDatum::tryParse() const {
  return tryParseDatum(datumText_, muster_);
}

// The text must already parse as a date; its day serves only to name the month.
std::string TeilbekanntesDatum::letzterTagText() const {
  return std::to_string(letzterTag(parseDatum(datumText_, muster_)));
}

// Places a partial date at the end of the period it leaves open, and later the more parts are
// open. An open day in June 2023 gives 30.06.2023 23:59:59.997, an open day and month in 2023 give
// 31.12.2023 23:59:59.998, and a wholly open date ends in .999 in the year 4000. With nothing open
// it is the start of the day.
Zeitpunkt TeilbekanntesDatum::vergleichsZeitpunkt() const {
  if (TEIL_STUNDE.findeIn(muster_)) return parseDatum(datumText_, muster_);

  constexpr std::uint16_t kFernesJahr = 4000;
  constexpr int kMehrAlsAlleTeile = 4;
  int offeneTeile = 0;
  // A part that the pattern lacks counts as open too, as the day does in MM.yyyy.
  const auto zaehleOffen = [&](const DatumsMusterTeil& teil) {
    const bool offen = !teil.findeIn(muster_) || isUnbekannt(teil);
    if (offen) ++offeneTeile;
    return offen;
  };

  const DatumsTeile gelesen = teileAusText(datumText_, muster_);
  DatumsTeile teile;
  teile.jahr = zaehleOffen(TEIL_JAHR) ? kFernesJahr : gelesen.jahr;
  teile.monat = zaehleOffen(TEIL_MONAT) ? std::uint16_t{kMonateImJahr} : gelesen.monat;
  // Year and month must be set by now, since they decide the last day: 29 for February 2024.
  teile.tag = zaehleOffen(TEIL_TAG) ? letzterTag(zeitpunktAusTeilen(teile)) : gelesen.tag;
  const Zeitpunkt tagesbeginn = zeitpunktAusTeilen(teile);
  if (offeneTeile == 0) return tagesbeginn;
  return tagesbeginn.toPtime() + boost::posix_time::hours(24) -
         boost::posix_time::milliseconds(kMehrAlsAlleTeile - offeneTeile);
}

// Returns whether the text changed, so false also means that the part already read like this. In a
// pattern with separators the part must occur, or `teilIndex` throws.
bool TeilbekanntesDatum::ersetzeTeil(const DatumsMusterTeil& teil, std::string_view text) {
  std::optional<Stelle> stelle = findeStelle(datumText_, muster_, teil);
  if (!stelle) return false;
  if (ersterTrenner(muster_).empty()) {
    // Without separators the other parts must keep their positions.
    if (stelle->start + text.size() > datumText_.size()) return false;
    // As many characters are overwritten as are put in. With separators a part may change its
    // length: 31 for the 1 in 1.12. gives 31.12.
    stelle->laenge = text.size();
  }
  if (datumText_.compare(stelle->start, stelle->laenge, text) == 0) return false;
  datumText_.replace(stelle->start, stelle->laenge, text);
  return true;
}

bool TeilbekanntesDatum::ersetzeUnbekanntenTeil(const DatumsMusterTeil& teil,
                                                std::string_view text) {
  // The order matters: a part that the pattern lacks is not open, which keeps `ersetzeTeil` from
  // throwing.
  return isUnbekannt(teil) && ersetzeTeil(teil, text);
}

void TeilbekanntesDatum::vervollstaendige(DatumGrenzeMarke marke) {
  // The month comes first, because the last day depends on it. An open year stays open.
  ersetzeUnbekanntenTeil(TEIL_MONAT, monatFuerMarke(marke));
  // The first of the month makes the text a date, whose month can then be measured.
  if (ersetzeUnbekanntenTeil(TEIL_TAG, kErster) && marke == DatumGrenzeMarke::MARKE_ENDE) {
    ersetzeTeil(TEIL_TAG, letzterTagText());
  }
}

// Returns just the parts that were filled in, so that `setzeTeile` can later put their
// placeholders back.
std::vector<DatumsMusterTeil> TeilbekanntesDatum::neutralisiere() {
  std::vector<DatumsMusterTeil> offeneTeile;
  const auto fuelle = [&](const DatumsMusterTeil& teil, std::string_view text) {
    if (ersetzeUnbekanntenTeil(teil, text)) offeneTeile.push_back(teil);
  };
  fuelle(TEIL_TAG, kErster);
  fuelle(TEIL_MONAT, kErster);
  fuelle(TEIL_JAHR, std::to_string(kNeutralesJahr));
  return offeneTeile;
}

void TeilbekanntesDatum::setzeTeile(std::span<const DatumsMusterTeil> teile) {
  for (const DatumsMusterTeil& teil : teile) ersetzeTeil(teil, teil.getUnbekanntWert());
}

void TeilbekanntesDatum::ergaenzeJahr(int jahr) {
  if (TEIL_JAHR.findeIn(muster_) || TEIL_STUNDE.findeIn(muster_)) return;
  const std::string trenner = ersterTrenner(muster_);
  // 24.12 in dd.MM becomes 24.12.2023 for the year 2023. Without separators `trenner` is empty,
  // every pattern ends with it, and the year follows directly.
  if (!muster_.ends_with(trenner)) {
    muster_ += trenner;
    datumText_ += trenner;
  }
  muster_ += kJahresMuster;
  datumText_ += std::to_string(jahr);
}

void TeilbekanntesDatum::gleicheEndTrennerAn() {
  const std::string trenner = ersterTrenner(muster_);
  // In yyyyMMddHH that is the H, which no text ends with.
  if (trennzeichen(trenner).empty()) return;
  const bool imText = datumText_.ends_with(trenner);
  // Whichever of the two lacks the separator gets it, so the pattern may change as well as the
  // text.
  if (imText != muster_.ends_with(trenner)) (imText ? muster_ : datumText_) += trenner;
}

void TeilbekanntesDatum::ergaenzeJahrFallsNoetig(bool gleicheTrenner, int jahr) {
  // This must precede the year: 24.12 in dd.MM. would otherwise become 24.122023.
  if (gleicheTrenner) gleicheEndTrennerAn();
  if (isTagMonatOhneJahr(muster_)) ergaenzeJahr(jahr);
}

void TeilbekanntesDatum::ergaenzeMonatUndTag(DatumGrenzeMarke marke) {
  if (TEIL_STUNDE.findeIn(muster_)) return;
  const std::string trenner = ersterTrenner(muster_);
  const auto stelleVoran = [&](std::string_view muster, std::string_view text) {
    muster_.insert(0, std::string(muster) + trenner);
    datumText_.insert(0, std::string(text) + trenner);
  };
  // Both additions go to the front, so the month has to be added before the day.
  if (!TEIL_MONAT.findeIn(muster_)) stelleVoran("MM", monatFuerMarke(marke));
  if (TEIL_TAG.findeIn(muster_)) return;
  stelleVoran("dd", kErster);
  if (marke != DatumGrenzeMarke::MARKE_ANFANG) {
    // The provisional 01 made the text a date; the last day, also two digits, now takes its place.
    // 02.2024 in MM.yyyy becomes 01.02.2024 and then 29.02.2024.
    datumText_.replace(0, kErster.size(), letzterTagText());
  }
}

std::size_t teilIndex(std::string_view muster, char trenner, const DatumsMusterTeil& teil) {
  if (!teil.findeIn(muster) || teil.getBuchstabe() == trenner) {
    throw std::runtime_error("Illegales TeilbekanntesDatum " + std::string(muster) + ", " +
                             trenner);
  }
  // Counting the separators before the part gives 2 for yyyy in dd.MM.yyyy.
  const std::string_view davor = muster.substr(0, muster.find(teil.getBuchstabe()));
  return static_cast<std::size_t>(std::ranges::count(davor, trenner));
}

int pruefeTeilbekanntesDatum(const TeilbekanntesDatum& datum, TeilBekanntArt art) {
  const Angabe tag = angabe(datum, TEIL_TAG);
  const Angabe monat = angabe(datum, TEIL_MONAT);
  const Angabe jahr = angabe(datum, TEIL_JAHR);
  for (const Verstoss& verstoss : verstoesse(art)) {
    // Each written part is a single bit, and a line applies when its sets contain all three.
    if ((verstoss.tag & tag) && (verstoss.monat & monat) && (verstoss.jahr & jahr)) {
      return verstoss.fehlerId;
    }
  }
  return 0;
}

Zeitpunkt parseDatumFuerTeil(TeilbekanntesDatum datum, int jahr) {
  datum.ergaenzeJahr(jahr);
  return parseOderKeinDatum(datum);
}

Zeitpunkt parseDatumMitMuster(TeilbekanntesDatum datum, DatumGrenzeMarke marke, int jahr) {
  // The year goes in before the month and day, as February needs it to end on 28 or 29. `datum` is
  // a copy, so the caller's object keeps its text.
  datum.ergaenzeJahr(jahr);
  datum.ergaenzeMonatUndTag(marke);
  return parseOderKeinDatum(datum);
}

}  // namespace velmorrules_45_0
