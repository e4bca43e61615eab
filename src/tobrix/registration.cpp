#include "tobrix/registration.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "comp/varnqel2/print/print_utils.h"
#include "ruleruntime/rules/runtime_version.h"
#include "util/version.h"

namespace varn::tobrix {
namespace {

/// The three services that only answer questions.
void registerInformation(HostContext& context, std::string_view dataType,
                         std::string_view processingInfoExport, const PluginInfo& info) {
  context.registerService(ServiceKind::kSelectList, "varn_plugin_get_selectlistservice_tobrix",
                          dataType, info);
  context.registerService(ServiceKind::kProcessingInfo, processingInfoExport, dataType, info);
  context.registerService(ServiceKind::kSchemaResolver,
                          "varn_plugin_get_schema_resolver_service_tobrix", dataType, info);
}

}  // namespace

PluginInfo buildPluginInfo(const velmorrules_45_0::IVRValidator& validator) {
  PluginInfo info;
  const auto enter = [&](std::string_view key, std::string_view schluessel) {
    if (std::string text = generatorText(validator, schluessel); !text.empty()) {
      info.emplace(key, std::move(text));
    }
  };

  enter("Label-Information", "Version");
  enter("Branch-Information", "BranchUrsprung");
  enter("Datenart", "Datenart");
  const std::any vzBasiert = validator.getWert("VZbasiert");
  if (const auto* byYear = std::any_cast<bool>(&vzBasiert)) {
    *byYear ? enter("Veranlagungszeitraum", "VZ") : enter("Version", "AppVersion");
  }
  info.emplace("QEL Runtime-Version", velmorrules_45_0::kRuntimeVersion);
  return info;
}

void registerPlugin(HostContext& context, const Declaration& declaration) {
  context.setVersionInfo(util::getProductVersion().toString(), util::getFileVersion().toString(),
                         util::getPluginInterfaceVersion());

  const std::string filed = serviceName(declaration, kTobrix);
  const std::string takeover = serviceName(declaration, kTobrixDueWym);
  PluginInfo info = buildPluginInfo(declaration.validator);
  PluginInfo takeoverInfo = info;
  takeoverInfo["Datenart"] = kTobrixDueWym.datenart;

  registerInformation(context, filed, "varn_plugin_get_processinginformation_service_tobrix", info);
  registerInformation(context, takeover,
                      "varn_plugin_get_processinginformation_service_tobrixduewym", takeoverInfo);
  context.registerService(ServiceKind::kDataProcessing,
                          "varn_plugin_get_dataprocessing_service_tobrixduewym", takeover,
                          takeoverInfo);
  info["Druckvorlage-Information"] = qel2::PrintUtils::getDruckvorlageInformation(
      printTemplateName(declaration), generatorText(declaration.validator, "Version"));
  context.registerService(ServiceKind::kDataProcessing,
                          "varn_plugin_get_dataprocessing_service_tobrix", filed, info);
}

}  // namespace varn::tobrix
