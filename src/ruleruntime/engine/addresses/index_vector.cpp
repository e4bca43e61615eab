/*
 * Supports the index vector with its bounds check and its switch to the heap, and slices, compares
 * and parses index lists. The slices are views, so they are valid only as long as the storage of
 * `quelle`.
 */
#include "ruleruntime/engine/addresses/index_vector.h"

#include <stdexcept>
#include <string>

#include <boost/lexical_cast.hpp>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

std::size_t IndexVector::checked(std::size_t position) const {
  // For `back()` on an empty vector, `size() - 1` wraps to the largest value and is caught here
  // too.
  if (position >= size()) throw std::out_of_range("invalid vector<T> subscript");
  return position;
}

void IndexVector::spill(int value) {
  // The sixth element first takes the five inline ones along, because `size()` and `data()` look
  // at `spilled_` alone once it holds anything.
  if (spilled_.empty()) spilled_.assign(inline_.begin(), inline_.end());
  spilled_.push_back(value);
}

std::span<const int> teilVektor(std::span<const int> quelle, std::size_t von, std::size_t bis) {
  if (von > quelle.size() || bis < von) {
    throw std::invalid_argument("Value for params i_from (" + std::to_string(von) + "), i_to (" +
                                std::to_string(bis) + ") and the size of input vector i_source (" +
                                std::to_string(quelle.size()) + ") are incompatible.");
  }
  return teilVektorBegrenzt(quelle, von, bis);
}

std::span<const int> teilVektorBegrenzt(std::span<const int> quelle, std::size_t von,
                                        std::size_t bis) {
  const std::size_t end = std::min(bis, quelle.size());
  // Both bounds are clamped: with 3 elements, 5 to 9 becomes 3 to 3, which is empty.
  return quelle.first(end).subspan(std::min(von, end));
}

bool indicesEqualFrom(std::span<const int> a, std::span<const int> b, std::size_t position) {
  // The position is tested before `subspan`, which must not start beyond the end.
  return a.size() == b.size() && position < a.size() &&
         std::ranges::equal(a.subspan(position), b.subspan(position));
}

int parseIndex(std::string_view text) {
  return boost::lexical_cast<int>(text.data(), text.size());
}

IndexVector parseIndexListe(std::string_view text) {
  IndexVector indizes;
  for (const std::string& item : split(text, ',')) indizes.push_back(parseIndex(item));
  return indizes;
}

}  // namespace velmorrules_45_0
