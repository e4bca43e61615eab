#pragma once

#include <compare>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/addresses/index_codes.h"
#include "ruleruntime/engine/addresses/index_vector.h"

namespace velmorrules_45_0 {

/// The values of one level, both ends included. A fixed level has equal ends and may hold a code.
/// A plain value.
struct IndexRange {
  int start = kAnyIndex;
  int end = kAnyIndex;

  bool isFixed() const { return start == end; }

  bool operator==(const IndexRange&) const = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): the 0 is that of the generated comparison.
  std::strong_ordering operator<=>(const IndexRange&) const = default;
};

/// One range per level, the USB first.
using LayerSpec = std::vector<IndexRange>;

/// A layer spec taken apart into its lower and its upper bounds.
/// A plain value.
struct LayerBounds {
  void append(IndexRange range) {
    starts.push_back(range.start);
    ends.push_back(range.end);
  }

  IndexVector starts;
  IndexVector ends;
};

/// Reads "e", one of the codes "-2", "-4" and "-6", "3" or "1-5". Throws
/// `boost::bad_lexical_cast`.
IndexRange parseBereich(std::string_view token);

[[noreturn]] void throwInsufficientState();

/// `range`, or the state's value on that level when it asks for it. Throws
/// `std::invalid_argument` when the state has no such level.
inline IndexRange resolveLayer(IndexRange range, std::size_t ebene, InstanceKey stateIndizes) {
  if (range.start != kIndexFromState) return range;
  if (ebene >= stateIndizes.size()) throwInsufficientState();
  return {stateIndizes[ebene], stateIndizes[ebene]};
}

/// `resolveLayer` for every level.
LayerSpec resolveLayerSpec(LayerSpec specs, InstanceKey stateIndizes);

LayerBounds layerSpecToStartEndIndices(std::span<const IndexRange> specs);

/// Throws `std::invalid_argument` when the sizes differ.
LayerSpec startEndIndicesToLayerSpecs(InstanceKey starts, InstanceKey ends);

}  // namespace velmorrules_45_0
