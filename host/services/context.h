#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/manifest.h"
#include "services/settings.h"
#include "varnapi/host_context.h"
#include "varnapi/host_settings.h"

namespace varn::host {

/// The context that this host hands to a plug-in. It carries the settings, so that services with
/// different settings work side by side, and it keeps what it is told.
/// The loading of the plug-in writes one on its stack; a service owns the one it was made with,
/// which nothing writes, so any thread may read it.
class Context final : public HostContext, public HostSettings {
 public:
  explicit Context(Settings settings = {}) : settings_(std::move(settings)) {}

  /// Requires a context that this host has made.
  static const Context& of(const HostContext& context) {
    return dynamic_cast<const Context&>(context);
  }

  const Settings& settings() const { return settings_; }
  const Manifest& manifest() const { return manifest_; }

  void setVersionInfo(std::string_view productVersion, std::string_view fileVersion,
                      std::string_view interfaceVersion) override;
  void registerService(ServiceKind kind, std::string_view factoryExport, std::string_view datenart,
                       const PluginInfo& info) override;

  std::optional<std::string> getText(std::string_view key) const override;
  std::optional<int> getInt(std::string_view key) const override;
  std::optional<bool> getBool(std::string_view key) const override;

 private:
  Settings settings_;
  Manifest manifest_;
};

}  // namespace varn::host
