#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace varn::print2 {

/// Named texts and numbers. A getter answers nothing when the name is unknown or holds another
/// type; a setter inserts or overwrites.
class VariableStore {
 public:
  using Value = std::variant<std::string, int, unsigned>;

  virtual ~VariableStore() = default;

  /// The value of that name, valid until the store changes; null when there is none.
  virtual const Value* findVariable(std::string_view name) const = 0;
  virtual void setVariable(std::string_view name, Value value) = 0;

  bool hasVariable(std::string_view name) const { return findVariable(name) != nullptr; }

  std::optional<std::string> getStringVariable(std::string_view name) const {
    return get<std::string>(name);
  }
  std::optional<int> getIntVariable(std::string_view name) const { return get<int>(name); }
  std::optional<unsigned> getUnsignedVariable(std::string_view name) const {
    return get<unsigned>(name);
  }

  void setStringVariable(std::string_view name, std::string_view text) {
    setVariable(name, std::string(text));
  }
  void setIntVariable(std::string_view name, int number) { setVariable(name, number); }
  void setUnsignedVariable(std::string_view name, unsigned number) { setVariable(name, number); }

 private:
  template <typename T>
  std::optional<T> get(std::string_view name) const {
    const T* value = std::get_if<T>(findVariable(name));
    return value != nullptr ? std::optional<T>(*value) : std::nullopt;
  }
};

/// Variables as a plain value: the settings of a component, the input and output of a fixation.
class SimplyTypedMap final : public VariableStore {
 public:
  using Entries = std::map<std::string, Value, std::less<>>;

  const Value* findVariable(std::string_view name) const override {
    const auto found = entries_.find(name);
    return found != entries_.end() ? &found->second : nullptr;
  }

  void setVariable(std::string_view name, Value value) override {
    entries_.insert_or_assign(std::string(name), std::move(value));
  }

  const Entries& getEntries() const { return entries_; }

 private:
  Entries entries_;
};

/// The variables of one scope of a print run; the engine owns them. A write stays in this scope.
/// A read that finds nothing here goes on through the enclosing scopes to the global one.
class FormatStateVariables : public VariableStore {
 public:
  /// Tells the scopes of one run apart, for log lines.
  virtual int getContextId() const = 0;
};

}  // namespace varn::print2
