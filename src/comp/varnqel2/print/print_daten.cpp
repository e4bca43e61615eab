/*
 * Answers the print engine's questions about one data block by joining the block's values with the
 * rules' meta data. The constructor first renumbers the block's rows, so whatever is read later
 * sees the new numbers. Questions about a field's properties go through `findMetaFeld`, which
 * remembers the last hit, and `propertyOf`, which supplies the fallback. Questions about values go
 * to the block itself, by identifier or by the first value under a path.
 */
#include "comp/varnqel2/print/print_daten.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/text.h"
#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/field_path.h"
#include "comp/varnqel2/model/qel_daten_iterator.h"
#include "comp/varnqel2/print/row_renumbering.h"
#include "ruleruntime/values/meta_keys.h"
#include "util/text.h"

namespace varn::qel2 {
namespace {

namespace vr = velmorrules_45_0;
namespace keys = vr::keys;

/// `unset` for a field without the property, and `T()` for no field.
template <class T>
T propertyOf(const vr::IMetaFeld* feld, vr::MetaKey<T> key, const T& unset = T()) {
  // The two fallbacks differ on purpose of the caller: `getNachkommastellen` yields 0 for an
  // unknown field, but -1 for a known one that states no decimal places.
  if (feld == nullptr) return T();
  return feld->getWert(key).has_value() ? getProperty(*feld, key) : unset;
}

}  // namespace

PrintDaten::PrintDaten(QELDaten& block, int index, int anzahl, const vr::IVRValidator* rules,
                       const RequestOptions& options, std::string pdfFileName,
                       const IFinanzamtsdatenService* finanzamtsdaten)
    : block_(block),
      index_(index),
      anzahl_(anzahl),
      meta_(rules != nullptr ? &rules->getMeta() : nullptr),
      options_(options),
      finanzamtsdaten_(finanzamtsdaten),
      pdfFileName_(std::move(pdfFileName)) {
  // Read by `getOberflaechenwert`, which hands these settings to `convertWert`.
  darstellung_.setWert(vr::darstellung_key::kKonvertiereEnumerationen, "j");
  if (meta_ != nullptr) {
    // The finder already runs during construction. That works because `meta_` is set in the
    // initializer list and the remembered field has its default.
    renumberRows(block, *meta_, [this](std::string_view path) { return findMetaFeld(path); });
  }
}

std::string PrintDaten::getWert(const IPrintIdentifier& id) const {
  // The pointer form of the cast turns an identifier of another class into null, where a reference
  // cast would throw.
  return block_.getWert(dynamic_cast<const IIdentifier*>(&id));
}

std::unique_ptr<PrintDaten::IPrintDatenIterator> PrintDaten::createIterator() const {
  return block_.createPrintDatenIterator();
}

std::unique_ptr<PrintDaten::IPrintDatenIterator> PrintDaten::createIteratorUnter(
    std::string_view path) const {
  const ValueMap::Iterator first = findFirstValue(path);
  const ValueMap::Iterator end = block_.getWerte().end();
  // Null, and not an empty iterator, says that there is nothing under the path. The range handed
  // over reaches to the end of all the block's values.
  return first != end ? std::make_unique<QELDatenIterator>(first, end) : nullptr;
}

bool PrintDaten::hasWerteUnter(std::string_view path) const {
  return findFirstValue(path) != block_.getWerte().end();
}

std::string PrintDaten::getIdentifierText(const IPrintIdentifier& id) const {
  return block_.getIdentifierText(dynamic_cast<const IIdentifier*>(&id));
}

std::optional<std::string> PrintDaten::getFeldPfad(std::string_view number) const {
  if (meta_ == nullptr || isPfadDV()) return std::nullopt;
  try {
    return fieldPathFromMeta(number, *meta_);
  } catch (const std::runtime_error&) {
    // A number that the meta data cannot resolve is an ordinary answer here. Other exception types
    // pass.
    return std::nullopt;
  }
}

std::string PrintDaten::getKennzahl(const IPrintIdentifier& id) const {
  return getSbKz(id, &IMetaFeld::getKennzahl);
}

std::string PrintDaten::getSachbereich(const IPrintIdentifier& id) const {
  return getSbKz(id, &IMetaFeld::getSachbereich);
}

std::string PrintDaten::getFeldtyp(const IPrintIdentifier& id) const {
  return propertyOf(findMetaFeld(id.getName()), keys::kFeldtyp);
}

std::string PrintDaten::getFormat(const IPrintIdentifier& id) const {
  return propertyOf(findMetaFeld(id.getName()), keys::kFormat);
}

std::string PrintDaten::getSonderdruck(const IPrintIdentifier& id) const {
  return propertyOf(findMetaFeld(id.getName()), keys::kSonderdruck);
}

int PrintDaten::getNachkommastellen(const IPrintIdentifier& id) const {
  constexpr int kNotStated = -1;
  return propertyOf(findMetaFeld(id.getName()), keys::kNachkommastellen, kNotStated);
}

bool PrintDaten::isErsteSeiteFeld(const IPrintIdentifier& id) const {
  return propertyOf(findMetaFeld(id.getName()), keys::kErsteSeiteFeld);
}

std::string PrintDaten::getOberflaechenwert(std::string_view feldKennung,
                                            std::string_view wert) const {
  const IMetaFeld* feld = findMetaFeld(feldKennung);
  if (feld == nullptr) return std::string(wert);
  // Only enumerations have keys to translate; another type gets its value back unchanged.
  if (propertyOf(feld, keys::kFeldtyp) != "Enumeration") {
    logInfo("Oberflaechenwert konnte nicht bestimmt werden, Feldname: " + std::string(feldKennung));
    return std::string(wert);
  }
  try {
    return feld->convertWert(wert, darstellung_, /*zurDarstellung=*/true, nullptr);
  } catch (const vr::FormalUngueltigException&) {
    logWarning("Schluesselwert '" + std::string(wert) + "' ist fuer " + std::string(feldKennung) +
               " nicht definiert");
    // An undefined key is printed as it stands, so that one bad value does not stop the PDF.
    return std::string(wert);
  }
}

bool PrintDaten::isPfadDV() const {
  return meta_ != nullptr && getProperty(*meta_, keys::kPfadDV);
}

const vr::IMetaFeld* PrintDaten::findMetaFeld(std::string_view feldKennung) const {
  // Only a hit is remembered. An unknown field is searched for, and its warning logged, at each
  // question.
  if (lastFeld_ != nullptr && feldKennung == lastKennung_) return lastFeld_;
  lastFeld_ = meta_ != nullptr ? findMetaObject(*meta_, keys::kMetaFeld, feldKennung) : nullptr;
  lastKennung_ = feldKennung;
  // A name whose second character is an underscore, such as "X_1", may lack meta data without a
  // warning.
  const bool isInternal = feldKennung.size() > 1 && feldKennung[1] == '_';
  if (lastFeld_ == nullptr && !isInternal) {
    logWarning("Meta-Informationen zum Feld " + lastKennung_ + " nicht gefunden");
  }
  return lastFeld_;
}

// Kennzahl and Sachbereich differ only in the member function passed as `query`. Some fields need
// the value of an index field as well, which is then read from the block for the same rows.
std::string PrintDaten::getSbKz(const IPrintIdentifier& id, SbKzQuery query) const {
  const IMetaFeld* feld = kennzahlenUnterdrueckt_ ? nullptr : findMetaFeld(id.getName());
  if (feld == nullptr) return {};
  const std::span<const int> indizes = id.getIndizes();
  const IMetaFeld* indexFeld = propertyOf(feld, keys::kIndexFieldRequired4SbKzQuery);
  if (indexFeld == nullptr) return (feld->*query)(indizes, "");

  const std::string& indexPath = getProperty(*indexFeld, keys::kPfadName);
  // The last part of the path is the index field itself: "/A/B/C" has three slashes and so two
  // container levels.
  const std::size_t containerLevels = base::countChar(indexPath, '/') - 1;
  // Checked first because `indexFieldInstance` throws when there are fewer indices than levels.
  if (indizes.size() < containerLevels) return {};
  const QELIdentifier indexId = indexFieldInstance(indexPath, indizes, containerLevels);
  return (feld->*query)(indizes, block_.getWert(&indexId));
}

// The end of the values stands for nothing found, and both `hasWerteUnter` and
// `createIteratorUnter` compare with it.
ValueMap::Iterator PrintDaten::findFirstValue(std::string_view path) const {
  const ValueMap& werte = block_.getWerte();
  const bool countLevels = isPfadDV();
  // A path without levels would make an identifier without indices.
  if (countLevels && !util::contains(path, "/")) return werte.end();
  return werte.find(QELIdentifier::first(std::string(path), countLevels));
}

}  // namespace varn::qel2
