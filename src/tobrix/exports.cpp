/*
 * Offers the plug-in's services to the host through C entry points. A service entry point wraps
 * the raw context in an OwnedContext, lets a create function build the service, and releases the
 * result as a raw pointer. The create functions take validator, template and schemas from the one
 * shared declaration, while DataType supplies what differs between the two data types.
 */
#include "tobrix/exports.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comp/varnqel2/services/base_resolver_service.h"
#include "comp/varnqel2/services/processing_info_service.h"
#include "comp/varnqel2/services/select_list_service.h"
#include "tobrix/data_types.h"
#include "tobrix/registration.h"
#include "tobrix/tobrix_data_processing_service.h"

namespace varn::tobrix {
namespace {

namespace iface = plugin2::iface;

// Taken by value, so that the context is owned before anything can throw.
using OwnedContext = std::unique_ptr<HostContext>;

// A type that is not printable gets an empty template, in step with the allowPrinting property
// built from the same flag.
std::unique_ptr<iface::IVelmorDataProcessingService> createDataProcessing(OwnedContext context,
                                                                          const DataType& type) {
  const Declaration& declaration = gewerbesteuerzerlegung();
  return std::make_unique<TobrixDataProcessingService>(
      declaration.validator, type.printable ? declaration.printTemplate : qel2::EmbeddedTemplate{},
      processingProperties(type), std::move(context));
}

std::unique_ptr<iface::IProcessingInfoService> createProcessingInfo(OwnedContext context,
                                                                    const DataType& type) {
  auto service = std::make_unique<qel2::ProcessingInfoService>(std::move(context));
  // The service is filled before it is handed out, so the host never receives one without its
  // properties.
  fillProcessingInfo(*service, processingProperties(type));
  return service;
}

// Takes no DataType, because the schemas belong to the declaration that both types share.
std::unique_ptr<iface::ISchemaResolverService> createSchemaResolver(OwnedContext context) {
  const Declaration& declaration = gewerbesteuerzerlegung();
  const EmbeddedSchema& main = declaration.mainSchema;
  const EmbeddedSchema& payload = declaration.payloadSchema;
  auto service = std::make_unique<qel2::BaseResolverService>(
      std::move(context),
      qel2::BaseResolverService::Names{.mainSchema = std::string(main.name),
                                       .version = std::string(declaration.schemaVersion)});
  // Both schemas are registered, since the main schema includes the payload schema and could not
  // be resolved alone.
  service->addEmbeddedSchemas(
      {{std::string(main.name), main.data}, {std::string(payload.name), payload.data}});
  return service;
}

std::unique_ptr<iface::ISelectListService> createSelectLists(OwnedContext context) {
  return std::make_unique<qel2::SelectListService>(gewerbesteuerzerlegung().validator,
                                                   std::move(context));
}

}  // namespace

// Inside a namespace, GCC does not take the visibility from the declarations.
extern "C" {

// Only borrows the context: it is passed on by reference and not wrapped in an OwnedContext,
// unlike in the service functions below.
VARN_EXPORT bool varn_plugin2_initialize(HostContext* context) {
  registerPlugin(*context, gewerbesteuerzerlegung());
  return true;
}

// Appends to the host's list and leaves entries already there untouched.
VARN_EXPORT void varn_plugin_get_types(std::vector<int>* types) {
  types->push_back(plugin2::kPluginType);
}

VARN_EXPORT iface::IVelmorDataProcessingService* varn_plugin_get_dataprocessing_service_tobrix(
    HostContext* context) {
  // Ownership of the context moves in here, so the host must not delete it afterwards. release()
  // gives up the service without destroying it, and from then on the receiver of the pointer is
  // responsible for it.
  return createDataProcessing(OwnedContext(context), kTobrix).release();
}

VARN_EXPORT iface::IVelmorDataProcessingService*
varn_plugin_get_dataprocessing_service_tobrixduewym(HostContext* context) {
  return createDataProcessing(OwnedContext(context), kTobrixDueWym).release();
}

VARN_EXPORT iface::IProcessingInfoService* varn_plugin_get_processinginformation_service_tobrix(
    HostContext* context) {
  return createProcessingInfo(OwnedContext(context), kTobrix).release();
}

VARN_EXPORT iface::IProcessingInfoService*
varn_plugin_get_processinginformation_service_tobrixduewym(HostContext* context) {
  return createProcessingInfo(OwnedContext(context), kTobrixDueWym).release();
}

VARN_EXPORT iface::ISchemaResolverService* varn_plugin_get_schema_resolver_service_tobrix(
    HostContext* context) {
  return createSchemaResolver(OwnedContext(context)).release();
}

VARN_EXPORT iface::ISelectListService* varn_plugin_get_selectlistservice_tobrix(
    HostContext* context) {
  // The select lists come from the declaration's validator, so no data type is passed.
  return createSelectLists(OwnedContext(context)).release();
}
}

}  // namespace varn::tobrix
