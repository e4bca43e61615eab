#pragma once

namespace velmorrules_45_0 {

/// Inside a handler: rethrows the exception being handled where it is a `std::bad_alloc` or a
/// `RegexFailure`, which say nothing of the value or the work at hand, so that they end the run as
/// a lack of memory or an internal error. A catch-all that makes a verdict on what it catches, or
/// turns it into a failure of its own, calls it first.
void rethrowIfNoVerdict();

}  // namespace velmorrules_45_0
