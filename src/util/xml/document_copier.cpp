/*
 * Copies a document to the output, replacing the content of elements whose open path matches an
 * entry's path. One offset into the input, which only moves forwards, parts what has been taken
 * from what is still to come, so calls have to follow the order of the input.
 */
#include "util/xml/document_copier.h"

#include <utility>

namespace varn::util::xml {

DocumentCopier::DocumentCopier(std::string_view input, std::string& output,
                               TransformationSet* transformations)
    : input_(input), output_(output) {
  output_.reserve(output_.size() + input_.size());
  if (transformations == nullptr) return;
  for (TransformationSet::Entry& entry : transformations->entries_) {
    targets_.push_back({parseXPath(entry.path), entry});
  }
}

void DocumentCopier::endElement(const Element& element) {
  for (const Target& target : targets_) {
    if (matchPath(target.steps, element.openPath) != PathMatch::kWhole) continue;
    replaceContent(element, target.entry);
    // The tag can be opened up only once.
    if (element.selfClosing) return;
  }
}

void DocumentCopier::replaceContent(const Element& element, TransformationSet::Entry& entry) {
  copyUpTo(element.valueStart);
  const std::string replacement = entry.function.transform(takeUpTo(element.valueEnd));
  const bool needsEndTag = element.selfClosing && !replacement.empty();
  // With "<a/>" and the replacement "x", this turns the end of the output into "<a>", and "x</a>"
  // follows. It has to come before the position is recorded, as it shortens the output by one.
  if (needsEndTag) output_.erase(output_.rfind('/')) += '>';
  entry.positions.push_back({output_.size(), replacement.size()});
  output_ += replacement;
  if (needsEndTag) output_.append("</").append(element.qualifiedName) += '>';
}

void DocumentCopier::copyUpTo(std::size_t offset) {
  output_ += takeUpTo(offset);
}

std::string_view DocumentCopier::takeUpTo(std::size_t offset) {
  // Input before the offset already reached is not handed out again.
  if (offset <= consumed_) return {};
  const std::size_t start = std::exchange(consumed_, offset);
  return input_.substr(start, offset - start);
}

}  // namespace varn::util::xml
