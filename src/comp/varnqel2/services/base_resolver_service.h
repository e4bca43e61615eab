#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "comp/varnqel2/services/base_plugin_service.h"
#include "varnapi/plugin_services.h"

namespace varn::qel2 {

/// Hands out the schemas that are built into the library. Immutable once it is filled.
class BaseResolverService final : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  using Schemas = std::map<std::string, plugin2::iface::CompressedSchema, std::less<>>;

  struct Names {
    std::optional<std::string> mainSchema;
    std::optional<std::string> secondSchema;
    std::optional<std::string> version;
  };

  BaseResolverService(std::unique_ptr<HostContext> context, Names names)
      : BasePluginService(std::move(context)), names_(std::move(names)) {}

  /// A name keeps its first schema.
  void addEmbeddedSchemas(std::initializer_list<Schemas::value_type> schemas) {
    schemas_.insert(schemas);
  }

  std::optional<std::string> getMainSchemaName() const override { return names_.mainSchema; }
  std::optional<std::string> getSecondSchemaName() const override { return names_.secondSchema; }
  std::string getSchemaVersion() const override { return names_.version.value_or("NN"); }
  std::string getAuxiliaryName() const override { return {}; }

  std::optional<plugin2::iface::CompressedSchema> resolveSchema(
      std::string_view name) const override {
    const auto found = schemas_.find(name);
    if (found == schemas_.end()) return std::nullopt;
    return found->second;
  }

 private:
  Names names_;
  Schemas schemas_;
};

}  // namespace varn::qel2
