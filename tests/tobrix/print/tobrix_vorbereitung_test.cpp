/*
 * Checks which export variables TobrixVorbereitung writes for a tax case. A PrintRun holds the
 * case values and run options, the helper evaluates them for one period, and the tests compare the
 * exported names and texts exactly. The adviser, the signature block and the refusal of unusable
 * data each have a test.
 */
#include "tobrix/print/tobrix_vorbereitung.h"

#include <typeinfo>

#include <gmock/gmock.h>

#include "support/print_run.h"
#include "support/table.h"

namespace varn::tobrix {
namespace {

using test_support::PrintRun;
using test_support::Texts;
using testing::ElementsAre;
using testing::IsEmpty;

/// The exported variables whose names hold `part`.
Texts evaluate(PrintRun& run, const std::string& zeitraum, std::string_view part = "") {
  run.daten.erklaerung.setZeitraum(zeitraum);
  const Texts in{{"1030_unterschriftlinie_zeile2", "eigenhändig"}};
  TobrixVorbereitung().evaluate(run.state, {}, test_support::variablesOf(in), run.out);
  Texts texts = test_support::textsOf(run.out);
  // An empty `part` is found at position 0, so the default keeps the whole output.
  std::erase_if(texts, [&](const auto& entry) { return entry.first.find(part) == part.npos; });
  return texts;
}

TEST(TobrixVorbereitung, PutsTheAdviserAtTheEndOfASpecialDocument) {
  const std::string stem = "export.mitwirkung.";
  // With "4101901" equal to "1", the adviser's name counts in 2015, but in 2016 only an empty
  // "berater" appears, so the period decides and not just the values.
  for (const auto& [zeitraum, authenticated, values, expected] :
       test_support::Table<bool, Texts, Texts>{
           {"2017", false, {{"4103101", "Roth"}}, {{stem + "nachname", "Roth"}}},
           {"2015", true, {{"4101901", "1"}, {"4103101", "Roth"}}, {{stem + "nachname", "Roth"}}},
           {"2016", true, {{"4101901", "1"}}, {{stem + "berater", ""}}},
           {"2017", false, {{"4101901", "2"}}, {{stem + "ende", "ja"}}},
           {"2017", true, {}, {}},
           {"2017",
            true,
            {{"4103510", "7"}},
            {{stem + "mandantennummer.ende", "7"}, {stem + "ende", "ja"}}}}) {
    PrintRun run(values, {.elektronischAuthentifiziert = authenticated});
    EXPECT_EQ(evaluate(run, zeitraum, stem), expected);
  }
}

TEST(TobrixVorbereitung, GivesPlaceAndDateToASignatureByHand) {
  for (const auto& [text, values] : test_support::Table<Texts>{
           {"Bonn, 01.02.2018", {{"4103520", " Bonn"}, {"4103519", "01.02.2018"}}},
           {"01.02.2018", {{"4103519", "01.02.2018"}}},
           {"", {}}}) {
    PrintRun run(values);
    // The input "1030_unterschriftlinie_zeile2" comes out under "export.block1030". The three
    // names are there even if place and date are missing, and " Bonn" loses its blank.
    EXPECT_EQ(evaluate(run, "2017", "unterschrift"),
              (Texts{{"export.unterschriftendatumMitOrt", text},
                     {"export.block1030.unterschriftlinie", ""},
                     {"export.block1030.unterschriftlinie.zeile2", "eigenhändig"}}));
  }
  // Electronic authentication removes the signature variables although a place is given.
  PrintRun run(Texts{{"4103520", "Bonn"}}, {.elektronischAuthentifiziert = true});
  EXPECT_THAT(evaluate(run, "2017", "unterschrift"), IsEmpty());
}

TEST(TobrixVorbereitung, ExportsNothingWithoutADeclarationOfSomeYear) {
  PrintRun run;
  // The period must be a number, and the failed conversion leaves evaluate() as an exception.
  EXPECT_THROW(evaluate(run, "20x7"), std::bad_cast);
  // The exit line is logged even when an exception ends the call.
  EXPECT_EQ(run.host.lines.back().text,
            "}} Ausstieg >>varn::tobrix::TobrixVorbereitung::evaluate<<");
  run.daten.isDeclaration = false;
  EXPECT_THAT(evaluate(run, "2017"), IsEmpty());
  test_support::ServiceWithoutData service;
  run.state.addService(service.getDataSetServiceName(), service);
  EXPECT_THAT(evaluate(run, "2017"), IsEmpty());
  // The exception above adds no entry here; the two later calls log one error each and export
  // nothing.
  EXPECT_THAT(run.errors(), ElementsAre("Steuerfalldaten liegen nicht im erwarteten Format vor",
                                        "Keine Steuerfalldaten vorhanden. Besteht eine VarnData "
                                        "Anbindung? Klasse nicht funktionsfaehig!"));
}

}  // namespace
}  // namespace varn::tobrix
