#pragma once

#include <string>
#include <vector>

#include "varnapi/host_context.h"

namespace varn::host {

/// One service that a plug-in offers.
/// A plain value.
struct Registration {
  ServiceKind kind;
  std::string factoryExport;
  /// The data type with its year, such as "Tobrix_2017".
  std::string datenart;
  PluginInfo info;

  bool operator==(const Registration&) const = default;
};

/// All that a plug-in tells about itself when it starts.
/// A plain value.
struct Manifest {
  std::string productVersion;
  std::string fileVersion;
  std::string interfaceVersion;
  /// In the order in which they were made.
  std::vector<Registration> registrations;
};

}  // namespace varn::host
