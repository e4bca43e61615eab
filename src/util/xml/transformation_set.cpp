#include "util/xml/transformation_set.h"

#include <algorithm>

namespace varn::util::xml {

std::size_t TransformationSet::addTransformation(std::string path,
                                                 ITransformationFunction& function) {
  entries_.push_back({.path = std::move(path), .function = function});
  return entries_.size() - 1;
}

std::size_t TransformationSet::addStaticTransformation(std::string path, std::string replacement) {
  ownedFunctions_.push_back(std::make_unique<StaticTransformationFunction>(std::move(replacement)));
  return addTransformation(std::move(path), *ownedFunctions_.back());
}

std::vector<TransformationSet::Position> TransformationSet::getReplacedPositions(
    std::size_t index) const {
  return index < entries_.size() ? entries_[index].positions : std::vector<Position>();
}

std::vector<TransformationSet::Position> TransformationSet::getReplacedPositions(
    std::string_view path) const {
  return getReplacedPositions(std::ranges::find(entries_, path, &Entry::path) - entries_.begin());
}

}  // namespace varn::util::xml
