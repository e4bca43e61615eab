/*
 * Tests the Tobrix step chain, from checks of the header through validation to the enrichments,
 * and the ordering key it forms. The fixture builds a declaration that passes, and each test
 * spoils or varies one part before running it against a fake validator. The key joins recipient,
 * shortened company name, two postcode digits and Telenummer, so 9198, MLLR, 35 and three more
 * characters make 13. Errors are collected and let the chain go on, while a failure ends it with
 * its own result code.
 */
#include "tobrix/tobrix_processing_steps.h"

#include "comp/varnqel2/steps/declaration_enrichments.h"
#include "comp/varnqel2/steps/header_checks.h"
#include "comp/varnqel2/steps/step_adapters.h"
#include "comp/varnqel2/steps/value_checks.h"
#include "support/fake_validator.h"
#include "support/step_fixture.h"
#include "support/table.h"
#include "tobrix/company_name.h"
#include "tobrix/tobrix_data_processing_service.h"
#include "tobrix/tobrix_ordnungsmerkmal.h"

namespace varn::tobrix {
namespace {

using enum ResultCode;
using qel2::QELIdentifier;
using test_support::Table;
using testing::ElementsAre;
using testing::MatchesRegex;

namespace keys = velmorrules_45_0::keys;

// Consonants come first, then vowels from the last to the first, then X up to the asked length:
// "Bau GmbH & Co KG" loses its legal form, keeps B, adds U and A, and ends as BUAX. "Schmidt"
// shows SCH becoming Y, and "S.-c h 24 Öl" shows that blanks, marks and digits go before that
// step, while an umlaut is not used for filling.
TEST(CompanyName, IsAbbreviatedToItsDistinctiveLetters) {
  for (const auto& [name, expected] : Table<std::string>{
           {"Müller & Söhne GmbH", "MLLR"},
           {"Schmidt KG", "YMDT"},
           {"Aue AG", "EUAX"},
           {"Munich", "MCHX"},
           {"S.-c h 24 Öl", "YLXX"},
           {"Bau GmbH & Co KG", "BUAX"},
           // "FOND" goes before "IMMOBILIENFOND" can, and "AG" is not formed by a removal.
           {"Immobilienfond", "MMBL"},
           {"A KG G", "GAXX"},
           {"", "XXXX"},
       }) {
    EXPECT_EQ(abbreviateCompanyName(name, 4), expected) << name;
  }
}

/// A correct first registration of a data type without rules.
class StepChain : public test_support::StepFixture {
 protected:
  StepChain() {
    for (const std::string feld :
         {"4100013", "4100301", "4100601", "Bundesfinanzamtsnummer", "0100070", "0100076"}) {
      // The fake validator gets metadata for the fields these tests touch, so a new field used in
      // a test may need an entry here too.
      validator.meta.addFeld("/F/" + feld).set(keys::kVordruckZeilennummer, "0");
    }
    // The year must lie before 2020 for an ordering key to be formed, which several tests depend
    // on.
    validator.meta.set(keys::kVZ, "2017");
    erklaerung.setEmpfaengerId("F");
    erklaerung.setEmpfaenger("9198");
    erklaerung.setVersionsnummerDatensatz("2");
    erklaerung.setCopyright("Muster");
    erklaerung.setBescheid("nein");
    erklaerung.setOrdNrArt("O");
    set("4100301", "Müller & Söhne GmbH");
    set("4100601", "80335");
  }

  // Takes the bare field number and adds the "/F/" prefix. The postcode test relies on a second
  // call for the same field taking effect over the first.
  void set(const std::string& feld, const std::string& text) {
    erklaerung.addWert(QELIdentifier::first("/F/" + feld), text);
  }

  // Runs a newly built chain on a single block. Tests that need several blocks call runOn()
  // themselves.
  ResultCode process(std::string_view datenart = "Tobrix") {
    return runOn({"T1"}, TobrixProcessingSteps(validator, datenart));
  }

  // Forms the key directly, without the chain, so no step has filled in a Telenummer beforehand.
  std::string key() {
    return TobrixOrdnungsmerkmal(validator.meta)
        .getOrdnungsbegriff(RequestOptions(), erklaerung, kontext);
  }

  test_support::FakeValidator validator;
};

using OrderingKey = StepChain;

// Non-digits are skipped, so "1a2b" gives 12. Missing places are filled with digits the test
// leaves open: "7" gives 7 and one more, "x" gives two.
TEST_F(OrderingKey, TakesTheLastTwoDigitsOfThePostcode) {
  erklaerung.setTeleNummer("7KQ");
  for (const auto& [postcode, digits] : Table<std::string>{
           {"80335", "35"}, {"D-8033", "33"}, {"1a2b", "12"}, {"7", "7[0-9]"}, {"x", "[0-9]{2}"}}) {
    set("4100601", postcode);
    EXPECT_THAT(key(), MatchesRegex("9198MLLR" + digits + "7KQ"));
  }
  // Even a postcode without digits is not logged; only a missing one is, as the next test shows.
  EXPECT_THAT(errorLog(), testing::IsEmpty());
}

TEST_F(OrderingKey, LogsWhatIsMissing) {
  erklaerung = {};
  // Without a recipient and Telenummer those parts are simply left out, while the name becomes
  // XXXX and the postcode two digits, which leaves six characters.
  EXPECT_THAT(key(), MatchesRegex("XXXX[0-9]{2}"));
  EXPECT_THAT(errorLog(), ElementsAre("Ordnungsmerkmal: Kein Empfaenger angegeben",
                                      "Ordnungsmerkmal: Name des Unternehmers nicht angegeben",
                                      "Ordnungsmerkmal: Postleitzahl nicht angegeben",
                                      "Ordnungsmerkmal: Telenummer wurde nicht generiert"));
}

TEST_F(StepChain, ChecksValidatesAndEnrichesInThisOrder) {
  const auto amt = QELIdentifier::first("/F/Bundesfinanzamtsnummer");
  // The rule runs inside process(), when the validator has already stored its input in `last`. It
  // reports the text found at `amt`, which shows up as the final error id, 9198. No set() call
  // filled that field, so it must have been filled before validation.
  validator.rules = [&](velmorrules_45_0::IErgebnis& sink) {
    sink.addFehler({"Regel", validator.last->daten->getWert(&amt), amt});
  };
  set("4100013", "X");
  erklaerung.setCopyright("");
  erklaerung.addUngueltigeUsb(amt, "x");
  erklaerung.setEmpfaengerId("L");

  // Errors from the checks do not stop the chain: the Telenummer and the key below are still
  // produced.
  EXPECT_EQ(process(), kErrorsFound);
  EXPECT_THAT(fehlerIds(), ElementsAre("10441", "6", "keinUsbAngegeben", "10422", "9198"));
  EXPECT_EQ(ergebnis.getOrdnungsbegriff(), "9198MLLR35" + ergebnis.getTelenummer());
  EXPECT_EQ(
      qel2::findNutzdatenListe(*request)->at(0).getWerte().get(QELIdentifier::first("/F/0100070")),
      ergebnis.getTelenummer());

  // The "Beginne" lines in the debug log are the trace of the order in which the step groups
  // started.
  Texts begun = host.linesAt(LogLevel::kDebug);
  std::erase_if(begun, [](const std::string& line) { return !line.starts_with("Beginne"); });
  EXPECT_THAT(begun, ElementsAre("Beginne Verarbeitung von Tobrix-Verarbeitung",
                                 "Beginne Verarbeitung von Allgemeiner Vorsatz-Check",
                                 "Beginne Verarbeitung von Spezielle Vorsatz-Checks für die Tobrix",
                                 "Beginne Verarbeitung von Anreicherungen für die Tobrix"));
}

TEST_F(StepChain, EndsAtAFailureEvenAfterErrors) {
  EXPECT_EQ(runOn({"1", "2"}, TobrixProcessingSteps(validator, "Tobrix")), kSeveralNutzdatenblocks);
  // An empty `last` proves that the chain ended before validation.
  EXPECT_FALSE(validator.last);

  erklaerung.setEmpfaengerId("L");
  erklaerung.setEmpfaenger("BY");
  EXPECT_EQ(process(), kInternalError);
  // A failed run leaves no recipient id in the request's options.
  EXPECT_EQ(request->getOptions().getEmpfaengerId(), "");
}

// Only "TobrixDueWym" itself goes to "OP". With the suffix "_2017" it is addressed like plain
// "Tobrix".
TEST_F(StepChain, AddressesATakeoverByTheExactName) {
  for (const auto& [datenart, empfaenger] :
       Table<std::string>{{"TobrixDueWym", "OP"},
                          {"TobrixDueWym_2017", "Land 91 Text 0"},
                          {"Tobrix", "Land 91 Text 0"}}) {
    EXPECT_EQ(process(datenart), kOk);
    EXPECT_EQ(request->getOptions().getEmpfaengerId(), "L");
    EXPECT_EQ(request->getOptions().getEmpfaenger(), empfaenger);
  }
}

TEST_F(StepChain, FormsNoOrderingKeyFrom2020On) {
  // The year is picked out of surrounding text, so "VZ 2019 " still counts as 2019 and yields 13
  // characters.
  for (const auto& [vz, length] : Table<std::size_t>{{"VZ 2019 ", 13}, {"2020", 0}}) {
    validator.meta.set(keys::kVZ, vz);
    EXPECT_EQ(process(), kOk);
    EXPECT_EQ(ergebnis.getOrdnungsbegriff().size(), length);
  }
  // Text without a number is not taken as some default year but ends in an exception.
  validator.meta.set(keys::kVZ, "VZ");
  EXPECT_THROW(process(), std::bad_cast);
}

TEST_F(StepChain, FormsTheOrderingKeyOfARecipientInWhiteSpace) {
  // White space at either end, tabs and line breaks included, must not get into the key.
  for (const std::string empfaenger : {" 9198", "9198\t", "\r\n9198 "}) {
    erklaerung.setEmpfaenger(empfaenger);
    EXPECT_EQ(process(), kOk) << empfaenger;
    EXPECT_EQ(ergebnis.getOrdnungsbegriff(), "9198MLLR35" + ergebnis.getTelenummer());
  }
}

TEST_F(StepChain, EndsWithACodeWhenMemoryRunsOut) {
  // The exception starts deep in validation, and the service has to turn it into a result code and
  // a log entry instead of letting it reach the caller.
  validator.rules = [](velmorrules_45_0::IErgebnis& /*sink*/) { throw std::bad_alloc(); };
  const TobrixDataProcessingService service(validator, {}, {},
                                            std::make_unique<test_support::FakeHostContext>());
  options.datenart = "Tobrix";
  Request declaration("", options);
  auto liste = std::make_unique<qel2::QELNutzdatenListe>();
  // The list owns the data built from the fixture's declaration, and the request then takes over
  // the list.
  liste->add(std::make_unique<qel2::QELErklDaten>(erklaerung));
  declaration.setNutzdaten(std::move(liste));
  std::string ergebnisXml;
  std::string text;
  EXPECT_EQ(service.process(declaration, finanzamtsdaten, fehlertexte, ergebnisXml, text),
            kInternalError);
  EXPECT_EQ(ergebnisXml, "");
  EXPECT_THAT(errorLog(), ElementsAre("varn::tobrix::TobrixDataProcessingService::process: "
                                      "Nicht genuegend Arbeitsspeicher "));
}

// Names are taken from typeid because their spelling differs between compilers. A class used twice
// in the chain counts twice, and one that does not occur gives 0.
TEST_F(StepChain, CountsItsStepsByClass) {
  const TobrixProcessingSteps steps(validator, "Tobrix");
  EXPECT_EQ(steps.isType(typeid(qel2::LoopNutzdaten).name()), 1);
  EXPECT_EQ(steps.isType(typeid(qel2::CheckVorsatz).name()), 1);
  EXPECT_EQ(steps.isType(typeid(qel2::ErklProcessingStepAdapter).name()), 2);
  EXPECT_EQ(steps.isType(typeid(qel2::CheckSteuerungszeichen).name()), 2);
  EXPECT_EQ(steps.isType(typeid(qel2::AnreichernESt1A).name()), 1);
  EXPECT_EQ(steps.isType(typeid(qel2::ErklProcessingSteps).name()), 0);
}

}  // namespace
}  // namespace varn::tobrix
