#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "util/xml/result_set.h"
#include "util/xml/transcode.h"
#include "util/xml/xpath.h"

namespace varn::util::xml {

/// The state of a scan, which lets a later parse of the same input go on where an earlier one
/// stopped. Serves one parse at a time, and must not outlive the parser library's initialisation.
/// Its caller owns it; not thread-safe.
struct XmlReaderContext {
  /// How many children of each local name have been opened.
  using NameCounters = std::map<std::string, std::int64_t>;

  struct OpenElement {
    /// The offsets before and behind the start tag.
    std::size_t rawStart;
    std::size_t valueStart;
    NamespaceMap namespaces;
    NameCounters children;
  };

  std::string toUtf8(const XMLCh* text) const {
    return transcodeToUtf8(text, transcoder, TranscodeErrorPolicy::kAscii);
  }

  TranscoderPtr transcoder = createUtf8Transcoder();
  /// Null before the first parse.
  std::unique_ptr<xercesc::SAX2XMLReader> reader;
  xercesc::XMLPScanToken token;
  bool started = false;
  bool mayContinue = false;
  std::string encoding;
  /// Where the parser's current step began.
  std::size_t stepStart = 0;
  /// One entry each for every open element.
  std::vector<PathStep> openPath;
  std::vector<OpenElement> openElements;
};

inline std::unique_ptr<XmlReaderContext> createReaderContext() {
  return std::make_unique<XmlReaderContext>();
}

}  // namespace varn::util::xml
