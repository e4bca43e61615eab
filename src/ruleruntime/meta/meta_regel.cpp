/*
 * Turns the descriptor of a rule into properties that can be queried by key. The constructor
 * stores the plain texts first and then walks the references once, collecting for each known field
 * both the field and an identifier for the instance that is meant. The identifiers come from a
 * helper that calls itself when an index is given by a reference to another field.
 */
#include "ruleruntime/meta/meta_regel.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/lexical_cast/try_lexical_convert.hpp>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/not_defined.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// Static, so one catalogue serves all rules and outlives them.
const SchluesselKatalog& regelSchluessel() {
  // clang-format off
  static const SchluesselKatalog katalog{
      keys::kContainer, keys::kName, keys::kPfadName, keys::kFehlercode, keys::kFehlertext,
      keys::kRegelart, keys::kRefVordrucke, keys::kRefFelder, keys::kRefIdentifier,
      keys::kReferenzierteFeldIdentifierIntern, keys::kFehlerfeld, keys::kAnnotation};
  // clang-format on
  return katalog;
}

/// Skips what is no number.
IndexVector parseReferenzIndizes(std::string_view text) {
  IndexVector indizes;
  for (const std::string& teil : split(text, ',')) {
    // "1,x,3" gives {1, 3}: the numbers after a skipped part move up.
    if (int index = 0; boost::conversion::try_lexical_convert(teil, index)) {
      indizes.push_back(index);
    }
  }
  return indizes;
}

RtInternalIdentifier createFeldReferenzIdentifier(const MetaDatenartVZApp& root,
                                                  const FeldReferenzDeskriptor& referenz) {
  const MetaFeld* feld = root.findMetaFeldByNummer(referenz.feldNummer);
  // The constructor tests its own references beforehand, so this is reached through a nested one.
  if (feld == nullptr) throw feldNichtDefiniert(std::to_string(referenz.feldNummer));

  SemanticIndexSpec spec;
  if (!referenz.semantischerIndex.empty()) {
    // A literal index takes precedence over a reference; with neither, the specification keeps its
    // default.
    spec = SemanticIndexSpec(std::string(referenz.semantischerIndex));
  } else if (referenz.semantischeReferenz != nullptr) {
    // The recursion ends at a reference that has a literal index or no further reference, so a
    // chain must not lead back to itself.
    spec = SemanticIndexSpec(createFeldReferenzIdentifier(root, *referenz.semantischeReferenz));
  }
  return {feld->getUniqueName(),
          parseReferenzIndizes(referenz.indizes),
          referenz.usb,
          {},
          std::move(spec)};
}

}  // namespace

MetaRegel::MetaRegel(const MetaDatenartVZApp& root, const MetaRegelDeskriptor& deskriptor)
    : MetaObject(regelSchluessel(), deskriptor.name, deskriptor.pfadName(),
                 deskriptor.annotationen) {
  setProperty(keys::kFehlercode, deskriptor.fehlercode);
  setProperty(keys::kFehlertext, deskriptor.fehlertext);
  setProperty(keys::kRegelart, deskriptor.regelart);
  setProperty(keys::kFehlerfeld, root.findMetaFeld(deskriptor.fehlerfeld));

  std::map<std::string, MetaFeldListe> refFelder;
  // All fields go under this one key. Creating it up front gives a rule without references an
  // empty list instead of no entry.
  MetaFeldListe& felder = refFelder[""];
  std::vector<RtInternalIdentifier> identifier;
  identifier.reserve(deskriptor.referenzen.size());
  for (const FeldReferenzDeskriptor& referenz : deskriptor.referenzen) {
    if (const MetaFeld* feld = root.findMetaFeldByNummer(referenz.feldNummer)) {
      // Both lists grow together, so equal positions belong to the same reference. A field
      // referenced twice appears twice.
      felder.push_back(feld);
      identifier.push_back(createFeldReferenzIdentifier(root, referenz));
    }
  }
  // The reference felder must not be used after this move.
  setProperty(keys::kRefFelder, std::move(refFelder));
  setProperty(keys::kReferenzierteFeldIdentifierIntern, std::move(identifier));
}

}  // namespace velmorrules_45_0
