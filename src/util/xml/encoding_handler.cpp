/*
 * Checks the encoding named in the XML declaration against the expected one, ignoring case and
 * surrounding blanks, for as long as the handler is registered with the reader.
 */
#include "util/xml/encoding_handler.h"

#include "util/text.h"

namespace varn::util::xml {

XmlEncodingHandler::XmlEncodingHandler(XmlReaderContext& context, std::string_view expected)
    : context_(context), expected_(expected) {
  context_.reader->installAdvDocHandler(this);
}

XmlEncodingHandler::~XmlEncodingHandler() {
  context_.reader->removeAdvDocHandler(this);
}

void XmlEncodingHandler::XMLDecl(const XMLCh* /*version*/, const XMLCh* encoding,
                                 const XMLCh* /*standalone*/, const XMLCh* /*actualEncoding*/) {
  const std::string named = context_.toUtf8(encoding);
  declared_ = !named.empty();
  // Without an expectation, `encoding_` stays "UTF-8" even if the declaration names ISO-8859-1,
  // but `declared_` is already true.
  if (!declared_ || expected_.empty()) return;
  encoding_ = named;
  if (compareIgnoreCase(trim(named), trim(expected_)) != 0) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + named +
                                 "\". Erwartetes Encoding ist \"" + expected_ + '"');
  }
}

}  // namespace varn::util::xml
