#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/arguments.h"
#include "cli/code_meaning.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/ending.h"
#include "files/unfinished_file.h"
#include "services/exit_status.h"
#include "services/host_error.h"
#include "services/termination.h"

namespace varn::host {
namespace {

/// Says the outcome that is settled.
ExitStatus end(Console& console) {
  console.clearProgress();
  return ending::say();
}

/// A failure that has no code of its own ends with the code of its kind, after the reason.
ExitStatus fail(Console& console, std::string_view reason, ResultCode code) {
  console.log(LogLevel::kError, reason);
  ending::settle(code);
  return end(console);
}

/// Says that memory ran out, and how the command ends, in lines written as they stand: there may
/// be no memory left to build them in.
void sayMemoryRanOut() noexcept {
  constexpr ResultCode kCode = ResultCode::kInternalError;
  std::array<char, 16> number{};
  const char* const end =
      std::to_chars(number.data(), number.data() + number.size(), toNumber(kCode)).ptr;
  const std::string_view meaning = meaningOf(kCode);
  for (const std::string_view part : {std::string_view("error: not enough memory\n"),
                                      std::string_view(number.data(), end - number.data()),
                                      std::string_view(": "), meaning, std::string_view("\n")}) {
    std::fwrite(part.data(), 1, part.size(), stderr);
  }
  std::fflush(stderr);
}

/// Before the static objects of the other files are made, which take memory too: where it runs
/// out where no exception can be caught (while one is made, in a destructor, or before `main`),
/// the command still ends as for any other lack of memory, not with an abort.
struct TerminationHandled {
  TerminationHandled() {
    endOnLackOfMemory(sayMemoryRanOut, static_cast<int>(exitStatusOf(ResultCode::kInternalError)));
  }
} const kTerminationHandled __attribute__((init_priority(101)));

ExitStatus run(int argc, const char* const* argv) {
  Console console;
  try {
    auto parsed = parseArguments(argc, argv);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) return *status;
    runCommand(std::get<Arguments>(std::move(parsed)), console);
    return end(console);
  } catch (const PluginFailure& error) {
    return fail(console, error.what(), ResultCode::kInternalError);
  } catch (const OutputError& error) {
    return fail(console, error.what(), ResultCode::kFailed);
  } catch (const std::bad_alloc&) {
    if (ending::settled()) return ending::say(true);
    // By now all that the command held is released, which may still be too little to write in.
    try {
      return fail(console, "not enough memory", ResultCode::kInternalError);
    } catch (const std::bad_alloc&) {
      sayMemoryRanOut();
      return exitStatusOf(ResultCode::kInternalError);
    }
  } catch (const std::exception& error) {
    // The host's own refusals: the plug-in does not load, or lacks what is asked of it.
    console.writeLine(std::string("varnhost: ") + error.what());
    return ExitStatus::kFailure;
  }
}

}  // namespace
}  // namespace varn::host

int main(int argc, char** argv) {
  // A reader that has left and a file size limit are failed writes like any other.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Ended from outside, it leaves each file it writes as it was or whole, and nothing beside it.
  varn::host::removeUnfinishedFilesOnSignals();
  return static_cast<int>(varn::host::run(argc, argv));
}
