/*
 * Turns the changed fields and containers of a partial validation into field instances, then tells
 * the context about them. Containers are opened down to their fields, and the set removes
 * duplicates. The second step expects instances that already carry the run's own USB numbers, so
 * they have to be translated in between. The table is built from the instances alone and condenses
 * them to one pattern per field name.
 */
#include "ruleruntime/engine/partial_relevance.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/container_relevance.h"
#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {
namespace {

/// Without PfadDV, every field has the form's running number and a row.
constexpr std::size_t kEbenenOhnePfadDV = 2;

// Appends the container's own fields, then descends into each nested container, so `felder` grows
// across the recursion and is never cleared here.
void expandiereContainer(const std::string& pfad, const IMetaDataValidierung& meta,
                         std::vector<std::string>& felder) {
  for (const std::string& feld : meta.getFelderVonContainer(pfad)) felder.push_back(feld);
  for (const std::string& container : meta.getUntercontainer(pfad)) {
    expandiereContainer(container, meta, felder);
  }
}

/// Whether some of the USBs up to `maxUsb` take no part.
bool pruefeUsbAbdeckung(const std::set<RtInternalIdentifier>& instanzen, int maxUsb) {
  std::set<int> usbs;
  for (const RtInternalIdentifier& instanz : instanzen) usbs.insert(instanz.getUsb());
  // One instance for any USB covers them all. Otherwise the distinct numbers are counted: 1 and 3
  // with a maxUsb of 3 make two, so one is absent and the result is true.
  return !usbs.contains(kAnyIndex) && std::ssize(usbs) != maxUsb;
}

}  // namespace

std::set<RtInternalIdentifier> sammleRelevanteFelder(IdentifierMenge geaenderteFelder,
                                                     ValidationContext& kontext) {
  const IMetaDataValidierung& meta = kontext.getMeta();
  std::set<RtInternalIdentifier> relevante;
  for (const IIdentifier* geaendert : geaenderteFelder) {
    const std::string& name = geaendert->getName();
    std::span<const int> indizes = geaendert->getIndizes();

    std::vector<std::string> felder;
    if (meta.hasMetaFeld(name)) {
      felder.push_back(meta.getUniqueName(name));
    } else if (meta.hasMetaContainer(name)) {
      expandiereContainer(name, meta, felder);
      // A container may be given with more indices than its fields have without PfadDV, so the
      // surplus levels are cut off.
      if (meta.isNichtPfadDV()) indizes = teilVektor(indizes, 0, kEbenenOhnePfadDV);
    } else {
      // `felder` stays empty here, so an unknown name adds no instance.
      kontext.registriereUnbekanntesFeld(*geaendert);
    }

    for (const std::string& feld : felder) {
      relevante.emplace(feld, indizes, geaendert->getUsb());
      if (geaendert->getUsb() == kAnyIndex) kontext.markiereFeld(feld);
    }
  }
  return relevante;
}

void uebernehmeRelevanteInstanzen(const std::set<RtInternalIdentifier>& instanzen,
                                  std::optional<int> maxUsb, ValidationContext& kontext) {
  kontext.setRelevanteInstanzen(instanzen);
  // Without maxUsb there is nothing to compare with, and the context's setting is left untouched.
  if (maxUsb) kontext.setUsbTeilmenge(pruefeUsbAbdeckung(instanzen, *maxUsb));

  const bool nichtPfadDV = kontext.getMeta().isNichtPfadDV();
  for (const RtInternalIdentifier& instanz : instanzen) {
    kontext.registriereRelevanteInstanz(instanz);
    kontext.registriereRelevanteVorfahren(instanz, nichtPfadDV);
  }
  if (!nichtPfadDV) {
    kontext.setRelevanteContainerInstanzen(bildeContainerRelevanz(instanzen, kontext.getMeta()));
  }
}

RelevanzTabelle bildeRelevanzTabelle(const std::set<RtInternalIdentifier>& instanzen) {
  RelevanzTabelle tabelle;
  for (const RtInternalIdentifier& instanz : instanzen) {
    // The first instance of a name becomes the pattern unchanged; try_emplace leaves an existing
    // pattern alone and returns it for merging.
    RtInternalIdentifier& muster = tabelle.try_emplace(instanz.getName(), instanz).first->second;
    IndexVector merged = muster.usbUndIndizes();
    const IndexVector& key = instanz.usbUndIndizes();
    for (std::size_t level = 0; level < std::min(merged.size(), key.size()); ++level) {
      // Instances 1, 1, 2 and 1, 3, 2 merge to 1, any, 2. A level that has become kAnyIndex stays
      // so, whatever follows.
      if (merged[level] != key[level]) merged[level] = kAnyIndex;
    }
    muster.setUsbUndIndizes(merged);
  }
  return tabelle;
}

}  // namespace velmorrules_45_0
