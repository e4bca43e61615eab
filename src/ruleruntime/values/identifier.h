#pragma once

#include <memory>
#include <span>
#include <string>

namespace velmorrules_45_0 {

/// The USB (sub-area) number of a value that belongs to no sub-area.
inline constexpr int kNoUsb = -2;

/// The address of one field value.
class IIdentifier {
 public:
  virtual ~IIdentifier() = default;

  /// The field's path, or in some internal uses its bare number. Lives as long as the identifier.
  virtual const std::string& getName() const = 0;

  /// One index per level, outermost first; a declaration uses the form's running number and the
  /// row. Lives as long as the identifier.
  virtual std::span<const int> getIndizes() const = 0;

  /// The sub-area, or `kNoUsb`.
  virtual int getUsb() const = 0;

  /// A copy of the same concrete class.
  virtual std::unique_ptr<IIdentifier> clone() const = 0;
};

}  // namespace velmorrules_45_0
