// `varnhost check` as a whole process, beside a process that only parses the same file.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stopwatch.h"
#include "support/temp_directory.h"
#include "workloads.h"

namespace bench {
namespace {

/// Runs a program silently, and answers its peak memory in KiB. Linux counts the peak of this
/// process towards it, which is why these benchmarks run first.
long run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t silence;
  posix_spawn_file_actions_init(&silence);
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&silence, stream, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &silence, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&silence);

  int status = 0;
  rusage usage{};
  if (error != 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
    throw std::runtime_error(arguments[0] + " has failed");
  }
  return usage.ru_maxrss;
}

void command(benchmark::State& state) {
  const Workload workload{Kind::kWages, varn::host::Notation::kVds};
  const test_support::TempDirectory directory;
  const std::string file =
      directory.write("declaration.xml", workload.xml(static_cast<int>(state.range())));

  double floor = 0;
  double total = 0;
  long peakKiB = 0;
  for ([[maybe_unused]] const auto iteration : state) {
    floor += secondsOf([&] { run({TOBRIX_PARSE_ONLY, file}); });
    const double seconds = secondsOf([&] {
      peakKiB = std::max(peakKiB, run({TOBRIX_VARNHOST, "check", file}));
    });
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["time/floor"] = total / floor;
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}

BENCHMARK(command)->Arg(2)->Arg(99'999)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
