#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ruleruntime/engine/addresses/field_name.h"
#include "ruleruntime/engine/addresses/index_codes.h"
#include "ruleruntime/engine/addresses/index_vector.h"
#include "ruleruntime/values/identifier.h"

namespace velmorrules_45_0 {

class IMetaDataValidierung;
class RtInternalIdentifier;

/// A field instance as the caller names it: by its path and its declared USB. Ordered by name,
/// then USB, then indices.
/// A plain value.
class RtExternalIdentifier final : public IIdentifier {
 public:
  RtExternalIdentifier(std::string name, IndexVector indizes, int usb)
      : name_(std::move(name)), usb_(usb), indizes_(std::move(indizes)) {}
  RtExternalIdentifier(std::string name, int lfdNr, int zeile, int usb)
      : RtExternalIdentifier(std::move(name), {lfdNr, zeile}, usb) {}
  explicit RtExternalIdentifier(const IIdentifier& other)
      : RtExternalIdentifier(other.getName(), other.getIndizes(), other.getUsb()) {}

  const std::string& getName() const override { return name_; }
  std::span<const int> getIndizes() const override { return indizes_; }
  int getUsb() const override { return usb_; }
  std::unique_ptr<IIdentifier> clone() const override;

  void setUsb(int usb) { usb_ = usb; }
  void setIndizes(IndexVector indizes) { indizes_ = std::move(indizes); }

  bool operator==(const RtExternalIdentifier& other) const { return std::is_eq(*this <=> other); }
  std::strong_ordering operator<=>(const RtExternalIdentifier& other) const;

 private:
  std::string name_;
  int usb_;
  IndexVector indizes_;
};

/// Names a repetition by the value of its index field instead of by its number. That value is
/// given as a text, or is the value of another field instance.
/// A plain value.
class SemanticIndexSpec {
 public:
  SemanticIndexSpec() = default;
  explicit SemanticIndexSpec(std::string text) : kind_(Kind::kText), text_(std::move(text)) {}
  explicit SemanticIndexSpec(RtInternalIdentifier identifier);

  bool isLeer() const { return kind_ == Kind::kNone; }
  bool isIdentifier() const { return kind_ == Kind::kIdentifier; }
  bool isText() const { return kind_ == Kind::kText; }

  /// Requires `isIdentifier()`.
  const RtInternalIdentifier& getIdentifier() const { return *identifier_; }
  const std::string& getText() const { return text_; }

  bool operator==(const SemanticIndexSpec& other) const { return std::is_eq(*this <=> other); }
  std::strong_ordering operator<=>(const SemanticIndexSpec& other) const;

 private:
  enum class Kind { kNone, kIdentifier, kText };

  Kind kind_ = Kind::kNone;
  std::shared_ptr<const RtInternalIdentifier> identifier_;  ///< Immutable, so copies may share it.
  std::string text_;
};

/// A field or container instance as the rules name it: by its unique name and the run's own USB
/// number. As a pattern it may hold `kAnyIndex`.
///
/// Ordered by the length of the name, the number of indices, the USB, the indices, the name and
/// the semantic part. The text takes no part in order, equality or hash.
/// A plain value.
class RtInternalIdentifier {
 public:
  /// No instance: an empty name, no indices and no USB.
  RtInternalIdentifier() = default;

  RtInternalIdentifier(FieldName name, const IndexVector& indizes, int usb, std::string text = {},
                       SemanticIndexSpec spec = {});

  /// Requires that `usbUndIndizes` is not empty.
  static RtInternalIdentifier ausKey(FieldName name, IndexVector usbUndIndizes,
                                     std::string text = {}, SemanticIndexSpec spec = {}) {
    return {Key{std::move(usbUndIndizes)}, std::move(name), std::move(text), std::move(spec)};
  }

  const std::string& getName() const { return name_.text(); }
  const FieldName& getFieldName() const { return name_; }
  int getUsb() const { return key_[0]; }
  std::span<const int> getIndizes() const { return InstanceKey(key_).subspan(1); }
  const IndexVector& usbUndIndizes() const { return key_; }
  const SemanticIndexSpec& getSpec() const { return spec_; }

  /// When not empty, reading the instance gives this category of its value.
  const std::string& getText() const { return text_; }

  void setUsb(int usb) { key_[0] = usb; }
  void setIndizes(const IndexVector& indizes);

  /// Requires that `usbUndIndizes` is not empty.
  void setUsbUndIndizes(const IndexVector& usbUndIndizes) { key_ = usbUndIndizes; }

  /// A copy without spec whose index at `position` is `wert`; beyond the indices none changes.
  RtInternalIdentifier mitIndex(std::size_t position, int wert) const;

  /// The instance of the enclosing container, given this identifier's path.
  std::optional<RtInternalIdentifier> parent(std::string_view pfadName) const;

  /// This container pattern with its open levels taken from an instance below it; none when the
  /// two contradict each other.
  std::optional<RtInternalIdentifier> verenge(const RtInternalIdentifier& kindInstanz) const;

  /// Whether this pattern covers `kandidat`.
  bool passt(const RtInternalIdentifier& kandidat) const;

  /// Like `passt`, but on a level that cannot repeat, index 1 also covers `kAnyIndex`.
  bool passtLokal(const RtInternalIdentifier& kandidat, const IMetaDataValidierung& meta) const;

  bool operator==(const RtInternalIdentifier& other) const { return std::is_eq(*this <=> other); }
  std::strong_ordering operator<=>(const RtInternalIdentifier& other) const;

 private:
  struct Key {
    IndexVector levels;
  };

  RtInternalIdentifier(Key key, FieldName name, std::string text, SemanticIndexSpec spec)
      : name_(std::move(name)),
        key_(std::move(key.levels)),
        spec_(std::move(spec)),
        text_(std::move(text)) {}

  FieldName name_;
  IndexVector key_{kNoUsb};
  SemanticIndexSpec spec_;
  std::string text_;
};

/// A copy on the heap, for a caller that holds identifiers by pointer.
std::unique_ptr<RtInternalIdentifier> newRtInternalIdentifier(
    const RtInternalIdentifier& identifier);

/// Throws `std::out_of_range` for an identifier without indices.
int letzterIndex(const RtInternalIdentifier& identifier);

/// The USB and all indices but the last; points into `identifier`.
InstanceKey parentInstanceKey(const RtInternalIdentifier& identifier);

inline bool isPfadIdentifier(const RtInternalIdentifier& identifier) {
  return identifier.getFieldName().isPfad();
}

/// Pointers to the elements, as a result sink takes them.
std::vector<const IIdentifier*> zeigerMenge(const std::set<RtExternalIdentifier>& externe);

std::uint64_t hashIndizes(std::span<const int> indizes);
std::uint64_t hashIdentifier(const RtInternalIdentifier& identifier);

}  // namespace velmorrules_45_0

template <>
struct std::hash<velmorrules_45_0::IndexVector> {
  std::size_t operator()(const velmorrules_45_0::IndexVector& indizes) const {
    return velmorrules_45_0::hashIndizes(indizes);
  }
};

template <>
struct std::hash<velmorrules_45_0::RtInternalIdentifier> {
  std::size_t operator()(const velmorrules_45_0::RtInternalIdentifier& identifier) const {
    return velmorrules_45_0::hashIdentifier(identifier);
  }
};
