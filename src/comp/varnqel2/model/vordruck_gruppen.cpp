/*
 * Sorts the values of a declaration into instances of forms. The constructor reads the order of
 * the forms once and then walks the values. Whenever the path text changes it describes the new
 * field, and it files the value under USB, place of the form and first index, with a pointer to
 * that description. A field whose form is renamed to an empty name is described too, but its
 * values get no group.
 */
#include "comp/varnqel2/model/vordruck_gruppen.h"

#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/meta_property.h"
#include "ruleruntime/values/meta_keys.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;
using velmorrules_45_0::IMetaDatenartVZApp;
using velmorrules_45_0::IMetaFeld;

/// The position of each form, by name.
using ContainerOrder = std::map<std::string, std::size_t, std::less<>>;

// A null entry is skipped but still uses up its position, so the numbers are places in the list
// and can have gaps. If a name occurs twice, the later position wins.
ContainerOrder readContainerListe(const IMetaDatenartVZApp& meta) {
  const auto& containers = getProperty(meta, keys::kContainerListe);
  ContainerOrder order;
  for (std::size_t position = 0; position < containers.size(); ++position) {
    if (const auto* container = containers[position]) {
      order[getProperty(*container, keys::kName)] = position;
    }
  }
  return order;
}

/// The form that a field's path begins with; the first place and no name if there is no such form.
ContainerOrder::value_type findVordruck(const IMetaFeld& metaFeld, const ContainerOrder& order) {
  // "/Form/17" is looked up as "Form". A path without a further slash is looked up whole, because
  // find then answers npos and substr takes everything.
  std::string_view path = getProperty(metaFeld, keys::kPfadName);
  if (path.starts_with('/')) path.remove_prefix(1);
  const auto found = order.find(path.substr(0, path.find('/')));
  return found != order.end() ? *found : ContainerOrder::value_type();
}

std::runtime_error notFound(const std::string& what, const IIdentifier& id) {
  return std::runtime_error(what + " für Feld \"" + id.getName() + "\" nicht gefunden");
}

const IMetaFeld& getMetaFeld(const IIdentifier& id, const IMetaDatenartVZApp& meta) {
  const IMetaFeld* metaFeld = findMetaObject(meta, keys::kMetaFeld, identifierFieldNumber(id));
  // An unknown path that ends in a field's number must not be written as that field.
  if (metaFeld == nullptr || getProperty(*metaFeld, keys::kPfadName) != id.getName()) {
    throw notFound("Metainformationen", id);
  }
  return *metaFeld;
}

std::string getFormatKennzeichen(const IMetaFeld& metaFeld) {
  const std::string* format = getOptionalProperty(metaFeld, keys::kFormatKennzeichen);
  // Only the first character counts. Without the property the format is "C", while an empty text
  // stays empty.
  return format != nullptr ? format->substr(0, 1) : "C";
}

VordruckGruppen::Feld describeFeld(const IIdentifier& id, const IMetaDatenartVZApp& meta,
                                   const ContainerOrder& order,
                                   const ErklSteuerWriter::VordruckNamen& vordruckNamen) {
  const IMetaFeld& metaFeld = getMetaFeld(id, meta);
  const auto [name, position] = findVordruck(metaFeld, order);
  VordruckGruppen::Feld feld{
      .nr = identifierFieldNumber(id), .position = position, .vordruckName = name};
  if (const auto renamed = vordruckNamen.find(feld.vordruckName); renamed != vordruckNamen.end()) {
    feld.vordruckName = renamed->second;
    feld.vordruckLeftOut = renamed->second.empty();
  }
  // Returns before the transient flag is asked for, so a field that is left out may lack it
  // without an exception.
  if (feld.vordruckLeftOut) return feld;

  const bool* transient = getOptionalProperty(metaFeld, keys::kTransientField);
  if (transient == nullptr) throw notFound("Nutzdatenfeld-Kennzeichen", id);
  feld.transient = *transient;
  feld.format = getFormatKennzeichen(metaFeld);
  return feld;
}

}  // namespace

VordruckGruppen::VordruckGruppen(const ValueMap& werte, const IMetaDatenartVZApp& meta,
                                 const ErklSteuerWriter::VordruckNamen& vordruckNamen) {
  const ContainerOrder order = readContainerListe(meta);
  // The values of a field come together and share their path's text. They mostly go to one form
  // after the other, which spares the search.
  const std::string* path = nullptr;
  auto next = gruppen_.end();
  for (const ValueMap::Entry& entry : werte) {
    const QELIdentifier& id = entry.first;
    if (id.getIndizes().size() != 2) throw std::runtime_error("IIdentifier indices Größe != 2!");
    // Compares addresses, not texts, which is cheap. An equal path stored at another address would
    // merely get a second description.
    if (path != &id.getName()) {
      path = &id.getName();
      // The groups keep pointers to these descriptions. A deque leaves its elements in place when
      // it grows at the end; a vector could move them and leave the pointers dangling.
      felder_.push_back(describeFeld(id, meta, order, vordruckNamen));
    }
    const Feld& feld = felder_.back();
    if (feld.vordruckLeftOut) continue;

    // Finds the group or creates it. The hint affects only the speed, never the group that a value
    // lands in.
    const auto gruppe =
        gruppen_.try_emplace(next, {id.getUsb(), feld.position, id.getIndizes().front()});
    gruppe->second.push_back({&feld, &entry});
    next = std::next(gruppe);
  }
}

}  // namespace varn::qel2
