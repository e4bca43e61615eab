#pragma once

#include "ruleruntime/engine/interfaces.h"
#include "tobrix/data_types.h"
#include "varnapi/host_context.h"

namespace varn::tobrix {

/// What a validator tells about its data type and its version. Values that it lacks are left out.
PluginInfo buildPluginInfo(const velmorrules_45_0::IVRValidator& validator);

/// Tells the host the plug-in's versions, and which export makes which service of each data type.
void registerPlugin(HostContext& context, const Declaration& declaration);

}  // namespace varn::tobrix
