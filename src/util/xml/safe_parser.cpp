#include "util/xml/safe_parser.h"

#include <algorithm>

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>

namespace varn::util::xml {
namespace {

using xercesc::XMLUni;

/// Like its base, it throws on a fatal error and ignores all else.
struct LocatorKeeper final : xercesc::DefaultHandler {
  void setDocumentLocator(const xercesc::Locator* given) override { locator = given; }

  const xercesc::Locator* locator = nullptr;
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
    setErrorHandler(&keeper_);
    setDTDHandler(&keeper_);
    // It has one locator for life, and hands it out only at the start of a document.
    setContentHandler(&keeper_);
    SAX2XMLReaderImpl::startDocument();
  }

  void startDocument() override {
    depth_ = 0;
    SAX2XMLReaderImpl::startDocument();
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

  void attDef(const xercesc::DTDElementDecl& /*element*/, const xercesc::DTDAttDef& attribute,
              bool /*ignored*/) override {
    if (attribute.getValue() != nullptr) refuse(u"attribute defaults are not allowed");
  }

  void entityDecl(const xercesc::DTDEntityDecl& /*entity*/, bool /*isParameterEntity*/,
                  bool /*ignored*/) override {
    refuse(u"entity declarations are not allowed");
  }

 private:
  [[noreturn]] void refuse(const XMLCh* reason) {
    const xercesc::SAXParseException error(reason, *keeper_.locator);
    if (xercesc::ErrorHandler* handler = getErrorHandler()) handler->fatalError(error);
    throw xercesc::SAXParseException(error);
  }

  LocatorKeeper keeper_;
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
