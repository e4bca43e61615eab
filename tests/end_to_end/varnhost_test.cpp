#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "end_to_end/documents.h"
#include "end_to_end/varnhost_fixture.h"
#include "support/table.h"

namespace varn::host {
namespace {

using test_support::Table;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

using Varnhost = VarnhostFixture;

TEST_F(Varnhost, AcceptsTheValidExamplesWithoutAWarning) {
  for (const std::string example :
       {"valid-vds.xml", "valid-nds.xml --notation nds", "first-registration.xml"}) {
    const Outcome outcome = varnhost("check '" TOBRIX_EXAMPLES "'/" + example);
    EXPECT_EQ(outcome.status, 0) << example;
    EXPECT_EQ(outcome.err, "0: success\n") << example;
    EXPECT_THAT(outcome.out, StartsWith("<?xml")) << example;
    EXPECT_THAT(outcome.out, HasSubstr("<Telenummer>")) << example;
    EXPECT_THAT(outcome.out, EndsWith("</VarnBearbeiteVorgang>\n")) << example;
  }
}

TEST_F(Varnhost, FindsTheFourMistakesOfTheExample) {
  const Outcome outcome = varnhost("check '" TOBRIX_EXAMPLES "/mistakes.xml'");
  EXPECT_THAT(outcome, Ends(1, "610001002: the declaration has errors"));
  EXPECT_THAT(elements(outcome.out, "Feldidentifikator"),
              testing::UnorderedElementsAre("StNr", "4101008", "4101003", "4101103"));
}

TEST_F(Varnhost, PassesEachOptionOn) {
  directory.write("earlier.xml", kEarlierResult);
  const Table<int, std::string, Texts> cases = {
      {"faulty.xml", 1, "610001002", {"41030", "41220"}},
      {"- <faulty.xml", 1, "610001002", {"41030", "41220"}},
      {"faulty.xml --max-errors 1", 1, "610001002", {"41030"}},
      {"faulty.xml --max-errors 08", 1, "610001002", {"41030", "41220"}},
      {"faulty.xml --max-errors 0", 1, "610001002", {}},
      {"faulty.xml --result-in earlier.xml", 1, "610001002", {"früher", "41030", "41220"}},
      {"valid.xml --authenticated", 1, "610001002", {"10442"}},
      {"valid.xml --notation vds", 0, "0", {}},
      {"valid.xml --notation nds", 2, "610301006", {}},
      {"valid.xml --test-case --test-date 20170315120000", 0, "0", {}},
      {"valid.xml --test-date 20170315120000", 2, "610001019", {}},
      {"valid.xml --test-case --test-date 2017", 2, "610001861", {}},
  };
  for (const auto& [arguments, status, code, ids] : cases) {
    const Outcome outcome = varnhost("check " + arguments);
    EXPECT_THAT(outcome, Ends(status, code + ": ")) << arguments;
    EXPECT_EQ(errorIds(outcome.out), ids) << arguments;
    EXPECT_EQ(outcome.out.empty(), status == 2) << arguments;
  }
  EXPECT_THAT(
      elements(varnhost("check valid.xml --result-in earlier.xml --max-hints 1").out, "Text"),
      ElementsAre("eins"));
}

TEST_F(Varnhost, ReadsALongDeclarationFromAPipe) {
  directory.write("long.xml", test_support::DeclarationBuilder(1000).vds());
  EXPECT_THAT(varnhost("check -", "cat long.xml |"), Ends(0, "0: "));
}

TEST_F(Varnhost, LogsAsMuchAsItIsTold) {
  const auto log = [&](const std::string& options) {
    return varnhost("check valid.xml " + options).err;
  };
  EXPECT_THAT(log("--log-level 2"), HasSubstr("info: {{ Einstieg"));
  EXPECT_THAT(log("--log-level 2"), Not(HasSubstr("debug: ")));
  EXPECT_THAT(log("--log-level 1 --takeover"), HasSubstr("TobrixDueWym-Verarbeitung"));
  EXPECT_THAT(log("--log-level 0"), Not(HasSubstr("trace: QEL")));
  EXPECT_THAT(log("--log-level 0 --debug-rules"), HasSubstr("trace: QEL"));
}

TEST_F(Varnhost, WritesTheEnrichedDeclarationOnlyWhole) {
  directory.write("out.xml", "earlier");
  EXPECT_THAT(varnhost("check faulty.xml --write out.xml"), Ends(1, "610001002"));
  EXPECT_THAT(varnhost("check valid.xml --write out.xml", "ulimit -f 1;"), Ends(2, "varnhost: "));
  EXPECT_EQ(directory.read("out.xml"), "earlier");
  EXPECT_THAT(otherFiles(), ElementsAre("out.xml"));

  const Outcome outcome = varnhost("check valid.xml --write out.xml");
  EXPECT_THAT(outcome, Ends(0, "0: "));
  EXPECT_THAT(elements(directory.read("out.xml"), "TeleNummer"),
              ElementsAre(elements(outcome.out, "Telenummer").at(0)));
}

TEST_F(Varnhost, ReadsAHeaderValueWholeAroundAnElementThatItIgnores) {
  test_support::DeclarationBuilder taxNumber;
  taxNumber.steuernummer = "1111<y/>9198012345675";
  directory.write("tax-number.xml", taxNumber.vds());
  const Outcome refused = varnhost("check tax-number.xml --write out.xml");
  EXPECT_THAT(refused, Ends(1, "610001002"));
  EXPECT_THAT(errorIds(refused.out), ElementsAre("10010", "ungueltigeSteuernummer"));
  EXPECT_THAT(refused.err, HasSubstr("Unbekanntes Element y in Vorsatz wird ignoriert"));
  EXPECT_FALSE(std::filesystem::exists(directory.file("out.xml")));

  test_support::DeclarationBuilder recipient;
  recipient.empfaenger = R"(<Empfaenger id="F">91<x>00</x>98</Empfaenger>)";
  directory.write("recipient.xml", recipient.nds());
  const Outcome accepted = varnhost("check recipient.xml --notation nds --write out.xml");
  EXPECT_THAT(accepted, Ends(0, "0: "));
  EXPECT_THAT(accepted.err, HasSubstr("Unbekanntes Element x Nutzdatenheader wird ignoriert"));
  EXPECT_THAT(directory.read("out.xml"), HasSubstr(R"(<Empfaenger id="F">9198</Empfaenger>)"));
}

TEST_F(Varnhost, ShowsWhatThePluginOffers) {
  const Table<std::string> cases = {
      {"info", "Product version:   37, 2, 2, 0\n"},
      {"info", "Tobrix_2017: schemas (kind 7) by varn_plugin_get_schema_resolver_service_tobrix"},
      {"info", "of TobrixDueWym_2017\n  verfahren = VelmorDatenuebernahmeWym\n"},
      {"select-lists", "<ListenElement>Zypern<"},
      {"select-lists 4101601", "<ListenElement>Abbaufläche<"},
      {"schema", R"(<xs:element name="Velmor">)"},
      {"schema vds_000002_11.xsd", R"(name="FeldType")"},
  };
  for (const auto& [arguments, part] : cases) {
    const Outcome outcome = varnhost(arguments);
    EXPECT_THAT(outcome, Ends(0, "0: ")) << arguments;
    EXPECT_THAT(outcome.out, HasSubstr(part)) << arguments;
  }
  EXPECT_THAT(varnhost("check --help").out, HasSubstr("--max-errors"));
}

TEST_F(Varnhost, TakesThePluginFromTheCurrentDirectory) {
  std::filesystem::create_symlink(TOBRIX_PLUGIN, directory.file("other.so"));
  EXPECT_THAT(varnhost("--plugin other.so check valid.xml"), Ends(0, "0: "));
}

TEST_F(Varnhost, SaysWhyItFails) {
  directory.write("broken.xml", "<VarnBearbeiteVorgang>");
  const Table<std::string> cases = {
      {"", "subcommand"},
      {"chek valid.xml", "chek"},
      {"check", "FILE"},
      {"check valid.xml --colour", "--colour"},
      {"check valid.xml --notation xml", "--notation"},
      {"check valid.xml --log-level 5", "--log-level"},
      {"check valid.xml --max-errors many", "--max-errors"},
      {"check valid.xml --max-hints ''", "--max-hints"},
      {"check valid.xml --write ''", "--write"},
      {"check valid.xml --write -", "--write"},
      {"check valid.xml --preview", "--pdf"},
      {"check missing.xml", "missing.xml: No such file"},
      {"check .", "Is a directory"},
      {"check valid.xml --result-in missing.xml", "missing.xml: No such file"},
      {"check valid.xml --result-in broken.xml", "the plug-in failed: Fehler beim Einlesen"},
      {"check valid.xml >/dev/full", "standard output: No space"},
      {"info --plugin valid.xml", "cannot load the plug-in"},
      {"info --plugin '" TOBRIX_VARNAPI "'", "does not export varn_plugin_get_types"},
      {"select-lists 4100301", "610001008: there is no select list"},
      {"schema other.xsd", "no schema \"other.xsd\""},
  };
  for (const auto& [arguments, reason] : cases) {
    const Outcome outcome = varnhost(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_THAT(outcome.out, IsEmpty()) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(reason)) << arguments;
  }
}

}  // namespace
}  // namespace varn::host
