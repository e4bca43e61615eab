/*
 * Computes the sums, extremes, first values and counts that rules ask for over the instances of
 * field templates. Most of them share one path: the public method picks a combiner, each template
 * is fed into it instance by instance, and the combiner delivers the result. Two kinds of doubt
 * are kept apart: an instance that takes no part makes the whole result invalid, while a possible
 * gap just marks the value as uncertain. The sum of products walks two templates side by side and
 * does its own bookkeeping.
 */
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "ruleruntime/engine/ruleapi/combiners.h"
#include "ruleruntime/engine/ruleapi/operands.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {
namespace {

// The value type of the combiner selects the getter at compile time; whatever is neither date nor
// string is read as a number.
template <class T>
T read(const RuntimeController& controller, const RtInternalIdentifier& id) {
  if constexpr (std::is_same_v<T, QELDate>) {
    return controller.getDatumWert(id);
  } else if constexpr (std::is_same_v<T, QELString>) {
    return controller.getStringWert(id);
  } else {
    return controller.getZahlWert(id);
  }
}

/// Hands the template's values to `combiner`. False when they allow no aggregate.
template <class In, class Out>
bool feed(Combiner<In, Out>& combiner, const RuntimeController& controller,
          const IterationState& state, const IdentifierTemplate& vorlage, bool vollstaendig) {
  ValidationContext& kontext = controller.getKontext();
  const IFormatDefinition* format = kontext.getMeta().getFormatDefinition(vorlage.getName());
  TemplateInstanceIterator instanzen(vorlage, state);
  // Counted before the iterator is limited below, so that instances dropped by the limits show up
  // as outstanding at the end.
  std::int64_t ausstehend = instanzen.anzahlInstanzen();

  if (instanzen.begrenzeUsb(kontext)) {
    // A USB limit is tolerable just when the controller covers every USB of this field; then the
    // result is uncertain, otherwise there is none.
    if (!controller.coversEveryUsb(vorlage.getFieldName())) return false;
    combiner.markiereUnsicher(format);
  }
  // narrow both shortens the iteration and reports whether it did, so it must run before the loop.
  if (controller.narrow(instanzen, Reach::kIterated)) combiner.markiereUnsicher(format);
  if (vollstaendig) {
    instanzen.pruefeGroesse(kontext);
    if (controller.istUnvollstaendig(instanzen)) return false;
  }

  for (const RtInternalIdentifier& id : instanzen) {
    // Just the instances that are not relevant read as invalid.
    const In wert = read<In>(controller, id);
    if (wert.isUngueltig()) return false;
    // With this flag a number combiner takes an uncertain zero for a gap and not for a value.
    combiner.hinzufuegen(wert, format, /*lueckePruefen=*/true);
    --ausstehend;
  }
  // With 5 instances counted and 3 visited, 2 remain and the result is marked uncertain. An
  // aggregate that does not need completeness skips this.
  if (vollstaendig && ausstehend > 0) combiner.markiereUnsicher(format);
  return true;
}

}  // namespace

// One combiner runs through all templates, so a sum over two fields is a single total. The first
// template that cannot be fed discards what was gathered and gives the invalid value of the result
// type. Without templates the combiner's initial state decides the result.
template <class In, class Out>
Out RuntimeController::aggregiere(const IterationState& state, Templates templates,
                                  Combiner<In, Out>&& combiner, bool vollstaendig) const {
  bool zusatz = false;
  for (const IdentifierTemplate& vorlage : templates) {
    if (!feed(combiner, *this, state, vorlage, vollstaendig)) {
      return Combiner<In, Out>::getUngueltigenWert();
    }
    // One flagged template is enough; the combiner learns of it at the end, since the flag
    // concerns the result and not a single value.
    zusatz = zusatz || vorlage.getZusatzFlag();
  }
  return combiner.getErgebnis(zusatz);
}

QELRationalNumber RuntimeController::summe(const IterationState& state, Templates templates) const {
  return aggregiere(state, templates, NumberCombiner::SummeCombiner(), /*vollstaendig=*/true);
}

QELRationalNumber RuntimeController::maxWertZahl(const IterationState& state,
                                                 Templates templates) const {
  return aggregiere(state, templates, NumberCombiner::MaxWertCombiner(), /*vollstaendig=*/true);
}

QELRationalNumber RuntimeController::minWertZahl(const IterationState& state,
                                                 Templates templates) const {
  return aggregiere(state, templates, NumberCombiner::MinWertCombiner(), /*vollstaendig=*/true);
}

QELDate RuntimeController::maxWertDatum(const IterationState& state, Templates templates) const {
  return aggregiere(state, templates, DateCombiner::MaxValueCombiner(), /*vollstaendig=*/true);
}

QELDate RuntimeController::minWertDatum(const IterationState& state, Templates templates) const {
  return aggregiere(state, templates, DateCombiner::MinValueCombiner(), /*vollstaendig=*/true);
}

// Not asking for completeness leaves out the size check and the count of outstanding instances.
// The instances after the first value are still read, though, so one that is invalid makes the
// result invalid as well.
QELRationalNumber RuntimeController::ersterWertZahl(const IterationState& state,
                                                    Templates templates) const {
  return aggregiere(state, templates, NumberCombiner::FirstValueCombinerNumber(),
                    /*vollstaendig=*/false);
}

QELString RuntimeController::ersterWertText(const IterationState& state,
                                            Templates templates) const {
  return aggregiere(state, templates, FirstValueCombinerString(), /*vollstaendig=*/false);
}

QELDate RuntimeController::ersterWertDatum(const IterationState& state, Templates templates) const {
  return aggregiere(state, templates, FirstValueCombinerDate(), /*vollstaendig=*/false);
}

QELRationalNumber RuntimeController::anzahlVerschiedenerWerteZahl(const IterationState& state,
                                                                  Templates templates) const {
  return aggregiere(state, templates, NumberOfDifferentValuesCombiner<QELRationalNumber>(),
                    /*vollstaendig=*/true);
}

// Here the input and result types differ: strings go into the combiner and a number comes out.
QELRationalNumber RuntimeController::anzahlVerschiedenerWerteText(const IterationState& state,
                                                                  Templates templates) const {
  return aggregiere(state, templates, NumberOfDifferentValuesCombiner<QELString>(),
                    /*vollstaendig=*/true);
}

QELRationalNumber RuntimeController::anzahlVerschiedenerWerteDatum(const IterationState& state,
                                                                   Templates templates) const {
  return aggregiere(state, templates, NumberOfDifferentValuesCombiner<QELDate>(),
                    /*vollstaendig=*/true);
}

// Multiplies the instances of the first and last template pairwise and adds the products: values
// 2, 3 and 4, 5 give 8 + 15 = 23. The walk stops at the shorter side. An instance that is not
// relevant on either side makes the whole result invalid.
QELRationalNumber RuntimeController::summeProdukte(const IterationState& state,
                                                   Templates templates) const {
  TemplateInstanceIterator erste(firstOf(templates), state);
  TemplateInstanceIterator letzte(templates.back(), state);
  // The return values are not needed here, because the check after the loop asks again for each
  // template.
  narrow(erste, Reach::kIterated);
  narrow(letzte, Reach::kIterated);

  QELRationalNumber produkte(ZAHL_NULL);
  for (auto a = erste.start(), b = letzte.start(); a.hasNext() && b.hasNext(); ++a, ++b) {
    // Relevance is tested before reading, so no product is formed from an instance that takes no
    // part.
    if (!istRelevant(*a, /*streng=*/false) || !istRelevant(*b, /*streng=*/false)) {
      return UNGUELTIGE_ZAHL;
    }
    produkte = produkte.addiere(getZahlAusWert(*a).multipliziere(getZahlAusWert(*b)));
  }

  const auto isUnsicher = [&](const IdentifierTemplate& vorlage) {
    // A fresh iterator is needed: narrowing changes it, and those used above have already been
    // narrowed.
    TemplateInstanceIterator instanzen(vorlage, state);
    return narrow(instanzen, Reach::kIterated) || vorlage.getZusatzFlag();
  };
  if (std::ranges::none_of(templates, isUnsicher)) return produkte;
  // The number stays as computed but is open in both directions, since a missing product can have
  // either sign.
  return QELRationalNumber(produkte.getRationalNumber(), /*ungueltig=*/false,
                           /*kannGroesserSein=*/true, /*kannKleinerSein=*/true);
}

}  // namespace velmorrules_45_0
