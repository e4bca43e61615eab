#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "ruleruntime/rules/field.h"
#include "ruleruntime/values/valid_type.h"

namespace velmorrules_45_0 {

class IterationState;
class RuntimeController;

/// Reads a `T` from a run, at one state of a rule's iteration.
template <class T>
using Reader = std::function<T(const RuntimeController&, const IterationState&)>;

/// What makes a rule fire: three-valued operands joined by `&&` and `||`. The operators only build
/// it; an `Evaluation` answers it. It knows no run, so threads and runs may share it.
class Condition {
 public:
  /// A single operand that reads `fields`. It must answer the same, and log nothing, at every state
  /// unless `followsState` or one of the fields says otherwise.
  Condition(Reader<ValidType> operand, std::vector<Field> fields, bool followsState = false);

  friend Condition operator&&(Condition left, const Condition& right);
  friend Condition operator||(Condition left, const Condition& right);

  /// What the operands read, with repetitions.
  const std::vector<Field>& fields() const { return fields_; }

 private:
  friend class Evaluation;

  enum class Kind { kVarying, kSteady, kAnd, kOr };

  struct Node {
    Kind kind;
    Reader<ValidType> operand;
    std::size_t distanceToLeft = 0;  ///< The right side ends just before its connective.
  };

  void join(Kind connective, const Condition& right);

  std::vector<Node> nodes_;  ///< In postfix order.
  std::vector<Field> fields_;
};

Condition operator&&(Condition left, const Condition& right);
Condition operator||(Condition left, const Condition& right);

/// Answers a condition during one call of its rule, on that call's thread, and borrows what it is
/// given. An operand that does not follow the state is asked only once: some of them walk all
/// sub-areas.
class Evaluation {
 public:
  Evaluation(const Condition& condition, const RuntimeController& controller);

  /// False when the operands that do not follow the state make it `FALSCH` at every state.
  bool canHold() { return test(root(), nullptr); }

  /// Whether it is not `FALSCH`; stops at the deciding operand.
  bool holds(const IterationState& state) { return test(root(), &state); }

  /// Its value, from every operand.
  ValidType value(const IterationState& state) { return evaluate(root(), state); }

 private:
  std::size_t root() const { return nodes_.size() - 1; }
  bool test(std::size_t position, const IterationState* state);
  ValidType evaluate(std::size_t position, const IterationState& state);
  ValidType steadyValue(std::size_t position);

  const std::vector<Condition::Node>& nodes_;
  const RuntimeController& controller_;
  std::vector<std::optional<ValidType>> steadyValues_;
};

}  // namespace velmorrules_45_0
