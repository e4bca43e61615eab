#include "tobrix/exports.h"

#include <memory>
#include <utility>
#include <vector>

#include "comp/varnqel2/services/base_resolver_service.h"
#include "comp/varnqel2/services/processing_info_service.h"
#include "comp/varnqel2/services/select_list_service.h"
#include "embedded/kMainSchema.h"
#include "embedded/kPayloadSchema.h"
#include "embedded/kPrintTemplate.h"
#include "generated/varn_21_2017/validator.h"
#include "tobrix/data_types.h"
#include "tobrix/registration.h"
#include "tobrix/tobrix_data_processing_service.h"

namespace varn::tobrix {
namespace {

namespace iface = plugin2::iface;

// Taken by value, so that the context is owned before anything can throw.
using OwnedContext = std::unique_ptr<HostContext>;

constexpr char kMainSchemaName[] = "velmor11_vds_000002_extern.xsd";

const velmorrules_45_0::IVRValidator& getRuleValidator() {
  return varn_21_2017::getValidator();
}

std::unique_ptr<iface::IVelmorDataProcessingService> createDataProcessing(
    OwnedContext context, const DataType& type, qel2::EmbeddedTemplate printTemplate) {
  return std::make_unique<TobrixDataProcessingService>(
      getRuleValidator(), printTemplate, processingProperties(type), std::move(context));
}

std::unique_ptr<iface::IProcessingInfoService> createProcessingInfo(OwnedContext context,
                                                                    const DataType& type) {
  auto service = std::make_unique<qel2::ProcessingInfoService>(std::move(context));
  fillProcessingInfo(*service, processingProperties(type));
  return service;
}

std::unique_ptr<iface::ISchemaResolverService> createSchemaResolver(OwnedContext context) {
  auto service = std::make_unique<qel2::BaseResolverService>(
      std::move(context),
      qel2::BaseResolverService::Names{.mainSchema = kMainSchemaName, .version = "000002"});
  service->addEmbeddedSchemas({{kMainSchemaName, {kMainSchema, kMainSchemaSize}},
                               {"vds_000002_11.xsd", {kPayloadSchema, kPayloadSchemaSize}}});
  return service;
}

std::unique_ptr<iface::ISelectListService> createSelectLists(OwnedContext context) {
  return std::make_unique<qel2::SelectListService>(getRuleValidator(), std::move(context));
}

}  // namespace

// Inside a namespace, GCC does not take the visibility from the declarations.
extern "C" {

VARN_EXPORT bool varn_plugin2_initialize(HostContext* context) {
  registerPlugin(*context, getRuleValidator());
  return true;
}

VARN_EXPORT void varn_plugin_get_types(std::vector<int>* types) {
  types->push_back(plugin2::kPluginType);
}

VARN_EXPORT iface::IVelmorDataProcessingService* varn_plugin_get_dataprocessing_service_tobrix(
    HostContext* context) {
  return createDataProcessing(OwnedContext(context), kTobrix, {kPrintTemplate, kPrintTemplateSize})
      .release();
}

VARN_EXPORT iface::IVelmorDataProcessingService*
varn_plugin_get_dataprocessing_service_tobrixduewym(HostContext* context) {
  return createDataProcessing(OwnedContext(context), kTobrixDueWym, {}).release();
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
  return createSelectLists(OwnedContext(context)).release();
}
}

}  // namespace varn::tobrix
