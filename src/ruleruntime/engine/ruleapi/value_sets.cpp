/*
 * Decides whether values lie in a set, which is either given by the rule or gathered from the
 * values of other templates. Questions about a single value read it and compare it directly, while
 * those about several templates build a short-lived search object that holds the set and walks the
 * instances. Two walks carry that search: one looks for a hit, the other has to rule hits out and
 * so also weighs missing instances. When the set is gathered, this must be finished before the
 * question is put, and doubt from the gathering is combined with the answer.
 */
#include "ruleruntime/engine/ruleapi/value_sets.h"

#include <algorithm>
#include <vector>

#include "ruleruntime/engine/ruleapi/comparisons.h"
#include "ruleruntime/engine/ruleapi/operands.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/values/formats/string_format.h"

namespace velmorrules_45_0 {
namespace {

/// Whether `test` holds for a present instance.
template <class Test>
ValidType holdsForOne(const RuntimeController& controller, const IterationState& state,
                      Templates templates, Reach reach, Test test) {
  // The first template with a hit settles the answer, including whether it counts as filtered;
  // later ones are not asked. A test that is false throughout makes the walk visit them all.
  for (const IdentifierTemplate& vorlage : templates) {
    if (controller.anyPresent(state, vorlage, reach, test)) return holds(isFiltered(vorlage));
  }
  return ValidType::FALSCH;
}

/// Whether `test` holds for no present instance. That is certain only when all are present, and
/// cannot be said when some take no part in the run.
template <class Test>
ValidType holdsForNone(const RuntimeController& controller, const IterationState& state,
                       Templates templates, Test test) {
  bool unsicher = false;
  for (const IdentifierTemplate& vorlage : templates) {
    TemplateInstanceIterator instanzen(vorlage, state);
    if (instanzen.istUsbBereich() && !controller.coversEveryUsb(vorlage.getFieldName())) {
      return ValidType::FALSCH;
    }
    // Kept as a statement of its own because the call works on the iterator that the loop below
    // uses. Inside the `||` it would be skipped as soon as an earlier template had raised doubt.
    const bool lowered = instanzen.begrenzeGruppenEbenen(controller.getKontext(),
                                                         controller.getIterierteEbenen(), 0);
    unsicher = unsicher || lowered || vorlage.getZusatzFlag();
    for (const RtInternalIdentifier& id : instanzen) {
      const InstanceStatus status = controller.getStatus(id, /*streng=*/false);
      // The test runs on present instances alone. A missing one only raises doubt and the walk
      // goes on, since a later instance can still turn the answer into FALSCH.
      if (status == InstanceStatus::kMissing) {
        unsicher = true;
      } else if (status == InstanceStatus::kNotRelevant || test(id)) {
        return ValidType::FALSCH;
      }
    }
  }
  return holds(unsicher);
}

/// Looks for the values of some templates among those it was given. It borrows everything.
class SetSearch {
 public:
  // The field type of the first template decides for the whole search whether values are keyed as
  // numbers or as texts. Given values, gathered values and looked-up values all get their keys in
  // this one way; otherwise they would not meet in `werte_`.
  SetSearch(const RuntimeController& controller, const IterationState& state, Templates templates,
            const Textmenge& menge = {})
      : controller_(controller),
        state_(state),
        templates_(templates),
        alsZahl_(controller.istFeldTypZahl(firstOf(templates).getName())) {
    for (const std::string& text : menge) werte_.insert(toValueKey(text, alsZahl_));
  }

  /// Adds the values that `andere` hold, and tells how far these can be relied on.
  ValidType addPresent(Templates andere) {
    // The result of the walk is dropped, as `add` never reports a hit; the walk is there to fill
    // `werte_`. Missing instances go unnoticed here, and doubt comes from the templates' flag
    // alone.
    holdsForOne(controller_, state_, andere, Reach::kStored, [this](auto& id) { return add(id); });
    return holds(std::ranges::any_of(andere, &IdentifierTemplate::getZusatzFlag));
  }

  /// The same where it matters that none is left out.
  ValidType addAll(Templates andere) {
    // FALSCH can only stem from a USB or an instance that takes no part in the run. The walk then
    // stops early and `werte_` may be incomplete, so callers must not use the set without this
    // result.
    return holdsForNone(controller_, state_, andere, [this](auto& id) { return add(id); });
  }

  ValidType einerIn() const {
    if (werte_.empty()) return ValidType::FALSCH;
    return holdsForOne(controller_, state_, templates_, Reach::kStored,
                       [this](auto& id) { return contains(id); });
  }

  // Has no shortcut for an empty `werte_`: every value then counts as not contained, and
  // einerNichtInWertenVon builds on that with its first call.
  ValidType einerNichtIn() const {
    return holdsForOne(controller_, state_, templates_, Reach::kForm,
                       [this](auto& id) { return !contains(id); });
  }

  ValidType keinerIn() const {
    return holdsForNone(controller_, state_, templates_, [this](auto& id) { return contains(id); });
  }

 private:
  ValueKey keyOf(const RtInternalIdentifier& id) const {
    return toValueKey(controller_.getKontext().getWert(id), alsZahl_);
  }

  bool contains(const RtInternalIdentifier& id) const { return werte_.contains(keyOf(id)); }

  /// Answers false, so that a walk goes on.
  bool add(const RtInternalIdentifier& id) {
    werte_.insert(keyOf(id));
    return false;
  }

  const RuntimeController& controller_;
  const IterationState& state_;
  Templates templates_;
  bool alsZahl_;
  std::set<ValueKey> werte_;
};

}  // namespace

ValidType RuntimeController::istInWertemenge(const IterationState& state,
                                             const IdentifierTemplate& vorlage,
                                             const Wertemenge& menge) const {
  const QELString wert = getString(state, vorlage);
  return toValidType(wert.hasWert() && menge.contains(wert));
}

ValidType RuntimeController::istNichtInWertemenge(const IterationState& state,
                                                  const IdentifierTemplate& vorlage,
                                                  const Wertemenge& menge) const {
  const QELString wert = getString(state, vorlage);
  if (!wert.hasWert() || menge.contains(wert)) return ValidType::FALSCH;
  // The value has matched nothing so far, but an element that is invalid or uncertain might still
  // stand for it. WAHR is therefore left for a set in which no element carries either flag.
  for (const QELString& element : menge) {
    if (element.isUngueltig()) return ValidType::FALSCH;
    if (element.isUnbestimmt()) return ValidType::UNBESTIMMT;
  }
  return ValidType::WAHR;
}

ValidType RuntimeController::istInZahlenmenge(const IterationState& state,
                                              const IdentifierTemplate& vorlage,
                                              const Zahlenmenge& menge) const {
  const std::string& text = getRohwert(vorlage.resolve(state));
  if (text.empty()) return ValidType::FALSCH;
  const QELRationalNumber zahl(text);
  const auto element = menge.find(zahl);
  // Finding an element is not enough. The order ignores flags, so the element found may be an
  // uncertain 5, and it treats all failed results as one number, which `isWertGleich` then
  // rejects.
  return toValidType(element != menge.end() && isSicher(*element) && element->isWertGleich(zahl));
}

ValidType RuntimeController::istNichtInZahlenmenge(const IterationState& state,
                                                   const IdentifierTemplate& vorlage,
                                                   const Zahlenmenge& menge) const {
  const std::string& text = getRohwert(vorlage.resolve(state));
  if (text.empty()) return ValidType::FALSCH;
  const QELRationalNumber zahl(text);
  bool unsicher = false;
  // Uncertain elements do not end the loop, because a later one can still deny the answer. With a
  // certain 3 and an uncertain 5 in the set, 3 gives FALSCH, while 4 and 5 both end with
  // `unsicher` set. An empty set leaves no doubt.
  for (const QELRationalNumber& element : menge) {
    if (element.isUngueltig() || (!element.isUnbestimmt() && element.isWertGleich(zahl))) {
      return ValidType::FALSCH;
    }
    unsicher = unsicher || element.isUnbestimmt();
  }
  return holds(unsicher);
}

ValidType RuntimeController::istNichtInKategorien(const IterationState& state, Templates templates,
                                                  std::span<const QELString> kategorieWerte) const {
  std::vector<std::string> kategorien;
  for (const QELString& kategorie : kategorieWerte) {
    // One category without a certain value makes the question unanswerable, even if the others are
    // filled.
    if (istBelegt(kategorie) != ValidType::WAHR) return ValidType::FALSCH;
    kategorien.push_back(kategorie.getWert());
  }
  const IdentifierTemplate& vorlage = firstOf(templates);
  const QELString wert = getString(state, vorlage);
  // The cast gives null for a field whose format is no string format. Such a field has no
  // enumeration to look in, and the answer is FALSCH rather than WAHR.
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(meta_.getFormatDefinition(vorlage.getName()));
  return toValidType(wert.hasWert() && format != nullptr &&
                     !format->getEnumerationWerteZuKategorien(kategorien).contains(wert.getWert()));
}

ValidType RuntimeController::einerInMenge(const IterationState& state, Templates templates,
                                          const Textmenge& menge) const {
  return SetSearch(*this, state, templates, menge).einerIn();
}

ValidType RuntimeController::einerNichtInMenge(const IterationState& state, Templates templates,
                                               const Textmenge& menge) const {
  return SetSearch(*this, state, templates, menge).einerNichtIn();
}

ValidType RuntimeController::keinerInMenge(const IterationState& state, Templates templates,
                                           const Textmenge& menge) const {
  return SetSearch(*this, state, templates, menge).keinerIn();
}

ValidType RuntimeController::einerInWertenVon(const IterationState& state, Templates templates,
                                              Templates andere) const {
  SetSearch search(*this, state, templates);
  const ValidType gesammelt = search.addPresent(andere);
  return validationResultAnd(gesammelt, search.einerIn());
}

// The set grows between two identical questions. If the templates hold "A" and "B" and the others
// hold "A", the first call succeeds on the empty set, `addAll` brings in "A", and the second call
// succeeds through "B". Were "A" the only value, the second call would give FALSCH.
ValidType RuntimeController::einerNichtInWertenVon(const IterationState& state, Templates templates,
                                                   Templates andere) const {
  SetSearch search(*this, state, templates);
  // While the set is empty, this asks whether there is a value to look for at all.
  if (search.einerNichtIn() == ValidType::FALSCH) return ValidType::FALSCH;
  const ValidType gesammelt = search.addAll(andere);
  return validationResultAnd(gesammelt, search.einerNichtIn());
}

ValidType RuntimeController::keinerInWertenVon(const IterationState& state, Templates templates,
                                               Templates andere) const {
  SetSearch search(*this, state, templates);
  // Gathered in a separate statement because C++ leaves open in which order arguments are
  // evaluated. Within the call below, `keinerIn` might run on a set that is still empty.
  const ValidType gesammelt = search.addAll(andere);
  return validationResultAnd(gesammelt, search.keinerIn());
}

}  // namespace velmorrules_45_0
