#include "util/xml/exact_offsets.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <unicode/ucnv.h>
#include <xercesc/util/Transcoders/ICU/ICUTransService.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLUCS4Transcoder.hpp>

#include "util/utf16.h"

namespace varn::util::xml {
namespace {

/// What an explicit instantiation names may be private, and this one hands it out: for `Tag`, the
/// pointer to a member that `Tag::Member` describes.
template <typename Tag, typename Tag::Member kMember>
struct Exposed {
  friend typename Tag::Member member(Tag /*tag*/) { return kMember; }
};

// A reader keeps to itself how many bytes its buffer holds, how many of them it has given to its
// transcoder, and the transcoder; and a transcoder of ICU's keeps its converter, which holds the
// first bytes of a character until the rest comes.
struct RawBytesAvail {
  using Member = XMLSize_t xercesc::XMLReader::*;
  friend Member member(RawBytesAvail);
};
struct RawBufIndex {
  using Member = XMLSize_t xercesc::XMLReader::*;
  friend Member member(RawBufIndex);
};
struct ReaderTranscoder {
  using Member = xercesc::XMLTranscoder* xercesc::XMLReader::*;
  friend Member member(ReaderTranscoder);
};
struct IcuConverter {
  using Member = UConverter* xercesc::ICUTranscoder::*;
  friend Member member(IcuConverter);
};
template struct Exposed<RawBytesAvail, &xercesc::XMLReader::fRawBytesAvail>;
template struct Exposed<RawBufIndex, &xercesc::XMLReader::fRawBufIndex>;
template struct Exposed<ReaderTranscoder, &xercesc::XMLReader::fTranscoder>;
template struct Exposed<IcuConverter, &xercesc::ICUTranscoder::fConverter>;

static_assert(sizeof(UChar) == sizeof(XMLCh));

constexpr std::int64_t kLargestSize = std::numeric_limits<unsigned char>::max();

std::size_t bytesHeld(const UConverter* converter) {
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t held = ucnv_toUCountPending(converter, &status);
  return U_SUCCESS(status) && held > 0 ? static_cast<std::size_t>(held) : 0;
}

/// Whether the converter, told that its input has ended, finds the bytes that it holds no whole
/// character, or makes one of them that the reader never had. Bytes held are not enough to tell:
/// UTF-7 holds the bits that pad a run of base64, which may end the input.
bool holdsACutCharacter(const UConverter* converter) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, void (*)(UConverter*)> ending(ucnv_clone(converter, &status),
                                                                  ucnv_close);
  if (U_FAILURE(status)) return bytesHeld(converter) > 0;
  UChar unit = 0;
  UChar* out = &unit;
  const char none = 0;
  const char* in = &none;
  ucnv_toUnicode(ending.get(), &out, out + 1, &in, in, nullptr, /*flush=*/true, &status);
  return U_FAILURE(status) || out != &unit;
}

/// Decodes as the transcoder that it takes over, and gives each character the bytes from where it
/// begins to where the next one does, so that the sizes of all add up to the bytes consumed; the
/// bytes that a converter holds at the end of one call, or that stand for no character, count with
/// the next character. Of two units of one character, the second has them all. Belongs to one
/// reader; not thread-safe.
class ExactTranscoder final : public xercesc::XMLTranscoder {
 public:
  /// Takes over `own`, one of ICU's or of UCS-4.
  explicit ExactTranscoder(xercesc::XMLTranscoder* own)
      : XMLTranscoder(own->getEncodingName(), own->getBlockSize(), own->getMemoryManager()),
        own_(own),
        converter_(converterOf(*own)) {
    // Its converter would put U+FFFD in place of bytes that are not in the encoding.
    if (converter_ != nullptr) {
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
  }

  XMLSize_t transcodeFrom(const XMLByte* source, XMLSize_t count, XMLCh* target, XMLSize_t maxChars,
                          XMLSize_t& eaten, unsigned char* sizes) override {
    if (converter_ != nullptr) return decode(source, count, target, maxChars, eaten, sizes);
    const XMLSize_t made = own_->transcodeFrom(source, count, target, maxChars, eaten, sizes);
    // It gives both units of a character the size of the character, and makes them together.
    for (XMLSize_t i = 0; i + 1 < made; ++i) {
      if (isLeadSurrogate(target[i])) sizes[i] = 0;
    }
    return made;
  }

  XMLSize_t transcodeTo(const XMLCh* source, XMLSize_t count, XMLByte* target, XMLSize_t maxBytes,
                        XMLSize_t& eaten, UnRepOpts options) override {
    return own_->transcodeTo(source, count, target, maxBytes, eaten, options);
  }

  bool canTranscodeTo(unsigned int character) override { return own_->canTranscodeTo(character); }

  bool endsWithinACharacter() const {
    return converter_ != nullptr && holdsACutCharacter(converter_);
  }

 private:
  static UConverter* converterOf(const xercesc::XMLTranscoder& own) {
    const auto* icu = dynamic_cast<const xercesc::ICUTranscoder*>(&own);
    return icu != nullptr ? icu->*member(IcuConverter{}) : nullptr;
  }

  // As the parser's own transcoder does, but with the offsets of every unit.
  XMLSize_t decode(const XMLByte* source, XMLSize_t count, XMLCh* target, XMLSize_t maxChars,
                   XMLSize_t& eaten, unsigned char* sizes) {
    offsets_.resize(std::max(offsets_.size(), maxChars));
    const char* in = reinterpret_cast<const char*>(source);
    UChar* out = target;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter_, &out, out + maxChars, &in, in + count, offsets_.data(),
                   /*flush=*/false, &status);
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
      ThrowXMLwithMemMgr(xercesc::TranscodingException, xercesc::XMLExcepts::Trans_BadSrcSeq,
                         getMemoryManager());
    }
    eaten = static_cast<XMLSize_t>(in - reinterpret_cast<const char*>(source));
    const auto made = static_cast<XMLSize_t>(out - target);
    if (made == 0) {
      unattributed_ += eaten;
      return 0;
    }
    const std::size_t held = bytesHeld(converter_);
    // From the start of this call; a unit of a character begun before it is offset -1.
    auto begin = -static_cast<std::int64_t>(unattributed_);
    for (XMLSize_t i = 0; i < made; ++i) {
      const std::int64_t end = i + 1 == made ? static_cast<std::int64_t>(eaten - held)
                                             : std::max<std::int64_t>(offsets_[i + 1], begin);
      // What a size cannot hold, the next units take.
      const std::int64_t size = std::clamp<std::int64_t>(end - begin, 0, kLargestSize);
      sizes[i] = static_cast<unsigned char>(size);
      begin += size;
    }
    unattributed_ = static_cast<std::size_t>(static_cast<std::int64_t>(eaten) - begin);
    return made;
  }

  std::unique_ptr<xercesc::XMLTranscoder> own_;
  /// Of a transcoder of ICU's, else null.
  UConverter* converter_;
  std::vector<std::int32_t> offsets_;
  /// Bytes consumed that no character has counted yet.
  std::size_t unattributed_ = 0;
};

}  // namespace

void countOffsetsExactly(xercesc::XMLReader& reader) {
  xercesc::XMLTranscoder*& transcoder = reader.*member(ReaderTranscoder{});
  if (dynamic_cast<xercesc::ICUTranscoder*>(transcoder) == nullptr &&
      dynamic_cast<xercesc::XMLUCS4Transcoder*>(transcoder) == nullptr) {
    return;
  }
  transcoder = std::make_unique<ExactTranscoder>(transcoder).release();
}

bool endsWithinACharacter(const xercesc::XMLReader& reader) {
  if (reader.*member(RawBytesAvail{}) != reader.*member(RawBufIndex{})) return true;
  const xercesc::XMLTranscoder* transcoder = reader.*member(ReaderTranscoder{});
  if (const auto* exact = dynamic_cast<const ExactTranscoder*>(transcoder)) {
    return exact->endsWithinACharacter();
  }
  const auto* icu = dynamic_cast<const xercesc::ICUTranscoder*>(transcoder);
  return icu != nullptr && holdsACutCharacter(icu->*member(IcuConverter{}));
}

}  // namespace varn::util::xml
