/*
 * Checks, converts and compares single dates and date ranges. Checking works on the display form,
 * so the stored pattern is first translated through the display settings, and the messages show
 * that same translated pattern. Comparing reads values by the stored pattern instead. The range
 * type builds on the single date for the pattern attributes, the year limit, the pattern messages
 * and the comparison, but reads its two halves itself. A check stops at its first error, so it
 * files at most one finding.
 */
#include "ruleruntime/values/formats/date_formats.h"

#include <array>
#include <optional>

#include "ruleruntime/values/dates/date_range_text.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/dates/partial_date.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {
namespace {

constexpr int kFruehestesJahr = 1900;

// Indexed by the numeric value of the kind of partial knowledge, so the order here has to follow
// that enumeration.
constexpr std::array<std::string_view, 4> kTeilBekanntArtNamen{"Bekannt", "TagOptional",
                                                               "MonatOptional", "JahrOptional"};

/// A pattern as messages show it: both d.M.yyyy and dd.MM.yyyy are TT.MM.JJJJ.
std::string platzhalterText(std::string_view muster) {
  // Leading zeros go first because a single d becomes TT; dd would otherwise give TTTT. The steps
  // run in order: d.M.yyyy becomes TT.M.yyyy, TT.M.JJJJ and then TT.MM.JJJJ. The a has to come
  // after the M, or the M in AM/PM would be doubled as well.
  return ersetzePlatzhalter(ohneFuehrendeNullen(muster),
                            {{"d", "TT"}, {"y", "J"}, {"M", "MM"}, {"a", "AM/PM"}});
}

std::string bereichsMuster(const std::string& muster, const std::string& trenner) {
  return muster + trenner + muster;
}

}  // namespace

// Sets no pattern attributes, since a range needs other ones than a single date. Each public
// constructor sets its own.
FormatDefinitionDatum::FormatDefinitionDatum(FormatTyp typ, std::string_view feldtypName,
                                             const DatumParameter& parameter)
    : FormatDefinitionBase(typ, feldtypName),
      format_(parameter.format),
      jahrPruefen_(parameter.jahrPruefen),
      teilBekanntArt_(parameter.teilBekanntArt) {}

FormatDefinitionDatum::FormatDefinitionDatum(const DatumParameter& parameter)
    : FormatDefinitionDatum(FormatTyp::kDatum, feldtyp::kDatum, parameter) {
  setMusterAttribute(format_, musterLaenge(format_));
  const auto art = static_cast<std::size_t>(teilBekanntArt_);
  // A value outside the table leaves the attribute unset. A negative one would turn into a huge
  // index and be caught here too.
  if (art < kTeilBekanntArtNamen.size()) {
    setTextAttribut(attribut::kTeilBekanntArt, kTeilBekanntArtNamen[art]);
  }
}

// The order is fixed: complete the year, check and neutralise unknown parts, read strictly, then
// test the year. Each step relies on the state that the earlier ones left in `datum`.
PruefErgebnis FormatDefinitionDatum::validiere(const FormatPruefKontext& kontext,
                                               const IMetaDataValidierung& meta) const {
  // The log line carries a fixed mark in place of the value.
  if (kontext.getLogger().isDebugEnabled()) kontext.getLogger().debug("Validiere Datum <###> .");

  const DarstellungsKonfiguration& darstellung = kontext.getDarstellungsKonfiguration();
  const std::string anzeigeMuster = darstellung.getDatumsMusterDarstellung(format_);
  TeilbekanntesDatum datum(kontext.getWert(), anzeigeMuster);
  // Has to run before the shape test and the reading, which both use the text and pattern held by
  // `datum`.
  datum.ergaenzeJahrFallsNoetig(darstellung.isDatumNullenOptionalAnwendbar(format_),
                                meta.getVeranlagungsjahr());

  // A text without the pattern's shape stays as it is and fails the strict reading.
  if (isTeilbekanntErlaubt() && hatTeile(datum.getDatumText(), datum.getMuster())) {
    // An id of 0 means that the parts are acceptable; another id selects the template directly.
    if (const int fehlerId = pruefeTeilbekanntesDatum(datum, teilBekanntArt_); fehlerId != 0) {
      return reportFehler(fehler_key::kDatumFalsch, fehlerId, kontext);
    }
    // Only after the check, which has to see the parts before they are changed.
    datum.neutralisiere();
  }

  const std::optional<Zeitpunkt> zeitpunkt = datum.tryParse();
  if (!zeitpunkt) {
    return reportMitMuster(fehler_key::kDatumFormatFalsch, FehlerId::kDatumFormatFalsch,
                           anzeigeMuster, kontext);
  }
  // Needs a date that was read, so an unreadable text is reported for its format and not for its
  // year.
  if (isJahrZuFrueh(zeitpunkt->toPtime().date().year())) {
    return reportMitMuster(fehler_key::kDatumFalsch, FehlerId::kDatumVor1900, anzeigeMuster,
                           kontext);
  }
  return PruefErgebnis::kGueltig;
}

std::string FormatDefinitionDatum::konvertiere(std::string_view wert,
                                               const DarstellungsKonfiguration& darstellung,
                                               bool zurDarstellung,
                                               const IDefdatenSteuernummer* /*defdaten*/) const {
  if (wert.empty()) return {};
  return zurDarstellung
             ? darstellung.konvertiereDatumZurDarstellung(wert, format_, isTeilbekanntErlaubt())
             : darstellung.konvertiereDatumVonDarstellung(wert, format_, isTeilbekanntErlaubt());
}

// Reads both values by the stored pattern, not the display pattern that `validiere` uses, so texts
// in display form have to be converted first.
int FormatDefinitionDatum::vergleiche(std::string_view a, std::string_view b) const {
  return order(TeilbekanntesDatum(a, format_).vergleichsZeitpunkt(),
               TeilbekanntesDatum(b, format_).vergleichsZeitpunkt());
}

// Letters are swapped one for one, so the length stays: dd.MM.yyyy becomes TT.MM.JJJJ. The one
// length serves as both minimum and maximum.
void FormatDefinitionDatum::setMusterAttribute(std::string_view muster, int laenge) {
  setTextAttribut(attribut::kFormat, replaceChar(replaceChar(muster, 'd', 'T'), 'y', 'J'));
  setLaengenAttribute(laenge, laenge);
}

// With the check switched on, 1899 is too early and 1900 is not. Switched off, no year is.
bool FormatDefinitionDatum::isJahrZuFrueh(int jahr) const {
  return jahrPruefen_ && jahr < kFruehestesJahr;
}

PruefErgebnis FormatDefinitionDatum::reportMitMuster(std::string_view errorKey, int fehlerId,
                                                     std::string_view anzeigeMuster,
                                                     const FormatPruefKontext& kontext) const {
  return reportFehler(errorKey, fehlerId, kontext,
                      {{getFormatPlatzhalter(), platzhalterText(anzeigeMuster)}});
}

FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const DatumBereichParameter& parameter)
    : FormatDefinitionDatum(FormatTyp::kDatumBereich, feldtyp::kDatumBereich,
                            {.format = parameter.format, .jahrPruefen = parameter.jahrPruefen}),
      bereichTrenner_(parameter.bereichTrenner),
      jahreswechsel_(parameter.jahreswechsel) {
  // Built from the stored pattern and separator: dd.MM.yyyy with "-" gives 10 + 1 + 10 = 21
  // characters as the fixed length.
  const std::string muster = bereichsMuster(getFormat(), bereichTrenner_);
  setMusterAttribute(muster, static_cast<int>(muster.size()));
}

PruefErgebnis FormatDefinitionDatumBereich::validiere(const FormatPruefKontext& kontext,
                                                      const IMetaDataValidierung& meta) const {
  const DarstellungsKonfiguration& darstellung = kontext.getDarstellungsKonfiguration();
  const std::string anzeigeMuster = darstellung.getDatumsMusterDarstellung(getFormat());
  // The separator is translated like the pattern, and the search, the split and the message all
  // use this display form.
  const std::string trenner = darstellung.getDatumBereichTrenner(bereichTrenner_);
  const auto report = [&](std::string_view errorKey, int fehlerId) {
    return reportMitMuster(errorKey, fehlerId, bereichsMuster(anzeigeMuster, trenner), kontext);
  };

  const std::string_view wert = kontext.getWert();
  // Tested before the split, so that a missing separator gets its own key, though it shares its
  // template with an unreadable half.
  if (wert.find(trenner) == std::string_view::npos) {
    return report(fehler_key::kDatumBereichTrennerFehlt, FehlerId::kDatumBereichFormatFalsch);
  }
  const auto daten = parseDatumBereich(wert, trenner, anzeigeMuster,
                                       darstellung.isDatumNullenOptionalAnwendbar(getFormat()),
                                       meta.getVeranlagungsjahr(), jahreswechsel_);
  // An empty half fails here too.
  const std::optional<Zeitpunkt> start = daten.start.tryParse();
  const std::optional<Zeitpunkt> ende = daten.ende.tryParse();
  if (!start || !ende) {
    return report(fehler_key::kDatumBereichFormatFalsch, FehlerId::kDatumBereichFormatFalsch);
  }
  // Equal dates pass, so a range may cover a single day.
  if (*ende < *start) {
    return report(fehler_key::kDatumBereichNichtGueltig, FehlerId::kDatumBereichNichtGueltig);
  }
  // Testing the start is enough: the end is not earlier, so it cannot lie before 1900 if the start
  // does not.
  if (isJahrZuFrueh(start->toPtime().date().year())) {
    return report(fehler_key::kDatumBereichDatumFalsch, FehlerId::kDatumBereichVor1900);
  }
  return PruefErgebnis::kGueltig;
}

std::string FormatDefinitionDatumBereich::konvertiere(
    std::string_view wert, const DarstellungsKonfiguration& darstellung, bool zurDarstellung,
    const IDefdatenSteuernummer* /*defdaten*/) const {
  // An empty value stays empty in both directions and does not reach the range conversion, which
  // would have no halves to work on.
  if (wert.empty()) return {};
  return zurDarstellung ? darstellung.konvertiereDatumBereichZurDarstellung(
                              wert, getFormat(), bereichTrenner_, jahreswechsel_)
                        : darstellung.konvertiereDatumBereichVonDarstellung(
                              wert, getFormat(), bereichTrenner_, jahreswechsel_);
}

// Only the starts count, so 01.01.2020-31.01.2020 and 01.01.2020-31.12.2020 rank as equal. The
// qualified call is needed: without the class name this method would call itself.
int FormatDefinitionDatumBereich::vergleiche(std::string_view a, std::string_view b) const {
  return FormatDefinitionDatum::vergleiche(teileBereich(a, bereichTrenner_).start,
                                           teileBereich(b, bereichTrenner_).start);
}

}  // namespace velmorrules_45_0
