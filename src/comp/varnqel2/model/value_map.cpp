/*
 * Stores texts on two levels: a path leads to its field, and USB and indices lead to the text
 * within it. Both `insert` and `assign` go through `findOrAdd`, which looks up the field or
 * creates it with its first entry. The address index points into `fields_`, whose entries live in
 * the arena, so these three members must stay together.
 */
#include "comp/varnqel2/model/value_map.h"

#include <iterator>

#include "util/platform/bulk_memory.h"

namespace varn::qel2 {

ValueMap::Iterator::Iterator(const Fields& fields, Fields::const_iterator field)
    : fields_(&fields),
      field_(field),
      instance_(field == fields.end() ? Instances::const_iterator() : field->second.begin()) {}

ValueMap::Iterator& ValueMap::Iterator::operator++() {
  // Past the last entry of a field, the walk goes on to the first of the next. This relies on no
  // field being empty.
  if (++instance_ == field_->second.end()) *this = Iterator(*fields_, std::next(field_));
  return *this;
}

// Adds entry by entry, because a copied address index would still point at the fields of `other`.
ValueMap::ValueMap(const ValueMap& other) {
  for (const auto& [id, text] : other) assign(id, text);
}

ValueMap& ValueMap::operator=(ValueMap other) noexcept {
  // Swapping leaves the old entries to die with `other`, fields before arena. Replacing the arena
  // first would free the memory under entries that are still to be destroyed.
  arena_.swap(other.arena_);
  fields_.swap(other.fields_);
  fieldsByAddress_.swap(other.fieldsByAddress_);
  return *this;
}

std::size_t ValueMap::size() const {
  std::size_t count = 0;
  for (const auto& [path, instances] : fields_) count += instances.size();
  return count;
}

ValueMap::Iterator ValueMap::find(const IIdentifier& id) const {
  // Built before the lookup, so that an identifier without indices throws even when its path is
  // unknown.
  IndexVector indizes = id.getIndizes();
  Iterator found(fields_, fields_.find(id.getName()));
  if (found == end()) return found;
  const Instances& instances = found.field_->second;
  found.instance_ = instances.find(found->first.sibling(std::move(indizes), id.getUsb()));
  return found.instance_ != instances.end() ? found : end();
}

std::string ValueMap::get(const IIdentifier& id) const {
  const Iterator found = find(id);
  return found != end() ? found->second : std::string();
}

bool ValueMap::insert(const IIdentifier& id, std::string text) {
  const auto [stored, added] = findOrAdd(id);
  if (added) stored = std::move(text);
  return added;
}

void ValueMap::assign(const IIdentifier& id, std::string text) {
  findOrAdd(id).first = std::move(text);
}

std::pair<std::string&, bool> ValueMap::findOrAdd(const IIdentifier& id) {
  Instances* instances = findInstances(id.getName());
  if (instances == nullptr) return {addField(id).begin()->second, true};

  const std::size_t sizeBefore = instances->size();
  // The hint at the end makes appending in rising order cheap. This overload does not tell whether
  // it added anything, so the size does: 3 before and 3 after means that the entry existed.
  const auto instance = instances->try_emplace(
      instances->end(), instances->begin()->first.sibling(id.getIndizes(), id.getUsb()));
  return {instance->second, instances->size() != sizeBefore};
}

ValueMap::Instances* ValueMap::findInstances(const std::string& path) {
  // A miss proves nothing, since an equal path may lie at another address; the path itself then
  // decides.
  if (const auto found = fieldsByAddress_.find(&path); found != fieldsByAddress_.end()) {
    return found->second;
  }
  const auto found = fields_.find(path);
  return found != fields_.end() ? &found->second : nullptr;
}

ValueMap::Instances& ValueMap::addField(const IIdentifier& id) {
  if (!arena_) {
    arena_ = std::make_unique<std::pmr::monotonic_buffer_resource>(util::platform::bulkMemory());
  }
  // Copying a `QELIdentifier` makes the key share its path text, so that later siblings are found
  // by address. Other implementations get a path text of their own.
  const auto* sharable = dynamic_cast<const QELIdentifier*>(&id);
  // The field is built with its entry before it joins `fields_`, so missing indices throw without
  // leaving an empty field behind. Moving it keeps its arena and the address of its entry.
  Instances first({{sharable != nullptr ? *sharable : QELIdentifier(id), ""}}, arena_.get());
  Instances& added = fields_.emplace(id.getName(), std::move(first)).first->second;
  fieldsByAddress_.emplace(&added.begin()->first.getName(), &added);
  return added;
}

}  // namespace varn::qel2
