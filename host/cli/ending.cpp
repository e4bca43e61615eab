/*
 * Builds the last line in a static buffer when the outcome is settled, so that saying it later
 * only hands finished bytes to stderr. The command's normal end and the handler for a lack of
 * memory share that line and code.
 */
#include "cli/ending.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "cli/code_meaning.h"
#include "services/termination.h"

namespace varn::host::ending {
namespace {

constexpr std::string_view kLateLackOfMemory =
    "warning: memory ran out once the outcome was known, which it does not change\n";

// Room for the longest code and meaning of the table, which is far less.
constinit std::array<char, 256> line{};
constinit std::size_t lineSize = 0;
constinit std::optional<ResultCode> code;

void write(std::string_view text) noexcept {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void sayLate() noexcept {
  say(true);
}

}  // namespace

void settle(ResultCode outcome) noexcept {
  char* const end = std::to_chars(line.data(), line.data() + 16, toNumber(outcome)).ptr;
  const std::string_view meaning = meaningOf(outcome);
  // The 3 are the colon, the space and the newline: a three-digit code leaves 250 of 256 bytes,
  // and a longer meaning is cut.
  const std::size_t room = line.size() - (end - line.data()) - 3;
  char* out = std::copy_n(": ", 2, end);
  out = std::copy_n(meaning.data(), std::min(meaning.size(), room), out);
  *out++ = '\n';
  lineSize = static_cast<std::size_t>(out - line.data());
  code = outcome;
  // Comes last, as `sayLate` reads the line and code set above.
  changeLackOfMemoryEnding(sayLate, static_cast<int>(exitStatusOf(outcome)));
}

std::optional<ResultCode> settled() noexcept {
  return code;
}

ExitStatus say(bool ranOutOfMemory) noexcept {
  if (ranOutOfMemory) write(kLateLackOfMemory);
  write({line.data(), lineSize});
  std::fflush(stderr);
  return code ? exitStatusOf(*code) : ExitStatus::kFailure;
}

}  // namespace varn::host::ending
