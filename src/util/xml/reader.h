#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "util/xml/query.h"
#include "util/xml/result_set.h"

namespace varn::util::xml {

class TransformationSet;

/// Thrown while scanning, for example by a transformation function, it ends the parse with
/// `XmlResultSet::ErrorCode::kHandler`.
class XmlReaderHandlerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A plain value that borrows what it points to for one parse.
struct ParseOptions {
  /// As in `XmlResultSet::parse`.
  std::string_view stopPath;
  XmlReaderContext* context = nullptr;
  std::string_view expectedEncoding;

  /// A copy of the input is appended to `output`, with the replacements of `transformations`.
  TransformationSet* transformations = nullptr;
  std::string* output = nullptr;
};

/// `XmlResultSet::parse`, which can also copy the document on the way.
XmlResultSet parseXml(std::string_view xml, const XmlQuery& root, const ParseOptions& options);

}  // namespace varn::util::xml
