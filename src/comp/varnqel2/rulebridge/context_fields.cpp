/*
 * Walks the container tree of the meta data depth first from one starting path and gathers the
 * flagged fields into a single list, a container's own fields ahead of those of its children.
 */
#include "comp/varnqel2/rulebridge/context_fields.h"

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/meta_property.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;

// Used for both indices of an entry, so a field is listed once as {0, 0} however many instances
// the data holds.
constexpr int kAnyIndex = 0;

void logMissing(const std::string& what, const std::string& path) {
  logError("Unerwarteter Fehler: " + what + " Kontext " + path + " ist NULL.");
}

void collect(const std::string& path, const velmorrules_45_0::IMetaDatenartVZApp& meta,
             std::vector<QELIdentifier>& felder) {
  const auto* container = findMetaObject(meta, keys::kMetaContainer, path);
  if (container == nullptr) {
    logMissing("MetaContainer für", path);
    return;
  }
  for (const auto* feld : getListProperty(*container, keys::kFelderListe)) {
    if (feld == nullptr) {
      logMissing("MetaFeld in", path);
    } else if (getProperty(*feld, keys::kErsteSeiteFeld)) {
      felder.emplace_back(getProperty(*feld, keys::kPfadName), IndexVector{kAnyIndex, kAnyIndex});
    }
  }
  for (const auto* child : getListProperty(*container, keys::kContainerListe)) {
    if (child == nullptr) {
      logMissing("MetaContainer in", path);
    } else {
      // The child is looked up anew by its path. If that finds no container, only this branch is
      // lost and its siblings are still visited.
      collect(getProperty(*child, keys::kPfadName), meta, felder);
    }
  }
}

}  // namespace

std::vector<QELIdentifier> collectContextFields(const std::string& path,
                                                const velmorrules_45_0::IMetaDatenartVZApp& meta) {
  std::vector<QELIdentifier> felder;
  collect(path, meta, felder);
  return felder;
}

}  // namespace varn::qel2
