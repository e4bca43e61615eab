#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/transformation_set.h"
#include "util/xml/xpath.h"

namespace varn::util::xml {

/// Copies a document byte for byte as it is scanned, but for the content of transformed elements.
/// Borrows all that it is given for one parse.
/// Belongs to one parse; not thread-safe.
class DocumentCopier {
 public:
  /// An element that has just ended, with its offsets in the input.
  struct Element {
    std::span<const PathStep> openPath;
    std::string_view qualifiedName;
    std::size_t valueStart;
    std::size_t valueEnd;
    bool selfClosing;
  };

  DocumentCopier(std::string_view input, std::string& output, TransformationSet* transformations);

  void endElement(const Element& element);
  void finish() { copyUpTo(input_.size()); }

 private:
  struct Target {
    std::vector<PathStep> steps;
    TransformationSet::Entry& entry;
  };

  void replaceContent(const Element& element, TransformationSet::Entry& entry);
  void copyUpTo(std::size_t offset);
  std::string_view takeUpTo(std::size_t offset);

  std::string_view input_;
  std::string& output_;
  std::vector<Target> targets_;
  std::size_t consumed_ = 0;
};

}  // namespace varn::util::xml
