#pragma once

#include <any>

#include "ruleruntime/values/meta_keys.h"

namespace varn::qel2 {

/// A property, or null when it is not set. Unlike `findProperty` it throws `std::bad_any_cast` for
/// one of another type.
template <class T>
const T* getOptionalProperty(const velmorrules_45_0::IMetaEntity& entity,
                             velmorrules_45_0::MetaKey<T> key) {
  const std::any& property = entity.getWert(key);
  return property.has_value() ? &std::any_cast<const T&>(property) : nullptr;
}

/// A list property; empty when it is not set.
template <class List>
const List& getListProperty(const velmorrules_45_0::IMetaEntity& entity,
                            velmorrules_45_0::MetaKey<List> key) {
  static const List kEmpty;
  const List* list = getOptionalProperty(entity, key);
  return list != nullptr ? *list : kEmpty;
}

/// Whether the data type names its fields by their paths, not by their numbers.
inline bool isPfadDV(const velmorrules_45_0::IMetaDatenartVZApp& meta) {
  const bool* pfadDV = findProperty(meta, velmorrules_45_0::keys::kPfadDV);
  return pfadDV != nullptr && *pfadDV;
}

}  // namespace varn::qel2
