#include "util/xml/xml_characters.h"

namespace varn::util::xml {
namespace {

constexpr unsigned char kLastContinuation = 0xBF;
/// U+D800 to U+DFFF begin so.
constexpr unsigned char kSurrogateLead = 0xED;
constexpr unsigned char kFirstSurrogateSecond = 0xA0;
/// U+FFFE and U+FFFF are EF BF BE and EF BF BF.
constexpr unsigned char kNonCharacterLead = 0xEF;
constexpr unsigned char kFirstNonCharacterThird = 0xBE;

constexpr bool isBetween(unsigned char byte, unsigned char first, unsigned char last) {
  return byte >= first && byte <= last;
}

}  // namespace

std::size_t findNonXmlCharacter(std::string_view text) {
  const auto byteAt = [&](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = byteAt(i);
    const bool isBad = (byte < 0x20 && !isXmlCharacter(byte)) ||
                       (byte == kSurrogateLead &&
                        isBetween(byteAt(i + 1), kFirstSurrogateSecond, kLastContinuation)) ||
                       (byte == kNonCharacterLead && byteAt(i + 1) == kLastContinuation &&
                        isBetween(byteAt(i + 2), kFirstNonCharacterThird, kLastContinuation));
    if (isBad) return i;
  }
  return std::string_view::npos;
}

}  // namespace varn::util::xml
