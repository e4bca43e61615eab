#pragma once

#include <string_view>

#include "varnapi/print2/object_factory.h"
#include "varnapi/print2/print_daten.h"
#include "varnapi/property_list.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

namespace varn::print2 {

/// The host's print engine. The host owns it and lends it for one print operation.
class PrintContext {
 public:
  virtual ~PrintContext() = default;

  /// Renders one data block into the file that it names, on the caller's thread. All arguments are
  /// lent for the call, and every instance made by `classes` is destroyed before it returns.
  /// `severalBlocks` says that the request prints more than this block; `passThrough` has a meaning
  /// to the host alone. What a print class throws reaches the caller.
  virtual ResultCode createPdf(const Request& request, IPrintDaten& daten,
                               const ObjectFactory& classes, const PropertyList& properties,
                               std::string_view pageDescription, bool severalBlocks,
                               bool passThrough) = 0;
};

}  // namespace varn::print2
