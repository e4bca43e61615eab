#pragma once

#include <string>

#include "varnapi/fehlertext_service.h"

namespace varn::host {

/// Says for each numbered finding what is wrong and how to mend it. Thread-safe.
class ErrorTexts final : public FehlertextService {
 public:
  /// An unknown number gives a text that names it.
  std::string getFehlertext(int nummer) const override;
};

}  // namespace varn::host
