#pragma once

#include <span>

#include "ruleruntime/rules/datenart_meta.h"

namespace varn_21_2017 {

/// The meta data of this data type. Whoever builds one owns it; it is immutable, so any thread may
/// read it.
class Meta_varn_21_2017 final : public velmorrules_45_0::DatenartMeta {
 public:
  /// The process-wide root, with the rules' entries: the validator's, built on first use.
  static const velmorrules_45_0::DatenartMeta& getInstance();

  /// A root of its own. Without the rules' entries it describes the fields, but cannot validate.
  explicit Meta_varn_21_2017(std::span<const velmorrules_45_0::MetaRegelDeskriptor> regeln = {});
};

}  // namespace varn_21_2017
