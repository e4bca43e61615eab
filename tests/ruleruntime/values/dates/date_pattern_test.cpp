#include "ruleruntime/values/dates/date_pattern.h"

#include <stdexcept>
#include <tuple>

#include <gmock/gmock.h>

#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using test_support::at;
using testing::ThrowsMessage;
using Reading = std::pair<std::string_view, std::string_view>;

TEST(DatePattern, ReadsAndWritesByThePattern) {
  const struct {
    std::string_view muster;
    std::string_view gelesen;
    Zeitpunkt zeitpunkt;
    std::string_view geschrieben;
  } cases[] = {
      {"dd.MM.yyyy", "29.02.2016", at(29, 2, 2016), "29.02.2016"},
      {"d.M.yyyy", "1.2.2017", at(1, 2, 2017), "01.02.2017"},
      {"d.M.", "24.12.", at(24, 12, 1970), "24.12."},
      {"MM/yyyy", "11/1400", at(1, 11, 1400), "11/1400"},
      {"yyyy", "9999", at(1, 1, 9999), "9999"},
      {"dd", "31", at(31, 1, 1970), "31"},
      {"yyyyMMdd", "20170201", at(1, 2, 2017), "20170201"},
      {"HH:mm", "23:59", at(1, 1, 1970, 23, 59), "23:59"},
      {"yyyy-MM-dd'T'HH:mm:ss", "2017-02-01T13:05:09", at(1, 2, 2017, 13, 5, 9),
       "2017-02-01T13:05:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseDatumGeprueft(c.gelesen, c.muster), c.zeitpunkt) << c.muster;
    EXPECT_EQ(formatiereDatum(c.zeitpunkt, c.muster), c.geschrieben);
  }
  EXPECT_EQ(formatiereDatum(at(1, 2, 2017), "/"), "1/2/2017");
}

TEST(DatePattern, ATextOfAnotherShapeHasNoParts) {
  for (const std::string_view text : {"", "1.2.2017", "01-02-2017", "01.02-2017", "0150252017",
                                      "01.02.2017\n", "01.02.20170", "41.02.2017", "01ä02.2017",
                                      "01\xE4"
                                      "02.2017"}) {
    EXPECT_EQ(parseDatum(text, "dd.MM.yyyy"), at(1, 1, 1970)) << text;
    EXPECT_THAT([text] { parseDatumGeprueft(text, "dd.MM.yyyy"); },
                ThrowsMessage<std::runtime_error>(
                    "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden."));
  }
  EXPECT_FALSE(hatTeile("01.02.17", "dd.MM.yy"));
}

TEST(DatePattern, StrictReadingRefusesPartsThatDoNotExist) {
  for (const Reading& c : {Reading{"31.04.2017", "dd.MM.yyyy"},
                           {"29.02.1900", "dd.MM.yyyy"},
                           {"00.01.2017", "dd.MM.yyyy"},
                           {"13.2017", "MM.yyyy"},
                           {"1399", "yyyy"},
                           {"29.02", "dd.MM"},
                           {"32", "dd"},
                           {"24:00", "HH:mm"}}) {
    EXPECT_THAT([&c] { parseDatumGeprueft(c.first, c.second); },
                ThrowsMessage<std::runtime_error>(
                    "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und "
                    "Sekunde sind ungueltig."))
        << c.first;
  }
}

TEST(DatePattern, LenientReadingLeavesTheDateToTheCalendarAndCarriesHours) {
  EXPECT_THROW(parseDatum("31.04.2017", "dd.MM.yyyy"), std::out_of_range);
  EXPECT_EQ(parseDatum("31.12.2017 29", "dd.MM.yyyy HH"), at(1, 1, 2018, 5));
}

TEST(DatePattern, AddsAndRemovesLeadingZeros) {
  EXPECT_EQ(mitFuehrendenNullen("d.M.yyyy"), "dd.MM.yyyy");
  EXPECT_EQ(mitFuehrendenNullen("dd.M."), "dd.MM.");
  EXPECT_EQ(ohneFuehrendeNullen("dd.MM.yyyy"), "d.M.yyyy");
}

TEST(DatePattern, KnowsOnlyThreeLettersOfADisplayOrder) {
  EXPECT_THAT([] { getDatumsMusterTeil('X'); },
              ThrowsMessage<std::runtime_error>("Unerlaubte Eingabe X"));
}

TEST(DatePattern, ChecksDatesAtFixedPositions) {
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"290216", "ddMMyy", true},
      {"000229", "yyMMdd", true},
      {"290217", "ddMMyy", false},
      {"31.4.2017", "dd.MM.yyyy", false},
      {"29x02x0000", "dd.MM.yyyy", true},
      {"+1+1+1", "ddMMyy", true},
      {"0101-1", "ddMMyy", false},
      {"0101 7", "ddMMyy", false},
      {"01011x", "ddMMyy", false},
      {"000117", "ddMMyy", false},
      {"12.17", "MM.yy", true},
      {"13.17", "MM.yy", false},
      {"2902", "ddMM", false},
      {"0117", "ddyy", false},
      {"2017", "yyyy", true},
      {"1", "d", false},
  };
  const std::time_t jetzt = test_support::clockAt(at(1, 6, 2024));
  for (const auto& [text, muster, gueltig] : cases) {
    EXPECT_EQ(isGueltigesDatum(text, muster, jetzt), gueltig) << text << " as " << muster;
  }
  // In 1999 the year "00" was 1900, which had no leap day.
  EXPECT_FALSE(isGueltigesDatum("290200", "ddMMyy", test_support::clockAt(at(1, 6, 1999))));
}

}  // namespace
}  // namespace velmorrules_45_0
