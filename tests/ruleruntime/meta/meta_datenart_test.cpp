/*
 * Builds metadata from sample tables and reads it back through the generic key interface, the
 * typed find methods and the validation view. Most tests change a SampleTables, call build and
 * compare the root or the containers, fields and rules found in it. Two lookups recur: getWert for
 * plain keys and getWertParams for keys that need a name, data or another parameter. Further tests
 * cover what build refuses, which of several entries with one name wins, and who owns the reader,
 * the writer and the sorted data.
 */
#include "ruleruntime/meta/meta_datenart.h"

#include <memory>

#include <gmock/gmock.h>

#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/meta/sample_tables.h"
#include "support/recording_ergebnis.h"
#include "support/time_points.h"

namespace velmorrules_45_0 {
namespace {

using std::literals::operator""s;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(MetaEntity, KeepsOnlyTheKeysOfItsCatalogue) {
  // The repeated B collapses, and the keys come back sorted, not in the order given.
  const SchluesselKatalog katalog{"B", "A", "B", "C"};
  MetaEntity entity(katalog);
  EXPECT_THAT(entity.getSchluessel(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(entity.getName(), "MetaEntity");

  entity.setWert("C", 5);
  EXPECT_EQ(getProperty<int>(entity, "C"), 5);
  // A key of the catalogue without a value gives an empty std::any. That differs from a key
  // outside the catalogue, which throws on reading and on writing.
  EXPECT_FALSE(entity.getWert("A").has_value());
  EXPECT_FALSE(entity.getWert("B").has_value());
  // Assigning an empty value clears the 5; the key itself stays in the catalogue.
  entity.setWert("C", {});
  EXPECT_FALSE(entity.getWert("C").has_value());

  const auto refused = failsWith<SchluesselNichtDefiniertException>(
      "Unbekannter Schluessel 'D' beim Zugriff auf die Metadatenschnittstelle.");
  EXPECT_THAT([&] { entity.getWert("D"); }, refused);
  EXPECT_THAT([&] { entity.setWert("D", 1); }, refused);
}

TEST(MetaDatenartVZApp, LeavesUnsetWhatTheHeaderDoesNotGive) {
  SampleTables tables;
  EXPECT_EQ(tables.build().getName(), "app_7_2020_1.0");

  tables.kopf.vzBasiert = false;
  tables.kopf.vz = 0;
  const auto root = tables.build();
  // The middle part of the name is the year or the version. With neither it is empty, but both
  // underscores stay.
  EXPECT_EQ(root.getName(), "app_7__1.0");
  // These keys are known but have no value, so they must not throw as an unknown key would.
  for (const char* key : {"VZ", "BaseYear", "AppVersion", "MaxAnzahlUSB", "Annotation",
                          "AdditivPflichtfeld", "QuellDatenarten", "ZielDatenart"}) {
    EXPECT_FALSE(root.getWert(key).has_value()) << key;
  }

  tables.kopf.appVersion = "4.2";
  EXPECT_EQ(tables.build().getName(), "app_7_4.2_1.0");
  EXPECT_EQ(tables.build().getMetaDataValidierung().getAppVersion(), "4.2");
}

TEST(MetaDatenartVZApp, CompletesDatesOnlyWithinTheCalendar) {
  SampleTables tables;
  // The limits 1400 and 9999 themselves are accepted. One year further on either side makes build
  // throw, so no root with an impossible date comes into being.
  for (const std::uint16_t jahr : std::array<std::uint16_t, 2>{1400, 9999}) {
    tables.kopf.ergaenzungsJahr = jahr;
    EXPECT_EQ(getProperty<Zeitpunkt>(tables.build(), "VZFuerDatumsErgaenzung"),
              test_support::at(1, 1, jahr));
  }
  for (const std::uint16_t jahr : std::array<std::uint16_t, 2>{1399, 10000}) {
    tables.kopf.ergaenzungsJahr = jahr;
    EXPECT_THAT([&] { tables.build(); },
                failsWith<std::out_of_range>("Year is out of valid range: 1400..9999"));
  }
}

TEST(MetaDatenartVZApp, AnnouncesTheKeysOfDataTakeoverByItsRole) {
  // Tells which of the five takeover keys the catalogue lacks for the given roles.
  const auto withheld = [](bool quelle, bool ziel) {
    SampleTables tables;
    tables.kopf.quelldatenart = quelle;
    tables.kopf.zieldatenart = ziel;
    const auto root = tables.build();
    std::vector<std::string> keys = {"QuellDatenarten", "ZielDatenart", "ZuordnungEinfuelldaten",
                                     "ZuordnungBenoetigteZielFelder",
                                     "ZuordnungReferenzierteQuellfelder"};
    // Keys that the catalogue contains are struck off, and the withheld ones remain.
    std::erase_if(keys, [&](const auto& key) { return root.getSchluessel().contains(key); });
    // Whatever the role, offered and withheld keys add up to 47, so no other key depends on it.
    EXPECT_EQ(root.getSchluessel().size() + keys.size(), 47);
    return keys;
  };
  // Without a role all five are missing, which leaves 42 keys. A target lacks the two that concern
  // source fields, and a source lacks none.
  EXPECT_EQ(withheld(false, false).size(), 5);
  EXPECT_THAT(withheld(false, true),
              ElementsAre("ZuordnungBenoetigteZielFelder", "ZuordnungReferenzierteQuellfelder"));
  EXPECT_THAT(withheld(true, false), IsEmpty());
}

TEST(MetaDatenartVZApp, NamesWhatInconsistentTablesLack) {
  // Static storage lets the lambdas below use these without a capture, which they need to convert
  // to function pointers. It also keeps the descriptors alive after the lambda has returned.
  static constexpr FeldReferenzDeskriptor kUnbekannt{.feldNummer = 99};
  static constexpr FeldReferenzDeskriptor kMitIndex{.semantischeReferenz = &kUnbekannt};
  // The swap puts /F/G/S ahead of /F/G, so a parent must come before its children. Dropping the
  // last container leaves the field h1 without /H. In the last case the unknown number 99 sits in
  // the semantic reference of another reference; there it is refused, not skipped.
  const std::vector<std::pair<void (*)(SampleTables&), std::string>> cases = {
      {[](SampleTables& t) { std::swap(t.container[1], t.container[2]); }, "Container </F/G>"},
      {[](SampleTables& t) { t.betrag().container = "/F/X"; }, "Container </F/X>"},
      {[](SampleTables& t) { t.container.pop_back(); }, "Container </H>"},
      {[](SampleTables& t) { t.regeln = {{.name = "R", .container = "/X"}}; }, "Container </X>"},
      {[](SampleTables& t) {
         t.regeln = {{.container = "/F", .referenzen = {&kMitIndex, 1}}};
       },
       "Feld <99>"},
  };
  for (const auto& [spoil, entry] : cases) {
    SampleTables tables;
    // Each case spoils fresh tables, so the message can stem from that one change alone.
    spoil(tables);
    EXPECT_THAT([&] { tables.build(); },
                failsWith<std::invalid_argument>(entry + " in Regelmenge nicht definiert"));
  }
}

TEST(MetaDatenartVZApp, OwnsBothOfTwoEntriesThatShareAName) {
  SampleTables tables;
  // Of two containers with one path the first entry wins: the index limit stays 1 and does not
  // become 8.
  tables.container.push_back({.pfadName = "/H", .maxIndex = 8});
  tables.felder.push_back({.nummer = 1, .uniqueName = "betrag", .container = "/H"});
  tables.felder.push_back({.nummer = 4, .uniqueName = "h2", .container = "/H", .name = "Notiz"});
  const auto root = tables.build();
  EXPECT_THAT(root.findMetaContainer("/H")->getMaxIndices(), ElementsAre(1));
  // By path the later entry wins, so /H/Notiz now leads to h2. The field h1 can still be found by
  // its own name.
  EXPECT_EQ(root.findMetaFeld("/H/Notiz")->getUniqueName(), "h2");
  EXPECT_EQ(root.findMetaFeld("h1")->getPfadName(), "/H/Notiz");
  // The same name gives different fields by way of lookup: the general search takes the later
  // entry, while the search by number keeps the first.
  EXPECT_EQ(root.findMetaFeld("betrag")->getPfadName(), "/H/betrag");
  EXPECT_EQ(root.findMetaFeldByNummer(1)->getPfadName(), "/F/G/S/betrag");
  // The lookup by unique name follows the name to its first path. With pfadDV set it takes the
  // later entry instead, as the rebuilt root shows.
  EXPECT_EQ(root.findMetaFeldEindeutig("betrag")->getPfadName(), "/F/G/S/betrag");

  tables.kopf.pfadDV = true;
  EXPECT_EQ(tables.build().findMetaFeldEindeutig("betrag")->getPfadName(), "/H/betrag");
}

TEST(MetaDatenartVZApp, TakesAUniqueNameForTheFieldGivenLastUnderItsFirstPath) {
  // "h2" comes last under the path that "h1" came with first.
  SampleTables tables;
  tables.felder.push_back({.nummer = 4,
                           .uniqueName = "h2",
                           .container = "/H",
                           .name = "Notiz",
                           .maxZeile = 3,
                           .indexField = true});
  const auto root = tables.build();
  // The name h1 leads to the path /H/Notiz, and the field given last under that path is h2. So the
  // object found under h1 names itself h2, unlike the one from findMetaFeld.
  EXPECT_EQ(getProperty(*findMetaObject(root, keys::kMetaFeldEindeutig, "h1"), keys::kUniqueName),
            "h2");
  EXPECT_EQ(root.findMetaFeld("h1")->getUniqueName(), "h1");
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  EXPECT_EQ(meta.getPfadName("h1"), "/H/Notiz");
  // These answers come from h2 as well: its row limit 3 after the container's 1, its number 4 and
  // its index field mark.
  EXPECT_THAT(meta.getMaxIndicesFeld("h1"), ElementsAre(1, 3));
  EXPECT_EQ(meta.getValidierung("h1"), 4);
  EXPECT_TRUE(meta.hasMetaFeldEindeutig("h1"));
  EXPECT_TRUE(meta.isIndexField("h1"));

  // Going by paths, a unique name keeps its own field.
  tables.kopf.pfadDV = true;
  const auto nachPfad = tables.build();
  // Now h1 answers for itself again, with its own number 2 and row limit 1.
  EXPECT_EQ(nachPfad.getMetaDataValidierung().getValidierung("h1"), 2);
  EXPECT_THAT(nachPfad.getMetaDataValidierung().getMaxIndicesFeld("h1"), ElementsAre(1, 1));
}

TEST(MetaDatenartVZApp, OwnsItsXmlReaderAndWriter) {
  // One type serves as reader and writer and counts its destructions. The override on the
  // destructor compiles only because a base has a virtual one, and deleting through the interface
  // pointer depends on that.
  struct Both : IXMLReader, IXMLWriter {
    explicit Both(int& counter) : destroyed(counter) {}
    ~Both() override { ++destroyed; }
    int& destroyed;
  };
  int destroyed = 0;
  {
    auto root = SampleTables().build();
    root.setXMLReader(std::make_unique<Both>(destroyed));
    EXPECT_NE(getProperty<const IXMLReader*>(root, "XMLReader"), nullptr);
    // Setting the reader must not fill the writer's place, although the object implements both
    // interfaces.
    EXPECT_EQ(getProperty<const IXMLWriter*>(root, "XMLWriter"), nullptr);
    root.setXMLWriter(std::make_unique<Both>(destroyed));
    // Both objects live as long as the root. They go at the end of this block, so the count is 0
    // here and 2 after it.
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(MetaDatenartVZApp, LooksUpByPathOrNameAndHoldsNullForTheUnknown) {
  SampleTables tables;
  tables.regeln = {{.name = "R", .container = "/F/G"}};
  const auto root = tables.build();
  // Turns the result into text, so that a missing object can be compared like a path. The key's
  // type differs between the calls, hence the generic parameter.
  const auto pathOf = [&](auto key, std::string_view name) {
    const auto* found = findMetaObject(root, key, name);
    return found != nullptr ? getProperty(*found, keys::kPfadName) : "null";
  };
  EXPECT_EQ(pathOf(keys::kMetaFeld, "h1"), "/H/Notiz");
  EXPECT_EQ(pathOf(keys::kMetaFeld, "/H/Notiz"), "/H/Notiz");
  // A field's last path part alone is no valid name, and neither is an empty text.
  EXPECT_EQ(pathOf(keys::kMetaFeld, "Notiz"), "null");
  EXPECT_EQ(pathOf(keys::kMetaFeld, ""), "null");
  EXPECT_EQ(pathOf(keys::kMetaFeldEindeutig, "h1"), "/H/Notiz");
  // Here the rule is stricter than for MetaFeld: a path finds nothing, only the unique name does.
  EXPECT_EQ(pathOf(keys::kMetaFeldEindeutig, "/H/Notiz"), "null");
  EXPECT_EQ(pathOf(keys::kMetaRegel, "R"), "/F/G/R");
  EXPECT_EQ(pathOf(keys::kMetaRegel, "/F/G/R"), "/F/G/R");
  // A rule is found by name or full path. A path with the right name under the wrong container
  // must not fall back to the name.
  EXPECT_EQ(pathOf(keys::kMetaRegel, "/F/R"), "null");
  EXPECT_EQ(pathOf(keys::kMetaContainer, "/F"), "/F");
  EXPECT_EQ(pathOf(keys::kMetaContainer, "F"), "null");
  // The key Datenart needs no parameters, so superfluous ones are ignored and the plain value
  // comes back.
  EXPECT_EQ(std::any_cast<std::string>(root.getWertParams("Datenart", {1, 2})), "7");
}

TEST(MetaDatenartVZApp, RefusesAKeyWithoutItsParameter) {
  const auto root = SampleTables().build();
  // The message puts KEY_ before the name, and for MetaFeldEindeutig it uses a different name, so
  // the cases spell the expected one out.
  const auto needs = [](const std::string& name) {
    return "Fuer den Schluessel 'KEY_" + name +
           "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().";
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MetaContainer", needs("MetaContainer")},
      {"MetaRegel", needs("MetaRegel")},
      {"MetaFeld", needs("MetaFeld")},
      {"MetaFeldEindeutig", needs("MetaFeldUnique")},
      {"SortedData", needs("SortedData")},
      {"ZuordnungReferenzierteQuellfelder",
       "Der Schluessel 'ZuordnungReferenzierteQuellfelder' darf nur fuer Quelldatenarten und nur "
       "auf den Quelldatenartmetadaten aufgerufen werden."}};
  for (const auto& c : cases) EXPECT_THAT([&] { root.getWert(c.first); }, failsWith(c.second));
}

TEST(MetaDatenartVZApp, NamesTheFirstFaultOfTheParameters) {
  const auto root = SampleTables().build();
  DatenImpl datenImpl;
  test_support::RecordingErgebnis recording;
  // A std::any remembers the exact static type. The pointers are therefore held as interface
  // pointers; a DatenImpl* in the list would not be recognised as an IDaten*.
  IDaten* daten = &datenImpl;
  IErgebnis* ergebnis = &recording;
  const auto notText = [](const std::string& rolle) {
    return "Falscher Datentyp fuer Parameter (erwartet: std::string als " + rolle + ").";
  };
  const auto notOne = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"s;
  const auto noData = "The first parameter for sorting must be the data to sort (IDaten*)."s;
  struct Case {
    std::string key;
    ParameterListe parameter;
    std::string text;
  };
  // The number of parameters is checked before their types, as the two fives for MetaRegel show.
  // For SortedData the first unusable parameter is named, and a null data pointer counts as no
  // data. An unknown key is reported even with an empty list.
  for (const Case& c : std::vector<Case>{
           {"MetaFeld", {}, "Anzahl der Parameter muss 1 sein"},
           {"MetaRegel", {5, 5}, "Anzahl der Parameter muss 1 sein"},
           {"MetaFeld", {5}, notText("Feldpfad")},
           {"MetaRegel", {5}, notText("Regelpfad")},
           {"MetaContainer", {5}, notText("Pfadname")},
           {"MetaFeldEindeutig", {5}, notText("UniqueName")},
           {"Annotation", {}, notOne},
           {"Annotation", {5}, notText("Annotation key")},
           {"ALL_AnnotatedEntities", {"a"s, "b"s}, notOne},
           {"ALL_AnnotatedEntities", {5}, notText("Annotation key")},
           {"SortedData",
            {daten},
            "To sort data, at least 2 parameters have to be specified (IDaten *, IErgebnis *). "
            "Additionally an optional Logger can be specified."},
           {"SortedData", {5, 5}, noData},
           {"SortedData", {static_cast<IDaten*>(nullptr), ergebnis}, noData},
           {"SortedData",
            {daten, 5},
            "The second parameter for sorting must be an IErgebnis* taking possible errors."},
           {"SortedData",
            {daten, ergebnis, 5},
            "The third parameter for sorting must be a logger (ILogger*)."},
           {"X", {}, "Unbekannter Schluessel 'X' beim Zugriff auf die Metadatenschnittstelle."},
       }) {
    EXPECT_THAT([&] { root.getWertParams(c.key, c.parameter); }, failsWith(c.text)) << c.key;
  }
}

/// Data whose life can be watched through a `std::weak_ptr` to its values.
struct WatchedDaten final : IDaten {
  // The calls are passed on to werte, so the object reads like ordinary data while a test can
  // follow the lifetime of what it holds.
  std::string getWert(const IIdentifier* id) const override { return werte->getWert(id); }
  std::string getIdentifierText(const IIdentifier* id) const override {
    return werte->getIdentifierText(id);
  }
  std::unique_ptr<IDatenIterator> createDatenIterator() const override {
    return werte->createDatenIterator();
  }

  // Nothing but this object keeps the values alive once a test holds a weak pointer, so that
  // pointer expires when the object is destroyed.
  std::shared_ptr<DatenImpl> werte = std::make_shared<DatenImpl>();
};

TEST(MetaDatenartVZApp, ReplacesTheDataByASortedCopyOnlyWhereItHasSortInfo) {
  SampleTables tables;
  // The outer container gets no USB limit, in keeping with the addresses below, which carry
  // kNoUsb.
  tables.container[0].maxUsb = kNotSet;
  auto given = std::make_unique<WatchedDaten>();
  given->werte->addWert(RtExternalIdentifier("/F/G/person", {1, 1, 1}, kNoUsb), "A");
  given->werte->addWert(RtExternalIdentifier("/F/G/person", {1, 2, 1}, kNoUsb), "Bär");
  // Taken before given is moved away, since given is empty afterwards.
  const std::weak_ptr<DatenImpl> werte = given->werte;
  std::unique_ptr<IDaten> daten = std::move(given);
  // Rebuilds the root on each call, so the second call sees the sort information that was added in
  // between.
  const auto sort = [&] {
    auto root = tables.build();
    // The four characters cover the letters of both values.
    root.getMetaDataValidierung().setErlaubteZeichen({u'A', u'B', u'ä', u'r'});
    test_support::RecordingErgebnis ergebnis;
    // Ownership goes into the call with release and comes back through the returned pointer. With
    // get instead, reset would delete the old data a second time after the call had already
    // replaced and destroyed them.
    daten.reset(std::any_cast<IDaten*>(
        root.getWertParams("SortedData", {daten.release(), static_cast<IErgebnis*>(&ergebnis)})));
  };
  const IDaten* unsorted = daten.get();
  sort();
  // Checked first: the equal address below means something only if the original object is still
  // alive.
  ASSERT_FALSE(werte.expired());
  EXPECT_EQ(daten.get(), unsorted);

  // The table refers to this entry by pointer and length, so it has to live until the second sort
  // is done.
  const SortEintrag descending{"/F/G", "person", SortOrder::kDescending};
  tables.kopf.sortInfo = {&descending, 1};
  sort();
  // This time the result is a new object, and the call has destroyed the one passed in.
  EXPECT_TRUE(werte.expired());
  // The row numbers are given out anew: in descending order Bär moves from repetition 2 to
  // repetition 1.
  const RtExternalIdentifier first("/F/G/person", {1, 1, 1}, kNoUsb);
  EXPECT_EQ(daten->getWert(&first), "Bär");
}

TEST(MetaDatenartVZApp, IndexesTheAnnotationsOfEveryObject) {
  // The key x occurs twice in one list. The later entry must win, so the expected text is 1 and
  // not old.
  const std::array<AnnotationsEintrag, 2> twice = {{{"x", "old"}, {"x", "1"}}};
  const std::array<AnnotationsEintrag, 2> both = {{{"x", "2"}, {"y", ""}}};
  SampleTables tables;
  tables.kopf.annotationen = twice;
  tables.container[1].annotationen = both;
  tables.notiz().annotationen = twice;
  tables.regeln = {{.name = "R", .container = "/H", .annotationen = both}};
  const auto root = tables.build();

  // The result maps the path of each annotated object to its text. The root has no path and
  // appears under the empty one.
  EXPECT_THAT(
      std::any_cast<TextMap>(root.getWertParams("ALL_AnnotatedEntities", {"x"s})),
      ElementsAre(Pair("", "1"), Pair("/F/G", "2"), Pair("/H/Notiz", "1"), Pair("/H/R", "2")));
  // A key that no object carries gives an empty std::any, not an empty map.
  EXPECT_FALSE(root.getWertParams("ALL_AnnotatedEntities", {"z"s}).has_value());

  // Keeps an absent annotation apart from one with an empty text: y on /F/G is present but empty,
  // while h1 has no y at all.
  const auto annotation = [](const auto* object, const std::string& name) {
    const std::any text = object->getWertParams("Annotation", {name});
    return text.has_value() ? std::any_cast<std::string>(text) : "none";
  };
  EXPECT_EQ(annotation(&root, "x"), "1");
  EXPECT_EQ(annotation(root.findMetaContainer("/F/G"), "y"), "");
  EXPECT_EQ(annotation(root.findMetaRegel("R"), "x"), "2");
  EXPECT_EQ(annotation(root.findMetaFeld("h1"), "y"), "none");
  EXPECT_EQ(annotation(root.findMetaFeld("betrag"), "x"), "none");
}

TEST(MetaContainer, ListsWhatItHoldsAndTellsItsLimits) {
  SampleTables tables;
  // The field is given by its path here and by its unique name in the next line; both spellings
  // must lead to person.
  tables.container[0].usbIndexFeld = "/F/G/person";
  // No field is called x, so this entry is passed over and person alone remains. The trailing
  // comma for /H likewise adds nothing.
  tables.container[1].indexFields = "x,person";
  tables.container[3].indexFields = "/H/Notiz,";
  tables.felder.push_back({.nummer = 3, .uniqueName = "z", .container = "/F/G"});
  tables.regeln = {{.name = "R", .container = "/F/G"}};
  const auto root = tables.build();
  const MetaContainer& form = *root.findMetaContainer("/F");
  const MetaContainer& group = *root.findMetaContainer("/F/G");
  const MetaContainer& section = *root.findMetaContainer("/F/G/S");
  const IMetaFeld* person = root.findMetaFeld("person");

  EXPECT_EQ(group.getName(), "G");
  EXPECT_EQ(group.getSchluessel().size(), 11);
  // The lists hold direct content only, as pointers to the same objects that the root's find
  // methods return.
  EXPECT_THAT(getProperty<MetaContainerListe>(group, "ContainerListe"), ElementsAre(&section));
  EXPECT_THAT(getProperty<MetaFeldListe>(group, "FelderListe"),
              ElementsAre(person, root.findMetaFeld("z")));
  EXPECT_THAT(getProperty<MetaRegelListe>(group, "RegelListe"),
              ElementsAre(root.findMetaRegel("R")));

  EXPECT_EQ(getProperty<int>(form, "MaxUSB"), 9);
  EXPECT_EQ(getProperty<int>(group, "MaxIndex"), 2);
  // A limit that was not given has no value under its own key, but it takes up a place as 0 in the
  // list of all levels: 3, 2, 0.
  EXPECT_FALSE(section.getWert("MaxUSB").has_value());
  EXPECT_FALSE(section.getWert("MaxIndex").has_value());
  EXPECT_THAT(getProperty<std::vector<int>>(section, "MaxIndices"), ElementsAre(3, 2, 0));

  EXPECT_EQ(getProperty<const IMetaFeld*>(form, "USBIndexFeld"), person);
  // The property is set here but holds a null pointer, unlike the missing limits above, which have
  // no value at all.
  EXPECT_EQ(getProperty<const IMetaFeld*>(group, "USBIndexFeld"), nullptr);
  // This property holds a pointer to the list, not the list itself, hence the dereference.
  EXPECT_THAT(*getProperty<const MetaFeldListe*>(group, "IndexFields"), ElementsAre(person));
  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  EXPECT_THAT(meta.getIndexFields("/H"), ElementsAre(root.findMetaFeld("h1")));
  // A known container without index fields gives an empty list; an unknown one would throw.
  EXPECT_THAT(meta.getIndexFields("/F/G/S"), IsEmpty());
  // The field was set by path but is reported by its unique name.
  EXPECT_THAT(meta.getUsbIndexFeldNamen(), ElementsAre("person"));
  EXPECT_TRUE(meta.hasIndexFields());
}

TEST(MetaRegel, KeepsItsReferencesInOrderAndSkipsWhatItCannotRead) {
  // Number 0 is the field person. The descriptor serves below as the semantic reference of two
  // others.
  const FeldReferenzDeskriptor person{.feldNummer = 0, .indizes = "1,-1,1", .usb = -1};
  // From 1,x,+2 the unreadable x is dropped, which leaves 1 and 2. The unknown field 99 removes
  // its whole reference. The third entry has both an index text and a reference, the fourth the
  // reference alone, so the two show which one takes precedence.
  const std::array<FeldReferenzDeskriptor, 4> referenzen = {{
      {.feldNummer = 2, .indizes = "1,x,+2", .usb = 0},
      {.feldNummer = 99},
      {.feldNummer = 1, .indizes = "-4", .semantischerIndex = "A", .semantischeReferenz = &person},
      {.feldNummer = 1, .indizes = "-4", .semantischeReferenz = &person},
  }};
  SampleTables tables;
  tables.regeln = {{.name = "R",
                    .container = "/F",
                    .fehlercode = "41",
                    .fehlertext = "Falsch.",
                    .fehlerfeld = "/H/Notiz",
                    .referenzen = referenzen},
                   {.name = "Leer", .container = "/F", .fehlerfeld = "/x"}};
  const auto root = tables.build();
  const MetaRegel& regel = *root.findMetaRegel("R");
  const IMetaFeld* notiz = root.findMetaFeld("h1");
  const IMetaFeld* betrag = root.findMetaFeld("betrag");
  using RefFelder = std::map<std::string, MetaFeldListe>;

  EXPECT_EQ(regel.getSchluessel().size(), 12);
  EXPECT_EQ(getProperty<std::string>(regel, "Fehlercode"), "41");
  EXPECT_EQ(getProperty<std::string>(regel, "Fehlertext"), "Falsch.");
  // The table sets no kind for this rule, so this is the default.
  EXPECT_EQ(getProperty<std::string>(regel, "Regelart"), "Fehler");
  EXPECT_EQ(getProperty<const IMetaFeld*>(regel, "Fehlerfeld"), notiz);
  EXPECT_FALSE(regel.getWert("RefVordrucke").has_value());
  // The field betrag is listed twice because repeated references are kept, in table order. They
  // are all grouped under the empty text.
  EXPECT_EQ(getProperty<RefFelder>(regel, "RefFelder"), (RefFelder{{"", {notiz, betrag, betrag}}}));

  const IMetaDataValidierung& meta = root.getMetaDataValidierung();
  // The expected semantic index for the fourth entry: the address of person with its indices 1,
  // -1, 1 and USB -1.
  const SemanticIndexSpec byPerson(RtInternalIdentifier("person", {1, -1, 1}, -1));
  // A USB of 0 is kept as 0, while references that give none get kNoUsb. In the second entry the
  // text A has prevailed over the reference given with it.
  EXPECT_THAT(meta.getReferenzierteFeldIdentifier("/F/R"),
              ElementsAre(RtInternalIdentifier("h1", {1, 2}, 0),
                          RtInternalIdentifier("betrag", {-4}, kNoUsb, "", SemanticIndexSpec("A"s)),
                          RtInternalIdentifier("betrag", {-4}, kNoUsb, "", byPerson)));

  const MetaRegel& leer = *root.findMetaRegel("Leer");
  // An unknown error field is tolerated and gives a null pointer, whereas an unknown container of
  // a rule makes build throw.
  EXPECT_EQ(getProperty<const IMetaFeld*>(leer, "Fehlerfeld"), nullptr);
  // Even without references the group under the empty text exists, with an empty list in it.
  EXPECT_EQ(getProperty<RefFelder>(leer, "RefFelder"), (RefFelder{{"", {}}}));
  EXPECT_THAT(meta.getReferenzierteFeldIdentifier("/F/Leer"), IsEmpty());
  // An unknown rule gives the same empty list as a rule without references, so the result can't
  // tell the two apart.
  EXPECT_THAT(meta.getReferenzierteFeldIdentifier("/F/Fehlt"), IsEmpty());
}

}  // namespace
}  // namespace velmorrules_45_0
