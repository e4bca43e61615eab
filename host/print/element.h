#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "varnapi/print2/predicate.h"
#include "varnapi/print2/variables.h"

namespace varn::host {

/// A fault in the page description. Its text is meant for whoever wrote that.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An element of the page description, with all that it contains.
/// A tree of plain values; one print run parses and owns it.
struct Element {
  /// The root of an XML text. Throws `TemplateError`, and `std::bad_alloc` where memory runs out.
  static Element parse(std::string_view xml);

  /// The attribute's value, or the fallback.
  std::string_view get(std::string_view attribute, std::string_view fallback = {}) const;

  /// The attribute's value. Throws `TemplateError` when there is none.
  const std::string& require(std::string_view attribute) const;

  /// Whether the attribute is "ja".
  bool flag(std::string_view attribute) const { return get(attribute) == "ja"; }

  /// The children of that name.
  std::vector<const Element*> all(std::string_view childName) const;

  /// The first child of that name. Throws `TemplateError` when there is none.
  const Element& child(std::string_view childName) const;

  /// What the "variable" children define, as it is written.
  print2::SimplyTypedMap variables() const;

  /// Throws the `TemplateError` for an element that is not allowed where it stands.
  [[noreturn]] void reject() const;

  std::string name;
  print2::EntryMap attributes;
  std::vector<Element> children;
  /// The character data, with each run of white space as one blank and none at the ends.
  std::string text;
};

}  // namespace varn::host
