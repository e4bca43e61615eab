#pragma once

#include "ruleruntime/values/meta_entity.h"
#include "varnapi/host_context.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

namespace varn::qel2 {

/// Reads a request's XML in one streaming pass, and gives the request a list of the one declaration
/// and the byte range of its data block. A failure is logged with its position, answered as a code,
/// and leaves the request untouched. Throws `std::bad_alloc` when memory runs out, which it logs.
///
/// Borrows the host context. Requires an initialised parser library.
/// Made for one call, on that call's thread; it keeps nothing between reads.
class ErklaerungssteuerReader {
 public:
  explicit ErklaerungssteuerReader(const HostContext& context) : context_(context) {}

  /// Reads the first field notation.
  ResultCode readVds(Request& request, const velmorrules_45_0::IMetaDatenartVZApp& meta) const;

  /// Reads the second field notation.
  ResultCode readNds(Request& request, const velmorrules_45_0::IMetaDatenartVZApp& meta) const;

 private:
  const HostContext& context_;
};

}  // namespace varn::qel2
