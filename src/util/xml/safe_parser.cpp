#include "util/xml/safe_parser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/framework/XMLValidator.hpp>
#include <xercesc/internal/ReaderMgr.hpp>
#include <xercesc/internal/XMLReader.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>

#include "base/utf8.h"
#include "util/utf16.h"
#include "util/utf8.h"
#include "util/xml/decoding_source.h"
#include "util/xml/parser_memory.h"
#include "util/xml/watched_source.h"

namespace varn::util::xml {
namespace {

using xercesc::XMLUni;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t kUtf16ByteOrderMarkSize = 2;

constexpr const XMLCh* kUtf8MarkBeforeAnotherEncoding =
    u"a byte-order mark of UTF-8 stands before the declaration of another encoding";

constexpr const XMLCh* kDenied =
    u"the bytes of the document are not in the encoding that it declares";

/// The longest mark is that of UTF-32.
constexpr std::size_t kLongestByteOrderMark = 4;

std::size_t byteOrderMarkSize(std::string_view input) {
  using std::string_view_literals::operator""sv;
  // UTF-32 first: one of its marks begins like one of UTF-16.
  for (const std::string_view mark :
       {"\xFF\xFE\0\0"sv, "\0\0\xFE\xFF"sv, kUtf8ByteOrderMark, "\xFF\xFE"sv, "\xFE\xFF"sv}) {
    if (input.starts_with(mark)) return mark.size();
  }
  return 0;
}

/// Whether an exception of the parser's is that a sequence of bytes is no UTF-8.
bool isUtf8Fault(unsigned code) {
  using xercesc::XMLExcepts;
  return code == XMLExcepts::Trans_BadSrcSeq ||
         (code >= XMLExcepts::UTF8_FormatError && code <= XMLExcepts::UTF8_Exceeds_BytesLimit);
}

/// Of the faults that the parser places wrongly, a place of their own.
enum class Misplaced {
  kNone,
  /// A sequence of bytes that is no UTF-8, in a document read as UTF-8.
  kNoUtf8,
  /// A byte that is no ASCII in the XML declaration, which the parser reads before it has a
  /// decoder, one byte for one character.
  kInDeclaration,
};

/// A parser shows its scanner and its input readers to its validator alone, whose protected
/// accessors only a subclass may name. Never instantiated.
struct ValidatorAccess : xercesc::XMLValidator {
  static xercesc::XMLScanner& scanner(XMLValidator& validator) {
    xercesc::XMLScanner* (XMLValidator::*get)() = &ValidatorAccess::getScanner;
    return *(validator.*get)();
  }

  static xercesc::ReaderMgr& readers(XMLValidator& validator) {
    xercesc::ReaderMgr* (XMLValidator::*get)() = &ValidatorAccess::getReaderMgr;
    return *(validator.*get)();
  }
};

/// A base class, so that the memory outlives the parser.
struct WithMemory {
  ParserMemory memory;
};

/// Sees the scanner's events before they become SAX2 events, whichever handlers the caller sets.
class SafeParser final : private WithMemory,
                         private SourceWatcher,
                         public xercesc::SAX2XMLReaderImpl {
 public:
  SafeParser() : SAX2XMLReaderImpl(&memory) {
    // The default scanner holds a long attribute value four times over, this one twice. It does
    // not pair the surrogates in an attribute value, so `startElement` does.
    setProperty(XMLUni::fgXercesScannerName, const_cast<XMLCh*>(XMLUni::fgDGXMLScanner));
    for (const XMLCh* feature : {XMLUni::fgSAX2CoreNameSpaces, XMLUni::fgXercesCalculateSrcOfs,
                                 XMLUni::fgXercesDisableDefaultEntityResolution}) {
      setFeature(feature, true);
    }
    for (const XMLCh* feature : {XMLUni::fgSAX2CoreValidation, XMLUni::fgXercesSchema,
                                 XMLUni::fgXercesLoadSchema, XMLUni::fgXercesLoadExternalDTD}) {
      setFeature(feature, false);
    }
    // Without handlers the scanner would keep quiet about declarations, and even about errors.
    setErrorHandler(&defaultHandler_);
    setDTDHandler(&defaultHandler_);
    setContentHandler(&defaultHandler_);
  }

  using SAX2XMLReaderImpl::parse;
  void parse(const xercesc::InputSource& source) override {
    begin();
    const WatchedSource watched(source, *this);
    std::unique_ptr<xercesc::BinInputStream> raw(watched.makeStream());
    // The parser says that it cannot open the source.
    if (raw == nullptr) return SAX2XMLReaderImpl::parse(watched);
    SAX2XMLReaderImpl::parse(DecodingSource(source, std::move(raw), decoding_, memory));
  }

  using SAX2XMLReaderImpl::parseFirst;
  bool parseFirst(const xercesc::InputSource& source, xercesc::XMLPScanToken& token) override {
    begin();
    const WatchedSource watched(source, *this);
    std::unique_ptr<xercesc::BinInputStream> raw(watched.makeStream());
    if (raw == nullptr) return SAX2XMLReaderImpl::parseFirst(watched, token);
    return SAX2XMLReaderImpl::parseFirst(DecodingSource(source, std::move(raw), decoding_, memory),
                                         token);
  }

  Misplaced misplaced() const { return misplaced_; }

  std::uint64_t byteOffset() const { return decoding_.byteOffset(getSrcOffset()); }

  // The base class would put the exception into the parser's memory, which it may outlive.
  void error(unsigned code, const XMLCh* domain, ErrTypes type, const XMLCh* text,
             const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc line,
             XMLFileLoc column) override {
    misplaced_ = Misplaced::kNone;
    // After a mark of UTF-8, the parser would read on in the encoding that it sensed.
    if (code == xercesc::XMLErrs::ContradictoryEncoding &&
        xercesc::XMLString::equals(domain, XMLUni::fgXMLErrDomain)) {
      refuse(head_.starts_with(kUtf8ByteOrderMark) ? kUtf8MarkBeforeAnotherEncoding : kDenied);
    }
    if (type == ErrType_Fatal && xercesc::XMLString::equals(domain, XMLUni::fgExceptDomain)) {
      if (isUtf8Fault(code) && isReadingUtf8()) misplaced_ = Misplaced::kNoUtf8;
      if (code == xercesc::XMLExcepts::Reader_CouldNotDecodeFirstLine) {
        misplaced_ = Misplaced::kInDeclaration;
      }
    }
    const xercesc::SAXParseException fault(text, publicId, systemId, line, column);
    xercesc::ErrorHandler* handler = getErrorHandler();
    if (handler == nullptr) handler = &defaultHandler_;
    if (type == ErrType_Warning) {
      handler->warning(fault);
    } else if (type == ErrType_Fatal) {
      handler->fatalError(fault);
    } else {
      handler->error(fault);
    }
  }

  void startDocument() override {
    openAttributes_.clear();
    SAX2XMLReaderImpl::startDocument();
  }

  void endDocument() override {
    refuseUnreadInput();
    SAX2XMLReaderImpl::endDocument();
  }

  void XMLDecl(const XMLCh* version, const XMLCh* encoding, const XMLCh* standalone,
               const XMLCh* actualEncoding) override {
    // XML 1.1 would let in control characters that no document written from them could hold.
    ValidatorAccess::readers(*getValidator()).setXMLVersion(xercesc::XMLReader::XMLV1_0);
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
    if (decoding_.deniesDeclaration) refuse(kDenied);
    if (encoding == nullptr || *encoding == 0) return;
    if (!decoding_.unknownEncoding.empty()) refuseUnknown(encoding);
    // The parser would read on in the encoding declared.
    if (head_.starts_with(kUtf8ByteOrderMark) && !namesUtf8(encoding)) {
      refuse(kUtf8MarkBeforeAnotherEncoding);
    }
    // It would read on in the byte order that it guessed, or in UTF-8.
    if (namesUtf16WithoutByteOrder(encoding) &&
        byteOrderMarkSize(head_) != kUtf16ByteOrderMarkSize) {
      refuse(u"a document in UTF-16 does not begin with a byte-order mark");
    }
  }

  void startElement(const xercesc::XMLElementDecl& element, unsigned uriId, const XMLCh* prefix,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                    XMLSize_t attributeCount, bool isEmpty, bool isRoot) override {
    if (std::ssize(openAttributes_) == kMaxElementDepth) refuse(u"elements are nested too deeply");
    const std::size_t open =
        attributeCount + (openAttributes_.empty() ? 0 : openAttributes_.back());
    if (open > kMaxOpenAttributes) refuse(u"there are too many attributes");
    for (XMLSize_t i = 0; i < attributeCount; ++i) {
      if (!isWellFormedUtf16(attributes.elementAt(i)->getValue())) {
        refuse(u"a surrogate in an attribute value has no partner");
      }
    }
    if (!isEmpty) openAttributes_.push_back(open);
    SAX2XMLReaderImpl::startElement(element, uriId, prefix, attributes, attributeCount, isEmpty,
                                    isRoot);
  }

  void endElement(const xercesc::XMLElementDecl& element, unsigned uriId, bool isRoot,
                  const XMLCh* prefix) override {
    openAttributes_.pop_back();
    SAX2XMLReaderImpl::endElement(element, uriId, isRoot, prefix);
  }

  // While the scanner thinks that an entity may be declared where it has not looked, it drops a
  // reference to it without a word: "M&uuml;ller" would read as "Mller".
  void doctypeDecl(const xercesc::DTDElementDecl& /*root*/, const XMLCh* /*publicId*/,
                   const XMLCh* /*systemId*/, bool /*hasInternalSubset*/,
                   bool /*hasExternalSubset*/) override {
    scanner().setHasNoDTD(true);
  }
  void endIntSubset() override { scanner().setHasNoDTD(true); }

  void attDef(const xercesc::DTDElementDecl& /*element*/, const xercesc::DTDAttDef& attribute,
              bool /*ignored*/) override {
    if (attribute.getValue() != nullptr) refuse(u"attribute defaults are not allowed");
  }

  void endAttList(const xercesc::DTDElementDecl& element) override {
    if (element.hasAttDefs() && element.getAttDefList().getAttDefCount() > kMaxDeclaredAttributes) {
      refuse(u"too many attributes are declared for one element");
    }
  }

  void entityDecl(const xercesc::DTDEntityDecl& /*entity*/, bool /*isParameterEntity*/,
                  bool /*ignored*/) override {
    refuse(u"entity declarations are not allowed");
  }

 private:
  xercesc::XMLScanner& scanner() { return ValidatorAccess::scanner(*getValidator()); }

  bool isReadingUtf8() const { return decoding_.passesUtf8; }

  void begin() {
    misplaced_ = Misplaced::kNone;
    head_.clear();
    decoding_ = Decoding();
  }

  void beforeRead() override {
    if (memory.blockCount() > kMaxParserBlocks) refuse(u"there are too many names");
  }

  void afterRead(std::span<const XMLByte> bytes) override {
    const std::size_t missing = kLongestByteOrderMark - head_.size();
    head_.append(reinterpret_cast<const char*>(bytes.data()), std::min(missing, bytes.size()));
  }

  // The scanner takes a zero character for the end of the input, and the decoder keeps the bytes
  // of a character that the input ends within for a stretch that never comes: what either leaves
  // unread would pass without a word.
  void refuseUnreadInput() {
    const xercesc::XMLReader* reader = ValidatorAccess::readers(*getValidator()).getCurrentReader();
    if (reader == nullptr) return;
    if (reader->charsLeftInBuffer() > 0) refuse(u"a zero character follows the root element");
    if (!decoding_.ended || decoding_.endsWithinACharacter) {
      refuse(u"input ended within a character",
             isReadingUtf8() ? Misplaced::kNoUtf8 : Misplaced::kNone);
    }
  }

  /// In the parser's words for an encoding that it does not know.
  [[noreturn]] void refuseUnknown(const XMLCh* encoding) {
    std::u16string name(encoding);
    xercesc::XMLString::upperCaseASCII(name.data());
    const xercesc::TranscodingException unknown(__FILE__, __LINE__,
                                                xercesc::XMLExcepts::Trans_CantCreateCvtrFor,
                                                name.c_str(), nullptr, nullptr, nullptr, &memory);
    refuse(unknown.getMessage());
  }

  [[noreturn]] void refuse(const XMLCh* reason, Misplaced misplaced = Misplaced::kNone) {
    misplaced_ = misplaced;
    const xercesc::SAXParseException error(reason, *scanner().getLocator());
    if (xercesc::ErrorHandler* handler = getErrorHandler()) handler->fatalError(error);
    throw xercesc::SAXParseException(error);
  }

  /// Throws on a fatal error and ignores all else.
  xercesc::DefaultHandler defaultHandler_;
  /// For each open element, the number of its attributes and of those around it.
  std::vector<std::size_t> openAttributes_;
  /// What the last error is, if the parser places it wrongly.
  Misplaced misplaced_ = Misplaced::kNone;
  /// The first bytes of the input, up to the longest byte-order mark.
  std::string head_;
  Decoding decoding_;
};

/// Where the byte at `offset` of `input`, a text in UTF-8 that is well-formed before it, stands.
TextPosition positionOf(std::string_view input, std::size_t offset) {
  TextPosition position;
  char previous = 0;
  for (const char byte : input.substr(0, offset)) {
    const auto unsignedByte = static_cast<unsigned char>(byte);
    if (byte == '\r' || (byte == '\n' && previous != '\r')) {
      ++position.line;
      position.column = 1;
    } else if (byte != '\n' && !base::isContinuation(byte)) {
      // A character of four bytes is two units of UTF-16.
      constexpr unsigned char kFirstOfFour = 0xF0;
      position.column += unsignedByte >= kFirstOfFour ? 2 : 1;
    }
    previous = byte;
  }
  return position;
}

}  // namespace

std::unique_ptr<xercesc::SAX2XMLReader> createSafeParser() {
  return std::make_unique<SafeParser>();
}

TextPosition faultPosition(const xercesc::SAX2XMLReader& parser,
                           const xercesc::SAXParseException& error, std::string_view input) {
  const auto* safe = dynamic_cast<const SafeParser*>(&parser);
  const Misplaced misplaced = safe != nullptr ? safe->misplaced() : Misplaced::kNone;
  std::string_view text = input;
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::optional<TextPosition> position;
  std::size_t offset = std::string_view::npos;
  if (misplaced == Misplaced::kNoUtf8) {
    // All before the stretch that failed was decoded, so the fault is the first in the input.
    offset = firstFaultOfUtf8(text);
  } else if (misplaced == Misplaced::kInDeclaration && text.starts_with("<?xml")) {
    // The parser has read up to the byte and stops at the declaration's end.
    const std::string_view declaration = text.substr(0, text.find('>'));
    const auto* byte = std::ranges::find_if(
        declaration, [](char c) { return !isAscii(static_cast<unsigned char>(c)); });
    if (byte != declaration.end()) offset = byte - declaration.begin();
  }
  if (offset != std::string_view::npos) position = positionOf(text, offset);
  return position.value_or(TextPosition{error.getLineNumber(), error.getColumnNumber()});
}

std::size_t sourceOffset(const xercesc::SAX2XMLReader& parser, std::string_view input) {
  const auto* safe = dynamic_cast<const SafeParser*>(&parser);
  return std::min<std::size_t>(
      safe != nullptr ? safe->byteOffset() : parser.getSrcOffset() + byteOrderMarkSize(input),
      input.size());
}

}  // namespace varn::util::xml
