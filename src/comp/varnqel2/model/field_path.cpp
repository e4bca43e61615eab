/*
 * Looks up a field's path in the meta data and turns a missing object or a value of the wrong type
 * into a `std::runtime_error` that names the field.
 */
#include "comp/varnqel2/model/field_path.h"

#include <any>
#include <stdexcept>

#include "ruleruntime/values/meta_keys.h"

namespace varn::qel2 {

namespace keys = velmorrules_45_0::keys;

std::string fieldPathFromMeta(std::string_view fieldNumber,
                              const velmorrules_45_0::IMetaDatenartVZApp& meta) {
  const auto subject = [&] {
    return "Meta-Informationen zum Feld \"" + std::string(fieldNumber) + '"';
  };
  try {
    const auto* feld = findMetaObject(meta, keys::kMetaFeld, fieldNumber);
    // Caught by the last clause below, so the final message holds this text behind its own prefix.
    // `std::bad_any_cast` is no `std::runtime_error` and is therefore caught separately.
    if (feld == nullptr) throw std::runtime_error(subject() + " koennen nicht geladen werden");
    return getProperty(*feld, keys::kPfadName);
  } catch (const std::bad_any_cast& error) {
    throw std::runtime_error(subject() + " liegen nicht im richtigen Format vor: " + error.what());
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("Es liegen keine entsprechenden " + subject() +
                             " vor: " + error.what());
  }
}

}  // namespace varn::qel2
