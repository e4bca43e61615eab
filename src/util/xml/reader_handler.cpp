/*
 * Turns the parser's events into slices of the input and offers them to the queries.
 * `startElement` pushes a path step and the offsets of the start tag; `endElement` uses them to
 * cut out the content and the whole element, hands the element to the copier if there is one, and
 * pops both. Since the open elements live in the context, a handler can close those that an
 * earlier one opened, while the wish to stop belongs to one handler.
 */
#include "util/xml/reader_handler.h"

#include <algorithm>
#include <utility>

#include <xercesc/sax2/Attributes.hpp>

#include "util/xml/safe_parser.h"

namespace varn::util::xml {
namespace {

/// Takes the next attribute value off a start tag, in which quotes stand only around values.
std::optional<TextSlice> takeQuoted(TextSlice& tag) {
  const std::size_t open = tag.find_first_of("\"'");
  if (open == TextSlice::npos) return std::nullopt;
  // Looks for the same kind of quote that opened the value: from x="1" y='p"q' the first call
  // takes 1 and the second p"q.
  const std::size_t close = tag.find(tag[open], open + 1);
  if (close == TextSlice::npos) return std::nullopt;
  const TextSlice value = tag.substr(open + 1, close - open - 1);
  tag.remove_prefix(close + 1);
  return value;
}

}  // namespace

XmlReaderHandler::XmlReaderHandler(XmlReaderContext& context, std::string_view input,
                                   const XmlQuery& root, const ParseOptions& options)
    : context_(context), input_(input), queries_(root), stopPath_(parseXPath(options.stopPath)) {
  if (options.output != nullptr) copier_.emplace(input, *options.output, options.transformations);
  context_.reader->setContentHandler(this);
}

XmlReaderHandler::~XmlReaderHandler() {
  // The reader may live on in the caller's context and must not keep a pointer to this handler.
  context_.reader->setContentHandler(nullptr);
}

void XmlReaderHandler::startPrefixMapping(const XMLCh* prefix, const XMLCh* uri) {
  // These events come before the `startElement` of their element, which takes the collected map
  // and leaves an empty one. Each element thus holds only its own declarations.
  nextNamespaces_[context_.toUtf8(prefix)] = context_.toUtf8(uri);
}

void XmlReaderHandler::startElement(const XMLCh* /*uri*/, const XMLCh* localName,
                                    const XMLCh* /*qualifiedName*/,
                                    const xercesc::Attributes& attributes) {
  std::string name = context_.toUtf8(localName);
  auto& elements = context_.openElements;
  // Counts from 1 among siblings of the same local name: the children a, b, a get 1, 1, 2.
  const std::int64_t position = elements.empty() ? 1 : ++elements.back().children[name];
  context_.openPath.push_back({.name = std::move(name), .position = position});
  elements.push_back({.rawStart = context_.stepStart,
                      .valueStart = sourceOffset(*context_.reader, input_),
                      .namespaces = std::exchange(nextNamespaces_, {})});

  // Tested before the attributes, so those of the element at the stop path are not recorded.
  if (matchPath(stopPath_, context_.openPath) == PathMatch::kWhole) {
    stop_ = true;
  } else {
    recordAttributes(attributes);
  }
}

void XmlReaderHandler::endElement(const XMLCh* /*uri*/, const XMLCh* /*localName*/,
                                  const XMLCh* qualifiedName) {
  if (context_.openElements.empty()) return;
  const XmlReaderContext::OpenElement& element = context_.openElements.back();
  // The step that reads the end tag begins where the content ends. A self-closing element starts
  // and ends in one step, so this lies before `valueStart`: for a four-byte tag at offset 10,
  // `valueStart` is 14 and `valueEnd` 10.
  const std::size_t valueEnd = context_.stepStart;
  record(slice(element.valueStart, valueEnd),
         slice(element.rawStart, sourceOffset(*context_.reader, input_)));
  if (copier_) {
    copier_->endElement({.openPath = context_.openPath,
                         .qualifiedName = context_.toUtf8(qualifiedName),
                         .valueStart = element.valueStart,
                         .valueEnd = valueEnd,
                         .selfClosing = valueEnd < element.valueStart});
  }
  // Popped last, because the queries and the copier need the path with this element in it, and
  // `element` refers to the entry itself.
  context_.openElements.pop_back();
  context_.openPath.pop_back();
}

void XmlReaderHandler::finishOutput() {
  if (copier_) copier_->finish();
}

void XmlReaderHandler::recordAttributes(const xercesc::Attributes& attributes) {
  const XmlReaderContext::OpenElement& element = context_.openElements.back();
  TextSlice tag = slice(element.rawStart, element.valueStart);
  // The parser lists the attributes as they are written, namespace declarations included.
  for (XMLSize_t i = 0; i < attributes.getLength() && !stop_; ++i) {
    const std::optional<TextSlice> value = takeQuoted(tag);
    if (!value) return;
    // The attribute stands as the last step of the path just while it is matched.
    context_.openPath.push_back(
        {.name = context_.toUtf8(attributes.getLocalName(i)), .kind = PathStep::Kind::kAttribute});
    record(*value, slice(0, 0));
    context_.openPath.pop_back();
  }
}

void XmlReaderHandler::record(TextSlice value, TextSlice rawElement) {
  const bool recorded =
      queries_.recordMatches({.openPath = context_.openPath,
                              .value = value,
                              .rawElement = rawElement,
                              .namespaces = context_.openElements.back().namespaces});
  // Only a recorded match can fill a query, so the tree is not checked otherwise.
  if (recorded && queries_.allQueriesSatisfied()) stop_ = true;
}

TextSlice XmlReaderHandler::slice(std::size_t start, std::size_t end) const {
  // An end before the start gives an empty slice, as for a self-closing element: 14 and 10 make
  // length 0, where the plain unsigned difference would wrap around.
  return input_.substr(std::min(start, input_.size()), std::max(start, end) - start);
}

}  // namespace varn::util::xml
