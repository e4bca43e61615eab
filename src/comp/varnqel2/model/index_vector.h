#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace varn::qel2 {

/// The indices of a field value, outermost first: immutable and never empty. The two that the
/// values of a declaration have are held without allocating.
class IndexVector {
 public:
  /// Throws `std::invalid_argument` when there are no indices.
  IndexVector(std::span<const int> indizes);
  IndexVector(std::initializer_list<int> indizes) : IndexVector(std::span(indizes)) {}
  IndexVector(const std::vector<int>& indizes) : IndexVector(std::span(indizes)) {}

  IndexVector(const IndexVector& other) : IndexVector(other.view()) {}
  IndexVector& operator=(const IndexVector& other) { return *this = IndexVector(other); }
  IndexVector(IndexVector&&) = default;
  IndexVector& operator=(IndexVector&&) = default;

  std::span<const int> view() const { return other_ ? std::span<const int>(*other_) : pair_; }

 private:
  std::array<int, 2> pair_{};
  /// Takes the place of `pair_` for any other number of indices.
  std::unique_ptr<const std::vector<int>> other_;
};

}  // namespace varn::qel2
