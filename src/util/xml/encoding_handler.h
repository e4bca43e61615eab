#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <xercesc/framework/XMLDocumentHandler.hpp>

#include "util/xml/reader_context.h"

namespace varn::util::xml {

class WrongEncodingException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The parser's low-level events, all ignored.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
 public:
  void docCharacters(const XMLCh*, XMLSize_t, bool) override {}
  void docComment(const XMLCh*) override {}
  void docPI(const XMLCh*, const XMLCh*) override {}
  void endDocument() override {}
  void endElement(const xercesc::XMLElementDecl&, unsigned, bool, const XMLCh*) override {}
  void endEntityReference(const xercesc::XMLEntityDecl&) override {}
  void ignorableWhitespace(const XMLCh*, XMLSize_t, bool) override {}
  void resetDocument() override {}
  void startDocument() override {}
  void startElement(const xercesc::XMLElementDecl&, unsigned, const XMLCh*,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>&, XMLSize_t, bool, bool) override {
  }
  void startEntityReference(const xercesc::XMLEntityDecl&) override {}
  void XMLDecl(const XMLCh*, const XMLCh*, const XMLCh*, const XMLCh*) override {}
};

/// Listens to the context's reader for as long as it lives, and throws `WrongEncodingException` out
/// of the scan if the XML declaration names another encoding than the expected one.
/// Belongs to one parse; not thread-safe.
class XmlEncodingHandler final : public AbstractXmlDocumentHandler {
 public:
  /// With an empty `expected`, any encoding will do.
  XmlEncodingHandler(XmlReaderContext& context, std::string_view expected);
  ~XmlEncodingHandler() override;

  void XMLDecl(const XMLCh* version, const XMLCh* encoding, const XMLCh* standalone,
               const XMLCh* actualEncoding) override;

  bool isEncodingDeclared() const { return declared_; }

  /// "UTF-8", unless an encoding was both expected and declared.
  const std::string& getEncoding() const { return encoding_; }

 private:
  XmlReaderContext& context_;
  std::string expected_;
  std::string encoding_ = "UTF-8";
  bool declared_ = false;
};

}  // namespace varn::util::xml
