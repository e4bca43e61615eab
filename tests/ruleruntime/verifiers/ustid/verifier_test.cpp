/*
 * Checks the verifiers for VAT numbers, with and without a country prefix. The number first passes
 * an outer check of characters and length, then the registry picks a validator by the first two
 * letters, and that one judges the rest. The sample table feeds two tests: one tries other check
 * characters through the whole verifier, the other calls the validators directly with damaged
 * input. The remaining tests pin down the order of faults and the special forms of single
 * countries.
 */
#include "ruleruntime/verifiers/ustid/verifier.h"

#include <string>

#include <gtest/gtest.h>

#include "base/text.h"
#include "ruleruntime/verifiers/ustid/registry.h"
#include "support/verifier_cases.h"

namespace velmorrules_45_0 {
namespace {

using test_support::expectIds;

// Valid numbers, cut before and behind a check character.
struct Sample {
  // Starts with the two country letters, by which the registry is asked for a validator.
  std::string_view head;
  char check;
  // Empty when the check character stands last. FR3, 2 and 123456789 make up FR32123456789, where
  // it is the fourth character.
  std::string_view tail = {};
};

// A country has several rows where it has several forms or limits. The Italian ones put 001, 100
// and 120 before the check digit, the accepted counterparts to the 000 and 101 refused further
// down.
constexpr Sample kSamples[] = {
    {"ATU1234567", '5'},
    {"BE012345674", '9'},
    {"BE000000009", '7'},
    {"BG17507475", '2'},
    {"CY01234567", 'U'},
    {"CZ2512389", '1'},
    {"CZ64090392", '6'},
    {"CZ710319274", '5'},
    {"CZ715319275", '0'},
    {"DE12345678", '8'},
    {"DK1234567", '4'},
    {"EE10123456", '8'},
    {"EL12345678", '3'},
    {"ESX1234567", 'L'},
    {"ESM1234567", 'L'},
    {"ESY1234567", 'X'},
    {"ESZ1234567", 'R'},
    {"ES12345678", 'Z'},
    {"ESQ2826000", 'H'},
    {"ESJ5837843", '1'},
    {"FI1234567", '1'},
    {"FR3", '2', "123456789"},
    {"FRA812345678", '9'},
    {"FR0G12345678", '9'},
    {"GB10000008", '9'},
    {"GB12345672", '7'},
    {"XI10000008", '9', "001"},
    {"HR1234567890", '3'},
    {"HU1234567", '6'},
    {"IE1234567", 'T'},
    {"IE8D79739", 'I'},
    {"IE1234567", 'F', "A"},
    {"IT1234567001", '7'},
    {"IT1234567100", '7'},
    {"IT1234567120", '5'},
    {"LT11951151", '5'},
    {"LT10000191901", '7'},
    {"LT10000480161", '0'},
    {"LU1234561", '3'},
    {"LV4000352160", '0'},
    {"LV3102991234", '5'},
    {"MT1234563", '4'},
    {"NL12345678", '2', "B01"},
    {"NL123456789B1", '3'},
    {"NL12345678+B3", '1'},
    {"NL12345678*B2", '2'},
    {"PL123456788", '3'},
    {"PT12345678", '9'},
    {"RO1234", '0'},
    {"RO123456789", '7'},
    {"SE123456789", '7', "01"},
    {"SI1234567", '9'},
    {"SI1234561", '0'},
    {"SK202000000", '4'},
};

std::string numberOf(const Sample& sample, char check) {
  return std::string(sample.head) + check + std::string(sample.tail);
}

TEST(UStIdNrVerifier, AcceptsOnlyTheRightCheckCharacterInEveryCountry) {
  for (const Sample& sample : kSamples) {
    // The lower-case u at the end makes sure that CY01234567U is not also accepted as CY01234567u.
    for (const char check : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZu")) {
      // The last character of a French key may be a digit or a letter.
      if (sample.head == "FR3" && !base::isAsciiDigit(check)) continue;
      expectIds("UStIdNr", nullptr, {{check == sample.check ? 0 : 905, {numberOf(sample, check)}}});
    }
  }
}

// A German number has a length check of its own that comes first: DE gives 902, although it is
// also shorter than the general minimum. Otherwise 6 characters are too few (XX1234 gives 903) and
// 15 too many, while 7 get as far as the country, where XX12345 gives 905. Greece is known as EL,
// not GR.
TEST(UStIdNrVerifier, NamesTheFirstFaultOfTheOuterForm) {
  expectIds("UStIdNr", nullptr,
            {{901, {"", "de123456788", "D1234567890", "ATU1234567-"}},
             {902, {"DE", "DE12345678", "DE1234567890123"}},
             {903, {"XX1234", "RO1230"}},
             {904, {"AT1234567890123"}},
             {905, {"XX12345", "GR123456783", "IE1+69327D"}}});
}

TEST(UStIdNrVerifier, RefusesWhatACountryExcludesDespiteAFittingCheckDigit) {
  expectIds(
      "UStIdNr", nullptr,
      {{905,
        {"ATu12345675",    "BE2123456791",   "CY12345678F", "CZ95123890",    "DE023456782",
         "DK02345676",     "EE111234561",    "ESN58378431", "FRI8123456789", "GB000000000",
         "GB100000089000", "GB099999948",    "GB099999990", "GB949000138",   "IE1234567TW",
         "IT12345670009",  "IT12345671015",  "LT119511522", "MT10000034",    "NL123456782B00",
         "NL123456789b13", "SE123456789702", "SI12345660",  "SK2010000003",  "SK0020000002"}}});
}

// The calculation yields 10 for these stems, and neither country has a character for it.
TEST(UStIdNrVerifier, AcceptsNoCheckDigitWhereTheSumExpectsTen) {
  for (const std::string stem : {"FI1234568", "PL123456789"}) {
    for (char digit = '0'; digit <= '9'; ++digit)
      expectIds("UStIdNr", nullptr, {{905, {stem + digit}}});
  }
}

// Each accepted number needs its own branch. BG752316926 may end in 3, 5 or 7 because different
// calculations apply, but not in 4. GD is followed by a number up to 499 and HA by one from 500.
// Czech numbers can begin with a birth date, so 530230, a 30 February, is refused.
TEST(UStIdNrVerifier, TriesEveryFormOfACountry) {
  expectIds("UStIdNr", nullptr,
            {{0,
              {"GBGD499", "GBHA500", "GB123456782", "BG7523169263", "BG7523169265", "BG7523169267",
               "BG7513169268", "LV16117519990", "LV16117519991", "CZ530101123", "CZ535101124",
               "ESB58378431", "ESB5837843A", "NL123456782B99"}},
             {905,
              {"GBGD500", "GBHA499", "GBgd123", "BG7523169264", "BG7513169263", "CZ540101123",
               "CZ532101123", "CZ530230123"}}});
}

// A plus may occur elsewhere in a Dutch number, so the outer check lets it through. A parser that
// accepts signs would read +5 as 5, just like 05.
TEST(UStIdNrVerifier, ReadsNoSignIntoADutchSuffix) {
  expectIds("UStIdNr", nullptr, {{0, {"NL123456782B05"}}, {905, {"NL123456782B+5"}}});
}

// The validators are called without the outer check, so they have to cope with any length and byte
// themselves. The byte FF is negative where char is signed and must not end up as a table index.
TEST(UstIdNrValidator, RefusesAnOverlongOrNonAsciiNumberAndSurvivesAShortOne) {
  for (const Sample& sample : kSamples) {
    const std::string whole = numberOf(sample, sample.check);
    const IUstIdNrValidator* validator =
        UstIdNrValidatorRegistry::getInstance().getValidator(whole.substr(0, 2));
    // An assertion rather than an expectation, because the pointer is dereferenced below.
    ASSERT_NE(validator, nullptr) << whole;
    const std::string national = whole.substr(2);
    EXPECT_FALSE(validator->isValid(national + "00000000")) << whole;
    for (std::size_t i = 0; i < national.size(); ++i) {
      EXPECT_FALSE(validator->isValid(std::string(national).replace(i, 1, "\xFF"))) << whole << i;
      // Tries 0 to 4 characters. The shortest national part in the table, 12340 for Romania, has
      // 5, so none of these can be valid.
      EXPECT_FALSE(validator->isValid(national.substr(0, i % 5))) << whole << i;
    }
  }
}

// The number stands without its prefix: DE123456788 already fails by its length, although the
// digits behind DE are right.
TEST(DeutscheUStIdNrVerifier, NamesTheFirstFault) {
  expectIds("deutscheUStIdNr", nullptr,
            {{0, {"123456788"}},
             {1101, {"12345678", "DE123456788"}},
             {1102, {"012345678", "12345678X"}},
             {1103, {"123456789"}}});
}

}  // namespace
}  // namespace velmorrules_45_0
