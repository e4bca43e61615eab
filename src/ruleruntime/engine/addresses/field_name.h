#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace velmorrules_45_0 {

/// The unique name of a field or the path of a container. It is hashed once, when it is made, so
/// that a rule finds the field in any run without reading the name again and again.
/// A plain value.
class FieldName {
 public:
  FieldName() : FieldName(std::string()) {}
  FieldName(const char* text) : FieldName(std::string(text)) {}
  FieldName(std::string_view text) : FieldName(std::string(text)) {}
  FieldName(std::string text) : hash_(std::hash<std::string>{}(text)), text_(std::move(text)) {}

  const std::string& text() const { return text_; }

  /// Whether it is a path rather than a unique name.
  bool isPfad() const { return text_.starts_with('/'); }

  bool operator==(const FieldName&) const = default;

  struct Hash {
    std::size_t operator()(const FieldName& name) const noexcept { return name.hash_; }
  };

 private:
  std::size_t hash_;
  std::string text_;
};

}  // namespace velmorrules_45_0
