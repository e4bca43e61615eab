/*
 * Renders identifiers as text, in a short form and as a full path with an index at each level.
 */
#include "comp/varnqel2/model/identifier_text.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "ruleruntime/engine/addresses/index_codes.h"

namespace varn::qel2 {

std::string identifierFieldNumber(const IIdentifier& id) {
  const std::string& path = id.getName();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string identifierShortText(const IIdentifier& id) {
  const std::span<const int> indizes = id.getIndizes();
  // Needs at least one index. A lone index appears twice: 3 gives "/3.3".
  std::string text = identifierFieldNumber(id) + '/' + std::to_string(indizes.front()) + '.' +
                     std::to_string(indizes.back());
  if (id.getUsb() != kNoUsb) text += '@' + usbText(id.getUsb());
  return text;
}

std::string identifierPathText(const IIdentifier& id) {
  const std::string_view path = id.getName();
  const std::span<const int> indizes = id.getIndizes();
  std::string text;
  std::size_t level = 0;
  // The last level takes the last index, earlier levels take theirs in order, and levels without
  // one get a star: "/A/B/C" with indices 1 and 2 gives "/A[1]/B[*]/C[2]". Text before the first
  // slash is dropped, so a name without a slash gives an empty result.
  for (std::size_t start = path.find('/'); start != std::string_view::npos; ++level) {
    const std::size_t end = path.find('/', start + 1);
    text.append(path.substr(start, end - start)).append("[");
    if (end == std::string_view::npos) {
      text += indexText(indizes.back());
    } else {
      text += level + 1 < indizes.size() ? indexText(indizes[level]) : "*";
    }
    text += ']';
    start = end;
  }
  return text;
}

std::string indexText(int index) {
  return std::to_string(index == velmorrules_45_0::kUnknownIndex ? 0 : index);
}

std::string usbText(int usb) {
  if (usb == kNoUsb) return {};
  return usb == kUsbMinusTwo ? "-2" : std::to_string(usb);
}

}  // namespace varn::qel2
