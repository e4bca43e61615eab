/*
 * Throws a ValidatorException whose origin comes from the meta data, so callers supply only the
 * message and `meta`.
 */
#include "ruleruntime/engine/validator_exception.h"

#include "ruleruntime/engine/addresses/meta_queries.h"

namespace velmorrules_45_0 {

void throwValidatorException(const std::string& meldung, const IMetaDataValidierung& meta) {
  throw ValidatorException(meta.getAnwendung(), getZeitraum(meta), meta.getDatenart(), meldung);
}

}  // namespace velmorrules_45_0
