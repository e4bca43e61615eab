#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "print/element.h"
#include "print/row.h"
#include "print/run_state.h"
#include "varnapi/print2/object_factory.h"

namespace varn::host {

/// The "formatvorlagen" of a page description, checked and ready to turn variables into rows.
/// README.md beside this file describes them. Belongs to one run, whose page description and state
/// must outlive it.
class Layouts {
 public:
  /// Creates the conditions. Throws `TemplateError`, also for any "vorlageRef" below `root` that
  /// names no layout.
  Layouts(const Element& root, const print2::ObjectFactory& classes, RunState& state);
  Layouts(const Layouts&) = delete;
  Layouts& operator=(const Layouts&) = delete;

  const Margins& margins() const { return margins_; }

  /// The rows that an element's "vorlageRef" gives with the variables as they are now; none for an
  /// element without one. Throws `TemplateError` when layouts refer to each other without end.
  std::vector<Row> render(const Element& element) const;

 private:
  struct Output;
  using Layout = std::function<void(Output&)>;

  Layout compile(const Element& element) const;
  Layout compileSequence(const Element& parent) const;
  Layout compileChoice(const Element& element) const;
  Layout compileTrigger(const Element& element) const;
  Layout compileRow(const Element& element) const;
  Layout compileText(const Element& element) const;
  void checkReferences(const Element& element) const;

  const print2::ObjectFactory& classes_;
  RunState& state_;
  Margins margins_;
  std::map<std::string, std::string, std::less<>> classByElementName_;
  std::map<std::string, Layout, std::less<>> layoutById_;
};

/// Sets the "textvariable" children of an element in the frame, expanding their values.
void setTextVariables(const Element& element, const RunState& state, RunState::Frame& frame);

}  // namespace varn::host
