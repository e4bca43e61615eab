#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/host_error.h"
#include "services/manifest.h"
#include "services/settings.h"
#include "varnapi/export.h"
#include "varnapi/property_list.h"
#include "varnapi/result_code.h"

namespace varn::host {

class LoadedLibrary;

/// A result code and the document that goes with it, which is empty when the code has none.
/// A plain value.
struct Answer {
  ResultCode code = ResultCode::kOk;
  std::string xml;
};

/// A loaded plug-in, and the way into this host; see `Declaration` for the work on declarations.
///
/// Copies share the library, which is unloaded when the last of them and the last `Declaration`
/// are gone. Any number of threads may use one at once. A `datenart` names a registered data type,
/// such as "Tobrix", with or without its year. Everything here may throw `HostError`.
class VARN_EXPORT Plugin {
 public:
  explicit Plugin(const std::filesystem::path& file);

  const Manifest& manifest() const;

  /// How the data type may be processed.
  PropertyList properties(std::string_view datenart) const;
  std::optional<std::string> property(std::string_view datenart, std::string_view key) const;

  /// The values proposed for one field, or for all when `field` is empty.
  Answer selectLists(std::string_view datenart, std::string_view field = {},
                     const Settings& settings = {}) const;

  /// The XML schema of this file name, or the main one for an empty name. The host's own base
  /// schemas, which that one includes, are served as well.
  std::optional<std::string> schema(std::string_view datenart, std::string_view name = {}) const;

 private:
  friend class Declaration;

  std::shared_ptr<const LoadedLibrary> library_;
};

}  // namespace varn::host
