#include "ruleruntime/values/dates/date_display.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "support/date_settings.h"

namespace velmorrules_45_0 {
namespace {

using test_support::dateSettings;

TEST(DatumsDarstellung, NamesTheFirstFaultOfItsSettings) {
  constexpr const char* kAlleOderKeiner =
      "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder "
      "'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch ein "
      "Wert spezifiziert werden.";
  constexpr const char* kOhneTrenner =
      "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.";
  const std::pair<DarstellungsInformation, const char*> cases[] = {
      {dateSettings("TTJ", " ", "", "ja"), "Ungueltige Reihenfolge 'TTJ' fuer Datumsbestandteile."},
      {dateSettings("TMJ", " ", "", "ja"),
       "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'ja'"},
      {dateSettings("TMJ", " ", ""), "Datumstrenner darf nicht das Leerzeichen sein"},
      {dateSettings("TMJ", "..", ""), "Datumstrenner darf nur ein Zeichen umfassen ('..')"},
      {dateSettings("TMJ", "··", "–"), "Datumstrenner darf nur ein Zeichen umfassen ('··')"},
      {dateSettings("null", ".", ""), "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
      {dateSettings("TMJ", "·", "––"), "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
      {dateSettings("null", ".", "null"), kAlleOderKeiner},
      {dateSettings("TMJ", ".", "null"), kAlleOderKeiner},
      {dateSettings("TMJ", "", "-", "j"), kOhneTrenner},
      {dateSettings("null", "null", "null", "j"), kOhneTrenner},
      {dateSettings("TMJ", ".", "."),
       "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&c] { return DatumsDarstellung(2017, c.first); },
                testing::ThrowsMessage<UngueltigeDarstellungsInformationException>(c.second));
  }
}

TEST(DatumsDarstellung, ShowsADateAndReadsItBack) {
  const struct {
    DarstellungsInformation information;
    std::string_view muster;
    std::string_view gespeichert;
    std::string_view angezeigt;
    int minLaenge;
    int maxLaenge;
  } cases[] = {
      {{}, "dd.MM.yyyy", "01.02.2017", "01.02.2017", 10, 10},
      {dateSettings("JMT", "-", "/"), "dd.MM.yyyy", "24.12.2017", "2017-12-24", 10, 10},
      {dateSettings("JMT", "-", "/"), "dd.MM.yyyy", "00.00.2017", "2017-00-00", 10, 10},
      {dateSettings("JMT", "", "/"), "dd.MM.yyyy", "00.00.0000", "00000000", 8, 8},
      {dateSettings("JTM", "/", "-"), "MM.yyyy", "05.2017", "2017/05", 7, 7},
      {dateSettings("TMJ", ".", "-"), "dd.MM.", "24.12.", "24.12", 5, 6},
      {dateSettings("JTM", ".", "-"), "dd.MM.", "00.12.", "00.12", 5, 6},
      {dateSettings("MTJ", ".", "-"), "dd.MM.", "24.12.", "12.24", 5, 5},
      {dateSettings("TMJ", ".", "-", "j"), "dd.MM.yyyy", "01.02.2017", "01.02.2017", 8, 10},
      {dateSettings("TMJ", ".", "/"), "yyyy-MM-dd'T'HH", "2017-02-01T13", "2017-02-01T13", 13, 13},
      {{}, "yyyyMMddHH", "2017020113", "2017020113", 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angezeigt);
    const DatumsDarstellung darstellung(2017, c.information);
    EXPECT_EQ(darstellung.datumZurDarstellung(c.gespeichert, c.muster, true), c.angezeigt);
    EXPECT_EQ(darstellung.datumVonDarstellung(c.angezeigt, c.muster, true), c.gespeichert);
    EXPECT_EQ(darstellung.getMinDatumLaenge(c.muster), c.minLaenge);
    EXPECT_EQ(darstellung.getMaxDatumLaenge(c.muster), c.maxLaenge);
  }
}

TEST(DatumsDarstellung, AcceptsAFinalDotAndMissingZeros) {
  const DatumsDarstellung darstellung(2017, dateSettings("TMJ", ".", "-", "j"));
  EXPECT_EQ(darstellung.datumVonDarstellung("1.2.2017", "dd.MM.yyyy", false), "01.02.2017");
  EXPECT_EQ(darstellung.datumVonDarstellung("1.2.", "dd.MM.", false), "01.02.");
  EXPECT_EQ(darstellung.datumVonDarstellung("00.2.", "dd.MM.", true), "00.02.");
  EXPECT_EQ(darstellung.getMinDatumBereichLaenge("dd.MM.", ""), 7);
  EXPECT_EQ(darstellung.getMaxDatumBereichLaenge("dd.MM.", ""), 13);
}

TEST(DatumsDarstellung, TakesASeparatorOfOneCharacterHoweverManyBytes) {
  const DatumsDarstellung punkt(2017, dateSettings("TMJ", ".", "–"));
  constexpr auto kNie = Jahreswechsel::kNie;
  EXPECT_EQ(punkt.datumBereichZurDarstellung("01.12.2017-31.01.2018", "dd.MM.yyyy", "-", kNie),
            "01.12.2017–31.01.2018");
  EXPECT_EQ(punkt.datumBereichVonDarstellung("01.12.2017–31.01.2018", "dd.MM.yyyy", "-", kNie),
            "01.12.2017-31.01.2018");
  EXPECT_EQ(punkt.getMinDatumBereichLaenge("dd.MM.yyyy", "-"), 21);

  const DatumsDarstellung mittelpunkt(2017, dateSettings("JMT", "·", "-"));
  EXPECT_EQ(mittelpunkt.getDarstellungsMuster("dd.MM.yyyy"), "yyyy·MM·dd");
  EXPECT_EQ(mittelpunkt.getMinDatumLaenge("dd.MM.yyyy"), 10);
  EXPECT_EQ(mittelpunkt.getMaxDatumBereichLaenge("dd.MM.yyyy", "-"), 21);
}

TEST(DatumsDarstellung, ConvertsEachEndOfARangeInItsOwnYear) {
  const DatumsDarstellung darstellung(2015, dateSettings("JMT", "-", "/"));
  constexpr auto kFolgejahr = Jahreswechsel::kEndeImFolgejahr;
  EXPECT_EQ(darstellung.datumBereichZurDarstellung("01.12.-29.02.", "dd.MM.", "-", kFolgejahr),
            "12-01/02-29");
  EXPECT_EQ(darstellung.datumBereichVonDarstellung("12-01/02-29", "dd.MM.", "-", kFolgejahr),
            "01.12.-29.02.");
  EXPECT_THROW(darstellung.datumZurDarstellung("29.02.", "dd.MM.", false), std::out_of_range);
}

}  // namespace
}  // namespace velmorrules_45_0
