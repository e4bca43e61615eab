/*
 * Builds the addresses of field values and defines their order. Copies and siblings hold the same
 * path pointer, so making them copies no path text. Equality is derived from the order, so the two
 * cannot disagree.
 */
#include "comp/varnqel2/model/qel_identifier.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace varn::qel2 {

static_assert(kNoUsb == plugin2::iface::IPrintIdentifier::kNoUsb, "one getUsb serves both views");

QELIdentifier::QELIdentifier(std::string path, IndexVector indizes, int usb)
    : path_(std::make_shared<std::string>(std::move(path))),
      indizes_(std::move(indizes)),
      usb_(usb) {}

// Copies the path into a new text, so the result shares it with its own copies and siblings but
// not with `other`.
QELIdentifier::QELIdentifier(const IIdentifier& other)
    : QELIdentifier(other.getName(), other.getIndizes(), other.getUsb()) {}

QELIdentifier::QELIdentifier(const QELIdentifier& field, IndexVector indizes, int usb)
    : path_(field.path_), indizes_(std::move(indizes)), usb_(usb) {}

QELIdentifier QELIdentifier::first(std::string path, bool countLevels) {
  if (!countLevels) return QELIdentifier(std::move(path), {1, 1});
  // "/GewSt1D/Allgemeine_Angaben/4100301" has three slashes and gets 1, 1, 1. A path without a
  // slash yields no indices, which `IndexVector` refuses.
  const std::vector<int> ones(std::ranges::count(path, '/'), 1);
  return QELIdentifier(std::move(path), ones);
}

QELIdentifier QELIdentifier::sibling(IndexVector indizes, int usb) const {
  return QELIdentifier(*this, std::move(indizes), usb);
}

std::unique_ptr<IIdentifier> QELIdentifier::clone() const {
  return std::make_unique<QELIdentifier>(*this);
}

const std::string& QELIdentifier::getIndexLieferung() const {
  static const std::string kDefault = "DEFAULT";
  return kDefault;
}

std::strong_ordering compareInstances(const IIdentifier& a, const IIdentifier& b) {
  if (const auto byUsb = a.getUsb() <=> b.getUsb(); std::is_neq(byUsb)) return byUsb;
  const std::span<const int> left = a.getIndizes();
  const std::span<const int> right = b.getIndizes();
  // Where one list is the beginning of the other, the shorter comes first: 1, 3 stands before 1,
  // 3, 1, and both before 2.
  return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(),
                                                right.end());
}

std::strong_ordering operator<=>(const IIdentifier& a, const IIdentifier& b) {
  const std::string& left = a.getName();
  const std::string& right = b.getName();
  // Identifiers that share one path text are recognised by its address, which spares comparing the
  // bytes.
  if (&left != &right) {
    if (const auto byPath = left <=> right; std::is_neq(byPath)) return byPath;
  }
  return compareInstances(a, b);
}

bool operator==(const IIdentifier& a, const IIdentifier& b) {
  return std::is_eq(a <=> b);
}

}  // namespace varn::qel2
