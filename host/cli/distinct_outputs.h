#pragma once

#include <optional>
#include <string>

#include "cli/arguments.h"

namespace varn::host {

/// Why the files that `check` is told to write (`--write`, `--pdf`) cannot all be written, or none
/// when they can; asked before anything is read or written. Refused are two outputs that are one
/// file, where the second would replace the first: one inode, or, where no file is there yet, one
/// name in one directory, however links and mounts lead there. Refused too is an output that is one
/// of the files that the command reads (the declaration, the regular file behind standard input
/// where it comes from there, the template, the result document and the plug-in), by its inode, or
/// the regular file behind standard output or standard error, where it would replace the document
/// or the log. A device, such as a terminal or /dev/null, is never refused, not even when both name
/// it.
std::optional<std::string> clashOfOutputs(const Arguments& arguments);

/// What `clashOfOutputs` says of `--write` and `--pdf` where they are one file, for when they
/// become one only after it is asked, as another process may make them meanwhile.
std::string outputsAreOneFile(const Arguments& arguments);

}  // namespace varn::host
