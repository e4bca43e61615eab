/*
 * Checks the remaining verifiers through their type names: identification number, office and
 * country lookups, IBAN, BIC, e-mail and short dates. expectIds maps each id to the values that
 * must produce it, with 0 for accepted. Many values contain more than one fault or miss by a
 * single character, so they fix the order of the checks and their limits. The last test sends
 * uniform strings through every type.
 */
#include "ruleruntime/verifiers/verifier.h"

#include <string>

#include <gtest/gtest.h>

#include "support/fake_defdaten.h"
#include "support/verifier_cases.h"

namespace velmorrules_45_0 {
namespace {

using test_support::expectIds;

// Length is counted in bytes: 3657426180ä has 12 in UTF-8 and gives 703, whereas 365742618ä has 11
// and gives 701 for its letter. Of the first ten digits, one must occur two or three times, but
// not three times in a row: 1121345678 passes and 1112345678 gives 702. The check digit is judged
// before the test number, hence 704 for 01234567887.
TEST(IdNrVerifier, NamesTheFirstFault) {
  expectIds("IDNr", nullptr,
            {{0, {"36574261809", "11213456783"}},
             {703, {"", "365742618090", "3657426180ä"}},
             {701, {"3657426180x", "365742618ä"}},
             {702, {"11123456786", "12345678903", "11223456780", "11211345670", "23456781110"}},
             {704, {"36574261808", "01234567887"}},
             {705, {"01234567888"}}});
}

TEST(LookupVerifiers, AskTheTaxOfficeDataAndPassEverythingWithoutIt) {
  const test_support::FakeDefdaten defdaten;
  expectIds("Bundesfinanzamtsnummer", &defdaten,
            {{0, {"9198"}}, {201, {"", "123", "91980", "919x"}}, {202, {"1234", "0091"}}});
  expectIds("Laenderkuerzel", &defdaten, {{0, {"FR"}}, {801, {"fr", "XX", ""}}});
  // 12A is neither an office nor a country, but without data nothing is looked up.
  expectIds("Bundesfinanzamtsnummer", nullptr, {{0, {"12A"}}});
  expectIds("Laenderkuerzel", nullptr, {{0, {"12A"}}});
}

// Lower case is accepted only where the country's pattern allows letters of either case: m02606
// passes, west gives 603 and de gives 602. At most 34 characters are allowed, so the 35 of the
// last 601 value are too many.
TEST(IBANVerifier, NamesTheFirstFault) {
  expectIds("IBAN", nullptr,
            {{0,
              {"DE87123456781234567890", "GB82WEST12345698765432", "NO9386011117947",
               "FR1420041010050500013M02606", "FR1420041010050500013m02606",
               "MT84MALT011000012345MTLCAST001S"}},
             {601, {"", "DE87", "DE87 123456781234567890", "DE871234567812345678901234567890123"}},
             {602, {"de87123456781234567890", "GP1420041010050500013M02606"}},
             {603, {"DE44123456780000000000", "DE8712345678123456789", "GB82west12345698765432"}},
             {604, {"DE88123456781234567890", "FR1420041010050500013N02606"}}});
}

// Only 8 or 11 characters fit. The first four letters may be lower case, but the country may not,
// so ABCDdeFF gives 102.
TEST(BICVerifier, NamesTheFirstFault) {
  expectIds("BIC", nullptr,
            {{0, {"ABCDDEFF", "abcdAD2a500", "ABCDYT11", "ABCDGP11"}},
             {101, {"", "ABCDDEF", "ABCDDEFF5", "ABCDDEFF50", "ABCDDEFF5000", "AB1DDEFF"}},
             {102, {"ABCDUSFF", "ABCDdeFF"}}});
}

TEST(EMailVerifier, WantsAnAsciiAddressInAKnownTopLevelDomain) {
  // 63 characters are the most a domain label may have; the x put before it below makes 64.
  const std::string label(63, 'x');
  expectIds("EMail", nullptr,
            {{0,
              {"a..b@x.DE", "a.b@de", ".!#$%&'*+/=?^_`{|}~-@x-1.y.com", "a@x.aaa", "a@x.zw",
               "a@x.xn--p1ai", "a@" + label + ".de"}},
             {501,
              {"", "a@x.invalid", "a.de@x", "a@de.x1", "@x.de", "a b@x.de", "a@b@x.de", "ä@x.de",
               "a@x.рф", "a@-x.de", "a@x-.de", "a@x..de", "a@x.de.", "a@x.de\n",
               "a@x" + label + ".de"}}});
}

TEST(EMailVerifier, JudgesTheLongestValueThatReachesAFormat) {
  std::string adresse = "a@";
  while (adresse.size() < 99'990) adresse += "x-1.";
  const auto& verifier = test_support::verifierOf("EMail");
  // The loop stops at 99,990 characters, nearly 25,000 labels. A matcher that recurses or
  // backtracks for each of them could exhaust the stack or the time, above all on the failing
  // value.
  EXPECT_EQ(verifier.verify(adresse + "de", nullptr), 0);
  EXPECT_EQ(verifier.verify(adresse + "de!", nullptr), 501);
}

TEST(ShortDateVerifiers, WantARealMonthOrDayInTheExactForm) {
  // 29.02.00 is accepted, so 00 is read as a leap year: 2000 was one, 1900 was not.
  expectIds("DATUM_MMJJ", nullptr,
            {{0, {"01.00", "12.99"}}, {401, {"", "00.20", "13.20", "1.20", "01.2020", "01-20"}}});
  expectIds("DATUM_TTMMJJ", nullptr,
            {{0, {"31.01.21", "30.04.21", "28.02.21", "29.02.00", "29.02.96"}},
             {401,
              {"", "31.04.21", "29.02.01", "30.02.24", "32.01.21", "00.01.21", "01.00.21",
               "01.13.21", "1.01.21", "01.01.2021", "01.01.21\n"}}});
}

TEST(Verifiers, AnswerAnIdForAnyLengthAndBytes) {
  // Needed because the lookup types accept anything when the data is null.
  const test_support::FakeDefdaten defdaten;
  for (const char* typ : {"IDNr", "Steuernummer", "Bundesfinanzamtsnummer", "Laenderkuerzel",
                          "UStIdNr", "Bundessteuernummer", "EMail", "IBAN", "BIC", "DATUM_MMJJ",
                          "DATUM_TTMMJJ", "deutscheUStIdNr", "EinheitswertAktenzeichen"}) {
    for (const char byte : {'\0', '\xFF', '9', '@', '-'}) {
      // Many sizes match a real length, such as 11 for IDNr or 13 for Steuernummer, so the strings
      // get past the length check to the later steps.
      for (const std::size_t size : {0, 1, 2, 4, 5, 8, 9, 11, 13, 15, 19, 22, 100'000}) {
        EXPECT_NE(test_support::verifierOf(typ).verify(std::string(size, byte), &defdaten), 0)
            << typ << ' ' << size << " times " << int{byte};
      }
    }
  }
}

}  // namespace
}  // namespace velmorrules_45_0
