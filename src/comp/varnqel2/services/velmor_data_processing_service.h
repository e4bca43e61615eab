#pragma once

#include <memory>
#include <utility>

#include "comp/varnqel2/services/base_plugin_service.h"
#include "varnapi/plugin_services.h"
#include "varnapi/property_list.h"

namespace varn::qel2 {

/// The processing properties of a data type.
/// Owned by its service; immutable, so any thread may read it.
class DataProcessingInfo final : public plugin2::iface::IDataProcessingInfo {
 public:
  explicit DataProcessingInfo(PropertyList properties) : properties_(std::move(properties)) {}

  const PropertyList& getProperties() const override { return properties_; }

 private:
  PropertyList properties_;
};

/// The base of a data type's data-processing service.
/// The host owns it; it keeps nothing between calls, so any thread may call it.
class VelmorDataProcessingService
    : public BasePluginService<plugin2::iface::IVelmorDataProcessingService> {
 public:
  VelmorDataProcessingService(PropertyList properties, std::unique_ptr<HostContext> context)
      : BasePluginService(std::move(context)), info_(std::move(properties)) {}

  const DataProcessingInfo& getDataProcessingInfo() const final { return info_; }

 private:
  DataProcessingInfo info_;
};

}  // namespace varn::qel2
