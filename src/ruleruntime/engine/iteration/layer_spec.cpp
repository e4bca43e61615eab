/*
 * Parses the text form of a level's range, fills open levels from an iteration state, and converts
 * between a list of ranges and separate lists of bounds.
 */
#include "ruleruntime/engine/iteration/layer_spec.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace velmorrules_45_0 {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 4> kCodeTokens{{
    {"e", kIndexFromState},
    {"-2", kNoUsb},
    {"-4", kSemanticIndex},
    {"-6", kSemanticLevel},
}};

}  // namespace

IndexRange parseBereich(std::string_view token) {
  // Codes are matched as whole tokens first, since cutting "-2" at its dash would leave an empty
  // lower bound.
  for (const auto& [text, code] : kCodeTokens) {
    if (token == text) return {code, code};
  }
  // "1-5" is cut into 1 and 5. In "3" neither search finds a dash, and npos + 1 wraps to 0, so
  // both cuts are the whole token.
  return {parseIndex(token.substr(0, token.find('-'))),
          parseIndex(token.substr(token.rfind('-') + 1))};
}

void throwInsufficientState() {
  throw std::invalid_argument(
      "given iteration state is insufficient to resolve all iterations in given layer spec");
}

LayerSpec resolveLayerSpec(LayerSpec specs, InstanceKey stateIndizes) {
  for (std::size_t ebene = 0; ebene < specs.size(); ++ebene) {
    specs[ebene] = resolveLayer(specs[ebene], ebene, stateIndizes);
  }
  return specs;
}

LayerBounds layerSpecToStartEndIndices(std::span<const IndexRange> specs) {
  LayerBounds bounds;
  for (const IndexRange range : specs) bounds.append(range);
  return bounds;
}

LayerSpec startEndIndicesToLayerSpecs(InstanceKey starts, InstanceKey ends) {
  // Checked before the loop, which uses the size of `starts` to index `ends`.
  if (starts.size() != ends.size()) {
    throw std::invalid_argument(
        "Internal error: the method startEndIndicesToLayerSpecs() must not be called with indices "
        "with different sizes!");
  }
  LayerSpec specs;
  specs.reserve(starts.size());
  for (std::size_t ebene = 0; ebene < starts.size(); ++ebene) {
    specs.push_back({starts[ebene], ends[ebene]});
  }
  return specs;
}

}  // namespace velmorrules_45_0
