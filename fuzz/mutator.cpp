// Most random changes to XML end in the parser, which shows libFuzzer nothing. So most of the time
// we change one value, or copy or drop one line, and leave the markup whole.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "target.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Random = std::minstd_rand;

struct Range {
  std::size_t start;
  std::size_t length;
};

/// A random stretch of the text that follows `opening` and reaches up to `closing`.
Range pick(std::string_view text, std::string_view opening, char closing, Random& random) {
  const std::size_t found = text.find(opening, random() % (text.size() + 1));
  if (found == std::string_view::npos) return {0, 0};
  const std::size_t start = found + opening.size();
  return {start, std::min(text.find(closing, start), text.size()) - start};
}

void mutateValue(std::string& text, Range value) {
  constexpr std::size_t kRoomToGrow = 32;
  std::vector<std::uint8_t> bytes(value.length + kRoomToGrow);
  std::copy_n(text.data() + value.start, value.length, bytes.data());
  const std::size_t length = LLVMFuzzerMutate(bytes.data(), value.length, bytes.size());
  text.replace(value.start, value.length, fuzz::asText(bytes.data(), length));
}

void replace(std::string& text, Range target, Range source) {
  text.replace(target.start, target.length, text.substr(source.start, source.length));
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  Random random(seed);
  std::string text(fuzz::asText(data, size));
  const Range attribute = pick(text, "=\"", '"', random);
  const Range line = pick(text, "\n", '\n', random);

  enum Change { kAttribute, kOtherAttribute, kContent, kCopyLine, kDropLine, kAnything, kCount };
  switch (text.starts_with('<') ? random() % kCount : kAnything) {
    case kAttribute:
      mutateValue(text, attribute);
      break;
    case kOtherAttribute:
      replace(text, attribute, pick(text, "=\"", '"', random));
      break;
    case kContent:
      mutateValue(text, pick(text, ">", '<', random));
      break;
    case kCopyLine:
      replace(text, {line.start, 0}, pick(text, "\n", '\n', random));
      break;
    case kDropLine:
      text.erase(line.start, line.length);
      break;
    default:
      return LLVMFuzzerMutate(data, size, maxSize);
  }
  return text.copy(reinterpret_cast<char*>(data), maxSize);
}
