#pragma once

#include <optional>

#include "services/exit_status.h"
#include "varnapi/result_code.h"

/// The last line of the command, "CODE: meaning", once its outcome is known: from then on a lack of
/// memory, in a handler or where nothing can catch it, no longer changes the code or the words, and
/// the command ends with that line and its status. The line is made where it takes no memory, and
/// is said without any. The outcome is settled once, where it is first known: as the outputs are
/// put in place or back, else as the command returns, else as a failure that escaped it ends it.
/// For the command's only thread, but a lack of memory on any other ends so.
namespace varn::host::ending {

/// Settles the outcome; a later call settles it anew.
void settle(ResultCode outcome) noexcept;

/// The code settled, if any.
std::optional<ResultCode> settled() noexcept;

/// Writes the settled line, with a warning before it where memory ran out after the outcome was
/// known, and answers its status.
ExitStatus say(bool ranOutOfMemory = false) noexcept;

}  // namespace varn::host::ending
