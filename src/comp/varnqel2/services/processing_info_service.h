#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "comp/varnqel2/services/base_plugin_service.h"
#include "varnapi/plugin_services.h"
#include "varnapi/property_list.h"

namespace varn::qel2 {

/// The processing properties of a data type by key. The first value of a key is final, and so is
/// the built-in "isBetaVersion".
/// The host owns it. Not thread-safe while properties are set; after that any thread may read it.
class ProcessingInfoService final
    : public BasePluginService<plugin2::iface::IProcessingInfoService> {
 public:
  using BasePluginService::BasePluginService;

  std::optional<std::string> getProperty(std::string_view key) const override {
    const auto found = properties_.find(key);
    if (found == properties_.end()) return std::nullopt;
    return found->second;
  }

  void setProperty(std::string_view key, std::string_view value) override {
    properties_.emplace(key, value);
  }

 private:
  std::map<std::string, std::string, std::less<>> properties_{{"isBetaVersion", "false"}};
};

inline void fillProcessingInfo(ProcessingInfoService& service, const PropertyList& properties) {
  for (const auto& [key, value] : properties) service.setProperty(key, value);
}

}  // namespace varn::qel2
