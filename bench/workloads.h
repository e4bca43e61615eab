#pragma once

#include <cstddef>
#include <string>

#include "services/declaration.h"

namespace bench {

enum class Kind {
  kWages,         ///< The regular case: four values per establishment.
  kFiveKeys,      ///< Eight values per establishment, and the five keys on the main form.
  kFindings,      ///< Like `kWages`, but a rule fires at every establishment.
  kFaultyValues,  ///< Like `kWages`, but the values of each establishment fail the formal check.
};

/// A kind of declaration, in any size.
struct Workload {
  Kind kind;
  varn::host::Notation notation;

  std::string xml(int establishments) const;

  /// What processing it must answer.
  varn::ResultCode verdict() const {
    return kind == Kind::kFindings || kind == Kind::kFaultyValues ? varn::ResultCode::kErrorsFound
                                                                  : varn::ResultCode::kOk;
  }
};

/// A declaration with a finding in each of a hundred establishments, whose ticket has about
/// `bytes` bytes.
std::string withHugeTicket(std::size_t bytes);

/// A valid declaration, one of whose values has `bytes` bytes.
std::string withHugeValue(std::size_t bytes);

/// The result document of an earlier run, which lists `errors` errors.
std::string resultDocument(int errors);

}  // namespace bench
