// How a value of one field becomes a value of another.

#include <exception>
#include <stdexcept>

#include "ruleruntime/meta/meta_feld.h"
#include "ruleruntime/meta/parameters.h"
#include "ruleruntime/meta/takeover/wert_transformation.h"
#include "ruleruntime/meta/value_check.h"
#include "ruleruntime/values/no_verdict.h"

namespace velmorrules_45_0 {

// Unpacks the untyped list for transformiereInZielfeld: value, target field, name of the
// conversion, its text, and the flag for negative values. std::any matches exact types, so the
// target must have been stored as const IMetaFeld*, not as a pointer to a derived class.
std::string MetaFeld::transformiere(const ParameterListe& parameter) const {
  constexpr std::string_view kFalscheParameter =
      "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, "
      "KonvertierungsInformation] beinhalten.";
  const auto* ziel = getParameter<const IMetaFeld*>(parameter, 1, kFalscheParameter);
  // getParameter checks presence and type, but a pointer of the right type can still be null.
  if (ziel == nullptr) throw std::runtime_error(std::string(kFalscheParameter));
  try {
    return transformiereInZielfeld(getParameter<std::string>(parameter, 0, kFalscheParameter),
                                   *ziel,
                                   getParameter<std::string>(parameter, 2, kFalscheParameter),
                                   getParameter<std::string>(parameter, 3, kFalscheParameter),
                                   getParameter<bool>(parameter, 4, kFalscheParameter));
  } catch (const std::runtime_error&) {
    // Stands before the general handler so that the specific messages, from getParameter or from
    // the transformation itself, reach the caller unchanged.
    throw;
  } catch (const std::exception&) {
    // Says nothing of the parameters, nor of the value.
    rethrowIfNoVerdict();
    throw std::runtime_error(std::string(kFalscheParameter));
  }
}

std::string MetaFeld::transformiereInZielfeld(const std::string& wert, const IMetaFeld& ziel,
                                              std::string_view artText, const std::string& wertText,
                                              bool negativAufNull) const {
  // The type of the source field selects the transformation. This lookup and the parsing of
  // artText lie outside the try block, so their errors are not reworded as a failed value.
  const WertTransformation& transformation = getWertTransformation(feldtyp_);
  const KonvertierungsInformation konvertierung(parseKonvertierungsart(artText), wertText,
                                                negativAufNull);
  const std::string& zielPfad = getProperty(ziel, keys::kPfadName);
  std::string zielwert;
  try {
    zielwert = transformation.transformiere(wert, konvertierung, *this, ziel);
  } catch (const std::exception&) {
    // Comes first, so that an error which it passes on is not reported as a fault of the value.
    rethrowIfNoVerdict();
    throw std::runtime_error("Der Wert '" + wert + "' kann nicht vom Quellfeld '" + getPfadName() +
                             "' ins Zielfeld '" + zielPfad + "' transformiert werden.");
  }
  // It is the type of the source that spares the check, whatever the target is.
  if (!zielwert.empty() && (needsDefdaten() || istGueltig(zielwert, ziel))) return zielwert;
  // An empty result ends here too, and the message then quotes an empty value.
  throw std::runtime_error("Der Wert '" + zielwert + "' ist fuer das Zielfeld '" + zielPfad +
                           "' nicht gueltig.");
}

}  // namespace velmorrules_45_0
