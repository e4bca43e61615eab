#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/rules/rule.h"

// A data type as the rule runtime takes it: one value of constant tables, from which the meta data,
// the rules and the validator are built. Its types are plain values; any thread may read them.

namespace velmorrules_45_0 {

/// Some characters, both ends included.
struct ZeichenBereich {
  char16_t von;
  char16_t bis;
};

/// Once a field of `gruppe` is filled in, those of `pflicht` are mandatory. Both are patterns
/// separated by ";". An index -1 stands for any one of `zeilen`.
struct LokalePflicht {
  std::string_view gruppe;
  std::string_view pflicht;
  std::string_view lfdNummern = "0-0";
  std::string_view zeilen = "0-0";
};

/// Writes down some of the rules. Their order, section by section, is the order of the findings.
using RuleSection = std::vector<Rule> (*)();

/// All that the rule runtime needs to know of a data type. Every member views constants.
struct Datenart {
  const MetaDatenartKopf& kopf;
  /// Each form followed by its sections. A full validation takes the forms in this order.
  std::span<const MetaContainerDeskriptor> container;
  /// A field's number is its position here; a format's value list lies in the format.
  std::span<const MetaFeldDeskriptor> felder;
  std::span<const RuleSection> regeln;
  std::span<const LokalePflicht> lokalePflichten;
  std::span<const ZeichenBereich> erlaubteZeichen;
};

/// Whether each field's number is its position, as a field table needs.
constexpr bool numberedInOrder(std::span<const MetaFeldDeskriptor> felder) {
  int nummer = 0;
  for (const MetaFeldDeskriptor& feld : felder) {
    if (feld.nummer != nummer++) return false;
  }
  return true;
}

}  // namespace velmorrules_45_0
