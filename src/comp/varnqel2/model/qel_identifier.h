#pragma once

#include <compare>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "comp/varnqel2/model/index_vector.h"
#include "ruleruntime/values/identifier.h"
#include "varnapi/print_identifier.h"

namespace varn::qel2 {

using velmorrules_45_0::IIdentifier;
using velmorrules_45_0::kNoUsb;

/// Stands for a USB that the input gives as -2, so that it is not taken for `kNoUsb`.
inline constexpr int kUsbMinusTwo = std::numeric_limits<int>::min();

/// The address of one field value: the field's path, its indices (in a declaration the form's
/// running number and the row) and its USB. A value; its copies and siblings share the path's text,
/// which never changes, so any thread may hold one.
/// Whatever would make one without indices throws `std::invalid_argument`.
class QELIdentifier final : public IIdentifier, public plugin2::iface::IPrintIdentifier {
 public:
  QELIdentifier(std::string path, IndexVector indizes, int usb = kNoUsb);
  explicit QELIdentifier(const IIdentifier& other);

  /// The first instance of a field, without USB. Its indices are all 1: two of them, or with
  /// `countLevels` one for each slash of the path.
  static QELIdentifier first(std::string path, bool countLevels = false);

  /// Another instance of the same field.
  QELIdentifier sibling(IndexVector indizes, int usb) const;

  const std::string& getName() const override { return *path_; }
  std::span<const int> getIndizes() const override { return indizes_.view(); }
  int getUsb() const override { return usb_; }
  std::unique_ptr<IIdentifier> clone() const override;

  /// Always "DEFAULT".
  const std::string& getIndexLieferung() const override;

 private:
  QELIdentifier(const QELIdentifier& field, IndexVector indizes, int usb);

  std::shared_ptr<const std::string> path_;
  IndexVector indizes_;
  int usb_;
};

/// The order of the values of one field: by USB, then by indices.
std::strong_ordering compareInstances(const IIdentifier& a, const IIdentifier& b);

/// The key order of all values: by the bytes of the path, then as `compareInstances`.
std::strong_ordering operator<=>(const IIdentifier& a, const IIdentifier& b);
bool operator==(const IIdentifier& a, const IIdentifier& b);

}  // namespace varn::qel2
