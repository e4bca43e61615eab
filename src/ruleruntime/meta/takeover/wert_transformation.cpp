/*
 * Converts a source value for a target field by way of one shared, stateless object per kind of
 * source type. `getWertTransformation` finds the object by the source's type; `transformiere` then
 * answers constants, refuses unsupported kinds and leaves the rest to the virtual
 * `applyKonvertierung`. The simple conversions for text, yes, yes/no and enumerations are defined
 * here, while numbers and dates have classes of their own. Where a conversion does not apply to
 * the type of the target, the value passes through unchanged.
 */
#include "ruleruntime/meta/takeover/wert_transformation.h"

#include <stdexcept>

#include "ruleruntime/meta/takeover/value_texts.h"
#include "ruleruntime/meta/takeover/wert_transformation_datum.h"
#include "ruleruntime/meta/takeover/wert_transformation_zahl.h"
#include "ruleruntime/values/meta_keys.h"
#include "ruleruntime/values/string_map.h"

namespace velmorrules_45_0 {
namespace {

// Only `TRUNCATE` changes the text, and the limit is that of the target, not of the source.
class WertTransformationString final : public WertTransformation {
 public:
  WertTransformationString() : WertTransformation({NONE, KONSTANTE_ZUORDNUNG, TRUNCATE}) {}

  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& konvertierung,
                                 const IMetaFeld& /*quelle*/,
                                 const IMetaFeld& ziel) const override {
    return konvertierung.getArt() == TRUNCATE ? kuerzeAufMaxLaenge(wert, ziel) : wert;
  }
};

// Translates the source's word for yes into the target's. If the source writes "1" and the target
// "X", "1" becomes "X", while "2" stays "2".
class WertTransformationJa final : public WertTransformation {
 public:
  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& /*konvertierung*/,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    const std::string& zieltyp = getProperty(ziel, keys::kFeldtyp);
    if (zieltyp != feldtyp::kJa && zieltyp != feldtyp::kJaNein) return wert;
    return wert == getProperty(quelle, keys::kWertWahr) ? getProperty(ziel, keys::kWertWahr) : wert;
  }
};

// Translates both answers, but only for a yes/no target; a `kJa` target receives the source's text
// as it is. Yes is compared first and would win if both answers had the same text.
class WertTransformationJaNein final : public WertTransformation {
 public:
  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& /*konvertierung*/,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    if (getProperty(ziel, keys::kFeldtyp) != feldtyp::kJaNein) return wert;
    for (const auto antwort : {keys::kWertWahr, keys::kWertFalsch}) {
      if (wert == getProperty(quelle, antwort)) return getProperty(ziel, antwort);
    }
    return wert;
  }
};

class WertTransformationEnumeration final : public WertTransformation {
 public:
  WertTransformationEnumeration()
      : WertTransformation({NONE, KONSTANTE_ZUORDNUNG, WERTE_ZUORDNUNG}) {}

  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& konvertierung,
                                 const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    const std::string& zieltyp = getProperty(ziel, keys::kFeldtyp);
    if (zieltyp != feldtyp::kString && zieltyp != feldtyp::kEnumeration) return wert;
    if (konvertierung.getArt() != WERTE_ZUORDNUNG) return wert;
    // The source field holds one table per target, asked for by the target's name. The `any` must
    // stay in a local, because the cast refers into it. A value without an entry is kept.
    const std::any zuordnung = quelle.getWertParams(keys::kWertZuordnung, {ziel.getName()});
    return findOr(std::any_cast<const TextMap&>(zuordnung), wert, wert);
  }
};

// Inherits the default kinds, so its values can be kept or replaced by a constant, but not
// reshaped.
class WertTransformationVordefiniert final : public WertTransformation {
 public:
  std::string applyKonvertierung(const std::string& wert,
                                 const KonvertierungsInformation& /*konvertierung*/,
                                 const IMetaFeld& /*quelle*/,
                                 const IMetaFeld& /*ziel*/) const override {
    return wert;
  }
};

// Creates one instance per class on the first call; C++ makes that initialisation thread-safe.
// Types listed with the same class share the instance.
template <class Transformation>
const WertTransformation& prototyp() {
  static const Transformation instanz;
  return instanz;
}

// Holds functions instead of objects: the transformations contain a `std::set` and could not be
// part of a `constexpr` table. Nothing is built until its type is first requested.
constexpr std::pair<std::string_view, const WertTransformation& (*)()> kPrototypen[] = {
    {feldtyp::kString, prototyp<WertTransformationString>},
    {feldtyp::kNichtAbgeschlosseneEnumeration, prototyp<WertTransformationString>},
    {feldtyp::kZahl, prototyp<WertTransformationZahl>},
    {feldtyp::kGeldBetragOhneCent, prototyp<WertTransformationZahl>},
    {feldtyp::kGeldBetragMitCent, prototyp<WertTransformationZahl>},
    {feldtyp::kDatum, prototyp<WertTransformationDatum>},
    {feldtyp::kDatumBereich, prototyp<WertTransformationDatumBereich>},
    {feldtyp::kJa, prototyp<WertTransformationJa>},
    {feldtyp::kJaNein, prototyp<WertTransformationJaNein>},
    {feldtyp::kEnumeration, prototyp<WertTransformationEnumeration>},
};

// Source types whose values are passed on verbatim. The two short date types are also targets of
// `WertTransformationDatum`, but as sources they are not rewritten.
constexpr std::string_view kVordefinierteTypen[] = {
    "EMail",           "BIC",     "IBAN",       "Bundesfinanzamtsnummer", "Laenderkuerzel",
    "Steuernummer",    "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ",           "Bundessteuernummer",
    "deutscheUStIdNr", "IDNr"};

}  // namespace

std::string WertTransformation::transformiere(const std::string& wert,
                                              const KonvertierungsInformation& konvertierung,
                                              const IMetaFeld& quelle,
                                              const IMetaFeld& ziel) const {
  const Konvertierungsart art = konvertierung.getArt();
  // This must precede the check of the kinds, since `WertTransformationZahl` does not list
  // constants among its own. The constant is returned without any formatting for the target.
  if (art == KONSTANTE_ZUORDNUNG) return konvertierung.getWert();
  if (!unterstuetzteKonvertierungsarten_.contains(art)) {
    throw std::runtime_error("Die Konvertierungsart '" + toStringKonvertierungsart(art) +
                             "' wird fuer das Feld '" + quelle.getName() +
                             "' nicht unterstuetzt\n");
  }
  return applyKonvertierung(wert, konvertierung, quelle, ziel);
}

// Type names are compared exactly, including case. A new source type needs an entry in one of the
// two tables, or it ends in the exception.
const WertTransformation& getWertTransformation(std::string_view feldtyp) {
  for (const auto& [typ, getPrototyp] : kPrototypen) {
    if (typ == feldtyp) return getPrototyp();
  }
  for (const std::string_view typ : kVordefinierteTypen) {
    if (typ == feldtyp) return prototyp<WertTransformationVordefiniert>();
  }
  throw std::runtime_error("Der Feldtyp '" + std::string(feldtyp) + "' wird nicht unterstuetzt.");
}

}  // namespace velmorrules_45_0
