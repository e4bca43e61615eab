#include "print/data_set.h"

#include <algorithm>
#include <set>

namespace varn::host {
namespace {

/// The position with the entries below the depth levelled out.
Position cut(Position position, Depth depth) {
  std::fill(position.begin() + static_cast<int>(depth), position.end(), 1);
  return position;
}

Position positionOf(const StoredValue& value) {
  const std::span<const int> indices = value.id->getIndizes();
  return {value.id->getUsb(), indices.front(), indices.back()};
}

}  // namespace

DataSet::DataSet(print2::IPrintDaten& daten, HostLogger& logger) : daten_(daten), logger_(logger) {
  for (const auto iterator = daten.createIterator(); iterator->hasNext(); iterator->next()) {
    const StoredValue value{iterator->getIdentifier(), iterator->getWert()};
    if (value.text.empty()) continue;
    valuesByPath_[value.id->getName()].push_back(value);
    ++valueCount_;
    textSize_ += value.text.size();
  }
  for (auto& [path, values] : valuesByPath_) std::ranges::stable_sort(values, {}, positionOf);
}

std::unique_ptr<print2::DataField> DataSet::getDataItem(std::string_view fieldId) const {
  const std::span<const StoredValue> found = values(fieldId, {.depth = Depth::kRow});
  return found.empty() ? nullptr : std::make_unique<StoredField>(daten_, found.front(), false);
}

void DataSet::reportMissingField(std::string_view fieldId) const {
  logger_.log(LogLevel::kWarning, "Druck: Das Feld " + std::string(fieldId) + " hat keinen Wert");
}

std::span<const StoredValue> DataSet::values(std::string_view fieldId,
                                             const Selection& selection) const {
  const auto found = fieldId.starts_with('/')
                         ? valuesByPath_.find(fieldId)
                         : valuesByPath_.find(daten_.getFeldPfad(fieldId).value_or(""));
  if (found == valuesByPath_.end()) return {};
  const auto before = [&](const StoredValue& value) {
    return cut(positionOf(value), selection.depth) < cut(selection.position, selection.depth);
  };
  const auto notAfter = [&](const StoredValue& value) {
    return cut(positionOf(value), selection.depth) <= cut(selection.position, selection.depth);
  };
  return {std::ranges::partition_point(found->second, before),
          std::ranges::partition_point(found->second, notAfter)};
}

std::vector<Selection> DataSet::split(const Selection& selection, Depth depth,
                                      std::span<const std::string> fieldIds) const {
  depth = std::max(depth, selection.depth);
  std::set<Position> positions;
  for (const std::string& fieldId : fieldIds) {
    for (const StoredValue& value : values(fieldId, selection)) {
      positions.insert(cut(positionOf(value), depth));
    }
  }
  std::vector<Selection> parts;
  parts.reserve(positions.size());
  for (const Position& position : positions) parts.push_back({position, depth});
  return parts;
}

}  // namespace varn::host
