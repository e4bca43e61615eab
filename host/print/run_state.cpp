#include "print/run_state.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <variant>

namespace varn::host {

RunState::Frame::Frame(RunState& state, Kind kind)
    : state_(state),
      outer_(std::exchange(state.top_, this)),
      block_(outer_ != nullptr ? outer_->block_ : nullptr),
      id_(state.framesOpened_++) {
  if (kind == Kind::kBlock) block_ = this;
}

RunState::Frame::~Frame() {
  state_.top_ = outer_;
}

const RunState::Frame::Value* RunState::Frame::findVariable(std::string_view name) const {
  for (const Frame* frame = this; frame != nullptr; frame = frame->outer_) {
    if (const Value* value = frame->variables_.findVariable(name)) return value;
  }
  return nullptr;
}

void RunState::Frame::setVariable(std::string_view name, Value value) {
  variables_.setVariable(name, std::move(value));
}

void RunState::Frame::setVariables(const print2::SimplyTypedMap& variables) {
  for (const auto& [name, value] : variables.getEntries()) setVariable(name, value);
}

print2::FormatStateVariables* RunState::getVariables(variable_scope_t scope) {
  if (scope == variable_scope_t::kGlobal) return &globals_;
  return top_ != &globals_ ? top_ : nullptr;
}

print2::FormatStateVariables* RunState::getScopeVariables(variable_scope_t scope) {
  return scope == variable_scope_t::kGlobal ? &globals_ : top_->block_;
}

print2::BaseObject* RunState::getService(std::string_view name) {
  const auto found = services_.find(name);
  return found != services_.end() ? found->second : nullptr;
}

void RunState::addService(std::string name, print2::BaseObject& service) {
  services_.insert_or_assign(std::move(name), &service);
}

std::string RunState::text(std::string_view name, std::size_t maxSize) const {
  const Frame::Value* value = top_->findVariable(name);
  if (value == nullptr) return {};
  if (const int* number = std::get_if<int>(value)) return std::to_string(*number);
  if (const unsigned* number = std::get_if<unsigned>(value)) return std::to_string(*number);
  const auto& text = std::get<std::string>(*value);
  work_.spend(WorkLimit::Work::kByte, std::min(text.size(), maxSize));
  return text.substr(0, maxSize);
}

std::string RunState::expand(std::string_view pattern, std::size_t maxSize) const {
  constexpr std::string_view kOpening = "${";
  std::string result;
  while (true) {
    const std::size_t opening = pattern.find(kOpening);
    const std::size_t closing = pattern.find('}', opening);
    if (closing == std::string_view::npos) {
      work_.spend(WorkLimit::Work::kByte, pattern.size());
      return result.append(pattern);
    }
    const std::size_t name = opening + kOpening.size();
    work_.spend(WorkLimit::Work::kByte, opening);
    result.append(pattern.substr(0, opening));
    result.append(text(pattern.substr(name, closing - name), maxSize));
    pattern.remove_prefix(closing + 1);
  }
}

}  // namespace varn::host
