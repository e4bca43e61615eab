#pragma once

#include <string>

#include "services/declaration.h"

namespace bench {

enum class Kind {
  kWages,     ///< The regular case: four values per establishment.
  kFiveKeys,  ///< Eight values per establishment, and the five keys on the main form.
  kFindings,  ///< Like `kWages`, but a rule fires at every establishment.
};

/// A kind of declaration, in any size.
struct Workload {
  Kind kind;
  varn::host::Notation notation;

  std::string xml(int establishments) const;

  /// What processing it must answer.
  varn::ResultCode verdict() const {
    return kind == Kind::kFindings ? varn::ResultCode::kErrorsFound : varn::ResultCode::kOk;
  }
};

}  // namespace bench
