#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/shared_text.h"

namespace varn::qel2 {

/// The rule name of the errors that concern the form of the input.
inline constexpr char kFormalePruefung[] = "formalePruefung";

/// One error or hint of the result document. An empty text is one that is not given.
/// A plain value.
struct ErgebnisMeldung {
  /// Names and values of the index fields that tell the instance apart, outermost first.
  using SemantischerIndex = std::vector<std::pair<std::string, std::string>>;

  /// Shared by all entries of a block.
  util::SharedText nutzdatenticket;
  std::string feldidentifikator;
  std::string mehrfachzeilenindex;
  std::string lfdNrVordruck;
  std::string vordruckZeilennummer;
  SemantischerIndex semantischerIndex;
  std::string untersachbereich;
  std::string privateKennnummer;
  std::string regelName;
  std::string regelId;
  std::string text;

  bool operator==(const ErgebnisMeldung&) const = default;
};

}  // namespace varn::qel2
