#pragma once

#include <memory>
#include <utility>

#include "varnapi/host_context.h"

namespace varn::qel2 {

/// The base of every service: it owns the host context that the service was made with. The host
/// owns the service; the context is only read, so any thread may ask for it.
template <class Interface>
class BasePluginService : public Interface {
 public:
  /// Requires a context.
  explicit BasePluginService(std::unique_ptr<HostContext> context) : context_(std::move(context)) {}

  const HostContext& getHostContext() const final { return *context_; }
  HostContext& getHostContext() final { return *context_; }

 private:
  std::unique_ptr<HostContext> context_;
};

}  // namespace varn::qel2
