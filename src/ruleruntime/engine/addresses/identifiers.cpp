/*
 * Orders, matches and hashes the identifiers of field and container instances. An internal
 * identifier keeps its USB and indices in one key, USB first, so that narrowing and matching walk
 * a single list of levels. `covers` settles one level, where `kAnyIndex` stands for every value.
 * Equality comes from the ordering, and the hash takes in the same parts, so equal identifiers
 * hash alike; a part added to one must be weighed for the other.
 */
#include "ruleruntime/engine/addresses/identifiers.h"

#include <algorithm>
#include <tuple>

#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325;
constexpr std::uint64_t kFnvPrime = 0x100000001b3;
constexpr std::uint64_t kGoldenRatio = 0x9e3779b9;

std::uint64_t fnvStep(std::uint64_t hash, unsigned char byte) {
  return (hash ^ byte) * kFnvPrime;
}

std::uint64_t fnvOfText(std::string_view text) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (const char byte : text) hash = fnvStep(hash, static_cast<unsigned char>(byte));
  return hash;
}

/// Over the bytes in little-endian order.
template <class Number>
std::uint64_t fnvOfNumber(Number number) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (std::size_t byte = 0; byte < sizeof number; ++byte) {
    // Shifting instead of reading memory gives the same hash on machines of either byte order. The
    // cast keeps the low byte, also for negative numbers.
    hash = fnvStep(hash, static_cast<unsigned char>(number >> (8 * byte)));
  }
  return hash;
}

// Depends on the order of the calls, so that the indices 1,2 and 2,1 generally hash differently.
std::uint64_t combine(std::uint64_t seed, std::uint64_t hash) {
  return seed ^ (hash + kGoldenRatio + (seed << 6) + (seed >> 2));
}

std::uint64_t hashSpec(const SemanticIndexSpec& spec) {
  if (spec.isLeer()) return 0;
  // Recurses through `hashIdentifier` when the spec names another instance, and ends at one whose
  // spec is empty or a text.
  return kGoldenRatio + (spec.isText() ? fnvOfText(spec.getText())
                                       : fnvOfNumber(hashIdentifier(spec.getIdentifier())));
}

// Puts the USB at position 0, which moves index `i` to `i + 1`; the code below relies on this
// offset.
IndexVector makeKey(int usb, std::span<const int> indizes) {
  IndexVector key{usb};
  key.append(indizes);
  return key;
}

bool covers(int pattern, int value) {
  return pattern == kAnyIndex || pattern == value;
}

}  // namespace

std::unique_ptr<IIdentifier> RtExternalIdentifier::clone() const {
  return std::make_unique<RtExternalIdentifier>(*this);
}

std::unique_ptr<RtInternalIdentifier> newRtInternalIdentifier(
    const RtInternalIdentifier& identifier) {
  return std::make_unique<RtInternalIdentifier>(identifier);
}

std::strong_ordering RtExternalIdentifier::operator<=>(const RtExternalIdentifier& other) const {
  return std::tie(name_, usb_, indizes_) <=> std::tie(other.name_, other.usb_, other.indizes_);
}

SemanticIndexSpec::SemanticIndexSpec(RtInternalIdentifier identifier)
    : kind_(Kind::kIdentifier),
      identifier_(std::make_shared<const RtInternalIdentifier>(std::move(identifier))) {}

std::strong_ordering SemanticIndexSpec::operator<=>(const SemanticIndexSpec& other) const {
  // Compares the identifiers themselves, not the shared pointers, so separately made specs can be
  // equal. Specs of different kinds are ordered by kind below.
  if (isIdentifier() && other.isIdentifier()) return *identifier_ <=> *other.identifier_;
  return std::tie(kind_, text_) <=> std::tie(other.kind_, other.text_);
}

RtInternalIdentifier::RtInternalIdentifier(FieldName name, const IndexVector& indizes, int usb,
                                           std::string text, SemanticIndexSpec spec)
    : RtInternalIdentifier(Key{makeKey(usb, indizes)}, std::move(name), std::move(text),
                           std::move(spec)) {}

void RtInternalIdentifier::setIndizes(const IndexVector& indizes) {
  key_ = makeKey(getUsb(), indizes);
}

RtInternalIdentifier RtInternalIdentifier::mitIndex(std::size_t position, int wert) const {
  RtInternalIdentifier result = ausKey(name_, key_, text_);
  // For the key 3,1,2 a `position` of 1 changes the last entry, as the USB comes first.
  if (position < getIndizes().size()) result.key_[position + 1] = wert;
  return result;
}

std::optional<RtInternalIdentifier> RtInternalIdentifier::parent(std::string_view pfadName) const {
  const std::string_view pfad = parentPfad(pfadName);
  if (pfad.empty()) return std::nullopt;
  std::span<const int> indizes = getIndizes();
  // The last index is dropped, but a sole index is kept: 1,2 becomes 1, while 1 stays 1.
  if (indizes.size() > 1) indizes = indizes.first(indizes.size() - 1);
  return RtInternalIdentifier(pfad, indizes, getUsb());
}

std::optional<RtInternalIdentifier> RtInternalIdentifier::verenge(
    const RtInternalIdentifier& kindInstanz) const {
  // The instance may be deeper than the container but not shallower. Names are not compared.
  if (kindInstanz.key_.size() < key_.size()) return std::nullopt;
  RtInternalIdentifier result = *this;
  for (std::size_t level = 0; level < key_.size(); ++level) {
    if (key_[level] == kAnyIndex) result.key_[level] = kindInstanz.key_[level];
    // The arguments are swapped on purpose: here an open level of the instance accepts whatever
    // the container holds. An open container with the instance 1,4,2 narrows to 1,4, whereas a
    // fixed 5 at the second level gives none.
    if (!covers(kindInstanz.key_[level], result.key_[level])) return std::nullopt;
  }
  return result;
}

bool RtInternalIdentifier::passt(const RtInternalIdentifier& kandidat) const {
  // Keys of different length never match, as `std::ranges::equal` compares the sizes too.
  return name_ == kandidat.name_ && std::ranges::equal(key_, kandidat.key_, covers);
}

bool RtInternalIdentifier::passtLokal(const RtInternalIdentifier& kandidat,
                                      const IMetaDataValidierung& meta) const {
  if (name_ != kandidat.name_ || key_.size() != kandidat.key_.size()) return false;
  for (std::size_t level = 0; level < key_.size(); ++level) {
    if (covers(key_[level], kandidat.key_[level])) continue;
    // Level 0 is the USB and gets no such exception. The maxima list the indices only, hence
    // `level - 1`; `at` throws if they are fewer than the levels.
    const bool onlyInstance = level > 0 && key_[level] == 1 && kandidat.key_[level] == kAnyIndex &&
                              meta.getMaxIndicesFeld(getName()).at(level - 1) == 1;
    if (!onlyInstance) return false;
  }
  return true;
}

std::strong_ordering RtInternalIdentifier::operator<=>(const RtInternalIdentifier& other) const {
  const auto rank = [](const RtInternalIdentifier& id) {
    // Lengths come before contents, so the name "b" sorts before "aa". The references avoid copies
    // and point into the identifiers, which outlive the comparison.
    return std::make_tuple(id.getName().size(), id.key_.size(), std::cref(id.key_),
                           std::cref(id.getName()), std::cref(id.spec_));
  };
  return rank(*this) <=> rank(other);
}

int letzterIndex(const RtInternalIdentifier& identifier) {
  return IndexVector(identifier.getIndizes()).back();
}

InstanceKey parentInstanceKey(const RtInternalIdentifier& identifier) {
  // The key has one entry more than there are indices, so taking as many as there are indices
  // leaves off just the last.
  return InstanceKey(identifier.usbUndIndizes()).first(identifier.getIndizes().size());
}

std::vector<const IIdentifier*> zeigerMenge(const std::set<RtExternalIdentifier>& externe) {
  std::vector<const IIdentifier*> zeiger;
  zeiger.reserve(externe.size());
  // The pointers are good only while `externe` lives and keeps these elements.
  for (const RtExternalIdentifier& identifier : externe) zeiger.push_back(&identifier);
  return zeiger;
}

std::uint64_t hashIndizes(std::span<const int> indizes) {
  std::uint64_t seed = 0;
  for (const int index : indizes) seed = combine(seed, fnvOfNumber(index));
  return seed;
}

std::uint64_t hashIdentifier(const RtInternalIdentifier& identifier) {
  std::uint64_t seed = combine(0, fnvOfText(identifier.getName()));
  seed = combine(seed, hashIndizes(identifier.getIndizes()));
  seed = combine(seed, fnvOfNumber(identifier.getUsb()));
  return combine(seed, fnvOfNumber(hashSpec(identifier.getSpec())));
}

}  // namespace velmorrules_45_0
