/*
 * Turns each finding of the rule runtime into a complete message and files it in the result,
 * counting as it goes. A message combines the finding's own texts and indices with what the meta
 * data says about the field and with the current values of the index fields around it. The meta
 * data part depends only on the path and is looked up once per path, while the index values are
 * read anew for each finding. The counters are what the validator later bases its verdict on, so
 * they must change only together with a filed message.
 */
#include "comp/varnqel2/rulebridge/qel_ergebnis_adapter.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/meta_property.h"
#include "util/text.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;
using velmorrules_45_0::Befund;
using velmorrules_45_0::Fehlerkategorie;
using velmorrules_45_0::IDaten;
using velmorrules_45_0::IMetaContainer;
using velmorrules_45_0::IMetaDatenartVZApp;
using velmorrules_45_0::IMetaEntity;
using velmorrules_45_0::IMetaFeld;
using velmorrules_45_0::MetaFeldListe;

constexpr std::string_view kTestIdNummer = "testIDNummer";

/// The row number of a field that has no row on the form.
constexpr std::string_view kKeineZeile = "0";

// Empty both for a path without meta data and for a field whose row is "0".
std::string findVordruckZeilennummer(std::string_view path, const IMetaDatenartVZApp& meta) {
  const IMetaFeld* feld = findMetaObject(meta, keys::kMetaFeld, path);
  if (feld == nullptr) return {};
  const std::string& zeile = getProperty(*feld, keys::kVordruckZeilennummer);
  return zeile == kKeineZeile ? "" : zeile;
}

const IMetaContainer* findChild(const IMetaEntity& parent, std::string_view name) {
  for (const IMetaContainer* child : getListProperty(parent, keys::kContainerListe)) {
    if (child != nullptr && child->getName() == name) return child;
  }
  return nullptr;
}

/// Those of the containers along a field's path, outermost first.
MetaFeldListe findIndexFelder(std::string_view path, const IMetaDatenartVZApp& meta) {
  // A path starts with a slash, so the split yields an empty first segment, which would match no
  // container and end the search at once.
  std::vector<std::string> segments = util::split(path, "/");
  std::erase(segments, "");

  MetaFeldListe indexFelder;
  const IMetaEntity* parent = &meta;
  // The last segment is the field itself and is not looked up. For "/A/B/C" the loop visits A and
  // then B.
  for (std::size_t level = 0; level + 1 < segments.size(); ++level) {
    const IMetaContainer* container = findChild(*parent, segments[level]);
    // The index fields of the outer containers found so far are kept.
    if (container == nullptr) break;
    if (const auto* own = getOptionalProperty(*container, keys::kIndexFields)) {
      indexFelder.insert(indexFelder.end(), (*own)->begin(), (*own)->end());
    }
    parent = container;
  }
  return indexFelder;
}

/// The instance of an index field that belongs to a finding's indices. Levels that the finding
/// does not have count as 1, as does the field's own.
QELIdentifier indexFeldInstance(const std::string& path, std::span<const int> indizes) {
  // One index per slash, so "/A/B/C" gets three. Indices {2, 5} of the finding give {2, 5, 1}, a
  // single index {2} gives {2, 1, 1}, and with {2, 5, 7} the 7 is not taken over.
  std::vector<int> own(base::countChar(path, '/'), 1);
  for (std::size_t level = 0; level + 1 < own.size() && level < indizes.size(); ++level) {
    own[level] = indizes[level];
  }
  return QELIdentifier(path, own);
}

// The order of the entries is that of the index fields, outermost container first. A field with
// neither a value nor a default is left out, so the result can be shorter than the list.
ErgebnisMeldung::SemantischerIndex readSemantischerIndex(const MetaFeldListe& indexFelder,
                                                         std::span<const int> indizes,
                                                         const IDaten& werte) {
  ErgebnisMeldung::SemantischerIndex index;
  for (const IMetaFeld* feld : indexFelder) {
    const QELIdentifier id = indexFeldInstance(getProperty(*feld, keys::kPfadName), indizes);
    const std::string& name = getProperty(*feld, keys::kName);
    if (std::string wert = werte.getWert(&id); !wert.empty()) {
      index.emplace_back(name, std::move(wert));
    } else if (const std::string* vorgabe = getOptionalProperty(*feld, keys::kSValue)) {
      index.emplace_back(name, *vorgabe);
    }
  }
  return index;
}

}  // namespace

QelErgebnisAdapter::QelErgebnisAdapter(const RequestOptions& options, const QELDaten& daten,
                                       const IDaten& werte, const IMetaDatenartVZApp& meta,
                                       VorgangsErgebnis& ergebnis)
    : daten_(daten),
      erklaerung_(dynamic_cast<const QELErklDaten*>(&daten)),
      werte_(werte),
      meta_(meta),
      ergebnis_(ergebnis),
      pfadDV_(isPfadDV(meta)),
      testfall_(options.isTestfall()) {}

void QelErgebnisAdapter::addHinweis(const Befund& befund) {
  ergebnis_.addHinweis(buildErgebnisMeldung(befund));
  ++hinweise_;
}

void QelErgebnisAdapter::addFehler(const Befund& befund) {
  // Returns before filing and counting, so the dropped error cannot turn the verdict into a
  // failure either.
  if (testfall_ && befund.regelId == kTestIdNummer) return;
  ergebnis_.addFehler(buildErgebnisMeldung(befund));
  // An error of another category is filed as well but raises neither counter.
  if (befund.fehlerkategorie == Fehlerkategorie::AUSLASSUNGS_FEHLER) ++auslassungsFehler_;
  if (befund.fehlerkategorie == Fehlerkategorie::WERT_FEHLER) ++wertFehler_;
}

int QelErgebnisAdapter::getAnzahl(Fehlerkategorie fehlerkategorie) const {
  if (fehlerkategorie == Fehlerkategorie::AUSLASSUNGS_FEHLER) return auslassungsFehler_;
  return fehlerkategorie == Fehlerkategorie::WERT_FEHLER ? wertFehler_ : 0;
}

// Shared by errors and hints, so both locate their field in the same way.
ErgebnisMeldung QelErgebnisAdapter::buildErgebnisMeldung(const Befund& befund) {
  const IIdentifier& id = befund.feld;
  // Throws rather than read the ends of no indices.
  const IndexVector checked = id.getIndizes();
  // The view points into `checked`, which must therefore stay a named local until the message is
  // built.
  const std::span<const int> indizes = checked.view();
  const FeldInfo& feld = getFeldInfo(id.getName());
  return {.nutzdatenticket = daten_.shareNutzdatenTicket(),
          .feldidentifikator = pfadDV_ ? identifierPathText(id) : identifierFieldNumber(id),
          .mehrfachzeilenindex = std::to_string(indizes.back()),
          .lfdNrVordruck = indexText(indizes.front()),
          .vordruckZeilennummer = feld.vordruckZeilennummer,
          .semantischerIndex = readSemantischerIndex(feld.indexFelder, indizes, werte_),
          .untersachbereich = usbText(id.getUsb()),
          .privateKennnummer = erklaerung_ != nullptr ? erklaerung_->getPrivateKennnummer(id) : "",
          .regelName = std::string(befund.regelName),
          .regelId = std::string(befund.regelId),
          .text = std::string(befund.meldung)};
}

// Fills the cache on the first finding for a path. The entry holds no instance data, so findings
// on different rows of the field can share it.
const QelErgebnisAdapter::FeldInfo& QelErgebnisAdapter::getFeldInfo(const std::string& path) {
  if (const auto known = feldInfos_.find(path); known != feldInfos_.end()) return known->second;
  FeldInfo info{findVordruckZeilennummer(path, meta_), findIndexFelder(path, meta_)};
  return feldInfos_.emplace(path, std::move(info)).first->second;
}

}  // namespace varn::qel2
