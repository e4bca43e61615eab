#pragma once

#include "cli/arguments.h"
#include "cli/console.h"
#include "varnapi/result_code.h"

namespace varn::host {

/// Loads the plug-in and does what is asked, and settles the outcome (see `ending`). Throws for a
/// failure that has no code.
void runCommand(Arguments arguments, Console& console);

}  // namespace varn::host
