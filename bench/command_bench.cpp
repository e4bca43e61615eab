// `varnhost check` as a whole process, beside a process that only parses the same file.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "child_process.h"
#include "stopwatch.h"
#include "support/temp_directory.h"
#include "workloads.h"

namespace bench {
namespace {

/// Runs a program and answers its peak memory in KiB.
long run(std::vector<std::string> arguments) {
  const ChildRun child = runProgram(std::move(arguments));
  if (child.exitStatus != 0) throw std::runtime_error("a program has failed");
  return child.peakKiB;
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
