/*
 * Writes an instance as text under two rules for matching indices with segments. Both share the
 * USB prefix and the bracket helper, which turns a position without an index into "[]".
 */
#include "ruleruntime/engine/addresses/indexed_path.h"

#include <algorithm>
#include <cstddef>

#include "ruleruntime/values/identifier.h"

namespace velmorrules_45_0 {
namespace {

std::string usbPrefix(int usb) {
  return usb == kNoUsb ? "/[]" : "/[" + std::to_string(usb) + "]";
}

/// The brackets stay empty when there is no index at `position`.
std::string indexText(std::span<const int> indizes, std::size_t position) {
  return position < indizes.size() ? "[" + std::to_string(indizes[position]) + "]" : "[]";
}

}  // namespace

std::string layeredPath(int usb, std::span<const std::string> segments,
                        std::span<const int> indizes) {
  std::string text = usbPrefix(usb);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    text += "/" + segments[i];
    // The first segment is decided before the last, so a single segment takes the first index even
    // when there are more.
    if (i == 0 || indizes.size() == segments.size()) {
      text += indexText(indizes, i);
    } else if (i + 1 == segments.size()) {
      // Without indices the subtraction wraps to a huge position, which `indexText` writes as
      // "[]".
      text += indexText(indizes, indizes.size() - 1);
    } else {
      text += "[]";
    }
  }
  return text;
}

std::string pairedPath(int usb, std::span<const std::string> segments,
                       std::span<const int> indizes) {
  std::string text = usbPrefix(usb);
  // The longer list sets the count, so surplus indices get steps without a name: segment A with
  // indices 3 and 4 gives "/A[3]/[4]" after the prefix.
  for (std::size_t i = 0; i < std::max(segments.size(), indizes.size()); ++i) {
    text += '/';
    if (i < segments.size()) text += segments[i];
    text += indexText(indizes, i);
  }
  return text;
}

}  // namespace velmorrules_45_0
