/*
 * Checks how a value is rewritten on its way from a source field to a target field: rounded,
 * turned in sign, moved to another date format, cut or mapped. Most tests describe both fields by
 * their format alone, wrap each in a `Feld` and send the value through the key
 * "WertTransformation" of the source field. The others use fields of a generated data type or call
 * the transformation directly. The last test covers the sum of several values written in a field's
 * format.
 */
#include "ruleruntime/meta/takeover/wert_transformation.h"

#include <new>

#include <gmock/gmock.h>

#include "generated/varn_21_2017/meta.h"
#include "ruleruntime/meta/sample_tables.h"
#include "ruleruntime/meta/takeover/value_texts.h"
#include "support/failing_new.h"

namespace velmorrules_45_0 {
namespace {

using std::literals::operator""s;

constexpr ZahlParameter kGanz{.vorzeichen = true, .nullErlaubt = true};
constexpr ZahlParameter kCent{
    .vorzeichen = true, .nullErlaubt = true, .nachkommastellen = 2, .geldBetrag = true};
// At most one decimal place, where `kCent` writes two in every case: 1,25 becomes 1,3 here.
constexpr ZahlParameter kBisEineStelle{.vorzeichen = true, .maxNachkommastellen = 1};
constexpr StringParameter kText{};
constexpr StringParameter kDreiZeichen{.maxLaenge = 3, .maxLaengeMeta = 3};
constexpr DatumParameter kDatum{.format = "dd.MM.yyyy"};
constexpr DatumBereichParameter kBereich{.format = "dd.MM.yyyy", .bereichTrenner = "-"};
constexpr EnumerationParameter kPerson{.enumerationWerte = kPersonen};
constexpr VordefiniertParameter kSteuernummer{.feldtyp = "Steuernummer"};

/// The field /H/Notiz in some format, in a data type of its own.
class Feld {
 public:
  // The field keeps its name and path whatever its format, so messages name '/H/Notiz' for source
  // and target alike.
  explicit Feld(const FormatParameter& format, char dezimaltrenner = ',')
      : root_(tablesWith(format, dezimaltrenner).build()) {
    // Each field gets the mapping of A to Anton, but only WERTE_ZUORDNUNG makes use of it.
    root_.setWertZuordnungen({{"/H/Notiz;Notiz", {{"A", "Anton"}}}});
  }

  // The reference points into `root_` and is valid only as long as this object. A temporary
  // `*Feld(...)` will do for an argument, as it lives to the end of the full expression.
  const IMetaFeld& operator*() const { return *root_.findMetaFeld("h1"); }

 private:
  // Static because it runs in the initialiser of `root_`, before there is an object to work on.
  static SampleTables tablesWith(const FormatParameter& format, char dezimaltrenner) {
    SampleTables tables;
    tables.kopf.dezimaltrenner = dezimaltrenner;
    tables.notiz().format = format;
    return tables;
  }

  MetaDatenartVZApp root_;
};

std::string transformiere(const IMetaFeld& quelle, const IMetaFeld& ziel, const std::string& art,
                          const std::string& wert, bool negativAufNull = false) {
  // The five parameters must come in this order and with these exact types, hence the "K"s: a
  // plain literal would be stored as a const char*. "K" is the constant that KONSTANTE_ZUORDNUNG
  // writes in place of the value.
  return std::any_cast<std::string>(
      quelle.getWertParams("WertTransformation", {wert, &ziel, art, "K"s, negativAufNull}));
}

struct Case {
  FormatParameter quelle;
  FormatParameter ziel;
  std::string art;
  std::string wert;
  std::string expected;
  bool negativAufNull = false;
};

void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The conversion and the value go into the message, since all cases fail on this same line.
    EXPECT_EQ(transformiere(*Feld(c.quelle), *Feld(c.ziel), c.art, c.wert, c.negativAufNull),
              c.expected)
        << c.art << ' ' << c.wert;
  }
}

TEST(Konvertierungsart, IsReadInAnyCaseAndPrintedByItsNumber) {
  // Covers all valid numbers, 0 to 11; 12 below is the first one without a name.
  for (int number = 0; number <= 11; ++number) {
    const auto art = static_cast<Konvertierungsart>(number);
    EXPECT_EQ(parseKonvertierungsart(toStringKonvertierungsart(art)), art);
  }
  EXPECT_EQ(toStringKonvertierungsart(Konvertierungsart{6}), "ABRUNDEN_UND_VORZEICHEN_WECHSEL");
  // An information built from a text alone stands for the assignment of that constant.
  EXPECT_EQ(parseKonvertierungsart("Konstante_Zuordnung"), KonvertierungsInformation("K").getArt());
  EXPECT_THAT([] { toStringKonvertierungsart(Konvertierungsart{12}); },
              failsWith("Unbekannte KovnertierungsArt."));
}

// RUNDEN takes a half away from zero: 12,5 gives 13 and -12,5 gives -13. AUFRUNDEN goes up and
// ABRUNDEN down on the number line, so -12,5 rounds up to -12. Rounding comes before the change of
// sign: -12,4 is rounded down to -13 and then becomes 13.
TEST(WertTransformation, RoundsNumbersAndTurnsTheirSign) {
  // The target decides the decimals: 12 becomes 12,00 in a field with two places, while a text
  // field gets a turned number without trailing zeros, 12,50 as -12,5. The flag in the last column
  // turns a negative result into 0 and looks at the sign after the change: 12 becomes -12 and so
  // 0, but 3,2 merely rounded stays 3,00.
  expectAll({
      {kCent, kCent, "RUNDEN", "12,5", "13,00"},
      {kCent, kCent, "runden", "-12,5", "-13,00"},
      {kCent, kCent, "AUFRUNDEN", "-12,5", "-12,00"},
      {kCent, kGanz, "ABRUNDEN", "12,5", "12"},
      {kCent, kCent, "RUNDEN_UND_VORZEICHEN_WECHSEL", "12,4", "-12,00"},
      {kCent, kGanz, "AUFRUNDEN_UND_VORZEICHEN_WECHSEL", "12,4", "-13"},
      {kCent, kGanz, "ABRUNDEN_UND_VORZEICHEN_WECHSEL", "-12,4", "13"},
      {kCent, kText, "VORZEICHEN_WECHSEL", "12,50", "-12,5"},
      {kCent, kText, "VORZEICHEN_WECHSEL", "12,00", "-12"},
      {kGanz, kText, "VORZEICHEN_WECHSEL", "100", "-100"},
      {kGanz, kCent, "VORZEICHEN_WECHSEL", "100", "-100,00"},
      {kCent, kBisEineStelle, "VORZEICHEN_WECHSEL", "-1,25", "1,3"},
      {kGanz, kCent, "NONE", "12", "12,00"},
      {kCent, kCent, "", "12,5", "12,50"},
      {kCent, kText, "NONE", "12,345", "12,345"},
      {kGanz, kText, "VORZEICHEN_WECHSEL", "12", "0", true},
      {kCent, kCent, "RUNDEN", "3,2", "3,00", true},
      {kCent, kCent, "RUNDEN_UND_VORZEICHEN_WECHSEL", "3,2", "0,00", true},
      {kCent, kText, "KONSTANTE_ZUORDNUNG", "1", "K"},
  });
}

// The source's separator is used for reading and the target's for writing, so the two fields may
// differ.
TEST(WertTransformation, WritesANumberWithTheSeparatorOfTheTarget) {
  EXPECT_EQ(transformiere(*Feld(kCent, '.'), *Feld(kCent), "NONE", "1.5"), "1,50");
  EXPECT_EQ(transformiere(*Feld(kCent), *Feld(kCent, '.'), "RUNDEN", "1,5"), "2.00");
}

// FOLGE_JAHR keeps day and month and falls back to the 28th when the next year has no 29 February.
// An unknown date of zeros stays as it is. A text field gets the date unchanged even with
// FOLGE_JAHR, whereas a short format is written after the year was added: 05.11.2017 becomes
// 11.18. Of a range, both ends are rewritten and joined with the target's separator.
TEST(WertTransformation, RewritesDates) {
  constexpr DatumParameter kJahr{.format = "yyyy"};
  expectAll({
      {kDatum, kDatum, "FOLGE_JAHR", "15.03.2017", "15.03.2018"},
      {kDatum, kDatum, "FOLGE_JAHR", "29.02.2028", "28.02.2029"},
      {kDatum, kDatum, "FOLGE_JAHR", "29.03.2016", "29.03.2017"},
      {kDatum,
       DatumParameter{.format = "dd.MM.yyyy", .teilBekanntArt = TeilBekanntArt::JahrOptional},
       "FOLGE_JAHR", "00.00.0000", "00.00.0000"},
      {kJahr, kJahr, "FOLGE_JAHR", "2016", "2017"},
      {kDatum, DatumParameter{.format = "yyyyMMdd"}, "NONE", "05.11.2017", "20171105"},
      {kDatum, VordefiniertParameter{.feldtyp = "DATUM_TTMMJJ"}, "NONE", "05.11.2017", "05.11.17"},
      {kDatum, VordefiniertParameter{.feldtyp = "DATUM_MMJJ"}, "FOLGE_JAHR", "05.11.2017", "11.18"},
      {kDatum, kText, "FOLGE_JAHR", "05.11.2017", "05.11.2017"},
      {kBereich, kBereich, "NONE", "01.01.2017-31.12.2017", "01.01.2017-31.12.2017"},
      {kBereich, DatumBereichParameter{.format = "MM.yyyy", .bereichTrenner = "/"}, "NONE",
       "01.01.2017-31.12.2017", "01.2017/12.2017"},
      {kBereich, kText, "NONE", "01.01.2017-31.12.2017", "01.01.2017-31.12.2017"},
  });
}

// TRUNCATE counts characters and not bytes: "äöü" fits into three although its UTF-8 form is
// longer. Without a maximum length nothing is cut.
TEST(WertTransformation, CutsAndMapsTexts) {
  constexpr JaNeinParameter kJN{.wertWahr = "J", .wertFalsch = "N"};
  constexpr JaNeinParameter kEinsZwei{.wertWahr = "1", .wertFalsch = "2"};
  constexpr JaParameter kKreuz{.wertWahr = "X"};
  // Yes and no are carried over by meaning, J to 1 and N to 2, but a text field gets the source's
  // own sign. A value without a mapping, such as "Bär", passes unchanged.
  expectAll({
      {kText, kDreiZeichen, "TRUNCATE", "ABCDEF", "ABC"},
      {kText, kDreiZeichen, "TRUNCATE", "äöü", "äöü"},
      {kText, kText, "TRUNCATE", "ABCDEF", "ABCDEF"},
      {kKreuz, kJN, "NONE", "X", "J"},
      {kKreuz, kText, "NONE", "X", "X"},
      {kJN, kEinsZwei, "NONE", "J", "1"},
      {kJN, kEinsZwei, "NONE", "N", "2"},
      {kJN, kText, "NONE", "N", "N"},
      {kPerson, kText, "WERTE_ZUORDNUNG", "A", "Anton"},
      {kPerson, kText, "WERTE_ZUORDNUNG", "Bär", "Bär"},
      {kPerson, kText, "NONE", "A", "A"},
      // The target does not check what comes from a tax number.
      {kSteuernummer, kDreiZeichen, "NONE", "12345", "12345"},
  });
}

TEST(WertTransformation, RunsOnTheFieldsOfTheDataType) {
  const auto feld = [](std::string_view name) -> const IMetaFeld& {
    // The result is dereferenced at once, so only names that the data type knows may be given.
    return *findMetaObject(varn_21_2017::Meta_varn_21_2017::getInstance(), keys::kMetaFeld, name);
  };
  EXPECT_EQ(transformiere(feld("4100301"), feld("4100505"), "TRUNCATE", "Müller GmbH"), "Müller");
  EXPECT_EQ(transformiere(feld("4103519"), feld("4103519"), "FOLGE_JAHR", "29.02.2016"),
            "28.02.2017");
  // The same text that TRUNCATE made fit above is refused when it is not to be cut.
  EXPECT_THAT([&] { transformiere(feld("4100301"), feld("4100505"), "NONE", "Müller GmbH"); },
              failsWith("Der Wert 'Müller GmbH' ist fuer das Zielfeld "
                        "'/GewSt1D/Allgemeine_Angaben/4100505' nicht gueltig."));
}

TEST(WertTransformation, NamesWhatWentWrong) {
  const auto untauglich = [](const std::string& wert) {
    return "Der Wert '" + wert +
           "' kann nicht vom Quellfeld '/H/Notiz' ins Zielfeld '/H/Notiz' transformiert werden.";
  };
  // Twenty digits, more than a 64-bit integer can hold.
  const std::string riesig(20, '9');
  // `expected` is the message here. Upper and lower case do not matter in a conversion's name, but
  // a leading blank does. The unsupported field type is reported before the unknown conversion
  // "?". A month without a day cannot fill a full date.
  for (const Case& c : std::vector<Case>{
           {kText, kText, " RUNDEN", "1",
            "Die Konvertierungsart ' RUNDEN' wird nicht unterstuetzt."},
           {VordefiniertParameter{.feldtyp = "EinheitswertAktenzeichen"}, kText, "?", "1",
            "Der Feldtyp 'EinheitswertAktenzeichen' wird nicht unterstuetzt."},
           {kSteuernummer, kText, "NONE", "",
            "Der Wert '' ist fuer das Zielfeld '/H/Notiz' nicht gueltig."},
           {kGanz, kText, "TRUNCATE", "1", untauglich("1")},
           {kGanz, kText, "RUNDEN", riesig, untauglich(riesig)},
           {kDatum, kDatum, "NONE", "1.1.", untauglich("1.1.")},
           {DatumParameter{.format = "MM.yyyy"}, kDatum, "NONE", "01.2017", untauglich("01.2017")},
           {kBereich, kBereich, "FOLGE_JAHR", "x", untauglich("x")}}) {
    EXPECT_THAT([&] { transformiere(*Feld(c.quelle), *Feld(c.ziel), c.art, c.wert); },
                failsWith(c.expected));
  }

  const Feld feld(kGanz);
  // Called directly, the transformation gives its own, more precise messages. Through the key, the
  // TRUNCATE of a number above is reported only as a value that cannot be transformed.
  const WertTransformation& zahl = getWertTransformation("Zahl");
  const KonvertierungsInformation kuerzen(Konvertierungsart::TRUNCATE);
  EXPECT_THAT(
      [&] { zahl.transformiere("1", kuerzen, *feld, *feld); },
      failsWith(
          "Die Konvertierungsart 'TRUNCATE' wird fuer das Feld 'Notiz' nicht unterstuetzt\n"));
  EXPECT_THAT(
      [&] { zahl.applyKonvertierung("1", kuerzen, *feld, *feld); },
      failsWith(
          "Konvertierungsart '3' fuer Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt."));
}

// A value that could not be transformed for want of memory is no value that cannot be: taken for
// one, it would make a finding of a valid declaration.
TEST(WertTransformation, LetsALackOfMemoryPass) {
  for (const Case& c : std::vector<Case>{{kDatum, kDatum, "FOLGE_JAHR", "29.02.2016", "28.02.2017"},
                                         {kCent, kGanz, "RUNDEN", "12,5", "13"}}) {
    // Built outside the loop, so that the failing allocations fall into the transformation and not
    // into the building of the data types.
    const Feld quelle(c.quelle);
    const Feld ziel(c.ziel);
    // Runs undisturbed once, so that a wrong expectation is not taken for an effect of the
    // failures.
    ASSERT_EQ(transformiere(*quelle, *ziel, c.art, c.wert), c.expected);
    int ranOut = 0;
    // Has no upper bound of its own; it ends when `failingAllocation` returns true.
    for (long number = 0;; ++number) {
      std::string wert;
      try {
        const auto run = [&] { wert = transformiere(*quelle, *ziel, c.art, c.wert); };
        if (test_support::failingAllocation(number, run)) break;
      } catch (const std::bad_alloc&) {
        ++ranOut;
        continue;
      }
      // Reached when a run ended without std::bad_alloc: the result must then be right. Any other
      // exception leaves the test and fails it.
      EXPECT_EQ(wert, c.expected) << c.wert << ", allocation " << number;
    }
    // Without this, the test would also pass if no failure had ever come through.
    EXPECT_GT(ranOut, 0) << c.wert;
  }
}

TEST(WertTransformation, RefusesMissingNullAndMistypedParameters) {
  const Feld feld(kText);
  const IMetaFeld* keins = nullptr;
  // In turn: nothing at all, the flag missing, a null target of the right type, and a number in
  // place of the text. All four get the same message.
  for (const ParameterListe& parameter :
       std::vector<ParameterListe>{{},
                                   {"a"s, &*feld, ""s, ""s},
                                   {"a"s, keins, ""s, ""s, false},
                                   {1, &*feld, ""s, ""s, false}}) {
    EXPECT_THAT([&] { (*feld).getWertParams("WertTransformation", parameter); },
                failsWith("Der zweite Parameter muss drei Referencen in der Reihenfolge [String, "
                          "IMetaFeld, KonvertierungsInformation] beinhalten."));
  }
}

TEST(SummiereWerte, AddsExactlyAndWritesAsTheFieldDoes) {
  using Werte = std::vector<std::string>;
  // "null" and the empty text count for nothing: 1,5 and 2,25 make 3,75.
  EXPECT_EQ(summiereWerte(Werte{"1,5", "null", "", "2,25"}, *Feld(kCent)), "3,75");
  EXPECT_EQ(summiereWerte(Werte{"1.5", "2.5"}, *Feld(kCent, '.')), "4.00");
  EXPECT_EQ(summiereWerte(Werte{"699,5", "0,5"}, *Feld(kGanz)), "700");
  // The sum is rounded to four places, and these are kept even though the field itself has none.
  EXPECT_EQ(summiereWerte(Werte{"0,00005"}, *Feld(kGanz)), "0,0001");
  EXPECT_EQ(summiereWerte(Werte{}, *Feld(kGanz)), "0");
  EXPECT_EQ(summiereWerte(Werte{"999999999999999"}, *Feld(kGanz)), "999999999999999");
  // The first number is the largest of a signed 64-bit integer. A sum beyond it is returned as
  // this text and not thrown, so a caller has to look at the result.
  EXPECT_EQ(summiereWerte(Werte{"9223372036854775807", "1"}, *Feld(kGanz)), "Ungueltiger Wert");
}

}  // namespace
}  // namespace velmorrules_45_0
