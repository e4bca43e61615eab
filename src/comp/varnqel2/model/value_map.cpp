#include "comp/varnqel2/model/value_map.h"

#include <iterator>

namespace varn::qel2 {

ValueMap::Iterator::Iterator(const Fields& fields, Fields::const_iterator field)
    : fields_(&fields),
      field_(field),
      instance_(field == fields.end() ? Instances::const_iterator() : field->second.begin()) {}

ValueMap::Iterator& ValueMap::Iterator::operator++() {
  if (++instance_ == field_->second.end()) *this = Iterator(*fields_, std::next(field_));
  return *this;
}

std::size_t ValueMap::size() const {
  std::size_t count = 0;
  for (const auto& [path, instances] : fields_) count += instances.size();
  return count;
}

ValueMap::Iterator ValueMap::find(const IIdentifier& id) const {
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
  const auto field = fields_.find(id.getName());
  if (field == fields_.end()) {
    const auto added = fields_.emplace(id.getName(), Instances{{QELIdentifier(id), ""}}).first;
    return {added->second.begin()->second, true};
  }
  Instances& instances = field->second;
  const std::size_t sizeBefore = instances.size();
  const auto instance = instances.try_emplace(
      instances.end(), instances.begin()->first.sibling(id.getIndizes(), id.getUsb()));
  return {instance->second, instances.size() != sizeBefore};
}

}  // namespace varn::qel2
