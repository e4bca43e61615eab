#pragma once

#include "ruleruntime/values/identifier.h"

// What an index or a USB may hold in place of a number, which starts at 1. See also `kNoUsb`.

namespace velmorrules_45_0 {

/// In a pattern: any value.
inline constexpr int kAnyIndex = 0;

/// In a template or pattern: the value that the iteration state has on this level.
inline constexpr int kIndexFromState = -1;

/// In an identifier: the repetition that its `SemanticIndexSpec` names.
inline constexpr int kSemanticIndex = -4;

/// No repetition is known for a semantic text.
inline constexpr int kUnknownIndex = -5;

/// In a space, a state or a template: the level that runs over semantic texts.
inline constexpr int kSemanticLevel = -6;

/// In a field that a rule references: bound per finding, from a table of rows.
inline constexpr int kIndexPerFinding = -7;

}  // namespace velmorrules_45_0
