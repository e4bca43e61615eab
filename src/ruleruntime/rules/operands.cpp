/*
 * Builds the conditions and numbers of rules as closures that are evaluated later, at one
 * iteration state after another. A `Field` becomes an identifier template at once; the closure
 * owns it, and evaluation passes it with the current state to an operation of the controller. Next
 * to the closure goes the list of fields it reads, from which `RuleFunction` derives the rule's
 * references. An operand that reads a field but does not list it would be absent from them.
 */
#include "ruleruntime/rules/operands.h"

#include <string>
#include <utility>

#include "ruleruntime/engine/iteration/rule_field_access.h"
#include "ruleruntime/engine/ruleapi/comparisons.h"
#include "ruleruntime/engine/ruleapi/value_sets.h"

namespace velmorrules_45_0 {
namespace {

using Controller = RuntimeController;
using State = IterationState;

// The ranges go in unresolved: an index of `kCurrent` gets its number from the state at
// evaluation, so one template serves all sub-areas or rows. The running number is fixed at
// `kLfdNr`.
IdentifierTemplate templateOf(const Field& field) {
  return RuleFieldAccess()
      .feld(field.uniqueName)
      .kontextbezogen(true)
      .usbBereich(field.usb.start, field.usb.end)
      .index(kLfdNr)
      .indexBereich(field.rows.start, field.rows.end)
      .build();
}

// `T` is whatever the operation returns, `ValidType` for the list predicates. The templates are
// moved into the closure, so the reader does not depend on the vector `fields` once this returns.
template <class T>
Reader<T> readList(T (Controller::*operation)(const State&, Templates) const,
                   const std::vector<Field>& fields) {
  std::vector<IdentifierTemplate> templates;
  templates.reserve(fields.size());
  for (const Field& field : fields) templates.push_back(templateOf(field));
  return [operation, templates = std::move(templates)](const Controller& run, const State& state) {
    return (run.*operation)(state, templates);
  };
}

// The field's value is the left operand and the literal the right one. The literal is copied,
// because the caller's view may end before the condition is evaluated.
Condition compareText(Vergleichsoperator op, const Field& field, std::string_view text) {
  return {[op, vorlage = templateOf(field), literal = std::string(text)](const Controller& run,
                                                                         const State& state) {
            return vergleicheTexte(op, run.getString(state, vorlage), literal);
          },
          {field}};
}

Wertemenge erzeugeLiteralmenge(std::initializer_list<std::string_view> texts) {
  Wertemenge menge;
  for (const std::string_view text : texts) menge.emplace(std::string(text));
  return menge;
}

// Both lookups share one signature, so the type of one serves for the other. The set is built
// here, once, and each evaluation only reads it.
Condition lookUp(decltype(&Controller::istInWertemenge) operation, const Field& field,
                 std::initializer_list<std::string_view> texts) {
  return {[operation, vorlage = templateOf(field), menge = erzeugeLiteralmenge(texts)](
              const Controller& run, const State& state) {
            return (run.*operation)(state, vorlage, menge);
          },
          {field}};
}

// The fields of both sides are joined, left first, and repeats stay in: `referencesOf` drops them
// later. For `summe(kBetrag[{1, 5}]) > 25000` the list holds one field, since a constant brings
// none.
Condition compare(Vergleichsoperator op, const Number& left, const Number& right) {
  std::vector<Field> fields = left.fields;
  fields.insert(fields.end(), right.fields.begin(), right.fields.end());
  return {[op, a = left.read, b = right.read](const Controller& run, const State& state) {
            return vergleicheZahlen(op, a(run, state), b(run, state));
          },
          std::move(fields)};
}

}  // namespace

Condition ListPredicate::over(const std::vector<Field>& fields) const {
  return {readList(operation_, fields), fields};
}

Condition formExists(std::string_view form) {
  return {[name = std::string(form)](const Controller& run, const State& /*state*/) {
            return run.containerVorhandenOhneZustand(name, kLfdNr, kNoUsb);
          },
          {}};
}

// Level 0 of the state is the sub-area, as `RuleFunction::spaceOf` lays it out. With no field in
// the list to show that the result depends on the state, the flag has to say so.
Condition formExistsHere(std::string_view form) {
  return {[name = std::string(form)](const Controller& run, const State& state) {
            return run.containerVorhandenOhneZustand(name, kLfdNr, state.get(0));
          },
          {},
          /*followsState=*/true};
}

// Asks a separate operation with `kAnyIndex`, whereas `formExists` asks with `kNoUsb`, so this is
// not its plain negation.
Condition formIsMissing(std::string_view form) {
  return {[name = std::string(form)](const Controller& run, const State& /*state*/) {
            return run.containerFehltOhneZustand(name, kLfdNr, kAnyIndex);
          },
          {}};
}

Condition operator==(const Field& field, std::string_view text) {
  return compareText(Vergleichsoperator::kGleich, field, text);
}

Condition operator!=(const Field& field, std::string_view text) {
  return compareText(Vergleichsoperator::kUngleich, field, text);
}

Condition istInLiteralmenge(const Field& field, std::initializer_list<std::string_view> texts) {
  return lookUp(&Controller::istInWertemenge, field, texts);
}

// An operation of its own rather than a negated `istInLiteralmenge`: for a missing value neither
// of the two holds.
Condition istNichtInLiteralmenge(const Field& field,
                                 std::initializer_list<std::string_view> texts) {
  return lookUp(&Controller::istNichtInWertemenge, field, texts);
}

Condition passtNichtZuMuster(const Field& field, std::string_view muster) {
  return {[vorlage = templateOf(field), regex = std::string(muster)](const Controller& run,
                                                                     const State& state) {
            return passtZuMuster(Vergleichsoperator::kPasstNicht, run.getString(state, vorlage),
                                 regex);
          },
          {field}};
}

Number::Number(Reader<QELRationalNumber> reader, std::vector<Field> fieldsRead)
    : read(std::move(reader)), fields(std::move(fieldsRead)) {}

// Leaves `fields` empty, so a comparison with a constant adds no reference to the rule.
Number::Number(int constant)
    : read([constant](const Controller& /*run*/, const State& /*state*/) {
        return QELRationalNumber(constant);
      }) {}

Condition operator==(const Number& left, const Number& right) {
  return compare(Vergleichsoperator::kGleich, left, right);
}

Condition operator!=(const Number& left, const Number& right) {
  return compare(Vergleichsoperator::kUngleich, left, right);
}

Condition operator<(const Number& left, const Number& right) {
  return compare(Vergleichsoperator::kKleiner, left, right);
}

Condition operator>(const Number& left, const Number& right) {
  return compare(Vergleichsoperator::kGroesser, left, right);
}

Number zahl(const Field& field) {
  return {[vorlage = templateOf(field)](const Controller& run, const State& state) {
            return run.getZahl(state, vorlage);
          },
          {field}};
}

// One field, but possibly many instances: `kBetrag[{1, 5}]` adds up five rows, where `zahl` is for
// a single value.
Number summe(const Field& field) {
  return {readList(&Controller::summe, {field}), {field}};
}

// The template is resolved here because the operation takes no state. With `count` 2, "4711" gives
// 47 and "4a11" gives 0.
Number leadingDigits(const Field& field, int count) {
  return {[vorlage = templateOf(field), count](const Controller& run, const State& state) {
            return run.teilstringAlsZahl(resolveTemplate(vorlage, state), 0, count);
          },
          {field}};
}

Number maxZeile(const std::vector<Field>& fields) {
  return {readList(&Controller::getMaxZeile, fields), fields};
}

Number anzahlUsb() {
  return {[](const Controller& run, const State& /*state*/) { return run.getAnzahlUsb(); }, {}};
}

// The year is read from the run's meta data at evaluation, so a rule can be built before any run
// exists.
Number veranlagungsjahr() {
  return {[](const Controller& run, const State& /*state*/) {
            return QELRationalNumber(run.getKontext().getMeta().getVZ());
          },
          {}};
}

}  // namespace velmorrules_45_0
