#pragma once

#include <filesystem>

#include "varnapi/export.h"

namespace varn::host {

/// Where `path` leads once the links that it ends in are followed, also when no file is there yet:
/// the path itself unless it names a link. Gives up where the system would, after 40 links.
VARN_EXPORT std::filesystem::path followLinks(std::filesystem::path path);

}  // namespace varn::host
