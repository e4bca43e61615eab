#pragma once

#include <span>
#include <string>

// Two ways of writing a field instance as its path with the indices in brackets. Both begin with
// the USB: "/[4]", or "/[]" without one.

namespace velmorrules_45_0 {

/// The first and the last segment take the first and the last index; those between take theirs
/// only when there is one index per segment: "/[]/A[1]/B[]/C[5]".
std::string layeredPath(int usb, std::span<const std::string> segments,
                        std::span<const int> indizes);

/// Segments and indices are paired from the left, as far as either reaches: "/[7]/A[3]/B[]".
std::string pairedPath(int usb, std::span<const std::string> segments,
                       std::span<const int> indizes);

}  // namespace velmorrules_45_0
