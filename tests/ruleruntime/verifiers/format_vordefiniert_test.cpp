/*
 * Exercises FormatDefinitionVordefiniert, which applies the check named by its type string and
 * turns the verdict into a result, an error key and a message. Tests go through the harness, which
 * supplies display settings and tax office data, or call checkWert directly for the bare result. A
 * table with one good value per type drives the tests that concern all types. The others cover
 * length limits, the test identification number, screen forms, unknown types and attributes.
 */
#include "ruleruntime/verifiers/format_vordefiniert.h"

#include <any>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_defdaten.h"
#include "support/format_harness.h"

namespace velmorrules_45_0 {
namespace {

using testing::FieldsAre;

FormatDefinitionVordefiniert formatOf(std::string_view typ) {
  // With -1 for both limits no length is enforced.
  return {-1, -1, typ};
}

class FormatVordefiniert : public testing::Test {
 protected:
  // The harness keeps a pointer into this fixture. Members are destroyed in reverse order, so
  // defdaten, declared first, outlives the harness.
  FormatVordefiniert() { harness.defdaten = &defdaten; }

  test_support::FakeDefdaten defdaten;
  test_support::FormatHarness harness;
};

struct Type {
  std::string_view name;
  std::string_view valid;
  // Spelled out because it does not follow from the name by one rule: IDNr reports
  // ungueltigeIDNummer, but UStIdNr reports ungueltigeUStIDNr.
  std::string_view key;
  bool needsData = false;
};

constexpr Type kTypes[] = {
    {"IDNr", "36574261809", "ungueltigeIDNummer"},
    {"Steuernummer", "9181081508155", "ungueltigeSteuernummer", true},
    {"Bundesfinanzamtsnummer", "9198", "ungueltigeBundesfinanzamtsnummer", true},
    {"Laenderkuerzel", "FR", "ungueltigesLaenderkuerzel", true},
    {"UStIdNr", "DE123456788", "ungueltigeUStIDNr"},
    {"Bundessteuernummer", "9116081508157", "ungueltigeBundessteuernummer", true},
    {"EMail", "a@x.de", "ungueltigeEmail"},
    {"IBAN", "DE87123456781234567890", "ungueltigeIBAN"},
    {"BIC", "ABCDDEFF", "ungueltigeBIC"},
    {"DATUM_MMJJ", "12.17", "ungueltigesDatumMMJJ"},
    {"DATUM_TTMMJJ", "31.12.17", "ungueltigesDatumTTMMJJ"},
    {"deutscheUStIdNr", "123456788", "ungueltigeDeutscheUStIDNr"},
    {"EinheitswertAktenzeichen", "510151231567899", "ungueltigesEinheitswertAktenzeichen", true}};

// The value abc is malformed for every row, so one bad input serves the whole table. Both ways of
// checking have to agree on the result.
TEST_F(FormatVordefiniert, ReportsEveryTypeUnderItsOwnKey) {
  for (const Type& type : kTypes) {
    SCOPED_TRACE(type.name);
    const auto format = formatOf(type.name);
    EXPECT_EQ(harness.check(format, type.valid).result, PruefErgebnis::kGueltig);
    EXPECT_EQ(format.checkWert(type.valid, &defdaten), PruefErgebnis::kGueltig);
    EXPECT_THAT(harness.check(format, "abc"),
                FieldsAre(PruefErgebnis::kFehler, type.key, testing::HasSubstr("Feld '$F$'")));
    EXPECT_EQ(format.checkWert("abc", &defdaten), PruefErgebnis::kFehler);
  }
}

TEST_F(FormatVordefiniert, SkipsTheTypesThatNeedTaxOfficeDataInASourceDataType) {
  harness.quonTexte = true;
  for (const Type& type : kTypes) {
    // An empty key means that nothing was reported. The tax office data is still attached, so it
    // is the flag, not a null pointer, that silences the types marked needsData.
    EXPECT_EQ(harness.check(formatOf(type.name), "abc").key, type.needsData ? "" : type.key);
  }
}

TEST_F(FormatVordefiniert, SetsATestIdentificationNumberApart) {
  const auto format = formatOf("IDNr");
  EXPECT_THAT(harness.check(format, "01234567888"),
              FieldsAre(PruefErgebnis::kTestIdNummer, "testIDNummer",
                        "Feld '$F$' ist eine Test-Identifikationsnummer und nur für den "
                        "Testbetrieb zugelassen."));
  // The bare check has no separate answer for this number and treats it as an error. Null is
  // enough because IDNr needs no tax office data.
  EXPECT_EQ(format.checkWert("01234567888", nullptr), PruefErgebnis::kFehler);
}

TEST_F(FormatVordefiniert, MeasuresOnlyValidEMailAddresses) {
  const FormatDefinitionVordefiniert email(5, 6, "EMail");
  EXPECT_EQ(harness.check(email, "a@de").key, "stringZuKurz");
  EXPECT_EQ(harness.check(email, "a@x.de").key, "");
  EXPECT_EQ(harness.check(email, "ab@x.de").key, "stringZuLang");
  EXPECT_EQ(harness.check(email, "ab@x.invalid").key, "ungueltigeEmail");
  // The same limits do not touch an IDNr: its 11 digits pass a maximum of 6.
  EXPECT_EQ(harness.check(FormatDefinitionVordefiniert(5, 6, "IDNr"), "36574261809").key, "");
}

TEST_F(FormatVordefiniert, UsesTheScreenFormOnlyWhenTheSettingsSaySo) {
  const auto format = formatOf("Steuernummer");
  EXPECT_EQ(harness.toDisplay(format, "9181081508155"), "9181081508155");
  // Until the setting is j, the screen form is just a malformed number.
  EXPECT_EQ(harness.check(format, "181/815/08155@91").result, PruefErgebnis::kFehler);

  harness.darstellung.setWert("KonvertiereSteuernummer", "j");
  EXPECT_EQ(harness.toDisplay(format, "9181081508155"), "181/815/08155@91");
  EXPECT_EQ(harness.toStored(format, "181/815/08155@91"), "9181081508155");
  // A value that cannot be converted stays as it was typed, and no exception escapes.
  EXPECT_EQ(harness.toStored(format, "281/815/08155@91"), "281/815/08155@91");
  EXPECT_EQ(harness.toStored(format, ""), "");
  EXPECT_EQ(harness.check(format, "181/815/08155@91").result, PruefErgebnis::kGueltig);
  EXPECT_EQ(harness.check(format, "181/815/08154@91").result, PruefErgebnis::kFehler);
  // When the conversion fails, its reason takes the place of the usual message that names the
  // field.
  EXPECT_THAT(harness.check(formatOf("EinheitswertAktenzeichen"), "1@BY"),
              FieldsAre(PruefErgebnis::kFehler, "ungueltigesEinheitswertAktenzeichen",
                        "Sie haben ein ungültiges Aktenzeichen angegeben."));
}

// Construction and display let an unknown name through, even with conversion switched on. Only a
// check throws, with or without the harness.
TEST_F(FormatVordefiniert, TakesAnUnknownTypeButThrowsAtTheFirstCheck) {
  const auto format = formatOf("Datum");
  harness.darstellung.setWert("KonvertiereSteuernummer", "j");
  EXPECT_EQ(harness.toDisplay(format, "1"), "1");
  EXPECT_THAT([&] { harness.check(format, "1"); },
              testing::ThrowsMessage<std::runtime_error>("Ungueltiger Vordefinierter Typ"));
  EXPECT_THROW(format.checkWert("1", nullptr), std::runtime_error);
}

TEST_F(FormatVordefiniert, AnswersItsAttributesAndOrdersWithoutRegardToCase) {
  const FormatDefinitionVordefiniert format(VordefiniertParameter{8, 11, "BIC"});
  EXPECT_EQ(format.getTyp(), FormatTyp::kVordefiniert);
  // any_cast demands the exact stored type, so an attribute held as string_view or const char*
  // would throw here.
  EXPECT_EQ(std::any_cast<std::string>(format.getAttribut("Feldtyp")), "BIC");
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MinLaenge")), 8);
  EXPECT_EQ(std::any_cast<int>(format.getAttribut("MaxLaenge")), 11);
  EXPECT_EQ(format.vergleiche("abc", "ABC"), 0);
  // By byte value B (66) comes before a (97); the -1 shows that case is ignored for order as well
  // as for equality.
  EXPECT_EQ(format.vergleiche("a", "B"), -1);
}

}  // namespace
}  // namespace velmorrules_45_0
