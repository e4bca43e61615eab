#pragma once

#include <string_view>

#include "services/declaration.h"

// What must hold of the loaded plug-in for any input, besides that it neither crashes nor throws.

namespace fuzz {

/// Reads, processes, writes and prints a declaration.
void checkDeclaration(std::string_view xml, varn::host::Notation notation);

/// Processes a valid declaration on top of an incoming result document.
void checkResultDocument(std::string_view xml);

}  // namespace fuzz
