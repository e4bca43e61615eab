/*
 * Keeps what a plug-in tells the host and answers what it asks about the settings. Versions and
 * registrations go into the manifest, which `LoadedLibrary` copies once the plug-in has started;
 * the getters only read the settings.
 */
#include "services/context.h"

namespace varn::host {

void Context::setVersionInfo(std::string_view productVersion, std::string_view fileVersion,
                             std::string_view interfaceVersion) {
  manifest_.productVersion = productVersion;
  manifest_.fileVersion = fileVersion;
  manifest_.interfaceVersion = interfaceVersion;
}

void Context::registerService(ServiceKind kind, std::string_view factoryExport,
                              std::string_view datenart, const PluginInfo& info) {
  // Views are copied into strings, as they may not outlive the call. Nothing is merged: for a
  // repeated kind and data type, `findRegistration` takes the earlier entry.
  manifest_.registrations.push_back(
      {kind, std::string(factoryExport), std::string(datenart), info});
}

std::optional<std::string> Context::getText(std::string_view key) const {
  if (key == setting::kPrintTemplate) return settings_.printTemplate;
  if (key == setting::kTestDate) return settings_.testDate;
  return std::nullopt;
}

// A key of another type counts as unknown: `kTestDate` gives no value here.
std::optional<int> Context::getInt(std::string_view key) const {
  if (key == setting::kMaxErrors) return settings_.maxErrors;
  if (key == setting::kMaxHints) return settings_.maxHints;
  return std::nullopt;
}

std::optional<bool> Context::getBool(std::string_view key) const {
  if (key == setting::kDebugRules) return settings_.debugRules;
  return std::nullopt;
}

}  // namespace varn::host
