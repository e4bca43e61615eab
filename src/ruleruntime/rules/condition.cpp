#include "ruleruntime/rules/condition.h"

#include <algorithm>
#include <utility>

#include "ruleruntime/engine/iteration/iteration_state.h"

namespace velmorrules_45_0 {

Condition::Condition(Reader<ValidType> operand, std::vector<Field> fields, bool followsState)
    : fields_(std::move(fields)) {
  const bool varies = followsState || std::ranges::any_of(fields_, &Field::followsState);
  nodes_.push_back(
      {.kind = varies ? Kind::kVarying : Kind::kSteady, .operand = std::move(operand)});
}

void Condition::join(Kind connective, const Condition& right) {
  nodes_.insert(nodes_.end(), right.nodes_.begin(), right.nodes_.end());
  nodes_.push_back({.kind = connective, .distanceToLeft = right.nodes_.size() + 1});
  fields_.insert(fields_.end(), right.fields_.begin(), right.fields_.end());
}

Condition operator&&(Condition left, const Condition& right) {
  left.join(Condition::Kind::kAnd, right);
  return left;
}

Condition operator||(Condition left, const Condition& right) {
  left.join(Condition::Kind::kOr, right);
  return left;
}

Evaluation::Evaluation(const Condition& condition, const RuntimeController& controller)
    : nodes_(condition.nodes_), controller_(controller), steadyValues_(nodes_.size()) {}

bool Evaluation::test(std::size_t position, const IterationState* state) {
  const Condition::Node& node = nodes_[position];
  if (node.kind == Condition::Kind::kSteady) return steadyValue(position) != ValidType::FALSCH;
  if (node.kind == Condition::Kind::kVarying) {
    // There is no negation, so without a state the best case is that the operand holds.
    return state == nullptr || node.operand(controller_, *state) != ValidType::FALSCH;
  }
  const bool left = test(position - node.distanceToLeft, state);
  return node.kind == Condition::Kind::kAnd ? left && test(position - 1, state)
                                            : left || test(position - 1, state);
}

ValidType Evaluation::evaluate(std::size_t position, const IterationState& state) {
  const Condition::Node& node = nodes_[position];
  if (node.kind == Condition::Kind::kSteady) return steadyValue(position);
  if (node.kind == Condition::Kind::kVarying) return node.operand(controller_, state);

  const ValidType left = evaluate(position - node.distanceToLeft, state);
  const ValidType right = evaluate(position - 1, state);
  return node.kind == Condition::Kind::kAnd ? validationResultAnd(left, right)
                                            : validationResultOr(left, right);
}

ValidType Evaluation::steadyValue(std::size_t position) {
  std::optional<ValidType>& known = steadyValues_[position];
  if (!known) known = nodes_[position].operand(controller_, IterationState::leer());
  return *known;
}

}  // namespace velmorrules_45_0
