#pragma once

#include "varnapi/result_code.h"

namespace varn::qel2 {

/// Whether processing goes on after this code: findings do not end it, failures do.
constexpr bool isContinuable(ResultCode code) {
  return code == ResultCode::kOk || code == ResultCode::kHintsFound ||
         code == ResultCode::kErrorsFound;
}

/// The graver of two codes: the first failure, else errors, else hints.
constexpr ResultCode combineResultCodes(ResultCode previous, ResultCode next) {
  if (!isContinuable(previous) || next == ResultCode::kOk) return previous;
  return previous == ResultCode::kErrorsFound && next == ResultCode::kHintsFound ? previous : next;
}

}  // namespace varn::qel2
