/*
 * Keeps exactly two indices in `pair_` and any other number in a heap vector, so a null `other_`
 * tells `view()` to read the pair.
 */
#include "comp/varnqel2/model/index_vector.h"

#include <stdexcept>

namespace varn::qel2 {

IndexVector::IndexVector(std::span<const int> indizes) {
  if (indizes.empty()) {
    throw std::invalid_argument("Es muss immer mindestens ein Index angegeben werden");
  }
  if (indizes.size() == pair_.size()) {
    pair_ = {indizes.front(), indizes.back()};
  } else {
    other_ = std::make_unique<std::vector<int>>(indizes.begin(), indizes.end());
  }
}

}  // namespace varn::qel2
