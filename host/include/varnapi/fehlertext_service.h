#pragma once

#include <string>

namespace varn {

/// The wording of the findings that the plug-in reports by number. The host owns it and lends it
/// for one call.
class FehlertextService {
 public:
  virtual ~FehlertextService() = default;

  /// May be empty.
  virtual std::string getFehlertext(int nummer) const = 0;
};

}  // namespace varn
