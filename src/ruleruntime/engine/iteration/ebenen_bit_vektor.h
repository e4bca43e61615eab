#pragma once

#include <cstddef>
#include <vector>

namespace velmorrules_45_0 {

/// The levels that a partial validation iterates in full, because no changed instance pins them:
/// bit 0 is the USB, the last bit the row of a field. Empty in a full validation.
/// A plain value.
class EbenenBitVektor {
 public:
  EbenenBitVektor() = default;

  /// All bits set.
  explicit EbenenBitVektor(std::size_t anzahl) : bits_(anzahl, true) {}

  std::size_t size() const { return bits_.size(); }
  bool isLeer() const { return bits_.empty(); }
  bool isNichtLeer() const { return !isLeer(); }

  /// True for every level from the last bit on.
  bool istIteriert(std::size_t ebene) const { return ebene + 1 >= bits_.size() || bits_[ebene]; }
  bool letzteEbeneIteriert() const { return isLeer() || bits_.back(); }

  /// Clears a bit. Throws `std::out_of_range`.
  void fixiere(std::size_t ebene) { bits_.at(ebene) = false; }

  bool operator==(const EbenenBitVektor&) const = default;

 private:
  std::vector<bool> bits_;
};

}  // namespace velmorrules_45_0
