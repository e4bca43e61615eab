#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ruleruntime/meta/takeover/identifier_lists.h"
#include "ruleruntime/meta/takeover/value_maps.h"
#include "ruleruntime/meta/takeover/zuordnungs_zeile.h"

// How a source data type describes its takeover. The records are built once and only read after
// that, from any thread. Where they do not fit together, a takeover throws `std::out_of_range`.

namespace velmorrules_45_0 {

class IVRValidator;

/// Which assignments a source unit gives for the repetitions of a variant.
enum class Wiederholungsart : int {
  kErste = 0,     ///< One, from the first repetition.
  kJede = 1,      ///< One from each repetition.
  kFuerJede = 2,  ///< The unit does not repeat itself, but goes with each repetition.
  kEinmal = 3,    ///< The unit does not repeat, and goes with the variant that starts earliest.
  kSumme = 4,     ///< One, from the sum over all repetitions.
};

/// The source fields that together give one value; the values of several are joined by blanks.
struct QuellEinheit {
  IdentifierListe muster;  ///< At least one.
  Wiederholungsart wiederholungsart = Wiederholungsart::kErste;
  std::size_t indexPosition = 0;  ///< Which of their indices, from 0, numbers the repetition.
};

/// One row per source unit. A unit whose row has no entries is not taken over.
using ZeilenTabelle = std::vector<ZuordnungsZeile>;

/// The takeover of one block of the source declaration.
struct ZuordnungsDeskriptor {
  int id = 0;
  std::vector<QuellEinheit> quellEinheiten;
  std::vector<ZeilenTabelle> zeilenTabellen;  ///< One per variant.
  /// The target fields whose values the takeover needs to know.
  IdentifierListe zielfelderA;
  IdentifierListe zielfelderB;
  /// Whether a `kFuerJede` unit gives its value to every repetition, or only to the earliest.
  bool wertInAlleWiederholungen = false;
};

/// The variants of a descriptor that apply to the data at hand.
/// A plain value.
struct ZuordnungsAuswahl {
  int zielWiederholung = 0;       ///< The repetition of the target that they fill.
  VariantenKandidaten varianten;  ///< By the position of their row table.
};

/// What a source data type contributes to a takeover. It owns what it hands out.
class IZuordnungsProvider {
 public:
  virtual ~IZuordnungsProvider() = default;

  virtual ZuordnungsAuswahl ermittleAuswahl(int deskriptorId, const InterneWerte& quellDaten,
                                            const InterneWerte& zielDaten) const = 0;

  virtual std::span<const ZuordnungsDeskriptor> getZuordnungsDeskriptoren() const = 0;

  /// The root of the source data type; its "ZielDatenart" is that of the target.
  virtual const IMetaDatenartVZApp& getQuellMetaDaten() const = 0;

  virtual const IVRValidator& getQuellValidator() const = 0;
};

}  // namespace velmorrules_45_0
