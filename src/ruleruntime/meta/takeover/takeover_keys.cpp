/*
 * Answers the takeover keys: which target fields are needed, which assignments fill a target from
 * source values, and which values can be carried over into the same fields. Each entry point
 * checks the number of parameters before it reads one, then their presence, then their types.
 * Assignments are held by owning pointers while they are built, and `handOut` passes them to the
 * caller as raw pointers in a last step. The descriptor-based keys first drop descriptors that
 * name no field present in the source.
 */
#include "ruleruntime/meta/takeover/takeover_keys.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/parameters.h"
#include "ruleruntime/meta/takeover/expansion.h"
#include "ruleruntime/meta/value_check.h"
#include "ruleruntime/values/quon_adapters.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::string_view kQuellfelderFehlen =
    "die Quellfelder enthalten und darf nicht empty sein.";
constexpr std::string_view kKeineDaten = "vom Typ IDaten* sein.";
constexpr std::string_view kKeineWerteMap = "vom Typ std::map<PIIdentifier, std::string>* sein.";

std::string anzahlMuss(std::string_view forderung) {
  return "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss " +
         std::string(forderung);
}

// `position` counts from zero and must be at most 3, as there are four ordinals.
std::string parameterMuss(std::size_t position, std::string_view forderung) {
  constexpr std::string_view kOrdnungszahlen[] = {"erste", "zweite", "dritte", "vierte"};
  return "Der " + std::string(kOrdnungszahlen[position]) +
         " zusaetzlich zum Schluessel uebergebene Parameter muss " + std::string(forderung);
}

template <class T>
T* getPointer(const ParameterListe& parameter, std::size_t position, std::string_view forderung) {
  return getParameter<T*>(parameter, position, parameterMuss(position, forderung));
}

/// Whether the parameter is empty or holds a null `T*`. Another type is left to the type's check.
template <class T>
bool isNull(const std::any& parameter) {
  // The cast gives null when the parameter is empty or holds another type, so the pointer inside
  // is read only after both tests.
  T* const* pointer = std::any_cast<T*>(&parameter);
  return !parameter.has_value() || (pointer != nullptr && *pointer == nullptr);
}

/// For the keys whose first parameter is the data, and whose last the map that they fill.
void checkKeinerNull(const ParameterListe& parameter) {
  // Reads the first and last parameter, so the count must have been checked before. Presence is
  // tested for every parameter, the pointer inside only for these two.
  checkParameter(std::ranges::all_of(parameter, &std::any::has_value) &&
                     !isNull<IDaten>(parameter.front()) && !isNull<WerteMap>(parameter.back()),
                 "Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.");
}

// Keeps the grouping and the order. Afterwards the caller owns every assignment in the result and
// has to delete it.
std::any handOut(std::vector<Zuordnungen> gruppen) {
  std::any ergebnis;
  auto& zeiger = ergebnis.emplace<ZuordnungsGruppen>();
  for (const Zuordnungen& gruppe : gruppen) {
    zeiger.emplace_back();
    // Can run out of memory; until the release below, the owning pointers still clean up in that
    // case.
    for (const auto& zuordnung : gruppe) zeiger.back().push_back(zuordnung.get());
  }
  // They pass to the caller only now that nothing can fail any more.
  for (Zuordnungen& gruppe : gruppen) {
    for (auto& zuordnung : gruppe) std::ignore = zuordnung.release();
  }
  return ergebnis;
}

// One present field in one source unit is enough; the indices of the pattern are not looked at.
template <class Predicate>
bool referenziertVorhandeneQuellfelder(const ZuordnungsDeskriptor& deskriptor,
                                       const Predicate& istVorhanden) {
  return std::ranges::any_of(deskriptor.quellEinheiten, [&](const QuellEinheit& einheit) {
    return std::ranges::any_of(einheit.muster, istVorhanden, &RtExternalIdentifier::getName);
  });
}

std::set<std::string> sammleFeldnamen(const IDaten& daten) {
  std::set<std::string> namen;
  for (const auto iterator = daten.createDatenIterator(); iterator->hasNext(); iterator->next()) {
    namen.insert(iterator->getIdentifier()->getName());
  }
  return namen;
}

// An empty `std::any` means that no descriptor matched, while an empty set means that descriptors
// matched but list no target fields. The set holds the addresses of the identifiers inside the
// descriptors, not copies.
std::any sammleZielfelder(const IZuordnungsProvider& provider, const std::set<std::string>& namen) {
  const auto istVorhanden = [&](const std::string& name) { return namen.contains(name); };
  bool gefunden = false;
  std::set<RtExternalIdentifier> bekannt;
  std::set<const IIdentifier*> zielfelder;
  for (const ZuordnungsDeskriptor& deskriptor : provider.getZuordnungsDeskriptoren()) {
    if (!referenziertVorhandeneQuellfelder(deskriptor, istVorhanden)) continue;
    gefunden = true;
    for (const IdentifierListe* liste : {&deskriptor.zielfelderA, &deskriptor.zielfelderB}) {
      for (const RtExternalIdentifier& feld : *liste) {
        // A set of pointers tells fields apart only by address. The set of values beside it keeps
        // an equal field from a second list or descriptor from being added again.
        if (bekannt.insert(feld).second) zielfelder.insert(&feld);
      }
    }
  }
  if (!gefunden) return {};
  return zielfelder;
}

// With a maximum of 2, the numbers 1 and 2 pass and 0 and 3 do not. A field without a maximum
// accepts only `kNoUsb`.
bool hatUngueltigeUsb(int usb, int maxUsb) {
  return maxUsb == kNoUsb ? usb != kNoUsb : usb < 1 || usb > maxUsb;
}

bool istNichtUebernehmbar(const MetaDatenartVZApp& root, const IIdentifier& identifier,
                          const std::string& wert, const IDefdatenSteuernummer* defdaten) {
  const MetaFeld* feld = root.findMetaFeld(identifier.getName());
  // The order matters: the later tests dereference `feld`, so an unknown field has to be caught
  // first.
  return feld == nullptr || !istGueltig(wert, *feld, defdaten) ||
         !feld->hatInstanz(identifier.getIndizes()) ||
         hatUngueltigeUsb(identifier.getUsb(),
                          root.getMetaDataValidierung().getMaxUSB(feld->getUniqueName()));
}

// Every accepted value forms a group of its own, and every refused one goes into `abgelehnt`. Of
// three values with one refused, two groups come back and one entry is offered to the map. What
// the map already holds is not cleared.
std::any erzeugeUebernahmeZuordnungen(const MetaDatenartVZApp& root, const IDaten& daten,
                                      const IDefdatenSteuernummer* defdaten, WerteMap& abgelehnt) {
  std::vector<Zuordnungen> gruppen;
  for (const auto iterator = daten.createDatenIterator(); iterator->hasNext(); iterator->next()) {
    const IIdentifier* identifier = iterator->getIdentifier();
    std::string wert = daten.getWert(identifier);
    if (istNichtUebernehmbar(root, *identifier, wert, defdaten)) {
      abgelehnt.emplace(identifier, std::move(wert));
    } else {
      gruppen.emplace_back().push_back(std::make_unique<MetaZuordnung>(*identifier, wert));
    }
  }
  return handOut(std::move(gruppen));
}

}  // namespace

// Validates the source data first, writing to the caller's result object, and looks for target
// fields only if no value error is counted there.
std::any getZuordnungBenoetigteZielFelder(const IZuordnungsProvider& provider,
                                          const ParameterListe& parameter) {
  checkParameter(parameter.size() == 2 || parameter.size() == 3,
                 anzahlMuss("zwei oder drei sein."));
  // A parameter of the wrong type passes this test on purpose and is reported by `getPointer`
  // below, so that null and a wrong type get different messages.
  checkParameter(!isNull<IDaten>(parameter[0]), parameterMuss(0, kQuellfelderFehlen));
  checkParameter(
      !isNull<IErgebnis>(parameter[1]),
      parameterMuss(1, "eine Instanz von IErgebnis enthalten und darf nicht null sein."));
  const IDaten& daten = *getPointer<IDaten>(parameter, 0, kKeineDaten);
  QuonErgebnisImpl ergebnis(*getPointer<IErgebnis>(parameter, 1, "vom Typ IErgebnis* sein."));
  // The logger is optional; leaving it out has the same effect as passing a null one.
  QuonLoggerImpl logger(parameter.size() == 3
                            ? getPointer<ILogger>(parameter, 2, "vom Typ const ILogger* sein.")
                            : nullptr);

  provider.getQuellValidator().checkAll(daten, {}, ergebnis, ValidierungsModus(), logger);
  // Returns an empty set here, not an empty `std::any` as for data that no descriptor refers to.
  if (ergebnis.getAnzahl(Fehlerkategorie::WERT_FEHLER) > 0) return std::set<const IIdentifier*>();
  return sammleZielfelder(provider, sammleFeldnamen(daten));
}

// Converts both maps, checks each against its own data type, and expands every descriptor that
// refers to a present source field. Descriptors that yield no assignment leave no empty group
// behind.
std::any getZuordnungEinfuelldaten(const IZuordnungsProvider& provider,
                                   const ParameterListe& parameter) {
  constexpr std::string_view kFalscherTyp =
      "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ "
      "std::map<PIIdentifier, std::string> sein.";
  checkParameter(parameter.size() == 2, anzahlMuss("2 sein"));
  checkParameter(parameter[0].has_value(), parameterMuss(0, kQuellfelderFehlen));
  checkParameter(parameter[1].has_value(),
                 parameterMuss(1, "die Zielfelder enthalten und darf nicht empty sein."));
  const auto& quellMap = getParameter<WerteMap>(parameter, 0, kFalscherTyp);
  const auto& zielMap = getParameter<WerteMap>(parameter, 1, kFalscherTyp);
  const InterneWerte quellWerte = toInternalWerte(quellMap);
  const InterneWerte zielWerte = toInternalWerte(zielMap);

  const IMetaDatenartVZApp& quellMeta = provider.getQuellMetaDaten();
  const IMetaDatenartVZApp& zielMeta = *getProperty(quellMeta, keys::kZielDatenart);
  // Both maps are checked before the first expansion, so values are refused before any assignment
  // exists.
  checkFeldwerte(quellWerte, quellMeta);
  checkFeldwerte(zielWerte, zielMeta);

  // Keeps a reference to `quellWerte` and pointers to its keys, so that map must stay unchanged
  // until the loop is done. The assignments clone their identifiers and do not depend on it
  // afterwards.
  const Quelldaten quellDaten(quellWerte);
  const auto istVorhanden = [&](const std::string& name) {
    return !quellDaten.getInstanzen(name).empty();
  };
  std::vector<Zuordnungen> gruppen;
  for (const ZuordnungsDeskriptor& deskriptor : provider.getZuordnungsDeskriptoren()) {
    if (!referenziertVorhandeneQuellfelder(deskriptor, istVorhanden)) continue;
    // The selection is worked out per descriptor from the source and target values together. The
    // braces bundle references to the locals above, which outlive the call.
    Zuordnungen gruppe =
        expandiere(deskriptor, provider.ermittleAuswahl(deskriptor.id, quellWerte, zielWerte),
                   {{quellMeta, zielMeta}, quellDaten, zielWerte});
    if (!gruppe.empty()) gruppen.push_back(std::move(gruppe));
  }
  return handOut(std::move(gruppen));
}

std::any getEinfuelldatenAusVorjahr(const MetaDatenartVZApp& root,
                                    const ParameterListe& parameter) {
  checkParameter(parameter.size() == 4, anzahlMuss("4 sein"));
  checkKeinerNull(parameter);
  const IDaten& daten = *getPointer<IDaten>(parameter, 0, kKeineDaten);
  // Only the type of this parameter is checked; its content has no influence on the assignments.
  std::ignore = getPointer<WerteMap>(parameter, 1, kKeineWerteMap);
  const auto* defdaten =
      getPointer<IDefdatenSteuernummer>(parameter, 2, "vom Typ IDefdatenSteuernummer* sein.");
  // The last parameter is an output: it receives the values that cannot be carried over.
  return erzeugeUebernahmeZuordnungen(root, daten, defdaten,
                                      *getPointer<WerteMap>(parameter, 3, kKeineWerteMap));
}

// Works like `getEinfuelldatenAusVorjahr` but without its second map, so the remaining parameters
// each move up by one position.
std::any getDatenuebernahmeInnerhalbVonVZ(const MetaDatenartVZApp& root,
                                          const ParameterListe& parameter) {
  checkParameter(parameter.size() == 3, anzahlMuss("3 sein."));
  checkKeinerNull(parameter);
  const IDaten& daten = *getPointer<IDaten>(parameter, 0, kKeineDaten);
  const auto* defdaten =
      getPointer<IDefdatenSteuernummer>(parameter, 1, "vom Typ IDefdatenSteuernummer sein.");
  return erzeugeUebernahmeZuordnungen(root, daten, defdaten,
                                      *getPointer<WerteMap>(parameter, 2, kKeineWerteMap));
}

bool isDatenuebernahmeSchluessel(std::string_view schluessel) {
  constexpr std::string_view kSchluessel =
      "MetaFeld#ZielDatenart#QuellDatenarten#ZuordnungEinfuelldaten#"
      "ZuordnungBenoetigteZielFelder#ZuordnungReferenzierteQuellfelder";
  return kSchluessel.find(schluessel) != std::string_view::npos;
}

}  // namespace velmorrules_45_0
