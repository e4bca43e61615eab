/*
 * Turns one descriptor and the variants chosen for it into finished assignments. Each variant
 * first narrows its candidate repetitions to those that occur in the source data, and a variant
 * left with none is dropped. The smallest first repetition among the rest decides which variants
 * count as earliest, which matters for values that are given out only once. A variant then walks
 * the source units and the rows of its table in step, by the same index, and adds its assignments
 * to one shared collector. Sums are merged only after the last variant has run.
 */
#include "ruleruntime/meta/takeover/expansion.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "ruleruntime/meta/takeover/value_texts.h"
#include "ruleruntime/meta/takeover/zuordnungs_sammler.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

/// One row table of a descriptor, with the repetitions that it applies to.
class ZuordnungsVariante {
 public:
  ZuordnungsVariante(const ZuordnungsDeskriptor& deskriptor, const ZeilenTabelle& zeilen,
                     std::vector<int> kandidaten, int zielWiederholung,
                     const Uebernahme& uebernahme)
      : deskriptor_(deskriptor),
        zeilen_(zeilen),
        kandidaten_(std::move(kandidaten)),
        zielWiederholung_(zielWiederholung),
        uebernahme_(uebernahme) {
    // Runs in the body because the lookup reads the other members, which must be bound by then.
    // The order of the candidates is kept: from {1, 2, 3} with 2 and 3 present, {2, 3} remains and
    // 2 becomes the first repetition.
    const std::set<int> vorhanden = bestimmeWiederholungen();
    std::erase_if(kandidaten_, [&](int kandidat) { return !vorhanden.contains(kandidat); });
  }

  bool istLeer() const { return kandidaten_.empty(); }

  /// Requires `!istLeer()`, as does `expandiere`.
  int ersteWiederholung() const { return kandidaten_.front(); }

  /// `frueheste` tells whether no other variant starts with a smaller repetition.
  void expandiere(bool frueheste, ZuordnungsSammler& sammler) const;

 private:
  std::set<int> bestimmeWiederholungen() const;
  void expandiereEinheit(const QuellEinheit& einheit, const ZuordnungsZeile& zeile, bool frueheste,
                         ZuordnungsSammler& sammler) const;
  Quellwert berechneQuellwert(const QuellEinheit& einheit, const IdentifierListe& quellen) const;

  const ZuordnungsDeskriptor& deskriptor_;
  const ZeilenTabelle& zeilen_;
  std::vector<int> kandidaten_;
  int zielWiederholung_;
  const Uebernahme& uebernahme_;
};

// Units of kind `kErste` count only when no other unit has an instance, and then only with their
// smallest number. With `kErste` at 2 and 3 and `kJede` at 1 and 4 the result is {1, 4}; without
// the `kJede` instances it is {2}.
std::set<int> ZuordnungsVariante::bestimmeWiederholungen() const {
  std::set<int> wiederholte;
  std::set<int> erste;
  for (std::size_t i = 0; i < deskriptor_.quellEinheiten.size(); ++i) {
    // Must match the skip in `expandiere`: a unit without entries in this table yields no
    // assignment, so its instances must not keep a repetition alive.
    if (zeilen_.at(i).eintraege.empty()) continue;
    const QuellEinheit& einheit = deskriptor_.quellEinheiten[i];
    auto& nummern = einheit.wiederholungsart == Wiederholungsart::kErste ? erste : wiederholte;
    for (const RtExternalIdentifier& muster : einheit.muster) {
      for (const auto* instanz : uebernahme_.quellDaten.getInstanzen(muster.getName())) {
        nummern.insert(IndexVector(instanz->getIndizes()).at(einheit.indexPosition));
      }
    }
  }
  if (wiederholte.empty() && !erste.empty()) return {*erste.begin()};
  return wiederholte;
}

void ZuordnungsVariante::expandiere(bool frueheste, ZuordnungsSammler& sammler) const {
  for (std::size_t i = 0; i < deskriptor_.quellEinheiten.size(); ++i) {
    const ZuordnungsZeile& zeile = zeilen_.at(i);
    if (zeile.eintraege.empty()) continue;
    expandiereEinheit(deskriptor_.quellEinheiten[i], zeile, frueheste, sammler);
  }
}

void ZuordnungsVariante::expandiereEinheit(const QuellEinheit& einheit,
                                           const ZuordnungsZeile& zeile, bool frueheste,
                                           ZuordnungsSammler& sammler) const {
  // The group number is the repetition. Without a value the assignment still names its sources and
  // targets, but the target unit is built from a `Quellwert` that holds the sources alone.
  const auto erzeugeMetaZuordnung = [&](const IdentifierListe& quellen, int gruppe, bool mitWert) {
    const std::vector<Zielwert> zielwerte =
        zeile.erzeugeZieleinheit(mitWert ? berechneQuellwert(einheit, quellen) : Quellwert{quellen},
                                 uebernahme_.datenarten, zielWiederholung_, uebernahme_.zielDaten);
    sammler.fuegeHinzu(gruppe, std::make_unique<MetaZuordnung>(quellen, zielwerte,
                                                               zeile.benutzerEntscheidet, gruppe));
  };
  const auto ausWiederholungen = [&](std::span<const int> nummern) {
    erzeugeMetaZuordnung(instanziiereIdentifier(einheit.muster, nummern, einheit.indexPosition),
                         nummern.front(), /*mitWert=*/true);
  };

  const int erste = ersteWiederholung();
  const bool ueberall = deskriptor_.wertInAlleWiederholungen;
  switch (einheit.wiederholungsart) {
    case Wiederholungsart::kErste:
      ausWiederholungen({&erste, 1});
      return;
    case Wiederholungsart::kJede:
      for (const int kandidat : kandidaten_) ausWiederholungen({&kandidat, 1});
      return;
    case Wiederholungsart::kFuerJede:
      // The patterns are used as they stand, with no index replaced. For candidates {2, 3} in an
      // earliest variant, group 2 gets the value and group 3 gets one only if
      // `wertInAlleWiederholungen` is set.
      erzeugeMetaZuordnung(einheit.muster, erste, ueberall || frueheste);
      for (const int kandidat : kandidaten_) {
        if (kandidat != erste) erzeugeMetaZuordnung(einheit.muster, kandidat, ueberall);
      }
      return;
    case Wiederholungsart::kEinmal:
      // Later variants add nothing here, otherwise the same source would be assigned again for
      // each of them. Variants that tie for the smallest first repetition all count as earliest.
      if (frueheste) erzeugeMetaZuordnung(einheit.muster, erste, /*mitWert=*/true);
      return;
    case Wiederholungsart::kSumme:
      // One assignment for all candidates together: {2, 3} gives the instances of both as sources,
      // filed under group 2.
      ausWiederholungen(kandidaten_);
      return;
  }
  throw std::runtime_error("Unbekannte Wiederholungsart " +
                           std::to_string(static_cast<int>(einheit.wiederholungsart)));
}

// Missing and empty source values are skipped, so "A", "" and "B" join to "A B". The flag beside
// the joined text depends on the number of patterns, not on how many values were found.
Quellwert ZuordnungsVariante::berechneQuellwert(const QuellEinheit& einheit,
                                                const IdentifierListe& quellen) const {
  std::vector<std::string> werte;
  for (const IIdentifier& quelle : quellen) {
    std::string wert = findOr(uebernahme_.quellDaten.getWerte(), alsIntern(quelle), "");
    if (!isNullOrEmpty(wert)) werte.push_back(std::move(wert));
  }
  if (werte.empty()) return {quellen};
  if (einheit.wiederholungsart != Wiederholungsart::kSumme) {
    return {quellen, joinWithChar(werte, ' '), einheit.muster.size() > 1};
  }
  // A value was found, so `quellen` has a first element. Its field stands for all summands.
  const IMetaFeld& feld =
      findeMetaFeld(quellen.front().getName(), uebernahme_.datenarten.quellMeta);
  return {quellen, summiereOhneUeberlauf(werte, feld)};
}

/// The variants that have a repetition in the source data.
std::vector<ZuordnungsVariante> ermittleVarianten(const ZuordnungsDeskriptor& deskriptor,
                                                  const ZuordnungsAuswahl& auswahl,
                                                  const Uebernahme& uebernahme) {
  std::vector<ZuordnungsVariante> varianten;
  for (const auto& [tabelle, kandidaten] : auswahl.varianten) {
    ZuordnungsVariante variante(deskriptor, deskriptor.zeilenTabellen.at(tabelle), kandidaten,
                                auswahl.zielWiederholung, uebernahme);
    // `ersteWiederholung` reads the front of the candidates, so an empty variant must not get past
    // this point.
    if (!variante.istLeer()) varianten.push_back(std::move(variante));
  }
  return varianten;
}

int kleinsteErsteWiederholung(const std::vector<ZuordnungsVariante>& varianten) {
  // Stays at the maximum when there are no variants; the caller's loop then has nothing to compare
  // with it.
  int kleinste = std::numeric_limits<int>::max();
  for (const auto& variante : varianten) {
    kleinste = std::min(kleinste, variante.ersteWiederholung());
  }
  return kleinste;
}

// Only the first pattern of a summing unit gives its name; a unit without patterns throws
// `std::out_of_range`.
std::vector<std::string> summenNamen(const ZuordnungsDeskriptor& deskriptor) {
  std::vector<std::string> namen;
  for (const QuellEinheit& einheit : deskriptor.quellEinheiten) {
    if (einheit.wiederholungsart != Wiederholungsart::kSumme) continue;
    namen.push_back(einheit.muster.at(0).getName());
  }
  return namen;
}

}  // namespace

Zuordnungen expandiere(const ZuordnungsDeskriptor& deskriptor, const ZuordnungsAuswahl& auswahl,
                       const Uebernahme& uebernahme) {
  const auto varianten = ermittleVarianten(deskriptor, auswahl, uebernahme);
  const int kleinste = kleinsteErsteWiederholung(varianten);
  ZuordnungsSammler sammler(uebernahme.datenarten.zielMeta);
  for (const ZuordnungsVariante& variante : varianten) {
    // With variants that start at 1 and 3, only the one that starts at 1 is earliest.
    variante.expandiere(variante.ersteWiederholung() == kleinste, sammler);
  }
  sammler.fasseSummenZusammen(summenNamen(deskriptor));
  return std::move(sammler).gibAus();
}

}  // namespace velmorrules_45_0
