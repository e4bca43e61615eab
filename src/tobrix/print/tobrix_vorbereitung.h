#pragma once

#include <span>
#include <string>

#include "varnapi/print2/fixation.h"

namespace varn::tobrix {

/// The fixation of this data type. To the variables of a declaration it adds the cooperation of an
/// adviser and the signature's place and date. It has no state.
class TobrixVorbereitung final : public print2::FormatFixationExternalClass {
 public:
  /// Exports nothing for a block that is no declaration. Throws `std::bad_cast` for an assessment
  /// period that is no number.
  void evaluate(print2::FormatState& state, std::span<const std::string> exportNames,
                const print2::SimplyTypedMap& in, print2::SimplyTypedMap& out) override;
  void finalize() override;
};

}  // namespace varn::tobrix
