#pragma once

#include <map>
#include <string>
#include <string_view>

namespace varn {

enum class ServiceKind {
  kSelectList = 1,
  kDataProcessing = 2,
  kProcessingInfo = 4,
  kSchemaResolver = 7,
};

/// What a plug-in tells about itself with a registration.
using PluginInfo = std::map<std::string, std::string>;

/// The host as one plug-in sees it, and the argument of the host's factories. The start-up export
/// borrows one; every service owns the one that it was made with. All arguments are lent for the
/// call: the host copies what it keeps.
class HostContext {
 public:
  virtual ~HostContext() = default;

  virtual void setVersionInfo(std::string_view productVersion, std::string_view fileVersion,
                              std::string_view interfaceVersion) = 0;

  /// Announces that the export named `factoryExport` makes the service of this kind for a data
  /// type.
  virtual void registerService(ServiceKind kind, std::string_view factoryExport,
                               std::string_view datenart, const PluginInfo& info) = 0;
};

}  // namespace varn
