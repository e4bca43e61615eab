/*
 * Loads the plugin library at TOBRIX_PLUGIN through Plugin and compares its exports, manifest,
 * properties, select lists and schemas with fixed expectations. Plugin is asked directly here,
 * without running varnhost; shell commands serve to list the exports and to validate documents
 * against the schemas served. Each test loads the library afresh and shares no fixture with the
 * others.
 */
#include "services/plugin.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "end_to_end/documents.h"
#include "support/pdf_reader.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The whole output is compared, so an additional export fails as a missing one does. nm sorts by
// name, and LC_ALL=C makes that byte order: "2" comes before "_", which puts
// varn_plugin2_initialize first in every locale.
TEST(Plugin, ShowsItsEightExportsAndNothingElse) {
  EXPECT_EQ(test_support::outputOf(
                "LC_ALL=C nm --dynamic --defined-only --just-symbols '" TOBRIX_PLUGIN "'"),
            "varn_plugin2_initialize\n"
            "varn_plugin_get_dataprocessing_service_tobrix\n"
            "varn_plugin_get_dataprocessing_service_tobrixduewym\n"
            "varn_plugin_get_processinginformation_service_tobrix\n"
            "varn_plugin_get_processinginformation_service_tobrixduewym\n"
            "varn_plugin_get_schema_resolver_service_tobrix\n"
            "varn_plugin_get_selectlistservice_tobrix\n"
            "varn_plugin_get_types\n");
}

// Each is opened before it is loaded; the number of a descriptor comes back once it is closed,
// while the library loaded through it stays.
TEST(Plugin, LoadsTheFileThatItIsGivenWhileAnotherIsLoaded) {
  const Plugin first(TOBRIX_PLUGIN);
  // If the loader handed back the library that is already loaded, varn_plugin_get_types would be
  // found and nothing thrown.
  EXPECT_THAT([] { const Plugin other(TOBRIX_VARNAPI); },
              ThrowsMessage<HostError>(HasSubstr("does not export varn_plugin_get_types")));
  const Plugin again(TOBRIX_PLUGIN);
  EXPECT_EQ(again.manifest().productVersion, first.manifest().productVersion);
}

TEST(Plugin, AnnouncesItsVersionsAndEightServicesInOrder) {
  const PluginInfo tobrix = {{"Datenart", "21"},
                             {"Label-Information", "3.3"},
                             {"QEL Runtime-Version", "45_0"},
                             {"Veranlagungszeitraum", "2017"}};
  // A copy, so that the takeover rows differ from the others in Datenart alone.
  PluginInfo takeover = tobrix;
  takeover["Datenart"] = "TobrixDueWym";
  PluginInfo printing = tobrix;
  printing["Druckvorlage-Information"] = "2017_21.xml*3.3";
  const auto row = [](int kind, const std::string& name, const char* type, const PluginInfo& info) {
    return Registration{ServiceKind{kind}, "varn_plugin_get_" + name, type, info};
  };

  // The Plugin is a temporary that is gone after this statement, so the manifest must stay valid
  // without it.
  const Manifest manifest = Plugin(TOBRIX_PLUGIN).manifest();
  EXPECT_EQ(manifest.productVersion, "37, 2, 2, 0");
  EXPECT_EQ(manifest.fileVersion, "2022, 37, 2, 2");
  EXPECT_EQ(manifest.interfaceVersion, "36.0.0.0");
  // ElementsAre fixes order and number. The eight rows name six functions, as the select lists and
  // the schema resolver each serve both data types through one export.
  EXPECT_THAT(
      manifest.registrations,
      ElementsAre(
          row(1, "selectlistservice_tobrix", "Tobrix_2017", tobrix),
          row(4, "processinginformation_service_tobrix", "Tobrix_2017", tobrix),
          row(7, "schema_resolver_service_tobrix", "Tobrix_2017", tobrix),
          row(1, "selectlistservice_tobrix", "TobrixDueWym_2017", takeover),
          row(4, "processinginformation_service_tobrixduewym", "TobrixDueWym_2017", takeover),
          row(7, "schema_resolver_service_tobrix", "TobrixDueWym_2017", takeover),
          row(2, "dataprocessing_service_tobrixduewym", "TobrixDueWym_2017", takeover),
          row(2, "dataprocessing_service_tobrix", "Tobrix_2017", printing)));
}

TEST(Plugin, IsServedOnlyForTheDataTypesItRegistered) {
  const Plugin plugin(TOBRIX_PLUGIN);
  // A data type is accepted with its year or without it, but not with another year. An unknown
  // property of a known type is no error: it yields nullopt, whereas an unknown type throws.
  EXPECT_EQ(plugin.property("Tobrix", "allowPrinting"), "true");
  EXPECT_EQ(plugin.property("TobrixDueWym_2017", "allowPrinting"), "false");
  EXPECT_EQ(plugin.property("Tobrix", "allowAnything"), std::nullopt);
  EXPECT_THAT([&] { plugin.properties("Tobrix_2018"); },
              ThrowsMessage<HostError>(HasSubstr("Tobrix_2018")));
}

TEST(Plugin, ProposesCountriesAndKeys) {
  const Plugin plugin(TOBRIX_PLUGIN);
  const Texts countries = elements(plugin.selectLists("Tobrix", "4100609").xml, "ListenElement");
  // Stops the test before an index into a list that is too short.
  ASSERT_EQ(countries.size(), 216U);
  EXPECT_EQ(countries[1], "Ägypten");
  const Texts keys = elements(plugin.selectLists("TobrixDueWym", "4101601").xml, "ListenElement");
  ASSERT_EQ(keys.size(), 42U);
  EXPECT_EQ(keys.back(), "zeitliche Aufteilung");

  // Without a field, the lists of all fields come in one answer.
  const Answer all = plugin.selectLists("Tobrix");
  EXPECT_EQ(all.code, ResultCode::kOk);
  EXPECT_THAT(elements(all.xml, "Feldkennung"), ElementsAre("4100609", "4101601"));
  // A field without a list is reported in the code of the answer, not by an exception.
  for (const char* field : {"4100810", "0815"}) {
    EXPECT_EQ(toNumber(plugin.selectLists("Tobrix", field).code), 610001008) << field;
  }
}

TEST(Plugin, ServesSchemasThatAcceptTheFirstNotationAlone) {
  const Plugin plugin(TOBRIX_PLUGIN);
  const test_support::TempDirectory directory;
  for (const std::filesystem::path file :
       {"a/b/c/velmor11_vds_000002_extern.xsd", "a/b/c/vds_000002_11.xsd",
        "velmorbasis/11/schemas/th000011_extern.xsd", "velmorbasis/11/schemas/ndh000011.xsd"}) {
    // The plugin is asked by bare file name; the directories are made here, since --nonet leaves
    // xmllint to find on disk whatever the main schema refers to.
    std::filesystem::create_directories(directory.path() / file.parent_path());
    directory.write(file.string(), plugin.schema("Tobrix", file.filename().string()).value());
  }
  const std::string main = "a/b/c/velmor11_vds_000002_extern.xsd";
  // Without a file name, the plugin serves the main schema.
  EXPECT_EQ(plugin.schema("Tobrix"), directory.read(main));

  // Relies on outputOf throwing when the command fails. xmllint complains on standard error, which
  // 2>&1 joins to the captured output.
  const auto validate = [&](const std::string& example) {
    test_support::outputOf("xmllint --noout --nonet --schema '" + directory.file(main) +
                           "' '" TOBRIX_EXAMPLES "/" + example + "' 2>&1");
  };
  // mistakes.xml passes as well: what is wrong in it is not for the schema to find.
  for (const char* example : {"valid-vds.xml", "first-registration.xml", "mistakes.xml"}) {
    EXPECT_NO_THROW(validate(example));
  }
  EXPECT_THAT([&] { validate("valid-nds.xml"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("Vordruck")));
}

}  // namespace
}  // namespace varn::host
