#include "util/xml/safe_parser.h"

#include <algorithm>

#include <xercesc/framework/XMLValidator.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>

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

/// Sees the scanner's events before they become SAX2 events, whichever handlers the caller sets.
class SafeParser final : public xercesc::SAX2XMLReaderImpl {
 public:
  SafeParser() {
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

  void startDocument() override {
    depth_ = 0;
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
    if (depth_ == kMaxElementDepth) refuse(u"elements are nested too deeply");
    if (!isEmpty) ++depth_;
    SAX2XMLReaderImpl::startElement(element, uriId, prefix, attributes, attributeCount, isEmpty,
                                    isRoot);
  }

  void endElement(const xercesc::XMLElementDecl& element, unsigned uriId, bool isRoot,
                  const XMLCh* prefix) override {
    --depth_;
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

  [[noreturn]] void refuse(const XMLCh* reason) {
    const xercesc::SAXParseException error(reason, *scanner().getLocator());
    if (xercesc::ErrorHandler* handler = getErrorHandler()) handler->fatalError(error);
    throw xercesc::SAXParseException(error);
  }

  /// Throws on a fatal error and ignores all else.
  xercesc::DefaultHandler defaultHandler_;
  int depth_ = 0;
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
