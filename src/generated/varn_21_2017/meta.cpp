/*
 * Takes the shared root from the validator, and builds separate roots from `kDatenart` and the
 * rule entries passed in.
 */
#include "generated/varn_21_2017/meta.h"

#include "generated/varn_21_2017/datenart.h"
#include "generated/varn_21_2017/validator.h"

namespace varn_21_2017 {

const vr::DatenartMeta& Meta_varn_21_2017::getInstance() {
  return getValidator().getMeta();
}

Meta_varn_21_2017::Meta_varn_21_2017(std::span<const vr::MetaRegelDeskriptor> regeln)
    : DatenartMeta(kDatenart, regeln) {}

}  // namespace varn_21_2017
