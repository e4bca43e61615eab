/*
 * Checks the generated metadata of one data type through the interfaces of the rule runtime, from
 * the properties of the root down to how single fields accept, convert and number their values.
 * Every test runs on a fresh fixture that builds a root and keeps a reference to the validation
 * metadata it returns. Fields are looked up there by name, and the generated field table supplies
 * the names when a test scans for a flag. The expectations are literals, so a change in the
 * generated data shows up as a failure here.
 */
#include "generated/varn_21_2017/meta.h"

#include <map>

#include <gmock/gmock.h>

#include "generated/varn_21_2017/field_table.h"
#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/values/dates/display_information.h"

namespace varn_21_2017 {
namespace {

namespace vr = velmorrules_45_0;
using testing::ElementsAre;
using vr::getProperty;

class MetaOf2017 : public testing::Test {
 protected:
  // Dereferences the result of the lookup without a check, so `name` must be one that the metadata
  // knows.
  const vr::IMetaFeld& feld(std::string_view name) const { return *meta.getMetaFeldByPfad(name); }

  // Collects names in the order of `kFieldTable`, which matters to callers that compare with the
  // order-sensitive `ElementsAre`.
  std::vector<std::string> felderWith(std::string_view flag) const {
    std::vector<std::string> namen;
    for (const auto& eintrag : kFieldTable) {
      if (getProperty<bool>(feld(eintrag.uniqueName), flag)) namen.emplace_back(eintrag.uniqueName);
    }
    return namen;
  }

  // Must stay declared before `meta`: members are initialised in the order of their declaration,
  // and `meta` is obtained by a call on `root`.
  const Meta_varn_21_2017 root;
  const vr::IMetaDataValidierung& meta = root.getMetaDataValidierung();
};

TEST_F(MetaOf2017, DescribesTheDataType) {
  EXPECT_EQ(root.getName(), "varn_21_2017_45.0.0");
  EXPECT_TRUE(root.isGeneriert());
  EXPECT_EQ(root.getSchluessel().size(), 42);
  for (const auto& [key, text] :
       std::map<std::string, std::string>{{"Datenart", "21"},
                                          {"LangName", "21"},
                                          {"VZ", "2017"},
                                          {"BaseYear", "2017"},
                                          {"Anwendung", "varn"},
                                          {"Version", "3.3"},
                                          {"VRVersion", "45.0.0"},
                                          {"BranchUrsprung", ""},
                                          {"AnhaengeVersion", "1"},
                                          {"DVLNamespace", ""},
                                          {"eXMLRootElementName", ""},
                                          {"eXMLSchemaSpecificationVersion", ""}}) {
    EXPECT_EQ(getProperty<std::string>(root, key), text) << key;
  }
  for (const char* key : {"VZbasiert", "MitOberflaeche", "Jahressteuer"}) {
    EXPECT_TRUE(getProperty<bool>(root, key)) << key;
  }
  for (const char* key :
       {"Teilgenerierung", "isWithFkCheck", "IndexFields", "PfadDV", "eXMLRootGroupLevelAsRoot"}) {
    EXPECT_FALSE(getProperty<bool>(root, key)) << key;
  }
  EXPECT_EQ(getProperty<char>(root, "Dezimaltrenner"), ',');
  EXPECT_EQ(getProperty<int>(root, "MaxAnzahlUSB"), 99999);
}

TEST_F(MetaOf2017, InheritsNoMandatoryGroupsFromAnEarlierRoot) {
  using Groups = std::vector<vr::MetaLokalePflichtInfo>;
  // The fixture's `root` already exists when this second one is built. If constructing a root
  // appended to a list shared between instances, the later one would report more than 7 groups.
  const Meta_varn_21_2017 later;
  EXPECT_EQ(getProperty<Groups>(later, "AdditivPflichtfeld").size(), 7);
}

TEST_F(MetaOf2017, HasFourFormsAndSubAreasOnlyForEstablishments) {
  std::vector<std::string> forms;
  for (const auto* form : getProperty(root, vr::keys::kContainerListe)) {
    forms.push_back(form->getName());
  }
  EXPECT_THAT(forms, ElementsAre("ESt1A", "GewSt1D", "GewSt1D_BS", "Vorsatzdat"));
  EXPECT_EQ(meta.getMaxUSB("4101003"), 99999);
  EXPECT_EQ(meta.getMaxUSB("4100301"), vr::kNoUsb);
  EXPECT_THAT(meta.getMaxIndicesContainer("/GewSt1D_BS/Betriebsstaetten"), ElementsAre(1, 0));
  // The second index of this field ends at 5; `NumbersEachRowForPrint` asks for a sixth row and
  // expects an empty text.
  EXPECT_THAT(meta.getMaxIndicesFeld("4101601"), ElementsAre(1, 5));
  EXPECT_EQ(meta.getValidierung("4101601"), 34);
}

// The expected counts add up to the seventy: 7 + 23 + 7 + 12 + 7 + 14. A field that moves between
// sections keeps that sum but fails two of the comparisons.
TEST_F(MetaOf2017, HasItsSeventyFieldsInTheirSections) {
  for (const auto& [section, count] :
       std::map<std::string, std::size_t>{{"/ESt1A/Allgemeine_Angaben", 7},
                                          {"/GewSt1D/Allgemeine_Angaben", 23},
                                          {"/GewSt1D/Angaben_zur_Zerlegung", 7},
                                          {"/GewSt1D/Unterschrift", 12},
                                          {"/GewSt1D_BS/Betriebsstaetten", 7},
                                          {"/Vorsatzdat/Vorsatzdaten", 14}}) {
    EXPECT_EQ(meta.getFelderVonContainer(section).size(), count) << section;
  }
  // The scan covers the whole table, so this also fails when a second field gains the flag.
  EXPECT_THAT(felderWith("TransientField"), ElementsAre("Bundesfinanzamtsnummer"));
  EXPECT_THAT(felderWith("ErsteSeiteFeld"), ElementsAre("4101901"));
  EXPECT_EQ(getProperty<std::string>(feld("4100501"), "OberflaechenText"), "Straße");
  EXPECT_EQ(getProperty<std::string>(feld("4103511"), "OberflaechenText"),
            "Mandantennummer für elektronische Bescheiddatenabholung");
}

TEST_F(MetaOf2017, AllowsItsCharactersAndNoOthers) {
  const vr::ErlaubteZeichen& zeichen = meta.getErlaubteZeichen();
  // The size catches additions and losses that the samples below don't touch.
  EXPECT_EQ(zeichen.size(), 188);
  for (const char16_t code : std::u16string_view(u"\n\r ~\u00FF\u0152\u0178\u017E\u20AC")) {
    // Converted to `int` so that a failure prints the number of the character.
    EXPECT_TRUE(zeichen.contains(code)) << int{code};
  }
  for (const char16_t code : std::u16string_view(u"\t\x7F\u00A0\u00A4\u00A6\u00A8\u00A9\u00AD\u00B4"
                                                 u"\u00B6\u00B7\u00B8\u00BC\u00BD\u00BE")) {
    EXPECT_FALSE(zeichen.contains(code)) << int{code};
  }
}

TEST_F(MetaOf2017, AcceptsAndRefusesValuesByTheirField) {
  struct Case {
    std::string_view feld;
    std::string good;
    std::string bad;
  };
  // Many pairs sit on either side of a limit: 50 characters pass and 51 don't, twelve nines pass
  // and the next number doesn't. `Erstelldatum` accepts 20170231 but refuses month 13, so passing
  // this check doesn't make a value a real calendar date.
  for (const Case& c : std::vector<Case>{
           {"4100502", "12345", "1234"},
           {"4100810", "31", "30"},
           {"4101602", "€", "EUR"},
           {"4100609", std::string(50, 'x'), std::string(51, 'x')},
           {"4100920", "999999999999", "1000000000000"},
           {"4100911", "0", "007"},
           {"4101008", "5000", "5000,01"},
           {"4101003", "99999999999", "-1"},
           {"4101103", "9162000", "916200"},
           {"4103519", "01.01.1900", "31.12.1899"},
           {"4100013", "X", "1"},
           {"0100076", "2", "3"},
           {"ordNrArt", "O", "o"},
           {"unterfallart", "21", "20"},
           {"vorgang", "04", "02"},
           {"Erstelldatum", "20170231", "20171301"},
           {"Erstellzeit", "235959", "240000"},
           {"AbsPlz", "01067", "1067"},
       }) {
    EXPECT_NO_THROW(feld(c.feld).getWertParams("Validierung", {c.good})) << c.feld;
    // `EXPECT_THROW` also accepts exceptions derived from `std::runtime_error`.
    EXPECT_THROW(feld(c.feld).getWertParams("Validierung", {c.bad}), std::runtime_error) << c.feld;
  }
}

TEST_F(MetaOf2017, AnnouncesLengthsThatItDoesNotCheck) {
  // Equal minimum and maximum announce a fixed length. Only these properties are read here; values
  // of both fields are tried in `AcceptsAndRefusesValuesByTheirField`.
  for (const auto& [name, laenge] : {std::pair{"AbsPlz", 5}, std::pair{"Erstellzeit", 6}}) {
    EXPECT_EQ(getProperty<int>(feld(name), "MinLaenge"), laenge);
    EXPECT_EQ(getProperty<int>(feld(name), "MaxLaenge"), laenge);
  }
}

TEST_F(MetaOf2017, ShowsTheTextOfACode) {
  vr::DarstellungsInformation darstellung;
  // Set before the conversions below, which all share this object.
  darstellung.setWert("KonvertiereEnumerationen", "j");
  EXPECT_EQ(feld("4100810").convertWert("35", darstellung, true, nullptr),
            "Gesellschaft mit beschränkter Haftung");
  EXPECT_EQ(feld("4101602").convertWert("€", darstellung, true, nullptr), "€");
  // The code 30, which validation refuses for this field too, throws instead of being passed
  // through as text.
  EXPECT_THROW(feld("4100810").convertWert("30", darstellung, true, nullptr),
               vr::FormalUngueltigException);
}

TEST_F(MetaOf2017, NumbersEachRowForPrint) {
  // The second index selects the row: row 3 of this field yields 37, while row 6 lies past its
  // maximum of 5 and yields an empty text.
  EXPECT_EQ(feld("4101601").getSachbereich(std::array{1, 3}, ""), "26");
  EXPECT_EQ(feld("4101601").getKennzahl(std::array{1, 3}, ""), "37");
  EXPECT_EQ(feld("4101601").getKennzahl(std::array{1, 6}, ""), "");
  EXPECT_EQ(feld("4100923").getKennzahl(std::array{1, 1}, ""), "40");
  EXPECT_EQ(feld("4101003").getKennzahl(std::array{1, 5}, ""), "74");
}

}  // namespace
}  // namespace varn_21_2017
