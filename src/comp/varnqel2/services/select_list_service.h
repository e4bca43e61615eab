#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "comp/varnqel2/services/base_plugin_service.h"
#include "ruleruntime/engine/interfaces.h"
#include "varnapi/plugin_services.h"

namespace varn::qel2 {

/// Writes the document `VarnGetAuswahlListen` from a data type's meta data. The validator must
/// outlive it.
/// The host owns it; it only reads the immutable meta data, so any thread may use it.
class SelectListService final : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  SelectListService(const velmorrules_45_0::IVRValidator& validator,
                    std::unique_ptr<HostContext> context)
      : BasePluginService(std::move(context)), meta_(validator.getMeta()) {}

  /// A field without a name ends the search of all fields with `kInternalError` and the lists found
  /// until then.
  ResultCode getSelectList(std::string_view feldkennung, std::string& xml) const override;

 private:
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
};

}  // namespace varn::qel2
