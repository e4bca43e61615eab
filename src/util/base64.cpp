#include "util/base64.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace varn::util {
namespace {

constexpr std::string_view kAlphabetAndPadding =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr std::size_t kGroupCharacters = 4;
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kInvalid = 255;
constexpr const char* kInvalidParameter = "Invalid parameter";

std::size_t valueOf(char c) {
  return std::min(kAlphabetAndPadding.find(c), kInvalid);
}

std::size_t trailingPadding(std::string_view text) {
  if (text.ends_with("==")) return 2;
  return text.ends_with('=') ? 1 : 0;
}

std::string withoutLineBreaks(std::string_view text) {
  std::string characters(text);
  std::erase_if(characters, [](char c) { return c == '\r' || c == '\n'; });
  return characters;
}

void appendGroup(std::string& bytes, std::string_view group) {
  bytes += static_cast<char>(valueOf(group[0]) * 4 + valueOf(group[1]) / 16 % 4);
  bytes += static_cast<char>(valueOf(group[1]) * 16 + valueOf(group[2]) / 4 % 16);
  bytes += static_cast<char>(valueOf(group[2]) * 64 + valueOf(group[3]) % 64);
}

}  // namespace

std::string base64Decode(std::string_view text) {
  const std::string characters = withoutLineBreaks(text);
  std::string bytes;
  if (!base64DecodeAppend(characters, bytes) ||
      base::countChar(characters, '=') != trailingPadding(characters)) {
    throw std::runtime_error(kInvalidParameter);
  }
  return bytes;
}

bool base64DecodeAppend(std::string_view text, std::string& output) {
  const std::string characters = withoutLineBreaks(text);
  std::size_t size = output.size() + base64DecodedSize(characters.size());
  for (std::size_t start = 0; start < characters.size(); start += kGroupCharacters) {
    const std::string_view group(&characters[start], kGroupCharacters);
    appendGroup(output, group);
    size -= trailingPadding(group);
  }
  output.resize(size);
  return characters.find_first_not_of(kAlphabetAndPadding) == std::string::npos;
}

std::size_t base64DecodeToBuffer(char* buffer, const char* text, std::size_t count) {
  if (buffer == nullptr || text == nullptr) throw std::runtime_error(kInvalidParameter);
  std::string bytes;
  base64DecodeAppend({text, count}, bytes);
  return bytes.copy(buffer, bytes.size());
}

std::size_t base64DecodedSize(std::size_t count) {
  if (count % kGroupCharacters != 0) {
    throw std::runtime_error("Invalid source, size is not a multiple of 4");
  }
  return count / kGroupCharacters * kGroupBytes;
}

}  // namespace varn::util
