/*
 * Parses a text once with a Xerces SAX2 reader and drops the events, which leaves the cost of the
 * parser alone to be timed. The first call also initialises Xerces for the whole process, and each
 * call makes a reader of its own.
 */
#include "bare_parse.h"

#include <memory>
#include <mutex>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace bench {

void bareParse(std::string_view xml) {
  using xercesc::XMLUni;
  static std::once_flag initialised;
  std::call_once(initialised, [] { xercesc::XMLPlatformUtils::Initialize(); });

  const std::unique_ptr<xercesc::SAX2XMLReader> parser(
      xercesc::XMLReaderFactory::createXMLReader());
  parser->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  parser->setFeature(XMLUni::fgSAX2CoreValidation, false);
  parser->setFeature(XMLUni::fgXercesSchema, false);
  parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);

  // DefaultHandler ignores content but throws from fatalError, so malformed text leaves parse() as
  // an exception.
  xercesc::DefaultHandler handler;
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);

  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "");
  // The parser reads the caller's bytes in place.
  source.setCopyBufToStream(false);
  parser->parse(source);
}

}  // namespace bench
