#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ruleruntime/values/meta_entity.h"
#include "varnapi/host_context.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

namespace varn::qel2 {

/// The namespace of the declaration's elements.
constexpr std::string_view getVelmorXmlNamespace() {
  return "http://varn.example/velmorxml/schema/v11";
}

/// Writes a declaration back, with all that processing has added, as its recipient is to get it: a
/// `Nutzdatenblock` in the second field notation and UTF-8, to be put in place of the one read. It
/// has no XML declaration and declares no namespace. Aliases, unreadable USBs, transient fields and
/// the `Rueckuebermittlung` are left out.
class ErklSteuerWriter {
 public:
  /// By a form's name, the name to write it under; a form with an empty one is left out.
  using VordruckNamen = std::map<std::string, std::string, std::less<>>;

  /// Gives the request the text of its one declaration. A failure is logged, answered as a code,
  /// and leaves the request untouched.
  static ResultCode writeNdsXml(const HostContext& context, Request& request,
                                const velmorrules_45_0::IMetaDatenartVZApp& meta,
                                const VordruckNamen& vordruckNamen);
};

}  // namespace varn::qel2
