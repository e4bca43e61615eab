#pragma once

#include "varnapi/export.h"
#include "varnapi/plugin_exports.h"
#include "varnapi/plugin_services.h"

// The factory exports. With the two of `varnapi/plugin_exports.h` they are all that the library
// shows; `exports.map` hides the rest.

extern "C" {

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::IVelmorDataProcessingService>
    varn_plugin_get_dataprocessing_service_tobrix;

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::IVelmorDataProcessingService>
    varn_plugin_get_dataprocessing_service_tobrixduewym;

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::IProcessingInfoService>
    varn_plugin_get_processinginformation_service_tobrix;

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::IProcessingInfoService>
    varn_plugin_get_processinginformation_service_tobrixduewym;

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::ISchemaResolverService>
    varn_plugin_get_schema_resolver_service_tobrix;

VARN_EXPORT varn::plugin2::ServiceFactory<varn::plugin2::iface::ISelectListService>
    varn_plugin_get_selectlistservice_tobrix;
}
