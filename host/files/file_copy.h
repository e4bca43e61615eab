#pragma once

#include <string_view>

#include <sys/types.h>

// The byte work of writing outputs: each answers false, with errno, where a call fails, and goes on
// where one is interrupted.
namespace varn::host {

/// Appends all of `bytes` where the file is.
bool writeAll(int descriptor, std::string_view bytes);

/// Writes `bytes` from the start, and then cuts the file there; not yet synced. Where it answers
/// false, `written` says whether all of the bytes got there before the cut failed.
bool replaceContent(int descriptor, std::string_view bytes, bool& written);

/// Copies the first `size` bytes of `from` to `to`, which gets that size, and where a hole stays a
/// hole; not yet synced.
bool copyContent(int from, int to, off_t size);

}  // namespace varn::host
