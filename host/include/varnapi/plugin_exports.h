#pragma once

#include <vector>

#include "varnapi/export.h"
#include "varnapi/host_context.h"

// What a plug-in's shared library exports, all with C linkage: two functions of fixed names, and
// the factories whose names it registers. Any of them may throw.

namespace varn::plugin2 {

/// The type of a plug-in that starts with `varn_plugin2_initialize`.
inline constexpr int kPluginType = 2;

/// A factory export, where `Service` is the interface whose `kKind` it was registered with. It
/// takes ownership of `context`, which is not null, also when it throws; the caller owns the
/// result. Plain pointers stand in for `std::unique_ptr` because of the C linkage.
template <class Service>
using ServiceFactory = Service*(HostContext* context);

}  // namespace varn::plugin2

extern "C" {

/// Announces the plug-in's versions and registers its services; answers whether it is ready. Called
/// once, before any factory. Only borrows `context`, which is not null.
VARN_EXPORT bool varn_plugin2_initialize(varn::HostContext* context);

/// Appends the plug-in's types to `types`, which is not null.
VARN_EXPORT void varn_plugin_get_types(std::vector<int>* types);
}
