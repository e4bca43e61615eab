/*
 * Translates between declared USBs and the run's own numbers, all of which come from one counter.
 * Without USB index fields the global table serves both directions. With them the global table
 * numbers the values of those fields, and a second table for each path and running number links
 * these numbers to the declared USBs. The values of the USB index fields must be registered before
 * `toInternalUsb` is asked, or it records a conflict.
 */
#include "ruleruntime/engine/store/field_index_registry.h"

#include <algorithm>
#include <vector>

#include "ruleruntime/engine/addresses/meta_queries.h"

namespace velmorrules_45_0 {
namespace {

constexpr int kFallbackUsb = 1;

bool isCode(int usb) {
  return usb == kAnyIndex || usb == kNoUsb;
}

std::optional<int> lookUp(const FieldIndexRegistry::Numbers& numbers, int key) {
  const auto found = numbers.find(key);
  if (found == numbers.end()) return std::nullopt;
  return found->second;
}

int lfdNrOf(const RtInternalIdentifier& id) {
  return id.usbUndIndizes().at(1);
}

}  // namespace

void FieldIndexRegistry::Translation::add(int intern, int declared) {
  internNachExtern[intern] = declared;
  externNachIntern[declared] = intern;
}

FieldIndexRegistry::FieldIndexRegistry(const IMetaDataValidierung& meta)
    : meta_(meta), proSchluessel_(hatUsbIndexFelder(meta)) {}

int FieldIndexRegistry::intern(int declared) {
  // Declared USBs 5, 9, 5 give 1, 2, 1.
  if (const auto known = lookUp(global_.externNachIntern, declared)) return *known;
  global_.add(++zaehler_, declared);
  return zaehler_;
}

void FieldIndexRegistry::registriereUsb(const RtInternalIdentifier& id, std::string_view wert) {
  if (!proSchluessel_) {
    intern(id.getUsb());
    return;
  }
  const std::vector<std::string>& namen = meta_.getUsbIndexFeldNamen();
  if (std::ranges::find(namen, id.getName()) == namen.end()) return;

  // If the value 7 is the first one met and stands under declared USB 3, it gets number 1, and
  // this form instance then translates 1 to 3 and 3 to 1.
  const int nummer = intern(parseIndex(wert));
  Translation& translation = jeSchluessel_[schluessel(id, lfdNrOf(id))];
  // The same value under a second USB of one form instance leaves open which USB is meant. The
  // first link stays.
  if (translation.internNachExtern.contains(nummer)) {
    usbIndexKonflikt_ = true;
  } else {
    translation.add(nummer, id.getUsb());
  }
}

int FieldIndexRegistry::toInternalUsb(const RtInternalIdentifier& id) {
  const int usb = id.getUsb();
  if (isCode(usb) || meta_.getMaxUSB(id.getName()) == kNoUsb) return usb;
  if (!proSchluessel_) return intern(usb);

  const int lfdNr = lfdNrOf(id);
  // An open running number is looked up as the first form instance.
  Translation& translation = jeSchluessel_[schluessel(id, lfdNr == kAnyIndex ? 1 : lfdNr)];
  if (const auto known = lookUp(translation.externNachIntern, usb)) return *known;
  // No index field value was registered for this USB. The fresh number enters the local table
  // alone, so `findExtern` does not know it and the size of the global table does not count it.
  usbIndexKonflikt_ = true;
  translation.add(++zaehler_, usb);
  return zaehler_;
}

std::set<RtInternalIdentifier> FieldIndexRegistry::toInternalUsbSet(
    const std::set<RtInternalIdentifier>& instanzen) {
  std::set<RtInternalIdentifier> result;
  for (const RtInternalIdentifier& id : instanzen) {
    // Instances that differ in their text or semantic part alone become one here.
    result.emplace(id.getFieldName(), id.getIndizes(), toInternalUsb(id));
  }
  return result;
}

int FieldIndexRegistry::toExternalUsb(const RtInternalIdentifier& id) const {
  const int usb = id.getUsb();
  if (isCode(usb)) return usb;
  if (!proSchluessel_) return findExtern(usb).value_or(kFallbackUsb);

  const auto found = jeSchluessel_.find(schluessel(id, lfdNrOf(id)));
  if (found == jeSchluessel_.end()) return kFallbackUsb;
  return lookUp(found->second.internNachExtern, usb).value_or(kFallbackUsb);
}

std::optional<int> FieldIndexRegistry::findExtern(int intern) const {
  return lookUp(global_.internNachExtern, intern);
}

std::string FieldIndexRegistry::getExternalUsbText(int intern) const {
  return std::to_string(findExtern(intern).value_or(0));
}

std::string FieldIndexRegistry::schluessel(const RtInternalIdentifier& id, int lfdNr) const {
  // Path "/a/b" with running number 2 gives "/a/b$2".
  return meta_.getPfadName(id.getName()) + '$' + std::to_string(lfdNr);
}

}  // namespace velmorrules_45_0
