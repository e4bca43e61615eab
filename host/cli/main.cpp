#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/arguments.h"
#include "cli/code_meaning.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "files/unfinished_file.h"
#include "services/exit_status.h"
#include "services/host_error.h"

namespace varn::host {
namespace {

ExitStatus end(Console& console, ResultCode code) {
  console.writeLine(std::to_string(toNumber(code)).append(": ").append(meaningOf(code)));
  return exitStatusOf(code);
}

/// A failure that has no code of its own ends with the code of its kind, after the reason.
ExitStatus fail(Console& console, std::string_view reason, ResultCode code) {
  console.log(LogLevel::kError, reason);
  return end(console, code);
}

ExitStatus run(int argc, const char* const* argv) {
  Console console;
  try {
    auto parsed = parseArguments(argc, argv);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) return *status;
    return end(console, runCommand(std::get<Arguments>(std::move(parsed)), console));
  } catch (const PluginFailure& error) {
    return fail(console, error.what(), ResultCode::kInternalError);
  } catch (const OutputError& error) {
    return fail(console, error.what(), ResultCode::kFailed);
  } catch (const std::bad_alloc&) {
    // By now all that the command held is released.
    return fail(console, "not enough memory", ResultCode::kInternalError);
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
