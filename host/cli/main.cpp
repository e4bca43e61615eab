#include <csignal>
#include <exception>
#include <string>
#include <utility>
#include <variant>

#include "cli/arguments.h"
#include "cli/code_meaning.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/exit_status.h"

namespace varn::host {
namespace {

ExitStatus statusOf(ResultCode code) {
  if (isAccepted(code)) return ExitStatus::kSuccess;
  return code == ResultCode::kErrorsFound ? ExitStatus::kErrorsFound : ExitStatus::kFailure;
}

ExitStatus run(int argc, const char* const* argv) {
  Console console;
  try {
    auto parsed = parseArguments(argc, argv);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed)) return *status;
    const ResultCode code = runCommand(std::get<Arguments>(std::move(parsed)), console);
    console.writeLine(std::to_string(toNumber(code)).append(": ").append(meaningOf(code)));
    return statusOf(code);
  } catch (const std::exception& error) {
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
  return static_cast<int>(varn::host::run(argc, argv));
}
