// Puts the input through every kind of format and every predefined field type: in its stored form,
// in its display form, and with the second wording.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ruleruntime/values/formats/date_formats.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "ruleruntime/values/formats/yes_no_formats.h"
#include "ruleruntime/verifiers/format_vordefiniert.h"
#include "support/fake_defdaten.h"
#include "support/format_harness.h"
#include "target.h"

namespace velmorrules_45_0 {
namespace {

using Formats = std::vector<std::unique_ptr<IFormatDefinition>>;
using test_support::FormatHarness;

// The closed enumeration gets both lists, the open one only the values.
constexpr std::array<std::string_view, 2> kWerte{"1", "22"};
constexpr std::array<std::string_view, 2> kAnzeigen{"eins", "zwei"};

// Adds one Format for each parameter object, in the order given. Only Format is named by the
// caller. The parameter types are deduced and may differ within one call, as they do for the
// string formats.
template <class Format, class... Parameters>
void add(Formats& formats, const Parameters&... parameters) {
  (formats.push_back(std::make_unique<Format>(parameters)), ...);
}

// Builds 31 formats: 3 for numbers, 4 for strings, 6 for dates, 3 for date ranges, 2 for yes and
// no, and 13 predefined types. A new kind of format is only fuzzed once it is added here.
Formats allFormats() {
  Formats formats;
  // The three sets differ in sign, zero, decimal places, length and limits, so that each check is
  // switched on in at least one format. The limits are texts and use a decimal comma.
  add<FormatDefinitionZahl>(
      formats, ZahlParameter{.vorkommastellen = 12, .geldBetrag = true},
      ZahlParameter{
          .vorzeichen = true, .nullErlaubt = true, .nachkommastellen = 2, .geldBetrag = true},
      ZahlParameter{.vorzeichen = true,
                    .fuehrendeNullen = true,
                    .maxNachkommastellen = 4,
                    .minLaenge = 2,
                    .maxLaenge = 9,
                    .minWert = "-7,5",
                    .maxWert = "1000"});
  // One string format is limited by length alone, the other by a pattern, with an error text of
  // its own that has placeholders to fill.
  add<FormatDefinitionString>(
      formats, StringParameter{.minLaenge = 2, .maxLaenge = 5},
      StringParameter{.muster = "[0-9ä]{5}", .fehlertext = "$Feld$: $Feld.Wert$"},
      EnumerationParameter{.enumerationWerte = kWerte, .enumerationOberflaechenwerte = kAnzeigen},
      NichtAbgeschlosseneEnumerationParameter{.maxLaenge = 3, .enumerationWerte = kWerte});
  add<FormatDefinitionDatum>(formats, DatumParameter{"dd.MM.yyyy", true}, DatumParameter{"dd.MM."},
                             DatumParameter{"yyyyMMdd"}, DatumParameter{"yyyy-MM-dd'T'HH:mm:ss"},
                             DatumParameter{"dd.MM.yyyy", true, TeilBekanntArt::TagOptional},
                             DatumParameter{"dd.MM.yyyy", false, TeilBekanntArt::JahrOptional});
  // The ranges differ in their separator, which is empty once, and in how they treat a change of
  // year.
  add<FormatDefinitionDatumBereich>(
      formats, DatumBereichParameter{"dd.MM.yyyy", true, "-"},
      DatumBereichParameter{"ddMM", false, "", Jahreswechsel::kEndeImFolgejahr},
      DatumBereichParameter{"dd.MM.", false, "-", Jahreswechsel::kBeginnImVorjahr});
  add<FormatDefinitionJa>(formats, JaParameter{"X"});
  add<FormatDefinitionJaNein>(formats, JaNeinParameter{"1", "2"});
  for (const char* typ : {"IDNr", "Steuernummer", "Bundesfinanzamtsnummer", "Laenderkuerzel",
                          "UStIdNr", "Bundessteuernummer", "EMail", "IBAN", "BIC", "DATUM_MMJJ",
                          "DATUM_TTMMJJ", "deutscheUStIdNr", "EinheitswertAktenzeichen"}) {
    add<FormatDefinitionVordefiniert>(formats, VordefiniertParameter{.feldtyp = typ});
  }
  return formats;
}

// Sets every display option used here to an explicit value. Only the second harness gets these
// settings; the others keep their defaults.
DarstellungsInformation displaySettings() {
  DarstellungsInformation settings;
  settings.setWert(darstellung_key::kDezimalTrenner, ".");
  settings.setWert(darstellung_key::kWertWahr, "ja");
  settings.setWert(darstellung_key::kWertFalsch, "nein");
  settings.setWert(darstellung_key::kKonvertiereEnumerationen, "j");
  settings.setWert(darstellung_key::kDatumTrenner, "-");
  settings.setWert(darstellung_key::kDatumBereichTrenner, "/");
  settings.setWert(darstellung_key::kDatumReihenfolge, "JMT");
  settings.setWert(darstellung_key::kDatumNullenOptional, "j");
  return settings;
}

// Checks one value against one format, and converts it only when it is valid.
void checkValue(FormatHarness& harness, const IFormatDefinition& format, std::string_view wert) {
  const PruefErgebnis result = harness.check(format, wert).result;
  // HasFailure carries a failed GoogleTest expectation over to the fuzzer, which would otherwise
  // run on without noticing it.
  fuzz::require(!testing::Test::HasFailure(), "a value gets success or exactly one finding");
  if (result != PruefErgebnis::kGueltig) return;

  // An invalid value has returned by now, so the conversions are never asked to handle one. The
  // comparison and the display form both start from the stored form, not from the raw input.
  const std::string stored = harness.toStored(format, wert);
  fuzz::require(format.vergleiche(stored, stored) == 0, "a valid value equals itself");
  harness.toDisplay(format, stored);
}

void checkValue(std::string_view wert) {
  // The formats and the fake data are built for the first input and shared by all later ones. The
  // harnesses are made anew for each input.
  static const Formats formats = allFormats();
  static const test_support::FakeDefdaten defdaten;
  // The first harness keeps its defaults, the second changes the display and the third the
  // wording. With 31 formats, each input goes through 93 checks.
  std::array<FormatHarness, 3> harnesses;
  harnesses[1].darstellung = displaySettings();
  harnesses[2].quonTexte = true;
  for (FormatHarness& harness : harnesses) {
    harness.defdaten = &defdaten;
    for (const auto& format : formats) checkValue(harness, *format, wert);
  }
}

}  // namespace
}  // namespace velmorrules_45_0

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmorrules_45_0::checkValue(fuzz::asText(data, size));
  // Zero tells libFuzzer that the input was handled.
  return 0;
}
