#pragma once

#include "ruleruntime/values/dates/zeitpunkt_fwd.h"
#include "varnapi/host_context.h"
#include "varnapi/request_options.h"
#include "varnapi/result_code.h"

namespace varn::qel2 {

/// Replaces `jetzt` by the host's `setting::kTestDate`, if that is set. A test date in a real case
/// and one that is no YYYYMMDDhhmmss are logged and refused.
ResultCode applyTestDate(const HostContext& context, const RequestOptions& options,
                         velmorrules_45_0::Zeitpunkt& jetzt);

}  // namespace varn::qel2
