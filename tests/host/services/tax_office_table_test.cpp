/*
 * Checks the tables behind tax numbers: number formats, check digit factors, Berlin's choice of
 * method and known abbreviations. Lookups for an unknown land give empty values, so callers have
 * to test for these.
 */
#include "services/tax_office_table.h"

#include <tuple>

#include <gtest/gtest.h>

namespace varn::host {
namespace {

TEST(TaxOfficeTable, GivesEveryOfficeAFormatAndTwelveFactors) {
  int offices = 0;
  // Runs past both ends of the valid numbers, negative ones included, so that isTaxOffice must
  // also refuse what lies outside.
  for (int office = -200; office < 12000; ++office) {
    if (!isTaxOffice(office)) continue;
    ++offices;
    const TaxNumberFormat format = taxNumberFormat(office / 100);
    // The split may vary, such as 3 + 4 or 4 + 3, but the sum is fixed.
    EXPECT_EQ(format.districtDigits + format.distinguishingDigits, 7) << office;
    EXPECT_EQ(checkDigitMethod(office / 100, office, 1).factors.size(), 12U) << office;
  }
  EXPECT_EQ(offices, 19 * 100);
}

TEST(TaxOfficeTable, AnswersEmptyForAnUnknownLand) {
  EXPECT_EQ(taxNumberFormat(12).districtDigits, 0);
  EXPECT_TRUE(checkDigitMethod(12, 1234, 815).factors.empty());
  EXPECT_EQ(landAbbreviation(12), "");
}

TEST(TaxOfficeTable, ChoosesBerlinsMethodByOfficeAndDistrict) {
  // For office 1121 the districts 201 to 693 weigh the office; their neighbours 200 and 694 do
  // not.
  const std::tuple<int, int, bool> cases[] = {
      {1115, 999, true},  {1138, 1, true},   {1139, 300, false}, {1121, 200, false},
      {1121, 201, true},  {1121, 693, true}, {1121, 694, false}, {1122, 300, false},
      {1119, 640, false}, {1116, 29, true},  {1116, 30, false},  {1116, 875, true}};
  for (auto [office, district, weighsTheOffice] : cases) {
    EXPECT_EQ(checkDigitMethod(11, office, district).factors[3] != 0, weighsTheOffice)
        << office << '/' << district;
  }
}

TEST(TaxOfficeTable, KnowsFederalStatesAndCountries) {
  for (const char* known : {"NW", "HH", "AD", "DE", "ZW"})
    EXPECT_TRUE(isKnownAbbreviation(known)) << known;
  for (const char* unknown : {"", "de", "XX", "DEU"})
    EXPECT_FALSE(isKnownAbbreviation(unknown)) << unknown;
}

}  // namespace
}  // namespace varn::host
