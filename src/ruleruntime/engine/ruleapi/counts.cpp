/*
 * Counts instances for rules and records in which direction the true count may differ. The
 * counting methods walk the instances of their templates, ask for the status of each and collect
 * the outcome in a Tally shared by all templates of the call. A single instance that is not
 * relevant makes the whole result UNGUELTIGE_ZAHL, while missing ones merely let it be greater.
 * The iterators are narrowed before they are walked, so what narrowing leaves out has to be noted
 * separately.
 */
#include <algorithm>
#include <cstdint>

#include "ruleruntime/engine/iteration/nested_template_iterator.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {
namespace {

// The flag stays true unless the caller knows that nothing higher is possible, as getMaxZeile may.
QELRationalNumber atLeast(std::int64_t anzahl, bool kannGroesserSein = true) {
  return QELRationalNumber(anzahl, /*ungueltig=*/false, kannGroesserSein);
}

/// A count, and in which direction the true one may differ.
struct Tally {
  /// A filter might have left the instance out.
  void count(const IdentifierTemplate& vorlage) {
    ++anzahl;
    gefiltert = gefiltert || vorlage.getZusatzFlag();
  }

  // A missing instance can only add to the count, but a filter can be wrong both ways. So 3
  // counted with one missing may be greater, and 3 counted through a filter may be greater or
  // smaller.
  QELRationalNumber toNumber() const {
    return QELRationalNumber(anzahl, /*ungueltig=*/false,
                             /*kannGroesserSein=*/unvollstaendig || gefiltert,
                             /*kannKleinerSein=*/gefiltert);
  }

  std::int64_t anzahl = 0;
  bool unvollstaendig = false;
  bool gefiltert = false;
};

// The iterator runs over usbs of which this run checks only some, so a count would leave out the
// others unnoticed.
bool reachesUncheckedUsbs(const TemplateInstanceIterator& instanzen,
                          const ValidationContext& kontext) {
  return instanzen.istUsbBereich() && kontext.isUsbTeilmenge();
}

/// Counts the present instances for which `test` holds.
template <class Test>
QELRationalNumber countIf(const RuntimeController& controller, const IterationState& state,
                          Templates templates, Test test) {
  Tally tally;
  for (const IdentifierTemplate& vorlage : templates) {
    TemplateInstanceIterator instanzen(vorlage, state);
    if (reachesUncheckedUsbs(instanzen, controller.getKontext())) return UNGUELTIGE_ZAHL;
    // narrow has to stand first: it changes the iterator, and the short circuit would skip it for
    // templates with a filter. The filter flag counts here even if no instance passes the test, so
    // that a count of 0 may still be greater.
    if (controller.narrow(instanzen, Reach::kIterated) || vorlage.getZusatzFlag()) {
      tally.unvollstaendig = true;
    }
    for (const RtInternalIdentifier& id : instanzen) {
      const InstanceStatus status = controller.getStatus(id, /*streng=*/false);
      if (status == InstanceStatus::kNotRelevant) return UNGUELTIGE_ZAHL;
      if (status == InstanceStatus::kMissing) {
        tally.unvollstaendig = true;
      } else if (test(id)) {
        tally.count(vorlage);
      }
    }
  }
  return tally.toNumber();
}

}  // namespace

QELRationalNumber RuntimeController::getMaxZeile(const IterationState& state,
                                                 Templates templates) const {
  int hoechsteBelegte = 0;
  int hoechsteMoegliche = 0;
  // Records the rows as a side effect and returns true only for an instance that is not relevant,
  // so the others do not end the walk.
  const auto spoils = [&](const RtInternalIdentifier& id) {
    const InstanceStatus status = getStatus(id, /*streng=*/false);
    const int zeile = letzterIndex(id);
    hoechsteMoegliche = std::max(hoechsteMoegliche, zeile);
    if (status == InstanceStatus::kPresent) hoechsteBelegte = std::max(hoechsteBelegte, zeile);
    return status == InstanceStatus::kNotRelevant;
  };
  for (const IdentifierTemplate& vorlage : templates) {
    if (anyInstance(state, vorlage, Reach::kDeclared, spoils)) return UNGUELTIGE_ZAHL;
  }
  // With rows 1 and 2 present and row 3 missing, the result is 2 and may be greater, because 2 <
  // 3. If the highest row is itself present, it may not.
  return atLeast(hoechsteBelegte, hoechsteBelegte < hoechsteMoegliche);
}

QELRationalNumber RuntimeController::getAnzahlUsb() const {
  return isTeilvalidierung() ? UNGUELTIGE_ZAHL : atLeast(kontext_.getAnzahlUsb());
}

QELRationalNumber RuntimeController::anzahlInstanzen(std::string_view container, int usb) const {
  return isTeilvalidierung() ? UNGUELTIGE_ZAHL
                             : atLeast(kontext_.getAnzahlInstanzen(container, usb));
}

QELRationalNumber RuntimeController::anzahlBelegt(const IterationState& state,
                                                  Templates templates) const {
  Tally tally;
  for (const IdentifierTemplate& vorlage : templates) {
    TemplateInstanceIterator instanzen(vorlage, state);
    if (reachesUncheckedUsbs(instanzen, kontext_) || istUnvollstaendig(instanzen)) {
      return UNGUELTIGE_ZAHL;
    }
    // Taken before narrowing, so that instances cut off by it still count as outstanding: of 5,
    // narrowed to 3 with 2 present, 3 remain and the count may be greater.
    std::int64_t ausstehend = instanzen.anzahlInstanzen();
    narrow(instanzen, Reach::kIterated);
    // Must follow narrow, so that the size checked is the one actually walked.
    instanzen.pruefeGroesse(kontext_);
    for (const RtInternalIdentifier& id : instanzen) {
      const InstanceStatus status = getSettledStatus(id);
      if (status == InstanceStatus::kNotRelevant) return UNGUELTIGE_ZAHL;
      if (status == InstanceStatus::kPresent) {
        tally.count(vorlage);
        --ausstehend;
      }
    }
    if (ausstehend > 0) tally.unvollstaendig = true;
  }
  return tally.toNumber();
}

// Counts groups rather than instances: the first present instance settles its group, and
// naechsteGruppe skips the rest so that it is not counted twice.
QELRationalNumber RuntimeController::anzahlBelegtVerschachtelt(
    const IterationState& state, std::span<const NestedTemplates> gruppen) const {
  Tally tally;
  for (const NestedTemplates& gruppe : gruppen) {
    NestedTemplateIterator instanzen(gruppe.aussen, gruppe.innere, state);
    if (istUnvollstaendig(instanzen)) return UNGUELTIGE_ZAHL;
    std::int64_t ausstehend = instanzen.anzahlInstanzen();
    instanzen.begrenzeIterierteEbenen(kontext_, iterierteEbenen_);
    // An identifier with an empty name marks the end of the iteration.
    for (auto id = instanzen.next(); !id.getName().empty(); id = instanzen.next()) {
      const InstanceStatus status = getStatus(id, /*streng=*/false);
      if (status == InstanceStatus::kNotRelevant) return UNGUELTIGE_ZAHL;
      if (status == InstanceStatus::kPresent) {
        // Bypasses Tally::count, so no filter flag enters and the result is never marked as
        // possibly smaller.
        ++tally.anzahl;
        --ausstehend;
        instanzen.naechsteGruppe();
      }
    }
    if (ausstehend > 0) tally.unvollstaendig = true;
  }
  return tally.toNumber();
}

// A missing instance is not tested, so it does not count as equal to an empty text.
QELRationalNumber RuntimeController::anzahlMitText(std::string_view text,
                                                   const IterationState& state,
                                                   Templates templates) const {
  return countIf(*this, state, templates,
                 [&](const RtInternalIdentifier& id) { return kontext_.getWert(id) == text; });
}

// As in anzahlMitText, a missing instance is not tested and so does not count as a 0.
QELRationalNumber RuntimeController::anzahlMitZahl(const QELRationalNumber& zahl,
                                                   const IterationState& state,
                                                   Templates templates) const {
  return countIf(*this, state, templates, [&](const RtInternalIdentifier& id) {
    return getZahlAusWert(id).isWertGleich(zahl);
  });
}

}  // namespace velmorrules_45_0
