#include "util/xml/safe_parser.h"

#include <algorithm>
#include <vector>

#include <xercesc/framework/XMLValidator.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>

#include "util/utf16.h"
#include "util/xml/parser_memory.h"
#include "util/xml/watched_source.h"

namespace varn::util::xml {
namespace {

using xercesc::XMLUni;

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
class SafeParser final : private WithMemory, public xercesc::SAX2XMLReaderImpl {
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
    SAX2XMLReaderImpl::parse(watch(source));
  }

  using SAX2XMLReaderImpl::parseFirst;
  bool parseFirst(const xercesc::InputSource& source, xercesc::XMLPScanToken& token) override {
    return SAX2XMLReaderImpl::parseFirst(watch(source), token);
  }

  // The base class would put the exception into the parser's memory, which it may outlive.
  void error(unsigned /*code*/, const XMLCh* /*domain*/, ErrTypes type, const XMLCh* text,
             const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc line,
             XMLFileLoc column) override {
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

  void XMLDecl(const XMLCh* version, const XMLCh* encoding, const XMLCh* standalone,
               const XMLCh* actualEncoding) override {
    // XML 1.1 would let in control characters that no document written from them could hold.
    ValidatorAccess::readers(*getValidator()).setXMLVersion(xercesc::XMLReader::XMLV1_0);
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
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

  WatchedSource watch(const xercesc::InputSource& source) {
    return {source, [this] {
              if (memory.blockCount() > kMaxParserBlocks) refuse(u"there are too many names");
            }};
  }

  [[noreturn]] void refuse(const XMLCh* reason) {
    const xercesc::SAXParseException error(reason, *scanner().getLocator());
    if (xercesc::ErrorHandler* handler = getErrorHandler()) handler->fatalError(error);
    throw xercesc::SAXParseException(error);
  }

  /// Throws on a fatal error and ignores all else.
  xercesc::DefaultHandler defaultHandler_;
  /// For each open element, the number of its attributes and of those around it.
  std::vector<std::size_t> openAttributes_;
};

std::size_t byteOrderMarkSize(std::string_view input) {
  using std::string_view_literals::operator""sv;
  // UTF-32 first: one of its marks begins like one of UTF-16.
  for (const std::string_view mark :
       {"\xFF\xFE\0\0"sv, "\0\0\xFE\xFF"sv, "\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv}) {
    if (input.starts_with(mark)) return mark.size();
  }
  return 0;
}

}  // namespace

std::unique_ptr<xercesc::SAX2XMLReader> createSafeParser() {
  return std::make_unique<SafeParser>();
}

std::size_t sourceOffset(const xercesc::SAX2XMLReader& parser, std::string_view input) {
  return std::min<std::size_t>(parser.getSrcOffset() + byteOrderMarkSize(input), input.size());
}

}  // namespace varn::util::xml
