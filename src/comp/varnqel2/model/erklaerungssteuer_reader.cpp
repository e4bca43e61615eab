/*
 * Runs a SAX parse over the request's input and turns its outcome into a result code. `readVds`
 * and `readNds` differ only in the handler type they give the shared template, which fills a fresh
 * list through `parse`. The request receives the list and the block's range only after the parse
 * has succeeded.
 */
#include "comp/varnqel2/model/erklaerungssteuer_reader.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/trace_scope.h"
#include "comp/varnqel2/model/erkl_nds_handler.h"
#include "comp/varnqel2/model/erkl_vds_handler.h"
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/model/reader_exception.h"
#include "util/xml/safe_parser.h"

namespace varn::qel2 {
namespace {

using velmorrules_45_0::IMetaDatenartVZApp;

/// Answers the byte range of the data block.
template <class Handler>
std::string_view parse(std::string_view input, const IMetaDatenartVZApp& meta, Progress& progress,
                       QELErklDaten& erklaerung) {
  const auto parser = util::xml::createSafeParser();
  // The handler borrows the parser, so it is created after it and destroyed before it.
  Handler handler({erklaerung, meta, input, *parser, progress});
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);

  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(input.data()), input.size(),
                                    "VDS (in memory)");
  // The parser reads the caller's bytes in place instead of a copy, so `input` must stay unchanged
  // during the parse. The returned range is a view of the same bytes.
  source.setCopyBufToStream(false);
  parser->parse(source);
  return handler.getNutzdatenblockBereich();
}

ResultCode fail(const std::exception& error, ResultCode code) {
  logError(std::string("XML Reader: ") + error.what());
  return code;
}

// Called from inside a catch clause, it replaces the exception being handled, so callers see
// `std::bad_alloc` even where the parser threw its own type.
[[noreturn]] void failForMemory(const std::string& name) {
  logError(name + ": Nicht genuegend Arbeitsspeicher ");
  throw std::bad_alloc();
}

template <class Handler>
ResultCode readErklXmlDaten(const HostContext& context, Request& request,
                            const IMetaDatenartVZApp& meta) {
  const std::string name = "varn::qel2::ErklaerungssteuerReader::readErklXmlDaten";
  const TraceScope trace(LogLevel::kInfo, name);
  const std::string_view input = request.getEingabeXml();
  Progress progress = createProgress(context);
  progress.report(ProgressStage::kReading, 0, input.size());

  auto liste = std::make_unique<QELNutzdatenListe>();
  liste->add(std::make_unique<QELErklDaten>());
  std::string_view bereich;
  // The order of the clauses matters. `ReaderException` carries its own code and `std::bad_alloc`
  // is also a `std::exception`, so both must precede the general clause, which would answer
  // `kXmlMalformed` for them. The parser's memory exception is no `std::exception` and needs its
  // own clause.
  try {
    bereich = parse<Handler>(input, meta, progress, liste->at(0));
  } catch (const ReaderException& error) {
    return fail(error, error.getCode());
  } catch (const std::bad_alloc&) {
    // Whether the parser or the handler runs out, the document is not to blame.
    failForMemory(name);
  } catch (const std::exception& error) {
    return fail(error, ResultCode::kXmlMalformed);
  } catch (const xercesc::OutOfMemoryException&) {
    failForMemory(name);
  } catch (...) {
    logError("Exception in " + name);
    throw;
  }

  progress.report(ProgressStage::kReading, input.size(), input.size());
  request.setNutzdaten(std::move(liste));
  request.setNutzdatenblockBereich(bereich);
  return ResultCode::kOk;
}

}  // namespace

ResultCode ErklaerungssteuerReader::readVds(Request& request,
                                            const IMetaDatenartVZApp& meta) const {
  const TraceScope trace(LogLevel::kInfo, "varn::qel2::ErklaerungssteuerReader::readVds");
  return readErklXmlDaten<ErklVdsHandler>(context_, request, meta);
}

ResultCode ErklaerungssteuerReader::readNds(Request& request,
                                            const IMetaDatenartVZApp& meta) const {
  const TraceScope trace(LogLevel::kInfo, "varn::qel2::ErklaerungssteuerReader::readNds");
  return readErklXmlDaten<ErklNdsHandler>(context_, request, meta);
}

}  // namespace varn::qel2
