#pragma once

#include "services/declaration.h"
#include "varnapi/result_code.h"

namespace varn::host {

/// How a program that checks declarations ends, as `varnhost` does.
enum class ExitStatus {
  /// Nothing was found, or only hints.
  kSuccess = 0,
  /// The declaration has errors, which the result document lists.
  kErrorsFound = 1,
  /// There is no verdict, or what was asked for could not be delivered.
  kFailure = 2,
};

/// The status that ends a check with this code.
constexpr ExitStatus exitStatusOf(ResultCode code) {
  if (isAccepted(code)) return ExitStatus::kSuccess;
  return code == ResultCode::kErrorsFound ? ExitStatus::kErrorsFound : ExitStatus::kFailure;
}

}  // namespace varn::host
