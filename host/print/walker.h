#pragma once

#include <memory>
#include <vector>

#include "print/data_set.h"
#include "print/element.h"
#include "print/layouts.h"
#include "print/run_state.h"
#include "print/typesetter.h"
#include "varnapi/print2/iterator_attendant.h"

namespace varn::host {

using Attendants = std::vector<std::unique_ptr<print2::IteratorAttendant>>;

/// Goes through the "laufdaten" of a page description in document order, repeats each element for
/// the values that are present, tells the attendants, and hands the elements' rows to the
/// typesetter. Borrows all that it is made with.
/// Belongs to one print run; not thread-safe.
class Walker {
 public:
  Walker(RunState& state, DataSet& data, const Attendants& attendants, const Layouts& layouts,
         Typesetter& typesetter)
      : state_(state),
        data_(data),
        attendants_(attendants),
        layouts_(layouts),
        typesetter_(typesetter) {}

  /// Throws `TemplateError` before it prints anything when an element is not known.
  void walk(const Element& laufdaten);

 private:
  struct Step;

  void visit(const Step& step, const Selection& selection);
  void printPart(const Step& step, const Selection& selection);
  void printField(const Step& step, const StoredField& field);
  void announce(const Step& step, const Position& position);
  void draw(const Element& element);

  RunState& state_;
  DataSet& data_;
  const Attendants& attendants_;
  const Layouts& layouts_;
  Typesetter& typesetter_;
};

}  // namespace varn::host
