#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/document_copier.h"
#include "util/xml/query_tree.h"
#include "util/xml/reader.h"
#include "util/xml/reader_context.h"

namespace varn::util::xml {

/// Follows one parse: keeps the context's open path, and offers every attribute and element to the
/// queries as slices of the input. Is the content handler of the context's reader while it lives.
/// Belongs to one parse; not thread-safe.
class XmlReaderHandler final : public xercesc::DefaultHandler {
 public:
  XmlReaderHandler(XmlReaderContext& context, std::string_view input, const XmlQuery& root,
                   const ParseOptions& options);
  ~XmlReaderHandler() override;

  void startPrefixMapping(const XMLCh* prefix, const XMLCh* uri) override;
  void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;

  /// Whether the stop path was reached or every query has its maximum.
  bool wantsToStop() const { return stop_; }

  /// Copies the input that remains.
  void finishOutput();

  ResultRow takeColumns() { return queries_.takeColumns(); }

 private:
  void recordAttributes(const xercesc::Attributes& attributes);
  void record(TextSlice value, TextSlice rawElement);
  TextSlice slice(std::size_t start, std::size_t end) const;

  XmlReaderContext& context_;
  std::string_view input_;
  QueryTree queries_;
  std::vector<PathStep> stopPath_;
  std::optional<DocumentCopier> copier_;
  /// Reported ahead of the element that declares them.
  NamespaceMap nextNamespaces_;
  bool stop_ = false;
};

}  // namespace varn::util::xml
