#include "util/xml/transcode.h"

#include <new>
#include <stdexcept>
#include <vector>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/convert.h"
#include "util/utf16.h"
#include "util/utf8.h"

namespace varn::util::xml {
namespace {

constexpr std::size_t kUtf8BlockSize = 4096;

std::runtime_error transcodingError(const std::string& reason, int code) {
  return std::runtime_error("Fehler beim Transkodieren von Unicode: \"" + reason +
                            "\" Fehlercode: " + toString(code));
}

std::string toAscii(std::u16string_view text) {
  std::string ascii;
  for (const char16_t unit : text) ascii += isAscii(unit) ? static_cast<char>(unit) : '?';
  return ascii;
}

}  // namespace

void appendUtf8(std::string& output, std::u16string_view text) {
  if (!tryAppendUtf8(output, text)) {
    throw transcodingError("unpaired surrogate", xercesc::XMLExcepts::Trans_BadSrcSeq);
  }
}

TranscoderPtr createTranscoder(const std::string& encoding, std::size_t blockSize) {
  try {
    auto result = xercesc::XMLTransService::Ok;
    TranscoderPtr transcoder(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        encoding.c_str(), result, blockSize));
    return result == xercesc::XMLTransService::Ok ? transcoder : nullptr;
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  }
}

TranscoderPtr createUtf8Transcoder(bool emptyName) {
  return createTranscoder(emptyName ? "" : "UTF-8", kUtf8BlockSize);
}

std::string transcodeToUtf8(const XMLCh* text, std::size_t count, const TranscoderPtr& transcoder,
                            TranscodeErrorPolicy policy) {
  if (text == nullptr) return {};
  if (count == kZeroTerminated) count = std::char_traits<XMLCh>::length(text);
  if (count == 0) return {};
  try {
    const xercesc::TranscodeToStr bytes(text, count, transcoder.get());
    return reinterpret_cast<const char*>(bytes.str());
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const xercesc::XMLException& error) {
    if (policy == TranscodeErrorPolicy::kAscii) return toAscii({text, count});
    if (policy != TranscodeErrorPolicy::kThrow) return {};
    throw transcodingError(
        transcodeToUtf8(error.getMessage(), transcoder, TranscodeErrorPolicy::kEmpty),
        error.getCode());
  }
}

std::string transcodeToUtf8(const XMLCh* text, const TranscoderPtr& transcoder,
                            TranscodeErrorPolicy policy) {
  return transcodeToUtf8(text, kZeroTerminated, transcoder, policy);
}

std::string showQuotedZeroByte(std::string message) {
  // Every other byte, and the position of each, stands between the quotes.
  constexpr std::string_view kEmptyQuote = "invalid byte ''";
  const std::size_t at = message.find(kEmptyQuote);
  if (at != std::string::npos) message.insert(at + kEmptyQuote.size() - 1, "\\0");
  return message;
}

std::u16string transcodeFromUtf8(std::string_view text, const TranscoderPtr& transcoder) {
  std::u16string units(text.size() + 1, 0);
  std::vector<unsigned char> characterSizes(units.size() + 1);
  XMLSize_t bytesRead = 0;
  units.resize(transcoder->transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                         units.data(), units.size(), bytesRead,
                                         characterSizes.data()));
  return units;
}

}  // namespace varn::util::xml
