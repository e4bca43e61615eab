#pragma once

namespace varn::host {

enum class ExitStatus {
  /// Nothing was found, or only hints.
  kSuccess = 0,
  /// The declaration has errors, which the result document lists.
  kErrorsFound = 1,
  /// There is no verdict, or what was asked for could not be delivered.
  kFailure = 2,
};

}  // namespace varn::host
