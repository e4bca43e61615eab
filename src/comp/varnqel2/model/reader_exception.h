#pragma once

#include <stdexcept>
#include <string>

#include "varnapi/result_code.h"

namespace varn::qel2 {

/// Why a declaration cannot be read. The message begins with line and column.
/// A plain value.
class ReaderException : public std::runtime_error {
 public:
  ReaderException(ResultCode code, const std::string& message)
      : std::runtime_error(message), code_(code) {}

  ResultCode getCode() const { return code_; }

 private:
  ResultCode code_;
};

}  // namespace varn::qel2
