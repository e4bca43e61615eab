#include "util/xml/decoding_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <unicode/ucnv.h>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "base/text.h"
#include "util/utf8.h"

namespace varn::util::xml {
namespace {

/// All the bytes of a literal, zeros too.
template <std::size_t kSize>
constexpr std::string_view bytes(const char (&literal)[kSize]) {
  return {literal, kSize - 1};
}

static_assert(sizeof(UChar) == sizeof(XMLCh));

using Converter = std::unique_ptr<UConverter, void (*)(UConverter*)>;

/// Where the converters say that memory ran out, the parser's own lack of memory is thrown.
void throwIfOutOfMemory(UErrorCode status) {
  if (status == U_MEMORY_ALLOCATION_ERROR) throw xercesc::OutOfMemoryException();
}

/// None where no converter reads the encoding.
Converter open(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &status), ucnv_close);
  throwIfOutOfMemory(status);
  if (U_FAILURE(status)) converter.reset();
  return converter;
}

/// A family of encodings, as the first bytes of a document show it.
struct Family {
  std::string_view start;
  const char* converter;
  /// The bytes of its smallest character.
  std::int8_t width;
  bool isMark;
};

constexpr std::string_view kUtf8 = "UTF-8";

constexpr std::u16string_view kDeclarationStart = u"<?xml";

constexpr std::string_view kEbcdicStart = bytes("\x4C\x6F\xA7\x94");

// UTF-32 first: one of its marks begins like one of UTF-16. Without a mark, a declaration has to
// begin the document for its family to show.
constexpr Family kFamilies[] = {
    {bytes("\xFF\xFE\0\0"), "UTF-32LE", 4, true},
    {bytes("\0\0\xFE\xFF"), "UTF-32BE", 4, true},
    {bytes("\xEF\xBB\xBF"), "UTF-8", 1, true},
    {bytes("\xFF\xFE"), "UTF-16LE", 2, true},
    {bytes("\xFE\xFF"), "UTF-16BE", 2, true},
    {bytes("<\0\0\0?\0\0\0"), "UTF-32LE", 4, false},
    {bytes("\0\0\0<\0\0\0?"), "UTF-32BE", 4, false},
    {bytes("<\0?\0"), "UTF-16LE", 2, false},
    {bytes("\0<\0?"), "UTF-16BE", 2, false},
    {kEbcdicStart, "IBM037", 1, false},
};
constexpr Family kAsciiFamily = {"", "UTF-8", 1, false};

/// What is read at once before the parser starts, and at most to find the end of a declaration:
/// the parser reads none longer than its buffer of 48 KiB.
constexpr std::size_t kHeadSize = 4096;
constexpr std::size_t kLongestHead = 64 * 1024;

constexpr std::size_t kChunkSize = 16 * 1024;

const Family& familyOf(std::string_view head) {
  for (const Family& family : kFamilies) {
    if (head.starts_with(family.start)) return family;
  }
  return kAsciiFamily;
}

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

/// The name of an encoding in ASCII; empty where it holds any other character, as no encoding's
/// name does.
std::string asciiName(std::u16string_view name) {
  std::string ascii;
  for (const char16_t c : name) {
    if (c > 0x7F) return {};
    ascii += static_cast<char>(c);
  }
  return ascii;
}

/// The encoding that the declaration at the start of `text` names, if any.
std::string declaredEncoding(std::u16string_view text) {
  if (!text.starts_with(kDeclarationStart) || text.size() == kDeclarationStart.size() ||
      !isSpace(text[kDeclarationStart.size()])) {
    return {};
  }
  text = text.substr(0, text.find(u"?>"));
  std::size_t at = text.find(u"encoding");
  if (at == std::u16string_view::npos) return {};
  at += std::u16string_view(u"encoding").size();
  const auto skipSpace = [&] {
    while (at < text.size() && isSpace(text[at])) ++at;
  };
  skipSpace();
  if (at == text.size() || text[at] != u'=') return {};
  ++at;
  skipSpace();
  if (at == text.size() || (text[at] != u'"' && text[at] != u'\'')) return {};
  const std::size_t end = text.find(text[at], at + 1);
  if (end == std::u16string_view::npos) return {};
  return asciiName(text.substr(at + 1, end - at - 1));
}

/// The bytes of the XML declaration that `text`, in the family of ASCII, begins with: up to its
/// first '>'. None where it begins with none, or where the declaration is longer.
std::size_t declarationSize(std::string_view text) {
  constexpr std::string_view kStart = "<?xml";
  if (!text.starts_with(kStart) || text.size() == kStart.size() || !isSpace(text[kStart.size()])) {
    return 0;
  }
  const std::size_t end = text.find('>');
  return end == std::string_view::npos ? 0 : end + 1;
}

/// The first bytes of the input read by `converter`, as far as they go.
std::u16string asRead(UConverter& converter, std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  UChar* out = text.data();
  const char* in = bytes.data();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_toUnicode(&converter, &out, out + text.size(), &in, in + bytes.size(), nullptr,
                 /*flush=*/false, &status);
  throwIfOutOfMemory(status);
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

/// The first bytes of the input read in `family`, as far as they go.
std::u16string asRead(const Family& family, std::string_view bytes) {
  // The family of ASCII holds the declaration in ASCII, whatever the encoding that it declares.
  const Converter converter =
      open(family.converter == kUtf8 ? std::string("ISO-8859-1") : std::string(family.converter));
  return asRead(*converter, bytes);
}

/// The Unicode form, of the width of `family`, that names no byte order.
UConverterType withoutByteOrder(const Family& family) {
  return family.width == 2 ? UCNV_UTF16 : UCNV_UTF32;
}

/// Whether an encoding is UCS-4, by a name that the converters match as they match any: it is in
/// the byte order that the first bytes show. By every other name of the same converter it is
/// Unicode's UTF-32, big-endian without a mark.
bool namesUcs4(const std::string& encoding) {
  return std::ranges::any_of(
      std::array{"UCS-4", "ISO-10646-UCS-4", "csUCS4"},
      [&](const char* name) { return ucnv_compareNames(encoding.c_str(), name) == 0; });
}

/// Whether the bytes of a declaration in `family`, `text` without its mark, may be in the encoding
/// `name` that `declared` reads: its smallest character is as wide; wider than one byte, it is the
/// family's Unicode form, in the byte order that the bytes show where it names one, and UTF-32
/// without a mark big-endian; and one byte wide, it reads the start of the declaration as the
/// family does, so that EBCDIC and ASCII deny each other.
bool agrees(const Family& family, const std::string& name, UConverter& declared,
            std::string_view text) {
  if (ucnv_getMinCharSize(&declared) != family.width) return false;
  if (family.width == 1) {
    return asRead(declared, text.substr(0, kDeclarationStart.size())) == kDeclarationStart;
  }
  const UConverterType type = ucnv_getType(&declared);
  const UConverterType shown = ucnv_getType(open(family.converter).get());
  if (type == UCNV_UTF32 && !family.isMark && !namesUcs4(name)) {
    return shown == UCNV_UTF32_BigEndian;
  }
  return type == shown || type == withoutByteOrder(family);
}

/// Hands on the input as it is, or decoded to UTF-16, and keeps in `decoding` what it finds.
/// Belongs to one parse; not thread-safe.
class DecodingStream final : public xercesc::BinInputStream {
 public:
  /// `forced`: whether the caller forced the encoding on the parser.
  DecodingStream(std::unique_ptr<BinInputStream> raw, std::string head, bool rawEnded,
                 Converter converter, bool forced, Decoding& decoding,
                 xercesc::MemoryManager& memory)
      : raw_(std::move(raw)),
        head_(std::move(head)),
        rawEnded_(rawEnded),
        converter_(std::move(converter)),
        decoding_(decoding),
        memory_(memory) {
    if (converter_ != nullptr) {
      // The converter would put U+FFFD in place of bytes that are not in the encoding.
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
      head_.erase(0, decoding_.markSize);
      decoding_.bytesDecoded = decoding_.markSize;
    } else {
      // The parser reads a declaration before it has a decoder, and refuses any byte there that is
      // no ASCII itself; in an encoding that the caller forced, its decoder reads the declaration.
      unchecked_ =
          decoding_.markSize +
          (forced ? 0 : declarationSize(std::string_view(head_).substr(decoding_.markSize)));
    }
  }

  XMLFilePos curPos() const override { return delivered_; }
  const XMLCh* getContentType() const override { return raw_->getContentType(); }

  XMLSize_t readBytes(XMLByte* target, XMLSize_t maxCount) override {
    const XMLSize_t count =
        converter_ != nullptr ? decoded(target, maxCount) : passed(target, maxCount);
    delivered_ += count;
    return count;
  }

 private:
  XMLSize_t passed(XMLByte* target, XMLSize_t maxCount) {
    if (fault_) throwNoUtf8(*fault_);
    XMLSize_t count = 0;
    if (headNext_ < head_.size()) {
      count = std::min(head_.size() - headNext_, maxCount);
      std::memcpy(target, head_.data() + headNext_, count);
      headNext_ += count;
    } else if (!rawEnded_) {
      count = raw_->readBytes(target, maxCount);
      rawEnded_ = count == 0;
    }
    // The parser's decoder lets some sequences pass that are no UTF-8, and drops others. What
    // stands before the first goes on, so that the parser stops where it stands.
    const std::size_t skipped = std::min(unchecked_, count);
    unchecked_ -= skipped;
    fault_ = utf8_.next({reinterpret_cast<const char*>(target) + skipped, count - skipped});
    if (fault_) {
      fault_->at += skipped;
      const auto begun = static_cast<std::size_t>(fault_->place - 1);
      if (fault_->at <= begun) throwNoUtf8(*fault_);
      return fault_->at - begun;
    }
    if (count == 0) {
      decoding_.ended = true;
      // The parser's decoder keeps the bytes of such a sequence for more that never come.
      decoding_.endsWithinACharacter = utf8_.unfinished() > 0;
    }
    return count;
  }

  /// In the words of the parser's decoder, which quotes the byte as a text of its own. The parser
  /// reads that text in the local code page, which makes a byte that is no ASCII a character that
  /// it is not, so the byte is shown escaped.
  [[noreturn]] void throwNoUtf8(const Utf8Check::Fault& fault) {
    const std::string byte = base::escapeControls(std::string(1, static_cast<char>(fault.byte)));
    const std::string place = std::to_string(fault.place);
    const std::string size = std::to_string(fault.size);
    ThrowXMLwithMemMgr3(xercesc::TranscodingException, xercesc::XMLExcepts::UTF8_FormatError,
                        place.c_str(), byte.c_str(), size.c_str(), &memory_);
  }

  XMLSize_t decoded(XMLByte* target, XMLSize_t maxCount) {
    // The parser passes over a mark at the start of UTF-16, and so reads a mark that the input
    // holds, a second one after its own or a character that some encoding decodes to the same,
    // as the character that it is.
    if (delivered_ == 0 && maxCount >= sizeof(UChar)) {
      constexpr UChar kMark = 0xFEFF;
      std::memcpy(target, &kMark, sizeof kMark);
      return sizeof kMark;
    }
    while (next_ == units_.size()) {
      if (failed_) {
        ThrowXMLwithMemMgr(xercesc::TranscodingException, xercesc::XMLExcepts::Trans_BadSrcSeq,
                           &memory_);
      }
      if (flushed_) {
        decoding_.ended = true;
        return 0;
      }
      decodeMore();
    }
    const std::size_t count = std::min(units_.size() - next_, maxCount / sizeof(UChar));
    std::memcpy(target, units_.data() + next_, count * sizeof(UChar));
    next_ += count;
    return count * sizeof(UChar);
  }

  void decodeMore() {
    if (headNext_ < head_.size()) {
      chunk_ = std::move(head_);
      head_.clear();
    } else if (!rawEnded_) {
      chunk_.resize(kChunkSize);
      chunk_.resize(raw_->readBytes(reinterpret_cast<XMLByte*>(chunk_.data()), kChunkSize));
      rawEnded_ = chunk_.empty();
    } else {
      chunk_.clear();
    }
    // Told that no more bytes come, the converter says whether those that it holds make a whole.
    const bool flush = rawEnded_ && chunk_.empty();
    units_.clear();
    next_ = 0;
    const char* in = chunk_.data();
    const char* const end = in + chunk_.size();
    std::size_t made = 0;
    for (;;) {
      units_.resize(made + chunk_.size() + kChunkSize / 8);
      offsets_.resize(units_.size());
      UErrorCode status = U_ZERO_ERROR;
      const std::int32_t held = ucnv_toUCountPending(converter_.get(), &status);
      const std::uint64_t callStart = decoding_.bytesDecoded;
      const char* const callIn = in;
      UChar* out = units_.data() + made;
      ucnv_toUnicode(converter_.get(), &out, units_.data() + units_.size(), &in, end,
                     offsets_.data() + made, static_cast<UBool>(flush), &status);
      const auto now = static_cast<std::size_t>(out - units_.data());
      // A character that an earlier call began counts from where its bytes began.
      const std::uint64_t begun = callStart - std::min<std::uint64_t>(callStart, std::max(held, 0));
      for (std::size_t i = made; i < now; ++i) {
        last_ = std::max(offsets_[i] >= 0 ? callStart + offsets_[i] : begun, last_);
        decoding_.offsets.add(last_);
      }
      made = now;
      decoding_.bytesDecoded = callStart + static_cast<std::uint64_t>(in - callIn);
      if (status == U_BUFFER_OVERFLOW_ERROR) continue;
      throwIfOutOfMemory(status);
      if (U_FAILURE(status)) {
        if (flush) {
          decoding_.endsWithinACharacter = true;
        } else {
          failed_ = true;
        }
      }
      break;
    }
    units_.resize(made);
    flushed_ = flush;
  }

  std::unique_ptr<BinInputStream> raw_;
  std::string head_;
  std::size_t headNext_ = 0;
  bool rawEnded_;
  /// Null where the input passes as it is.
  Converter converter_;
  Decoding& decoding_;
  xercesc::MemoryManager& memory_;
  XMLFilePos delivered_ = 0;
  /// Of the bytes passed on: how many are still to come that the check leaves to the parser.
  std::size_t unchecked_ = 0;
  Utf8Check utf8_;
  std::optional<Utf8Check::Fault> fault_;
  std::string chunk_;
  std::vector<UChar> units_;
  std::size_t next_ = 0;
  std::vector<std::int32_t> offsets_;
  std::uint64_t last_ = 0;
  bool failed_ = false;
  bool flushed_ = false;
};

const XMLCh* nativeUtf16() {
  return std::endian::native == std::endian::little ? xercesc::XMLUni::fgUTF16LEncodingString
                                                    : xercesc::XMLUni::fgUTF16BEncodingString;
}

/// The converter for a document that begins with `head`, or none where it passes as it is. Notes
/// in `decoding` the size of its mark and whether it denies the encoding declared or declares one
/// that no converter reads.
std::string converterFor(std::string_view head, Decoding& decoding) {
  const Family& family = familyOf(head);
  decoding.markSize = family.isMark ? family.start.size() : 0;
  const std::string_view text = head.substr(decoding.markSize);
  const std::string declared = declaredEncoding(asRead(family, text));
  // After a mark of UTF-8, a declaration of another encoding is refused.
  if (family.isMark && family.converter == kUtf8) return {};
  std::string name = family.converter;
  if (declared.empty()) {
    // Without a declaration, a document is in UTF-8 or UTF-16.
    decoding.deniesDeclaration = family.start == kEbcdicStart;
  } else if (const Converter converter = open(declared); converter == nullptr) {
    decoding.unknownEncoding = declared;
  } else if (!agrees(family, declared, *converter, text)) {
    decoding.deniesDeclaration = true;
  } else if (family.width == 1) {
    // Of a wider family, the byte order that the first bytes show.
    name = declared;
  }
  // A document in an encoding that no converter reads is decoded up to its declaration, which the
  // parser refuses, and never by a decoder of the parser's own.
  if (!decoding.unknownEncoding.empty()) return name;
  return namesUtf8(std::u16string(name.begin(), name.end())) ? std::string() : name;
}

/// The converter for an encoding that the caller forced, in place of the one declared.
std::string forcedConverter(std::u16string_view forced, std::string_view head, Decoding& decoding) {
  // The parser passes over a mark itself; a converter decodes it as a character or passes over it.
  const Family& family = familyOf(head);
  decoding.markSize = family.isMark ? family.start.size() : 0;
  if (namesUtf8(forced)) {
    // Of the marks, the parser passes over that of UTF-8 alone, and decodes the others as UTF-8.
    if (family.converter != kUtf8) decoding.markSize = 0;
    return {};
  }
  std::string name = asciiName(forced);
  if (name.empty() || open(name) == nullptr) return {};
  decoding.markSize = 0;
  return name;
}

}  // namespace

bool namesUtf8(std::u16string_view encoding) {
  const auto is = [&](std::u16string_view name) {
    return std::ranges::equal(encoding, name, [](char16_t a, char16_t b) {
      return (a >= u'a' && a <= u'z' ? a - u'a' + u'A' : a) == b;
    });
  };
  return is(u"UTF-8") || is(u"UTF8");
}

bool namesUtf16WithoutByteOrder(std::u16string_view encoding) {
  // Not by the converters' own reading of the name, which takes a name that memory fails to read
  // for another.
  const std::string name = asciiName(encoding);
  if (name.empty()) return false;
  const Converter converter = open(name);
  return converter != nullptr && ucnv_getType(converter.get()) == UCNV_UTF16;
}

void ByteOffsets::add(std::uint64_t start) {
  const std::size_t unit = steps_.size();
  if (unit % kUnitsPerCheckpoint == 0) {
    checkpoints_.push_back(start);
    steps_.push_back(0);
  } else if (start - last_ >= kLongStep) {
    steps_.push_back(kLongStep);
    longSteps_.emplace(unit, start);
  } else {
    steps_.push_back(static_cast<std::uint8_t>(start - last_));
  }
  last_ = start;
}

std::uint64_t ByteOffsets::at(std::size_t unit, std::uint64_t end) const {
  if (unit >= steps_.size()) return end;
  std::uint64_t start = checkpoints_[unit / kUnitsPerCheckpoint];
  for (std::size_t i = unit - unit % kUnitsPerCheckpoint + 1; i <= unit; ++i) {
    start = steps_[i] == kLongStep ? longSteps_.at(i) : start + steps_[i];
  }
  return start;
}

std::uint64_t Decoding::byteOffset(std::uint64_t parserOffset) const {
  if (passesUtf8) return parserOffset + markSize;
  return offsets.at(parserOffset / sizeof(UChar), bytesDecoded);
}

DecodingSource::DecodingSource(const InputSource& source,
                               std::unique_ptr<xercesc::BinInputStream> raw, Decoding& decoding,
                               xercesc::MemoryManager& memory)
    : InputSource(source.getSystemId(), source.getPublicId()) {
  std::string head;
  bool rawEnded = false;
  const auto readMore = [&] {
    const std::size_t had = head.size();
    head.resize(had + kHeadSize);
    head.resize(had + raw->readBytes(reinterpret_cast<XMLByte*>(head.data() + had), kHeadSize));
    rawEnded = head.size() == had;
  };
  while (!rawEnded && head.size() < kHeadSize) readMore();
  // A declaration ends at its first '>', in EBCDIC too.
  const Family& family = familyOf(head);
  const char tagEnd = family.start == kEbcdicStart ? '\x6E' : '>';
  if (asRead(family, std::string_view(head).substr(family.isMark ? family.start.size() : 0))
          .starts_with(u"<?xml")) {
    while (!rawEnded && head.size() < kLongestHead && head.find(tagEnd) == std::string::npos) {
      readMore();
    }
  }
  // In UTF-8 the parser counts exactly, and names a declaration that a mark of UTF-8 denies.
  const XMLCh* const forced = source.getEncoding();
  const std::string name =
      forced != nullptr ? forcedConverter(forced, head, decoding) : converterFor(head, decoding);
  Converter converter = name.empty() ? Converter(nullptr, ucnv_close) : open(name);
  decoding.passesUtf8 = converter == nullptr;
  setEncoding(decoding.passesUtf8 ? forced : nativeUtf16());
  stream_ =
      std::make_unique<DecodingStream>(std::move(raw), std::move(head), rawEnded,
                                       std::move(converter), forced != nullptr, decoding, memory);
}

DecodingSource::~DecodingSource() = default;

xercesc::BinInputStream* DecodingSource::makeStream() const {
  return stream_.release();
}

}  // namespace varn::util::xml
