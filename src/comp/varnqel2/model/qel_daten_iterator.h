#pragma once

#include <string_view>

#include "comp/varnqel2/model/value_map.h"
#include "ruleruntime/values/daten.h"
#include "varnapi/print_daten_iterator.h"

namespace varn::qel2 {

/// Walks a block's values for the rule runtime and for the print engine alike. The block must
/// outlive it and owns all that it hands out. A value added ahead of it is visited. Its caller owns
/// it; not thread-safe.
class QELDatenIterator final : public velmorrules_45_0::IDatenIterator,
                               public plugin2::iface::IPrintDatenIterator {
 public:
  QELDatenIterator(ValueMap::Iterator start, ValueMap::Iterator end) : current_(start), end_(end) {}

  bool hasNext() const override { return current_ != end_; }
  void next() override { ++current_; }
  const QELIdentifier* getIdentifier() const override { return &current_->first; }
  std::string_view getWert() const override { return current_->second; }

 private:
  ValueMap::Iterator current_;
  ValueMap::Iterator end_;
};

}  // namespace varn::qel2
