#pragma once

#include <span>
#include <string>

namespace varn::plugin2::iface {

/// The address of one field value, as the print engine sees it. The plug-in implements it, and the
/// data block owns it.
class IPrintIdentifier {
 public:
  /// The USB (sub-area) number of a value that belongs to no sub-area.
  static constexpr int kNoUsb = -2;

  /// The field's path.
  virtual const std::string& getName() const = 0;

  /// Never empty. A declaration has two: the form's running number and the row.
  virtual std::span<const int> getIndizes() const = 0;

  /// The sub-area, or `kNoUsb`.
  virtual int getUsb() const = 0;

  /// The name of the delivery that the value belongs to.
  virtual const std::string& getIndexLieferung() const = 0;

 protected:
  ~IPrintIdentifier() = default;
};

}  // namespace varn::plugin2::iface
