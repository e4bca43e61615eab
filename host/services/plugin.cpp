#include "services/plugin.h"

#include "services/loaded_library.h"
#include "services/schemas.h"
#include "varnapi/plugin_services.h"

namespace varn::host {

namespace iface = plugin2::iface;

Plugin::Plugin(const std::filesystem::path& file)
    : library_(std::make_shared<LoadedLibrary>(file)) {}

const Manifest& Plugin::manifest() const {
  return library_->manifest();
}

PropertyList Plugin::properties(std::string_view datenart) const {
  const auto service = library_->createService<iface::IVelmorDataProcessingService>(datenart);
  return callPlugin({}, [&] { return service->getDataProcessingInfo().getProperties(); });
}

std::optional<std::string> Plugin::property(std::string_view datenart, std::string_view key) const {
  const auto service = library_->createService<iface::IProcessingInfoService>(datenart);
  return callPlugin({}, [&] { return service->getProperty(key); });
}

Answer Plugin::selectLists(std::string_view datenart, std::string_view field,
                           const Settings& settings) const {
  const auto service = library_->createService<iface::ISelectListService>(datenart, settings);
  Answer answer;
  answer.code = callPlugin(settings, [&] { return service->getSelectList(field, answer.xml); });
  return answer;
}

std::optional<std::string> Plugin::schema(std::string_view datenart, std::string_view name) const {
  const auto service = library_->createService<iface::ISchemaResolverService>(datenart);
  const std::optional<iface::CompressedSchema> schema = callPlugin({}, [&] {
    return service->resolveSchema(name.empty() ? service->getMainSchemaName().value_or("")
                                               : std::string(name));
  });
  return schema ? inflateSchema(*schema) : findBaseSchema(name);
}

}  // namespace varn::host
