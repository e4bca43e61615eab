#pragma once

#include <stdexcept>

namespace velmorrules_45_0 {

/// The three-valued answer of a rule condition.
enum class ValidType : int {
  WAHR = 0,        ///< It holds.
  UNBESTIMMT = 1,  ///< It holds only on values that are empty or uncertain.
  FALSCH = 2,      ///< It does not hold.
};

constexpr ValidType toValidType(bool condition) {
  return condition ? ValidType::WAHR : ValidType::FALSCH;
}

/// The answer of a condition whose whole point is a missing value.
constexpr ValidType unbestimmtIf(bool condition) {
  return condition ? ValidType::UNBESTIMMT : ValidType::FALSCH;
}

/// The answer of a condition that holds.
constexpr ValidType holds(bool unsicher) {
  return unsicher ? ValidType::UNBESTIMMT : ValidType::WAHR;
}

namespace detail {

/// AND and OR mirror each other: each has one operand that decides it and one that is neutral.
constexpr ValidType connect(ValidType a, ValidType b, ValidType deciding, ValidType neutral) {
  if (b == neutral) return a;
  if (b != deciding && b != ValidType::UNBESTIMMT) {
    throw std::invalid_argument("Invalid validation result type.");
  }
  return a == deciding ? deciding : b;
}

}  // namespace detail

/// Throws `std::invalid_argument` when `b` is none of the three values; `a` is taken on trust.
constexpr ValidType validationResultAnd(ValidType a, ValidType b) {
  return detail::connect(a, b, ValidType::FALSCH, ValidType::WAHR);
}

/// Throws `std::invalid_argument` when `b` is none of the three values; `a` is taken on trust.
constexpr ValidType validationResultOr(ValidType a, ValidType b) {
  return detail::connect(a, b, ValidType::WAHR, ValidType::FALSCH);
}

}  // namespace velmorrules_45_0
