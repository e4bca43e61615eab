#include "tobrix/registration.h"

#include <any>
#include <string>
#include <string_view>

#include "comp/varnqel2/print/print_utils.h"
#include "tobrix/data_types.h"
#include "util/version.h"

namespace varn::tobrix {
namespace {

/// The three services that only answer questions.
void registerInformation(HostContext& context, const DataType& type,
                         std::string_view processingInfoExport, const PluginInfo& info) {
  context.registerService(ServiceKind::kSelectList, "varn_plugin_get_selectlistservice_tobrix",
                          type.name, info);
  context.registerService(ServiceKind::kProcessingInfo, processingInfoExport, type.name, info);
  context.registerService(ServiceKind::kSchemaResolver,
                          "varn_plugin_get_schema_resolver_service_tobrix", type.name, info);
}

}  // namespace

PluginInfo buildPluginInfo(const velmorrules_45_0::IVRValidator& validator) {
  PluginInfo info;
  const auto enter = [&](std::string_view key, std::string_view schluessel) {
    const std::any wert = validator.getWert(schluessel);
    const auto* text = std::any_cast<std::string>(&wert);
    if (text != nullptr && !text->empty()) info.emplace(key, *text);
  };

  enter("Label-Information", "Version");
  enter("Branch-Information", "BranchUrsprung");
  enter("Datenart", "Datenart");
  const std::any vzBasiert = validator.getWert("VZbasiert");
  if (const auto* byYear = std::any_cast<bool>(&vzBasiert)) {
    *byYear ? enter("Veranlagungszeitraum", "VZ") : enter("Version", "AppVersion");
  }
  info.emplace("QEL Runtime-Version", "45_0");
  return info;
}

void registerPlugin(HostContext& context, const velmorrules_45_0::IVRValidator& validator) {
  context.setVersionInfo(util::getProductVersion().toString(), util::getFileVersion().toString(),
                         util::getPluginInterfaceVersion());

  PluginInfo info = buildPluginInfo(validator);
  PluginInfo takeoverInfo = info;
  takeoverInfo["Datenart"] = kTobrixDueWym.datenart;

  registerInformation(context, kTobrix, "varn_plugin_get_processinginformation_service_tobrix",
                      info);
  registerInformation(context, kTobrixDueWym,
                      "varn_plugin_get_processinginformation_service_tobrixduewym", takeoverInfo);
  context.registerService(ServiceKind::kDataProcessing,
                          "varn_plugin_get_dataprocessing_service_tobrixduewym", kTobrixDueWym.name,
                          takeoverInfo);
  info["Druckvorlage-Information"] =
      qel2::PrintUtils::getDruckvorlageInformation("2017_21.xml", "3.3");
  context.registerService(ServiceKind::kDataProcessing,
                          "varn_plugin_get_dataprocessing_service_tobrix", kTobrix.name, info);
}

}  // namespace varn::tobrix
