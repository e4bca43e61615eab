/*
 * Decides the comparisons of rule conditions for numbers, dates and texts. Each of the three entry
 * points first answers false for operands it cannot compare and then looks at the operator, so a
 * misfit operator throws only with usable operands. `relate` and `toleranceOf` split the known
 * operators between them and return nothing for the rest, which lets callers fall through to the
 * exception.
 */
#include "ruleruntime/values/comparison.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

using Op = Vergleichsoperator;

[[noreturn]] void failCodeerzeugung(const std::string& reason) {
  throw std::runtime_error("Fehlerhafte Codeerzeugung: " + reason);
}

std::string unknownOperator(Op op) {
  return "Unbekannter Vergleichsoperator <" + intToText(static_cast<int>(op)) + ">";
}

// Nothing for an operator that is not one of the six plain relations.
template <class T>
std::optional<bool> relate(Op op, const T& a, const T& b) {
  switch (op) {
    case Op::kGroesser:
      return a > b;
    case Op::kUngleich:
      return a != b;
    case Op::kKleiner:
      return a < b;
    case Op::kGleich:
      return a == b;
    case Op::kGroesserGleich:
      return a >= b;
    case Op::kKleinerGleich:
      return a <= b;
    default:
      return std::nullopt;
  }
}

std::optional<int> toleranceOf(Op op) {
  switch (op) {
    case Op::kToleranz10:
      return 10;
    case Op::kToleranz5:
      return 5;
    case Op::kToleranz2:
      return 2;
    case Op::kToleranz1:
      return 1;
    default:
      return std::nullopt;
  }
}

bool relationHolds(Op op, const RationalNumber& a, const RationalNumber& b) {
  if (const auto result = relate(op, a, b)) return *result;
  // The limit itself does not count: under `kToleranz5`, 12 and 7 differ by exactly 5 and fail,
  // while 13 and 7 hold.
  if (const auto tolerance = toleranceOf(op)) return (a - b).betrag() > *tolerance;
  failCodeerzeugung(unknownOperator(op));
}

// Whether the true values might break a relation that holds on the known ones.
bool mayBreak(Op op, const QELRationalNumber& a, const QELRationalNumber& b) {
  // Both flags describe the difference a - b, which rises when a may be larger or b smaller.
  const bool mayRise = a.kannGroesserSein() || b.kannKleinerSein();
  const bool mayFall = a.kannKleinerSein() || b.kannGroesserSein();
  switch (op) {
    case Op::kGroesser:
    case Op::kGroesserGleich:
      return mayFall;
    case Op::kKleiner:
    case Op::kKleinerGleich:
      return mayRise;
    case Op::kGleich:
      return mayRise || mayFall;
    default:
      // `kUngleich` and the tolerances end here, and when they hold, a and b differ. A move of the
      // difference towards zero endangers them: 3 against 20 under `kToleranz10` gives -17, so a
      // rise may bring it within 10.
      return a.isKleiner(b) ? mayRise : mayFall;
  }
}

}  // namespace

ValidType compareNumbers(Op op, const QELRationalNumber& a, const QELRationalNumber& b) {
  if (a.isWertUngueltig() || b.isWertUngueltig() || a.isUngueltig() || b.isUngueltig() ||
      !relationHolds(op, a.getRationalNumber(), b.getRationalNumber())) {
    return ValidType::FALSCH;
  }
  // `mayBreak` presumes a relation that holds, so it must come after the check above.
  return holds(/*unsicher=*/mayBreak(op, a, b));
}

bool compareDates(Op op, const Zeitpunkt& a, const Zeitpunkt& b) {
  if (a.isNotADate() || b.isNotADate()) return false;
  if (const auto result = relate(op, a, b)) return *result;
  failCodeerzeugung(unknownOperator(op) + "\n");
}

bool compareStrings(Op op, std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  if (op == Op::kGleich) return a == b;
  if (op == Op::kUngleich) return a != b;
  // Just the presence of a result matters here: it marks the four orderings, as == and != have
  // returned above.
  if (relate(op, a, b).has_value()) {
    failCodeerzeugung("Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
  }
  if (toleranceOf(op)) failCodeerzeugung("Aufruf eines ToleranzVergleichs mit Stringparametern");
  failCodeerzeugung(unknownOperator(op) + "\n");
}

}  // namespace velmorrules_45_0
