#include "util/xml/safe_parser.h"

#include <algorithm>

#include <xercesc/parsers/SAX2XMLFilterImpl.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DeclHandler.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace varn::util::xml {
namespace {

using xercesc::XMLUni;

/// Does not report element declarations: spelling out a content model recurses once per name in
/// it, so a long one would overflow the stack.
class Reader final : public xercesc::SAX2XMLReaderImpl {
  void elementDecl(const xercesc::DTDElementDecl& /*declaration*/, bool /*ignored*/) override {}
};

class SafeParser final : public xercesc::SAX2XMLFilterImpl, public xercesc::DeclHandler {
 public:
  SafeParser() : SAX2XMLFilterImpl(nullptr) {
    for (const XMLCh* feature : {XMLUni::fgSAX2CoreNameSpaces, XMLUni::fgXercesCalculateSrcOfs,
                                 XMLUni::fgXercesDisableDefaultEntityResolution}) {
      reader_.setFeature(feature, true);
    }
    for (const XMLCh* feature : {XMLUni::fgSAX2CoreValidation, XMLUni::fgXercesSchema,
                                 XMLUni::fgXercesLoadSchema, XMLUni::fgXercesLoadExternalDTD}) {
      reader_.setFeature(feature, false);
    }
    reader_.setDeclarationHandler(this);
    SAX2XMLFilterImpl::setParent(&reader_);
  }

  // The base class always answers 0.
  XMLFilePos getSrcOffset() const override { return reader_.getSrcOffset(); }

  void setDocumentLocator(const xercesc::Locator* locator) override {
    locator_ = locator;
    depth_ = 0;
    SAX2XMLFilterImpl::setDocumentLocator(locator);
  }

  void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                    const xercesc::Attributes& attributes) override {
    if (++depth_ > kMaxElementDepth) refuse(u"elements are nested too deeply");
    SAX2XMLFilterImpl::startElement(uri, localName, qualifiedName, attributes);
  }

  void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override {
    --depth_;
    SAX2XMLFilterImpl::endElement(uri, localName, qualifiedName);
  }

  void elementDecl(const XMLCh* /*name*/, const XMLCh* /*model*/) override {}

  void attributeDecl(const XMLCh* /*element*/, const XMLCh* /*name*/, const XMLCh* /*type*/,
                     const XMLCh* /*mode*/, const XMLCh* defaultValue) override {
    if (defaultValue != nullptr) refuse(u"attribute defaults are not allowed");
  }

  void internalEntityDecl(const XMLCh* /*name*/, const XMLCh* /*value*/) override {
    refuseEntity();
  }

  void externalEntityDecl(const XMLCh* /*name*/, const XMLCh* /*publicId*/,
                          const XMLCh* /*systemId*/) override {
    refuseEntity();
  }

  void unparsedEntityDecl(const XMLCh* /*name*/, const XMLCh* /*publicId*/,
                          const XMLCh* /*systemId*/, const XMLCh* /*notation*/) override {
    refuseEntity();
  }

  void fatalError(const xercesc::SAXParseException& error) override {
    SAX2XMLFilterImpl::fatalError(error);
    throw xercesc::SAXParseException(error);
  }

 private:
  void refuse(const XMLCh* reason) { fatalError({reason, *locator_}); }
  void refuseEntity() { refuse(u"entity declarations are not allowed"); }

  Reader reader_;
  const xercesc::Locator* locator_ = nullptr;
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
