/*
 * Sorts the exception being handled by rethrowing it; with none being handled, the bare `throw`
 * would terminate the program.
 */
#include "ruleruntime/values/no_verdict.h"

#include <new>

#include "ruleruntime/values/regex.h"

namespace velmorrules_45_0 {

void rethrowIfNoVerdict() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const RegexFailure&) {
    throw;
  } catch (...) {
  }
}

}  // namespace velmorrules_45_0
