/*
 * Runs a parse in steps. `parseXml` registers its handlers with the context's reader, starts the
 * scan if this context has not yet done so, and lets it run until the handler has enough or the
 * input ends. The reader, its token and the open elements stay in the context, so a later call
 * with the same context goes on from there. Failures of the scan become error results, except for
 * a lack of memory, which is thrown.
 */
#include "util/xml/reader.h"

#include <new>
#include <optional>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/convert.h"
#include "util/xml/encoding_handler.h"
#include "util/xml/reader_context.h"
#include "util/xml/reader_handler.h"
#include "util/xml/safe_parser.h"
#include "util/xml/transcode.h"

namespace varn::util::xml {
namespace {

using ErrorCode = XmlResultSet::ErrorCode;

void startScan(XmlReaderContext& context, std::string_view xml, std::string_view encoding) {
  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                    "XML Document");
  // The parser reads the caller's bytes in place, so they must stay valid until the last step,
  // even if a later parse takes it.
  source.setCopyBufToStream(false);
  if (!encoding.empty()) {
    source.setEncoding(transcodeFromUtf8(encoding, context.transcoder).c_str());
  }
  context.mayContinue = context.reader->parseFirst(source, context.token);
}

// The handler is asked first, so that a stop leaves `mayContinue` true for the next parse.
void continueScan(XmlReaderContext& context, std::string_view xml,
                  const XmlReaderHandler& handler) {
  // While a step runs the flag is off, so that a scan which has thrown stays ended.
  while (!handler.wantsToStop() && std::exchange(context.mayContinue, false)) {
    // Must be taken before the step: `startElement` uses it as the start of the tag and
    // `endElement` as the end of the content.
    context.stepStart = sourceOffset(*context.reader, xml);
    context.mayContinue = context.reader->parseNext(context.token);
  }
}

std::string describe(const xercesc::XMLException& error, const XmlReaderContext& context) {
  return "Fehler beim Einlesen der XML-Daten. Code: " + toString(int{error.getCode()}) +
         " Nachricht: \"" + context.toUtf8(error.getMessage()) + '"';
}

std::string describe(const xercesc::SAXParseException& error, const XmlReaderContext& context,
                     std::string_view xml) {
  const TextPosition position = faultPosition(*context.reader, error, xml);
  return "Fehler beim Einlesen der XML-Daten in Zeile " + toString(position.line) + " Spalte " +
         toString(position.column) + ". Nachricht: \"" +
         showQuotedZeroByte(context.toUtf8(error.getMessage())) + '"';
}

}  // namespace

XmlResultSet parseXml(std::string_view xml, const XmlQuery& root, const ParseOptions& options) {
  // Declared before the handlers, so that it is destroyed after them: their destructors still use
  // its reader.
  std::optional<XmlReaderContext> ownContext;
  XmlReaderContext& context = options.context != nullptr ? *options.context : ownContext.emplace();
  if (!context.reader) {
    context.reader = createSafeParser();
    // Makes the parser list xmlns attributes too. `recordAttributes` pairs that list with the
    // quoted values by position, and a missing entry would shift all that follow.
    context.reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  }
  XmlReaderHandler handler(context, xml, root, options);
  XmlEncodingHandler encoding(context, options.expectedEncoding);
  try {
    // The flag is set before the attempt, so a start that throws is not repeated.
    if (!std::exchange(context.started, true)) {
      startScan(context, xml, options.expectedEncoding);
      // Kept in the context because a later parse has a new encoding handler, which does not see
      // the declaration again.
      context.encoding = encoding.getEncoding();
    }
    continueScan(context, xml, handler);
    // Reached after an early stop as well, so the rest of the input is still copied; after an
    // exception it is not.
    handler.finishOutput();
    return {handler.takeColumns(), context.encoding, encoding.isEncodingDeclared()};
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const xercesc::XMLException& error) {
    return {ErrorCode::kParser, describe(error, context), encoding.isEncodingDeclared()};
  } catch (const xercesc::SAXParseException& error) {
    // What was recorded before the malformed place is returned along with the error.
    return {ErrorCode::kMalformed, describe(error, context, xml), encoding.isEncodingDeclared(),
            handler.takeColumns()};
  } catch (const WrongEncodingException& error) {
    return {ErrorCode::kWrongEncoding, error.what(), encoding.isEncodingDeclared()};
  } catch (const XmlReaderHandlerException& error) {
    return {ErrorCode::kHandler, error.what(), encoding.isEncodingDeclared()};
  }
}

}  // namespace varn::util::xml
