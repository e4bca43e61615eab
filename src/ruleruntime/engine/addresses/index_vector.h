#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace velmorrules_45_0 {

/// The USB followed by the indices of an instance or of an iteration state: level 0 is the USB,
/// level k the k-th index.
using InstanceKey = std::span<const int>;

/// A vector of indices that needs no heap at the depths that forms really have. Ordered element
/// by element, a proper prefix first.
/// A plain value.
class IndexVector {
 public:
  using value_type = int;
  using iterator = int*;
  using const_iterator = const int*;

  IndexVector() = default;
  IndexVector(std::span<const int> values) { append(values); }
  IndexVector(const std::vector<int>& values) { append(values); }
  IndexVector(std::initializer_list<int> values) { append(values); }

  std::size_t size() const { return spilled_.empty() ? inlineSize_ : spilled_.size(); }
  bool empty() const { return size() == 0; }

  int* data() { return spilled_.empty() ? inline_.data() : spilled_.data(); }
  const int* data() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }
  int* begin() { return data(); }
  int* end() { return data() + size(); }
  const int* begin() const { return data(); }
  const int* end() const { return data() + size(); }

  /// Requires `position < size()`.
  int& operator[](std::size_t position) { return data()[position]; }
  int operator[](std::size_t position) const { return data()[position]; }

  /// Throws `std::out_of_range` unless `position < size()`.
  int& at(std::size_t position) { return data()[checked(position)]; }
  int at(std::size_t position) const { return data()[checked(position)]; }

  /// Throws `std::out_of_range` when the vector is empty.
  int& back() { return at(size() - 1); }
  int back() const { return at(size() - 1); }

  void push_back(int value) {
    if (inlineSize_ < inline_.size()) {
      inline_[inlineSize_++] = value;
    } else {
      spill(value);
    }
  }

  /// Requires that `values` lies outside this vector.
  void append(std::span<const int> values) {
    for (const int value : values) push_back(value);
  }

  friend bool operator==(const IndexVector& a, const IndexVector& b) {
    return std::ranges::equal(a, b);
  }

  friend std::strong_ordering operator<=>(const IndexVector& a, const IndexVector& b) {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::size_t checked(std::size_t position) const;
  void spill(int value);

  std::array<int, 5> inline_{};
  std::uint32_t inlineSize_ = 0;
  std::vector<int> spilled_;  ///< All elements, once they no longer fit `inline_`.
};

/// The position of the first element that equals `wert`, or -1.
inline int indexVon(std::span<const int> indizes, int wert) {
  const auto found = std::ranges::find(indizes, wert);
  return found == indizes.end() ? -1 : static_cast<int>(found - indizes.begin());
}

inline bool holdsIndex(std::span<const int> indizes, int wert) {
  return indexVon(indizes, wert) >= 0;
}

/// The elements from `von` up to `bis`, which is excluded and may lie beyond the end. Throws
/// `std::invalid_argument` when `von` lies beyond the end or beyond `bis`.
std::span<const int> teilVektor(std::span<const int> quelle, std::size_t von, std::size_t bis);

/// Like `teilVektor`, but empty where that throws.
std::span<const int> teilVektorBegrenzt(std::span<const int> quelle, std::size_t von,
                                        std::size_t bis);

/// Whether both have the same length, reach beyond `position` and are equal from there on.
bool indicesEqualFrom(std::span<const int> a, std::span<const int> b, std::size_t position);

/// Reads an optional sign and decimal digits. Throws `boost::bad_lexical_cast`.
int parseIndex(std::string_view text);

/// Reads "1,2,3". Throws `boost::bad_lexical_cast`, also for an empty item.
IndexVector parseIndexListe(std::string_view text);

}  // namespace velmorrules_45_0
