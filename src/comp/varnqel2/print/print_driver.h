#pragma once

#include <string_view>

#include "ruleruntime/engine/interfaces.h"
#include "varnapi/finanzamtsdaten_service.h"
#include "varnapi/print2/print_context.h"

namespace varn::qel2 {

/// A plain value.
struct PrintFlags {
  bool firstBlockOnly = false;
  /// Handed on to `PrintContext::createPdf`.
  bool passThrough = false;
};

/// Has the host render one PDF for each data block of the request, and stops at the first that
/// fails; the files made until then stay. An exception of the rendering is logged and answered as
/// `kFailed`, whereas one of `PrintDaten`'s constructor passes. `finanzamtsdaten` may be null.
ResultCode printNutzdatenBlocks(Request& request, print2::PrintContext& printContext,
                                const print2::ObjectFactory& classes,
                                const IFinanzamtsdatenService* finanzamtsdaten,
                                const PropertyList& properties, std::string_view pageDescription,
                                const velmorrules_45_0::IVRValidator& rules, PrintFlags flags = {});

}  // namespace varn::qel2
