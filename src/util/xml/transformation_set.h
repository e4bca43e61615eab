#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varn::util::xml {

class ITransformationFunction {
 public:
  virtual ~ITransformationFunction() = default;

  /// What replaces an element's raw content. It is inserted without escaping.
  virtual std::string transform(std::string_view content) = 0;
};

/// Owned by the `TransformationSet` that it serves; not thread-safe.
class StaticTransformationFunction final : public ITransformationFunction {
 public:
  explicit StaticTransformationFunction(std::string text) : text_(std::move(text)) {}

  std::string transform(std::string_view /*content*/) override { return text_; }

 private:
  std::string text_;
};

/// Which elements get new content when `parseXml` copies a document, and where that content went.
/// The matches of its paths should neither nest nor coincide.
/// Its caller owns it for one parse; not thread-safe.
class TransformationSet {
 public:
  /// Bytes of the output.
  struct Position {
    std::size_t offset;
    std::size_t length;

    bool operator==(const Position&) const = default;
  };

  /// Both return the entry's index. The function stays the caller's and must outlive the set.
  std::size_t addTransformation(std::string path, ITransformationFunction& function);
  std::size_t addStaticTransformation(std::string path, std::string replacement);

  /// In document order; none for an unknown entry.
  std::vector<Position> getReplacedPositions(std::size_t index) const;
  std::vector<Position> getReplacedPositions(std::string_view path) const;

 private:
  friend class DocumentCopier;

  struct Entry {
    std::string path;
    ITransformationFunction& function;
    std::vector<Position> positions;
  };

  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<ITransformationFunction>> ownedFunctions_;
};

}  // namespace varn::util::xml
