/*
 * Checks what the validator reports for small declarations. A sample starts from validDeclaration,
 * gets its changes written over it and goes through validate, which runs a full check; summarise
 * then turns the findings into short texts. The case tables pair declarations with expected texts,
 * and expectFindings compares both in order. The same four tables feed the test that demands a
 * firing case for each rule, so a new rule needs an entry in one of them. The later tests look at
 * formal errors, paths, messages and meta data.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generated/varn_21_2017/sample_declaration.h"
#include "generated/varn_21_2017/validator.h"
#include "generated/varn_21_2017/value_lists.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "support/fake_defdaten.h"
#include "support/recording_logger.h"

namespace varn_21_2017 {
namespace {

using testing::ElementsAre;
using testing::PrintToString;

// Runs the full check, so rules on the whole declaration and on each establishment take part. The
// logger is thrown away; only findings come back. defdaten is handed over by address and therefore
// has to be a local that lives until checkAll returns.
test_support::RecordingErgebnis validate(const Values& values) {
  const test_support::FakeDefdaten defdaten;
  test_support::RecordingErgebnis ergebnis;
  test_support::RecordingLogger logger;
  getValidator().checkAll(datenOf(values), {}, ergebnis, {.defdatenSteuernummer = &defdaten},
                          logger);
  return ergebnis;
}

// Changes win over the regular case, because operator+ inserts the base into them and a map insert
// leaves existing keys alone. An empty change takes a field out, since datenOf skips it:
// valid({{"4100301", ""}}) is the regular case lacking just that field.
Values valid(const Values& changes = {}) {
  return validDeclaration() + changes;
}

/// A valid apportionment by § 33 (1) with so many keys.
Values byKeys(int count, const Values& changes = {}) {
  // The 4 is only a starting value: changes are added last and can replace it, as byPar30 does
  // with an empty one.
  Values values = valid({{"4100922", "4"}});
  for (int key = 1; key <= count; ++key) {
    // Row 1 has to go without a bracket. Its entries then replace the regular 4101003@1 and
    // 4101003@3, and a change written as "4101601" meets the same map key. With "[1]" the map
    // would hold two entries for one identifier.
    const std::string row = key == 1 ? "" : "[" + std::to_string(key) + "]";
    values["4101601" + row] = "Maßstab" + row;
    values["4100911" + row] = "10";
    // Each row gives 400 to establishment 1 and 0 to establishment 3. The 0 is a declared value,
    // not a gap, and it makes a 4101008@3 of 1 large enough for the 41289 cases.
    values["4101003" + row + "@1"] = "400";
    values["4101003" + row + "@3"] = "0";
  }
  return values + changes;
}

/// A valid apportionment by § 30 alone, with two keys.
Values byPar30(const Values& changes = {}) {
  // The empty 4100922 undoes the 4 from byKeys, and 4100907 stands in its place. 4101301 is filled
  // for both establishments; emptying it for one of them is reported as 41405.
  return byKeys(2, {{"4100922", ""}, {"4100907", "1"}, {"4101301@1", "1"}, {"4101301@3", "1"}}) +
         changes;
}

/// A valid apportionment by § 29 (1) no. 2 a.
Values windFarm(const Values& changes = {}) {
  // The removal goes by a part of the address, so 4100911 disappears from both rows at once. The
  // two names then replace those from byKeys. Changes come last, which lets a case put 4100911[2]
  // back and get 41242.
  return without("4100911", byKeys(2)) +
         Values{
             {"4100922", "2"}, {"4101601", "Arbeitslöhne"}, {"4101601[2]", "Sachanlagevermögen"}} +
         changes;
}

// The two fields are emptied before the changes are applied, so a case can bring one of them back,
// as the one with 4100602 "Berlin" does.
Values abroad(const Values& changes) {
  return valid({{"4100601", ""}, {"4100602", ""}}) + changes;
}

// The three fields stand or fall together: if one is missing, 41064 is reported, and its address
// is 4100924 even when 4100924 is filled.
Values withRecipient(const Values& changes = {}) {
  return valid({{"4100924", "Meier"}, {"4100926", "Weg 2"}, {"4100927", "12345 Berlin"}}) + changes;
}

// The findings are texts as summarise writes them, in the order of reporting. The list is
// complete: an empty one means that nothing may be reported, so each case also guards against
// findings from other rules.
struct Case {
  Values values;
  Texts findings;
};

// The second case declares nothing and so shows the order of the rules for missing data; 41110
// names establishment 1 there although none exists. For an address abroad, 4100608 with 4100609 is
// enough. 4100607 alone gives 41041 and 41042, and with only one of the other two added 41041
// remains. Next to a complete domestic address, such a field gives the certain finding 41043.
std::vector<Case> generalCases() {
  return {
      {valid(), {}},
      {{},
       {"41020? 4100301", "41030? 4100401", "41041? 4100601", "41110? 4101009@1",
        "10425? unterfallart", "10100? AbsName", "10110? AbsStr", "10130? AbsOrt", "10427? vorgang",
        "109000004? Zeitraum", "10423? ordNrArt"}},
      {valid({{"4100301", ""}}), {"41020? 4100301"}},
      {valid({{"4100505", "a"}}), {"41274? 4100505"}},
      {valid({{"4100505", "a"}, {"4100504", "7"}}), {}},
      {valid({{"4100504", "7"}}), {}},

      {withRecipient(), {}},
      {withRecipient({{"4100924", ""}}), {"41064? 4100924"}},
      {withRecipient({{"4100926", ""}}), {"41064? 4100924"}},
      {withRecipient({{"4100927", ""}}), {"41064? 4100924"}},
      {valid({{"4100923", "Frau"}}), {"41064? 4100924"}},
      {valid({{"4100925", "Meier"}}), {"41064? 4100924"}},

      {valid({{"4100928", "1"}}), {"41055? 4100928"}},
      {valid({{"4100929", "Text"}}), {"41055? 4100928"}},
      {valid({{"4100928", "1"}, {"4100929", "Text"}}), {}},

      {valid({{"4100602", ""}}), {"41041? 4100601"}},
      {abroad({{"4100608", "Wien"}, {"4100609", "Österreich"}}), {}},
      {abroad({{"4100607", "1010"}}), {"41041? 4100601", "41042? 4100601"}},
      {abroad({{"4100607", "1010"}, {"4100608", "Wien"}}), {"41041? 4100601"}},
      {abroad({{"4100607", "1010"}, {"4100609", "Österreich"}}), {"41041? 4100601"}},
      {valid({{"4100607", "1010"}}), {"41043! 4100601"}},
      {valid({{"4100609", "Österreich"}}), {"41043! 4100601"}},
      {abroad({{"4100602", "Berlin"}, {"4100608", "Wien"}}), {"41041? 4100601", "41043! 4100601"}},
  };
}

// A missing 4100911 is reported by row: row 2 gives 41236, row 5 gives 41239, while a single key
// passes without it. Names are compared exactly, so "Gewinn" in rows 2 and 5 gives 41304 at row 1,
// but "Gewinn" and "gewinn" pass. In windFarm the unit may stand in 4101602 or follow the name as
// " [€]"; a bare " €" gives 41242.
std::vector<Case> apportionmentCases() {
  return {
      {valid({{"4100922", ""}}), {"41306? 4100922"}},
      {valid({{"4101601", "Gewinn"}}), {"41240! 4100922"}},
      {valid({{"4100911", "10"}}), {"41240! 4100922"}},
      {valid({{"4101602[5]", "km"}}), {"41240! 4100922", "41307? 4101601[5]"}},
      {valid({{"4100922", "5"}}), {"41400? 4101003@1", "41400? 4101003@3", "41244? 4100922"}},

      {byKeys(5, {{"4101602[3]", "km"}}), {}},
      {byKeys(1, {{"4100911", ""}}), {}},
      {byKeys(2, {{"4100911", ""}}), {"41282? 4101601"}},
      {byKeys(2, {{"4100911[2]", ""}, {"4100922", "5"}}), {"41236? 4101601[2]"}},
      {byKeys(3, {{"4100911[3]", ""}}), {"41237? 4101601[3]"}},
      {byKeys(4, {{"4100911[4]", ""}}), {"41238? 4101601[4]"}},
      {byKeys(5, {{"4100911[5]", ""}}), {"41239? 4101601[5]"}},
      {byKeys(3, {{"4101601[2]", ""}}),
       {"41401? 4101003[2]@1", "41401? 4101003[2]@3", "41236? 4101601[2]", "41301? 4101601[3]"}},
      {byKeys(5, {{"4101601[2]", "Gewinn"}, {"4101601[5]", "Gewinn"}}), {"41304! 4101601"}},
      {byKeys(2, {{"4101601", "Gewinn"}, {"4101601[2]", "gewinn"}}), {}},

      {byPar30(), {}},
      {without("4100911", byPar30()), {"41236? 4101601[2]", "41282? 4101601"}},

      {windFarm(), {}},
      {windFarm({{"4100907", "1"}, {"4101602", "€"}, {"4101602[2]", "€"}}), {}},
      {windFarm({{"4101601", "Arbeitslöhne [€]"}, {"4101601[2]", "Sachanlagevermögen [€]"}}), {}},
      {windFarm({{"4101601", "Arbeitslöhne €"}}), {"41242! 4100922"}},
      {windFarm({{"4101601[2]", "Gewinn"}}), {"41242! 4100922"}},
      {windFarm({{"4100911[2]", "10"}}), {"41242! 4100922"}},
      {windFarm({{"4101602", "%"}}), {"41242! 4100922"}},
      {windFarm({{"4101602[2]", "%"}}), {"41242! 4100922"}},
      {without("[2]", windFarm()), {"41250? 4101003@1", "41250? 4101003@3", "41242? 4100922"}},
      {windFarm({{"4101601[3]", "Gewinn"}, {"4101003[3]@1", "1"}, {"4101003[3]@3", "1"}}),
       {"41237? 4101601[3]", "41243! 4101601"}},

      {windFarm({{"4100922", "3"}, {"4100920", "1"}, {"4100921", "0"}}), {}},
      {windFarm({{"4100922", "3"}, {"4100920", "1"}}), {"41303? 4100922"}},
      {windFarm({{"4100922", "3"}, {"4100921", "1"}, {"4101602", "%"}}),
       {"41242! 4100922", "41303? 4100922"}},
      {windFarm({{"4100920", "1"}}), {"41276! 4100922"}},
      {valid({{"4100921", "1"}}), {"41276! 4100922"}},
      {byPar30({{"4100921", "1"}}), {}},
  };
}

// Rules on all establishments together report at establishment 1, even if only 3 is declared, as
// 41110 and 41290 show. The sum of 4101008 may reach 25000: 20000 + 5000 passes, 20000 + 5001
// gives 41290. In the case without 4101009, the empty 4101002@1 is skipped, so 4101002@3 is the
// first address naming an establishment and 3 is reported before 1. A 4101008 of 0 counts as
// declared: form 35 gets 41408 for it, form 11 gets 41407 only where the field is missing.
std::vector<Case> establishmentCases() {
  return {
      {without("@", valid()), {"41075? 4100301", "41110? 4101009@1"}},
      {without("@1", valid()), {"41110? 4101009@1"}},
      {valid({{"4101003@3", ""}}), {"41140? 4101003@3", "41296? 4101003@3"}},
      {valid({{"4101103@3", ""}}), {"41220? 4101103@3"}},
      {valid({{"4101002@3", ""}}), {"41286? 4101002@3"}},
      // Establishments are visited in the order in which the data first names them.
      {without("4101009", valid({{"4101002@1", ""}})),
       {"41285? 4101009@3", "41285? 4101009@1", "41286? 4101002@1"}},

      {valid({{"4101103@1", "01000000"}, {"4101103@3", "16000000"}}), {}},
      {valid({{"4101103@1", "21000000"}, {"4101103@3", "90000000"}}), {}},
      {valid({{"4101103@1", "17000000"}, {"4101103@3", "20000000"}}),
       {"41221! 4101103@1", "41221! 4101103@3"}},
      {valid({{"4101103@1", "00123456"}, {"4101103@3", "9162000"}}),
       {"41221! 4101103@1", "41221! 4101103@3"}},

      {valid({{"4101003[2]@1", "5"}}),
       {"41251? 4101002@3", "41296! 4101003@1", "41401? 4101003[2]@1"}},
      {valid({{"4101003[3]@3", "5"}}),
       {"41252? 4101002@1", "41296! 4101003@3", "41402? 4101003[3]@3"}},
      {valid({{"4101003[4]@1", "5"}}),
       {"41253? 4101002@3", "41296! 4101003@1", "41403? 4101003[4]@1"}},
      {valid({{"4101003[5]@3", "5"}}),
       {"41254? 4101002@1", "41296! 4101003@3", "41404? 4101003[5]@3"}},
      {byKeys(2, {{"4101003[2]@3", ""}, {"4101002@3", ""}}),
       {"41266? 4101003[2]@3", "41286? 4101002@3", "41292? 4101003@3"}},

      {byKeys(1, {{"4101003@3", ""}}),
       {"41140? 4101003@3", "41265? 4101003@3", "41291? 4101003@3"}},
      {byKeys(3, {{"4101003[3]@3", ""}}),
       {"41252? 4101002@3", "41267? 4101003[3]@3", "41293? 4101003@3"}},
      {byKeys(4, {{"4101003[4]@3", ""}}),
       {"41253? 4101002@3", "41268? 4101003[4]@3", "41294? 4101003@3"}},
      {byKeys(5, {{"4101003[5]@3", ""}}),
       {"41254? 4101002@3", "41269? 4101003[5]@3", "41295? 4101003@3"}},
      {byKeys(3, {{"4101003[2]@3", ""}}), {"41251? 4101002@3", "41266? 4101003[2]@3"}},
      {byKeys(1, {{"4100911[2]", "10"}}),
       {"41292? 4101003@1", "41292? 4101003@3", "41236? 4101601[2]"}},
      {byKeys(1, {{"4101003[2]@1", "1"}}),
       {"41251? 4101002@3", "41291? 4101003@1", "41401? 4101003[2]@1"}},

      {valid({{"4101008@1", "400"}, {"4101008@3", "401"}}), {"41289! 4101008@3"}},
      {byKeys(1, {{"4101008@3", "1"}, {"4101601", "Arbeitslöhne"}}), {}},
      {byKeys(2, {{"4101008@3", "1"}, {"4101601[2]", "arbeitslöhne"}}), {}},
      {byKeys(2, {{"4101008@3", "1"}, {"4101601[2]", "Arbeitslöhne"}}), {"41289! 4101008@3"}},
      {byKeys(3, {{"4101008@3", "1"}, {"4101601[3]", "Arbeitslöhne [€]"}}), {"41289! 4101008@3"}},
      {byKeys(4, {{"4101008@3", "1"}, {"4101601[4]", "Arbeitslöhne"}}), {"41289! 4101008@3"}},
      {byKeys(5, {{"4101008@3", "1"}, {"4101601[5]", "Arbeitslöhne"}}), {"41289! 4101008@3"}},
      {byKeys(1, {{"4101008@1", "20000"}, {"4101008@3", "5000"}}), {}},
      {byKeys(1, {{"4101008@1", "20000"}, {"4101008@3", "5001"}}), {"41290! 4101008@1"}},
      {without("@1", byKeys(1, {{"4101008@3", "25001"}})),
       {"41110? 4101009@1", "41290! 4101008@1"}},

      {byPar30({{"4101301@3", ""}}), {"41405? 4101301@3"}},
      {valid({{"4101301@3", "1"}}), {"41406? 4101301@1"}},
      {valid({{"4101301@3", "1"}, {"4100907", "1"}}), {}},
      {valid({{"4100810", "11"}, {"4101008@1", "0"}}), {"41407? 4101008@3"}},
      {valid({{"4100810", "35"}, {"4101008@1", "0"}}), {"41408! 4101008@1"}},
  };
}

// StNr and ordNrArt "S" require each other. "S" without a number is an uncertain finding, whereas
// a number under the regular "O" is a certain one. Zeitraum follows the same pattern: absent is
// uncertain, 2016 is certain.
std::vector<Case> headerCases() {
  return {
      {valid({{"Zeitraum", "2016"}}), {"109000005! Zeitraum"}},
      {valid({{"Zeitraum", ""}}), {"109000004? Zeitraum"}},
      {valid({{"ID", "65929970489"}}), {"10079! ID"}},
      {valid({{"IDEhefrau", "65929970489"}}), {"10080! IDEhefrau"}},
      {valid({{"ordNrArt", "S"}, {"StNr", "5133081508159"}}), {}},
      {valid({{"ordNrArt", "S"}}), {"10433? StNr"}},
      {valid({{"StNr", "5133081508159"}}), {"10434! StNr"}},
  };
}

// A mismatch does not end the loop, so one run shows all failing cases of a table. The cases have
// no names; the printed values tell which one failed.
void expectFindings(const std::vector<Case>& cases) {
  for (const auto& [values, findings] : cases) {
    EXPECT_EQ(summarise(validate(values)), findings) << PrintToString(values);
  }
}

TEST(Rules, JudgeTheGeneralData) {
  expectFindings(generalCases());
}

TEST(Rules, JudgeTheApportionment) {
  expectFindings(apportionmentCases());
}

TEST(Rules, JudgeTheEstablishments) {
  expectFindings(establishmentCases());
}

TEST(Rules, JudgeTheHeader) {
  expectFindings(headerCases());
}

// Guards the tables themselves: a rule that no case triggers fails here, even if all the listed
// cases pass.
TEST(Rules, EachFiresInSomeCase) {
  std::set<std::string> fired;
  // The list holds the functions, not their results; each table is built when its turn comes.
  for (const auto cases : {generalCases, apportionmentCases, establishmentCases, headerCases}) {
    for (const Case& sample : cases()) {
      for (const auto& id : validate(sample.values).regelIds()) fired.insert(id);
    }
  }
  // A multiset keeps duplicates, so two rules sharing one code would not match the set of fired
  // codes. Both containers are sorted, which makes the comparison element by element valid.
  std::multiset<std::string> all;
  for (const auto& record : getValidator().getRules().records()) all.emplace(record.fehlercode);
  EXPECT_THAT(all, testing::ElementsAreArray(fired));
}

// A value of the wrong form gives the formal finding and nothing else. In the last sample
// 4101008@1 alone is 30000 and above the limit of 25000, yet 41290 stays silent because "5000,01"
// in establishment 3 failed. Likewise "x" in 4101003@3 does not count as missing, which would give
// 41140.
TEST(Rules, AreSilentOnAValueThatFailedTheFormalCheck) {
  expectFindings({
      {valid({{"4101103@3", "A5315000"}}), {"formal! 4101103@3"}},
      {valid({{"4101003@3", "x"}}), {"formal! 4101003@3"}},
      {valid({{"Zeitraum", "17"}}), {"formal! Zeitraum"}},
      {valid({{"4100922", "9"}, {"4100920", "1"}}), {"formal! 4100922"}},
      {byKeys(1, {{"4101008@1", "30000"}, {"4101008@3", "5000,01"}}), {"formal! 4101008@3"}},
  });
}

TEST(Rules, EveryLegalFormEitherNeedsOrForbidsTheEntrepreneursWage) {
  for (const std::string_view code : kRechtsformen.werte) {
    // These are string comparisons. They agree with the numeric order as long as the codes have
    // two digits; "90" and "92" are exceptions above "29".
    const bool isCorporation = code > "29" && code != "90" && code != "92";
    // One declaration serves both outcomes. The 0 in establishment 1 is reported where the field
    // is forbidden (41408), and its absence in establishment 3 where it is needed (41407).
    // ElementsAre also rules out a second finding.
    EXPECT_THAT(validate(valid({{"4100810", std::string(code)}, {"4101008@1", "0"}})).regelIds(),
                ElementsAre(isCorporation ? "41408" : "41407"))
        << code;
  }
}

TEST(Rules, ReportUnderTheirPathsAndNameTheRowOrFieldInTheirMessages) {
  struct Sample {
    Values values;
    std::string path;
    std::string message;
  };
  // Needs a name because getIdentifierText takes its address. The expected message is built with
  // that text, so the sample does not depend on how the field is worded.
  const auto ags = identifierAt("4101103@3");
  const Sample samples[] = {
      {valid({{"4101103@3", "17000000"}}), "/GewSt1D_BS/Betriebsstaetten/GewZerlegung_41221",
       "Bitte geben Sie einen gültigen amtlichen Gemeindeschlüssel $" +
           vr::DatenImpl().getIdentifierText(&ags) + "$ an."},
      {byKeys(3, {{"4101601[2]", ""}}), "/GewSt1D/Angaben_zur_Zerlegung/Regel_GewSt1D_2016_41301",
       "3. Zerlegungsmaßstab angegeben, aber 2. Zerlegungsmaßstab nicht. Die Zerlegungsmaßstäbe "
       "müssen fortlaufend eingegeben werden."},
      {valid({{"4101003[4]@1", "5"}}), "/GewSt1D_BS/Betriebsstaetten/Regel_GewSt1D_BS_2016_41403",
       "Es wurde ein 4. Zerlegungsmaßstab bei einer Gemeinde erklärt. Der 4. Zerlegungsmaßstab "
       "muss daher auch auf dem allgemeinen Vordruck angegeben werden."},
  };
  // Only the last finding is compared, since a sample may trigger several rules: 4101003[4]@1
  // gives 41253 and 41296 before 41403. A new sample has to have its rule report last.
  for (const auto& [values, path, message] : samples) {
    const auto findings = validate(values).findings;
    // Has to end the test, because back() on an empty list is undefined.
    ASSERT_FALSE(findings.empty()) << path;
    EXPECT_EQ(findings.back().kind, vr::Meldungsart::kFehler);
    EXPECT_EQ(findings.back().regelName, path);
    EXPECT_EQ(findings.back().meldung, message);
  }
}

// The expected lists fix the order as well as the content. A field may occur more than once with
// different levels, as 4101003 does for 41254, and a rule may have no references at all, as 41075
// does.
TEST(Rules, ReferToWhatTheyReadInTheOrderOfTheFieldTable) {
  const std::pair<std::string, Texts> samples[] = {
      {"/GewSt1D/Allgemeine_Angaben/Regel_GewSt1D_2016_41075", {}},
      {"/GewSt1D/Angaben_zur_Zerlegung/Regel_GewSt1D_2015_41282",
       {"4100922 -2 1 1", "4100907 -2 1 1", "4101601 -2 1 0", "4101601 -2 1 1", "4100911 -2 1 0",
        "4100911 -2 1 1"}},
      {"/GewSt1D/Angaben_zur_Zerlegung/Regel_GewSt1D_2017_41307",
       {"4101601 -2 1 -1", "4101602 -2 1 -1"}},
      {"/GewSt1D_BS/Betriebsstaetten/GewZerlegung_41254",
       {"4101002 -1 1 1", "4101003 -1 1 5", "4101003 0 1 5"}},
  };
  const auto& meta = Meta_varn_21_2017::getInstance().getMetaDataValidierung();
  for (const auto& [path, expected] : samples) {
    Texts references;
    for (const auto& reference : meta.getReferenzierteFeldIdentifier(path)) {
      std::string& text = references.emplace_back(reference.getName());
      // Builds the notation of the samples: the name, then each level after a blank, as in
      // "4101003 0 1 5".
      for (const int level : reference.usbUndIndizes()) text += " " + std::to_string(level);
    }
    EXPECT_EQ(references, expected) << path;
  }
}

TEST(Rules, NameTheirErrorFieldsInTheMetaDataByPath) {
  // Kept in a variable so that the iterator found below and end() belong to the same sequence.
  const auto records = getValidator().getRules().records();
  const auto found =
      std::ranges::find(records, "GewZerlegung_41221", &vr::MetaRegelDeskriptor::name);
  // The iterator may be used only if the name was found, so a miss has to stop the test here. The
  // search goes by the bare name, while the error field is given as a full path.
  ASSERT_NE(found, records.end());
  EXPECT_EQ(found->fehlercode, "41221");
  EXPECT_EQ(found->fehlerfeld, "/GewSt1D_BS/Betriebsstaetten/4101103");
}

}  // namespace
}  // namespace varn_21_2017
