/*
 * Walks all index combinations between a lower and an upper bound per level, as an odometer does
 * with the last level turning fastest. `IterationSpace` holds the bounds and what restricts the
 * walk: a table of existing instances, a filter, or the texts of a semantic level.
 * `IterationSpaceIterator` points into the space and does a depth-first search, changing one
 * current state in place. Bounds, text and table therefore have to be settled before `begin()`.
 * The free functions at the end build spaces from layer specs, templates and identifiers.
 */
#include "ruleruntime/engine/iteration/iteration_space.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::int64_t kLargestSmallSpace = 100;

// Expects factors that are not negative, as `width` delivers them. Testing b > 1 first keeps the
// division away from zero, and a factor of 0 gives 0 even after saturation.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  return b > 1 && a > kMax / b ? kMax : a * b;
}

}  // namespace

IterationSpaceIterator::IterationSpaceIterator(const IterationSpace& raum)
    : raum_(&raum), aktuell_(raum.untere_) {
  // Empty levels must be ruled out beforehand, because a fresh level takes its lower bound without
  // looking at the upper one. A space without levels yields exactly one state, provided the filter
  // accepts it.
  gueltig_ = !raum.hasEmptyLevel() && search(0, /*frisch=*/true);
  // Plain counting is right only where nothing can be skipped and no text has to change. The
  // choice is made once, so a table registered later would not affect the counting of this
  // iterator.
  if (raum.hatFreieEbene() || raum.filter_ != nullptr || raum.instanzRegister_ != nullptr) return;
  for (std::size_t ebene = 0; ebene < raum.anzahlEbenen(); ++ebene) {
    if (raum.istEbeneBereich(ebene)) zaehlEbene_ = ebene;
  }
}

void IterationSpaceIterator::throwExhausted() {
  throw std::runtime_error("NoSuchElement");
}

IterationState IterationSpaceIterator::next() {
  // Copied before the step, which overwrites the current state in place.
  IterationState state = **this;
  ++*this;
  return state;
}

IterationSpaceIterator& IterationSpaceIterator::operator++() {
  // With bounds {1,1,1} to {2,3,1}, level 1 is counted from 1 to 3 here. Then the search below
  // finds levels 2 and 1 used up, raises level 0 to 2 and restarts the others, giving (2,1,1).
  if (zaehlEbene_ && stepLevel(*zaehlEbene_, /*frisch=*/false, /*prune=*/false)) return *this;
  const std::size_t anzahl = raum_->anzahlEbenen();
  gueltig_ = anzahl > 0 && search(anzahl - 1, /*frisch=*/false);
  return *this;
}

// Depth first: a level that finds a further value hands on to the next, which starts afresh, and
// one that is used up hands back. Levels that this search has started afresh are not pruned.
bool IterationSpaceIterator::search(std::size_t ebene, bool frisch) {
  const std::size_t anzahl = raum_->anzahlEbenen();
  // The first level that this search has started afresh; only levels before it are pruned. A
  // search that continues begins with none, hence `anzahl`.
  std::size_t frischAb = frisch ? ebene : anzahl;
  while (true) {
    if (ebene == anzahl) {
      if (passesFilter()) return true;
      // A rejected state counts as a used-up level, so the last level tries its next value.
      frisch = false;
    } else if (static_cast<int>(ebene) == raum_->freieEbene_) {
      frisch = stepSemanticLevel(frisch);
    } else {
      frisch = stepLevel(ebene, frisch, /*prune=*/ebene < frischAb);
    }

    if (frisch) {
      // From here on `frisch` tells whether the level just handled found a value, which is also
      // whether the next one starts afresh.
      frischAb = std::min(frischAb, ++ebene);
    } else if (ebene-- == 0) {
      return false;
    }
  }
}

bool IterationSpaceIterator::stepLevel(std::size_t ebene, bool frisch, bool prune) {
  int& wert = aktuell_.indizes_[ebene];
  if (frisch) {
    wert = raum_->untere_[ebene];
    return true;
  }
  while (wert < raum_->obere_[ebene]) {
    // Written in place before the test, since `pruefeInstanz` reads the new value from the current
    // state. A used-up level stays at its upper bound until it is started afresh.
    ++wert;
    if (!prune || raum_->instanzRegister_ == nullptr || pruefeInstanz(ebene)) return true;
  }
  return false;
}

bool IterationSpaceIterator::stepSemanticLevel(bool frisch) {
  if (frisch) {
    // The candidates depend on the current indices, so they are fetched again whenever an outer
    // level has moved.
    kandidaten_.clear();
    naechsterKandidat_ = 0;
    if (!raum_->text_.empty()) {
      kandidaten_.push_back(raum_->text_);
    } else if (raum_->kontext_ != nullptr) {
      kandidaten_ = raum_->kontext_->semantischeWerte(raum_->namen_, aktuell_.indizes_);
    }
  }
  // With neither a text nor a context the list is empty, and the space then has no states at all.
  if (naechsterKandidat_ == kandidaten_.size()) return false;
  aktuell_.text_ = kandidaten_[naechsterKandidat_++];
  return true;
}

bool IterationSpaceIterator::pruefeInstanz(std::size_t ebene) const {
  InstancePrefixTable& instanzen = *raum_->instanzRegister_;
  const InstanceKey aktuell = InstanceKey(aktuell_.indizes_).first(ebene + 1);
  // Only the levels up to `ebene` are looked up, as those behind it still hold values of an
  // earlier state.
  if (!raum_->hatFreieEbene()) return instanzen.enthaeltMitSemantik(aktuell, raum_->ebene_);

  const int freieEbene = raum_->freieEbene_;
  IndexVector praefix = aktuell;
  // The current state holds the level code here, so the lookup needs the index marker in its
  // place. A prefix that ends before the free level has nothing to replace.
  if (freieEbene < std::ssize(praefix)) praefix[freieEbene] = kSemanticIndex;
  return instanzen.enthaeltMitSemantik(praefix, freieEbene - 1);
}

bool IterationSpaceIterator::passesFilter() const {
  // The filter gets a state of its own that carries the enclosing one; the state handed to the
  // caller does not.
  return raum_->filter_ == nullptr ||
         raum_->filter_->accepts(
             IterationState(aktuell_.indizes_, aktuell_.text_, raum_->aeussererZustand_));
}

// `freieEbene_` is read from the member, as the parameter has been moved from; this relies on
// `untere_` being declared first. It is not updated when a bound changes later.
IterationSpace::IterationSpace(IndexVector untere, IndexVector obere)
    : untere_(std::move(untere)),
      obere_(std::move(obere)),
      freieEbene_(indexVon(untere_, kSemanticLevel)) {
  if (untere_.size() != obere_.size()) {
    throw std::invalid_argument("The bounds of an iteration space differ in size.");
  }
}

IterationSpace::IterationSpace(IndexVector untere, IndexVector obere,
                               InstancePrefixTable* instanzRegister, int ebene)
    : IterationSpace(std::move(untere), std::move(obere)) {
  instanzRegister_ = instanzRegister;
  ebene_ = ebene;
}

IterationSpace::IterationSpace(IndexVector untere, IndexVector obere,
                               std::vector<std::string> namen, const ValidationContext& kontext)
    : IterationSpace(std::move(untere), std::move(obere), nullptr, std::move(namen), kontext) {}

IterationSpace::IterationSpace(IndexVector untere, IndexVector obere,
                               InstancePrefixTable* instanzRegister, std::vector<std::string> namen,
                               const ValidationContext& kontext)
    : IterationSpace(std::move(untere), std::move(obere)) {
  instanzRegister_ = instanzRegister;
  namen_ = std::move(namen);
  kontext_ = &kontext;
}

IterationSpace::IterationSpace(IndexVector untere, IndexVector obere,
                               const IIterationFilter* filter,
                               const IterationState* aeussererZustand)
    : IterationSpace(std::move(untere), std::move(obere)) {
  filter_ = filter;
  aeussererZustand_ = aeussererZustand;
}

IterationState IterationSpace::stateFuerMeldung() const {
  if (const IterationSpaceIterator first = begin(); first.hasNext()) return *first;
  IndexVector indizes = untere_;
  // Without a first state there is no text to report, so 1 replaces the code of the semantic
  // level.
  if (hatFreieEbene()) indizes[freieEbene_] = 1;
  return IterationState(std::move(indizes));
}

std::int64_t IterationSpace::width(std::size_t ebene) const {
  // Widened before subtracting, so that extreme bounds cannot overflow. Bounds 3 to 5 give 3, and
  // 3 to 1 give 0.
  return std::max<std::int64_t>(std::int64_t{obere_[ebene]} - untere_[ebene] + 1, 0);
}

bool IterationSpace::hasEmptyLevel() const {
  for (std::size_t ebene = 0; ebene < anzahlEbenen(); ++ebene) {
    // The bounds of the free level are codes, not numbers, and say nothing about whether it has
    // values.
    if (width(ebene) == 0 && static_cast<int>(ebene) != freieEbene_) return true;
  }
  return false;
}

std::int64_t IterationSpace::anzahlZustaende() const {
  std::int64_t anzahl = 1;
  for (std::size_t ebene = 0; ebene < anzahlEbenen(); ++ebene) {
    anzahl = saturatingProduct(anzahl, width(ebene));
  }
  return anzahl;
}

bool IterationSpace::istGross() const {
  std::int64_t anzahl = 1;
  for (std::size_t ebene = 0; ebene < anzahlEbenen(); ++ebene) {
    // An empty level counts as 1. Leaving the loop as soon as 100 is exceeded also keeps the
    // product from overflowing: 4 x 5 x 5 is still small, 101 is large.
    anzahl *= std::max<std::int64_t>(width(ebene), 1);
    if (anzahl > kLargestSmallSpace) return true;
  }
  return false;
}

void IterationSpace::registerFallsGross(InstancePrefixTable& instanzRegister) {
  if (istGross()) instanzRegister_ = &instanzRegister;
}

bool IterationSpace::kappeObergrenze(std::size_t ebene, int wert) {
  if (!istEbeneBereich(ebene) || wert >= obere_[ebene]) return false;
  // A range 1 to 10 capped at 4 becomes 1 to 4; capped at 0 it becomes 1 to 1, so capping never
  // empties a level.
  obere_[ebene] = std::max(wert, untere_[ebene]);
  return true;
}

bool IterationSpace::kappeAufDaten(const ValidationContext& kontext, const EbenenBitVektor& bits,
                                   std::size_t von, std::size_t bis) {
  bool gekappt = false;
  for (std::size_t ebene = von; ebene < bis; ++ebene) {
    // An empty bit vector calls every level iterated, so all levels from `von` to `bis` are then
    // capped.
    if (bits.istIteriert(ebene)) gekappt |= kappeObergrenze(ebene, kontext.getMaxEbenenwert(ebene));
  }
  return gekappt;
}

bool IterationSpace::fixiereEbene(std::size_t ebene, int wert) {
  if (wert == kAnyIndex) return true;
  // Checked before anything is written, so a refused value leaves the level as it was.
  if (ebene >= anzahlEbenen() || wert < untere_[ebene] || wert > obere_[ebene]) return false;
  untere_[ebene] = obere_[ebene] = wert;
  return true;
}

bool IterationSpace::fixiereIndizes(std::span<const int> indizes) {
  for (std::size_t position = 0; position < indizes.size(); ++position) {
    // Position 0 is level 1, behind the USB. On failure, the levels already narrowed stay
    // narrowed.
    if (!fixiereEbene(position + 1, indizes[position])) return false;
  }
  return true;
}

IterationSpace raumAusLayerSpecs(std::span<const IndexRange> specs, const IIterationFilter* filter,
                                 const IterationState& zustand) {
  LayerBounds bounds;
  for (std::size_t ebene = 0; ebene < specs.size(); ++ebene) {
    bounds.append(resolveLayer(specs[ebene], ebene, zustand.getIndizes()));
  }
  IterationSpace raum(std::move(bounds.starts), std::move(bounds.ends), filter,
                      filter ? &zustand : nullptr);
  // The state's text becomes the only value of the semantic level. If it is empty, or the state
  // is, the space yields nothing, as no context is set here.
  if (raum.hatFreieEbene() && !zustand.isLeer()) raum.setText(zustand.getText());
  return raum;
}

IterationSpace raumAusTemplate(const IdentifierTemplate& vorlage, const IterationState& zustand) {
  // Bounds, text and filter all see the reference state, which has to outlive the space if the
  // template has a filter.
  return raumAusLayerSpecs(vorlage.layerSpecs(), vorlage.getZusatz(),
                           vorlage.bezugsZustand(zustand));
}

IterationSpace raumAusIdentifier(const RtInternalIdentifier& identifier,
                                 const IterationState& zustand) {
  const InstanceKey key = identifier.usbUndIndizes();
  // The key serves as both start and end, so no level becomes a range by itself; levels coded to
  // follow the state are filled in from `zustand`.
  return raumAusLayerSpecs(startEndIndicesToLayerSpecs(key, key), nullptr, zustand);
}

}  // namespace velmorrules_45_0
