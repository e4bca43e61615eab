#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnapi/plugin_services.h"

namespace varn::host {

/// Throws `HostError` unless the bytes give exactly the size that is announced, and
/// `std::bad_alloc` where memory runs out.
std::string inflateSchema(const plugin2::iface::CompressedSchema& schema);

/// One of the host's schemas of the transfer frame, which a plug-in's schemas include.
std::optional<std::string> findBaseSchema(std::string_view fileName);

}  // namespace varn::host
