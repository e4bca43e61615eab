/*
 * Turns a template or an address, together with a state, into a space of index combinations and
 * walks it with a cursor that builds one field address per position. Callers narrow the bounds
 * first and start the cursor afterwards, since the cursor refers back to the iterator. The same
 * bounds also serve to judge whether a partial validation leaves gaps in the instances.
 */
#include "ruleruntime/engine/iteration/template_iterator.h"

#include <algorithm>
#include <set>

#include "ruleruntime/engine/iteration/relevance.h"
#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {

TemplateInstanceCursor::TemplateInstanceCursor(const TemplateInstanceIterator& instanzen)
    : instanzen_(&instanzen),
      position_(instanzen.raum_),
      instanz_(instanzen.name_, {}, kNoUsb, instanzen.kategorie_) {}

RtInternalIdentifier TemplateInstanceCursor::next() {
  // Copied before the step, because the cursor reuses one buffer for all its instances.
  RtInternalIdentifier instanz = **this;
  ++*this;
  return instanz;
}

const RtInternalIdentifier& TemplateInstanceCursor::operator*() {
  const IterationState& state = *position_;
  const SemanticIndexTemplate& semantik = instanzen_->semantik_;
  // The common case only swaps the indices in the buffer; name and category were set by the
  // constructor. Anything semantic needs a newly built address, as its spec depends on the state.
  if (semantik.isLeer() && !holdsIndex(state.getIndizes(), kSemanticLevel)) {
    instanz_.setUsbUndIndizes(state.getIndizes());
  } else {
    instanz_ = identifierAmZustand(instanzen_->name_, state, instanzen_->kategorie_,
                                   semantik.instanziiere(*instanzen_->state_));
  }
  return instanz_;
}

TemplateInstanceIterator::TemplateInstanceIterator(const IdentifierTemplate& vorlage,
                                                   const IterationState& state)
    : name_(vorlage.getFieldName()),
      raum_(raumAusTemplate(vorlage, state)),
      semantik_(vorlage.getSemantik()),
      kategorie_(vorlage.getText()),
      state_(&state),
      kontextbezogen_(vorlage.isKontextbezogen()),
      aeussererKontext_(vorlage.isAeussererZustand()) {}

TemplateInstanceIterator::TemplateInstanceIterator(const RtInternalIdentifier& identifier,
                                                   const IterationState& state)
    : name_(identifier.getFieldName()),
      raum_(raumAusIdentifier(identifier, state)),
      semantik_(SemanticIndexTemplate::ausSpec(identifier.getSpec())),
      kategorie_(identifier.getText()),
      state_(&state),
      kontextbezogen_(!isPfadIdentifier(identifier)) {}

RtInternalIdentifier TemplateInstanceIterator::erstesElement() const {
  const IterationSpaceIterator first = raum_.begin();
  // The enclosing state serves the semantic index alone; the levels still come from `raum_`, which
  // was built with the current state.
  const IterationState& bezug = aeussererKontext_ ? state_->aeussererOderLeer() : *state_;
  return identifierAmZustand(name_, *first, kategorie_, semantik_.instanziiere(bezug));
}

bool TemplateInstanceIterator::liegtAusserhalb(const RtInternalIdentifier& identifier) const {
  return liegtAusserhalb(identifier.usbUndIndizes());
}

bool TemplateInstanceIterator::liegtAusserhalb(InstanceKey key) const {
  // Only levels present on both sides are compared, so a shorter key is judged by its leading
  // levels.
  for (std::size_t ebene = 0; ebene < std::min(key.size(), anzahlEbenen()); ++ebene) {
    const int wert = key[ebene];
    const int untere = raum_.getUntereGrenzen()[ebene];
    // Zero and negative values, on either side, are not compared. With bounds 2 to 5, a value of 6
    // or 1 lies outside, but kNoUsb does not.
    if (untere > 0 && wert > 0 && (wert < untere || wert > raum_.getObereGrenzen()[ebene])) {
      return true;
    }
  }
  return false;
}

bool TemplateInstanceIterator::begrenzeUsb(const ValidationContext& kontext) {
  return begrenzeEbene(0, kontext.getMaxEbenenwert(0));
}

bool TemplateInstanceIterator::begrenzeLetzteEbene(const ValidationContext& kontext) {
  return begrenzeEbene(anzahlEbenen() - 1, kontext.getMaxLetzterIndex());
}

bool TemplateInstanceIterator::begrenzeGruppenEbenen(const ValidationContext& kontext,
                                                     const EbenenBitVektor& bits, std::size_t ab) {
  // The end is exclusive. With a USB and two indices there are three levels; a field with a row
  // stops at 2, so its last level is left alone.
  const std::size_t ende = anzahlEbenen() - (kontextbezogen_ ? 1 : 0);
  return raum_.kappeAufDaten(kontext, bits, ab, ende);
}

bool TemplateInstanceIterator::begrenzeIterierteEbenen(const ValidationContext& kontext,
                                                       const EbenenBitVektor& bits,
                                                       std::size_t ab) {
  // Both results are stored before they are combined, since a plain || of the two calls would skip
  // the group levels once the row had changed.
  const bool zeile = kontextbezogen_ && bits.letzteEbeneIteriert() && begrenzeLetzteEbene(kontext);
  const bool gruppen = begrenzeGruppenEbenen(kontext, bits, ab);
  return zeile || gruppen;
}

void TemplateInstanceIterator::fixiereEbene(std::size_t ebene, int wert) {
  raum_.setUntergrenze(ebene, wert);
  raum_.setObergrenze(ebene, wert);
}

void TemplateInstanceIterator::pruefeGroesse(ValidationContext& kontext) {
  raum_.registerFallsGross(kontext.getInstanzRegister());
}

bool TemplateInstanceIterator::pinsRange(InstanceKey pattern) const {
  for (std::size_t ebene = 0; ebene < pattern.size(); ++ebene) {
    // The first range level that the pattern fixes decides the result. For a range 1 to 5, a
    // pattern with 3 there pins it, one with 7 does not, and one with kAnyIndex leaves the
    // decision to later levels.
    if (istEbeneBereich(ebene) && pattern[ebene] != kAnyIndex) return !liegtAusserhalb(pattern);
  }
  return false;
}

bool TemplateInstanceIterator::anyPinsRange(const std::set<IndexVector>& patterns) const {
  const auto pins = [this](const IndexVector& pattern) { return pinsRange(pattern); };
  const int von = raum_.getUsbUntergrenze();
  const int bis = raum_.getUsbObergrenze();
  // A USB bound that is not a positive number gives no section of the set to search, so every
  // pattern is tried.
  if (von <= 0) return std::ranges::any_of(patterns, pins);

  // Patterns are ordered by USB. Leaving out those of other USBs keeps a rule per USB linear.
  if (std::any_of(patterns.begin(), patterns.lower_bound({1}), pins)) return true;
  // For USBs 2 to 3 this starts at the first pattern with USB 2 and stops at the first with 4. The
  // skipped ones would fail `pinsRange` anyway, as their USB is out of bounds.
  for (auto it = patterns.lower_bound({von}); it != patterns.end() && (*it)[0] <= bis; ++it) {
    if (pins(*it)) return true;
  }
  return false;
}

bool TemplateInstanceIterator::istUnvollstaendig(const ValidationContext& kontext,
                                                 bool streng) const {
  const std::set<IndexVector>* patterns = kontext.getRelevanteInstanzenJeName().find(getName());
  // Without a pattern for this name nothing is covered; with one that pins a range, only part of
  // that range is.
  if (patterns == nullptr || anyPinsRange(*patterns)) return true;
  // The first instance stands for the rest here, as the patterns left at this point fix no range
  // within the bounds.
  if (!istInstanzRelevant(erstesElement(), kontext, streng)) return true;

  const IdentifierTemplate* verweis = semantik_.getVorlage();
  // The field that supplies the semantic index must be complete as well, so the check recurses
  // into its template at the same state.
  return verweis != nullptr && !verweis->isKontextUnbestimmt() &&
         TemplateInstanceIterator(*verweis, *state_).istUnvollstaendig(kontext, streng);
}

}  // namespace velmorrules_45_0
