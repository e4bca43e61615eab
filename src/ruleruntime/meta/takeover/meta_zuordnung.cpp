/*
 * Builds assignments as property entities whose source and target units are lists of pointers to
 * identifiers. Every listed identifier is first cloned into the assignment's own store, so the
 * lists stay valid after the caller's identifiers are gone. The public constructors delegate to
 * the private one, which sets the two plain properties, and then add the units.
 */
#include "ruleruntime/meta/takeover/meta_zuordnung.h"

#include <utility>

namespace velmorrules_45_0 {
namespace {

constexpr int kEinzigeGruppe = 1;

// Created once and shared by all assignments.
const SchluesselKatalog& zuordnungsSchluessel() {
  static const SchluesselKatalog katalog{keys::kQuelleinheit, keys::kZieleinheit,
                                         keys::kBenutzerEntscheidet,
                                         keys::kGruppenIDFuerNaechsteFreie};
  return katalog;
}

}  // namespace

MetaZuordnung::MetaZuordnung(bool benutzerEntscheidet, int gruppenId)
    : entity_(zuordnungsSchluessel()) {
  entity_.setWert(keys::kBenutzerEntscheidet, benutzerEntscheidet);
  entity_.setWert(keys::kGruppenIDFuerNaechsteFreie, gruppenId);
}

MetaZuordnung::MetaZuordnung(const IdentifierListe& quellen, const std::vector<Zielwert>& zielwerte,
                             bool benutzerEntscheidet, int gruppenId)
    : MetaZuordnung(benutzerEntscheidet, gruppenId) {
  Zieleinheit zieleinheit;
  for (const auto& [ziele, wert] : zielwerte) zieleinheit.emplace_back(keep(ziele), wert);
  entity_.setWert(keys::kQuelleinheit, keep(quellen));
  entity_.setWert(keys::kZieleinheit, std::move(zieleinheit));
}

MetaZuordnung::MetaZuordnung(const IIdentifier& feld, const std::string& wert)
    : MetaZuordnung(/*benutzerEntscheidet=*/false, kEinzigeGruppe) {
  entity_.setWert(keys::kQuelleinheit, Quelleinheit{keep(feld)});
  // Source and target get separate clones of the same field.
  entity_.setWert(keys::kZieleinheit, Zieleinheit{{{keep(feld)}, wert}});
}

const IIdentifier* MetaZuordnung::keep(const IIdentifier& identifier) {
  // The pointer stays valid when the vector grows, because only the owning pointers move, not the
  // identifiers.
  return identifier_.emplace_back(identifier.clone()).get();
}

std::vector<const IIdentifier*> MetaZuordnung::keep(const IdentifierListe& liste) {
  std::vector<const IIdentifier*> kopien;
  kopien.reserve(liste.size());
  for (const IIdentifier& identifier : liste) kopien.push_back(keep(identifier));
  return kopien;
}

const IIdentifier* einzigesZiel(const Zieleinheit& zieleinheit) {
  // A single value without targets makes `at(0)` throw `std::out_of_range` rather than give null.
  return zieleinheit.size() == 1 ? zieleinheit.front().first.at(0) : nullptr;
}

std::string einzigerWert(const Zieleinheit& zieleinheit) {
  return zieleinheit.size() == 1 ? zieleinheit.front().second : "";
}

}  // namespace velmorrules_45_0
