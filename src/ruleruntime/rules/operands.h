#pragma once

#include <concepts>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/rules/condition.h"
#include "ruleruntime/rules/field.h"

// The words that conditions are made of; a German one is the `RuntimeController`'s operation of
// that name. Each builds its templates and constants at once, and evaluation only reads them. Its
// types are plain values.
//
// A value that failed the formal check is neither given nor missing, and no comparison with it
// holds.

namespace velmorrules_45_0 {

/// One of the controller's predicates over a list of fields, to be called with those fields.
class ListPredicate {
 public:
  using Operation = ValidType (RuntimeController::*)(const IterationState&, Templates) const;

  constexpr explicit ListPredicate(Operation operation) : operation_(operation) {}

  Condition operator()(const std::same_as<Field> auto&... fields) const {
    return over({fields...});
  }

 private:
  Condition over(const std::vector<Field>& fields) const;

  Operation operation_;
};

inline constexpr ListPredicate alleBelegt(&RuntimeController::alleBelegt);
inline constexpr ListPredicate alleLeer(&RuntimeController::alleLeer);
inline constexpr ListPredicate einerBelegt(&RuntimeController::einerBelegt);
inline constexpr ListPredicate einerLeer(&RuntimeController::einerLeer);
inline constexpr ListPredicate uneinheitlichBelegt(&RuntimeController::uneinheitlichBelegt);
inline constexpr ListPredicate werteNichtEindeutig(&RuntimeController::werteNichtEindeutig);
inline constexpr ListPredicate zeilenNichtAufsteigend(&RuntimeController::zeilenNichtAufsteigend);

// Forms, by name. Each copies the name.

Condition formExists(std::string_view form);
/// In the current sub-area.
Condition formExistsHere(std::string_view form);
/// In no sub-area. Never holds in a partial validation.
Condition formIsMissing(std::string_view form);

// The text of one instance. None of these holds for a missing one.

Condition operator==(const Field& field, std::string_view text);
Condition operator!=(const Field& field, std::string_view text);
Condition istInLiteralmenge(const Field& field, std::initializer_list<std::string_view> texts);
Condition istNichtInLiteralmenge(const Field& field, std::initializer_list<std::string_view> texts);
/// The regular expression fails to match the whole text.
Condition passtNichtZuMuster(const Field& field, std::string_view muster);

// Numbers.

/// One side of a comparison.
struct Number {
  Number(Reader<QELRationalNumber> reader, std::vector<Field> fieldsRead);
  /// Implicit, so that a condition reads `summe(kUnternehmerlohn.everywhere()) > 25000`.
  Number(int constant);

  Reader<QELRationalNumber> read;
  std::vector<Field> fields;
};

Condition operator==(const Number& left, const Number& right);
Condition operator!=(const Number& left, const Number& right);
Condition operator<(const Number& left, const Number& right);
Condition operator>(const Number& left, const Number& right);

Number zahl(const Field& field);
Number summe(const Field& field);
/// The first `count` characters; 0 unless all of them are digits.
Number leadingDigits(const Field& field, int count);
/// The highest row that holds a value of any of the fields; 0 for none.
Number maxZeile(const std::vector<Field>& fields);
/// Invalid in a partial validation.
Number anzahlUsb();
Number veranlagungsjahr();

}  // namespace velmorrules_45_0
