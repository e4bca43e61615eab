#pragma once

#include "varnapi/host_settings.h"

namespace varn::qel2 {

/// The host's settings, or null. Their factory is looked up once per process and asked at every
/// call.
inline const HostSettings* getSettings(const HostContext& context) {
  static const HostSettings::Factory factory = getFactory<HostSettings>();
  return factory != nullptr ? factory(context) : nullptr;
}

}  // namespace varn::qel2
