#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <xercesc/util/TransService.hpp>

/// Between the parser's UTF-16 texts and UTF-8.
namespace varn::util::xml {

/// Appends the UTF-8 form of a parser text to a buffer that the caller reuses: the fast way, which
/// needs no transcoder. Fails like `TranscodeErrorPolicy::kThrow` on a lone surrogate. The parser
/// may cut very long character data inside a surrogate pair, so collect its pieces first.
void appendUtf8(std::string& output, std::u16string_view text);

/// Must not outlive the parser library's initialisation, so no static object may hold one.
using TranscoderPtr = std::shared_ptr<xercesc::XMLTranscoder>;

/// Null if the parser does not know the encoding; throws `std::bad_alloc` where memory runs out.
TranscoderPtr createTranscoder(const std::string& encoding, std::size_t blockSize);

/// A transcoder for "UTF-8", or with `emptyName` for the encoding without a name.
TranscoderPtr createUtf8Transcoder(bool emptyName = false);

enum class TranscodeErrorPolicy {
  /// Keeps ASCII and writes "?" for every other unit.
  kAscii = 0,
  /// Throws `std::runtime_error`.
  kThrow = 1,
  kEmpty = 2,
};

/// The count of a text that ends at its zero.
inline constexpr std::size_t kZeroTerminated = static_cast<std::size_t>(-1);

/// A null text is empty. Requires a transcoder. Throws `std::bad_alloc` where memory runs out,
/// whatever the policy.
std::string transcodeToUtf8(const XMLCh* text, std::size_t count, const TranscoderPtr& transcoder,
                            TranscodeErrorPolicy policy);
std::string transcodeToUtf8(const XMLCh* text, const TranscoderPtr& transcoder,
                            TranscodeErrorPolicy policy);

/// A parser's message, in UTF-8, with the zero byte that it complains of shown as "\0": the parser
/// quotes the byte as a text of its own, which a zero byte ends, so "invalid byte ''" is left.
std::string showQuotedZeroByte(std::string message);

/// Throws the parser's `XMLException` for a text that is not UTF-8. Requires a transcoder.
std::u16string transcodeFromUtf8(std::string_view text, const TranscoderPtr& transcoder);

}  // namespace varn::util::xml
