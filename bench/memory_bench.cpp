// The peak memory of `varnhost check` for inputs that are large in one way each, beside the bound
// that it must keep: six times the size of its input, and 30 MiB.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "child_process.h"
#include "support/temp_directory.h"
#include "workloads.h"

namespace bench {
namespace {

constexpr double kMiB = 1 << 20;
constexpr double kBoundFactor = 6;
constexpr double kBoundAllowanceMiB = 30;

enum class Shape {
  kEstablishments,  ///< A finding in each, and past 99,999 one for every value.
  kFaultyValues,    ///< Four values of each fail the formal check, and none of them is listed.
  kHugeValue,
  kHugeTicket,
  kResultIn,  ///< A small valid declaration on top of a result document of many errors.
  /// A small valid declaration written into a file of that size, mostly a hole, that has a second
  /// name, so that it is written in place. The file counts not as input.
  kIntoLargeFile,
};

constexpr std::string_view kLargeFile = "written.xml";
constexpr std::string_view kSecondName = "second-name.xml";

/// Writes the input in a child process, so that building it does not raise the peak of this one.
/// Answers the arguments of `varnhost check`.
std::vector<std::string> writeInput(const test_support::TempDirectory& directory, Shape shape,
                                    std::int64_t size) {
  const std::string declaration = directory.file("declaration.xml");
  const std::string resultIn = directory.file("result.xml");
  runApart([&] {
    const auto bytes = static_cast<std::size_t>(size);
    switch (shape) {
      case Shape::kEstablishments:
      case Shape::kFaultyValues: {
        const Kind kind = shape == Shape::kEstablishments ? Kind::kFindings : Kind::kFaultyValues;
        directory.write("declaration.xml",
                        Workload{kind, varn::host::Notation::kVds}.xml(static_cast<int>(size)));
        return;
      }
      case Shape::kHugeValue:
        directory.write("declaration.xml", withHugeValue(bytes));
        return;
      case Shape::kHugeTicket:
        directory.write("declaration.xml", withHugeTicket(bytes));
        return;
      case Shape::kResultIn:
        directory.write("declaration.xml",
                        Workload{Kind::kWages, varn::host::Notation::kVds}.xml(2));
        directory.write("result.xml", resultDocument(static_cast<int>(size)));
        return;
      case Shape::kIntoLargeFile:
        directory.write("declaration.xml",
                        Workload{Kind::kWages, varn::host::Notation::kVds}.xml(2));
        std::filesystem::create_hard_link(directory.write(kLargeFile, "old"),
                                          directory.file(kSecondName));
        return;
    }
  });
  std::vector<std::string> arguments{TOBRIX_VARNHOST, "check", declaration};
  if (shape == Shape::kFaultyValues) arguments.insert(arguments.end(), {"--max-errors", "0"});
  if (shape == Shape::kResultIn) arguments.insert(arguments.end(), {"--result-in", resultIn});
  if (shape == Shape::kIntoLargeFile) {
    arguments.insert(arguments.end(), {"--write", directory.file(kLargeFile)});
  }
  return arguments;
}

void memory(benchmark::State& state, Shape shape) {
  const test_support::TempDirectory directory;
  const std::vector<std::string> arguments = writeInput(directory, shape, state.range());
  double inputMiB = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    if (entry.path().filename() == kLargeFile || entry.path().filename() == kSecondName) {
      continue;
    }
    inputMiB += static_cast<double>(entry.file_size()) / kMiB;
  }

  long peakKiB = 0;
  for ([[maybe_unused]] const auto iteration : state) {
    // Each run finds the large file again, which the one before has replaced.
    if (shape == Shape::kIntoLargeFile) {
      std::filesystem::resize_file(directory.file(kLargeFile), state.range());
    }
    const ChildRun run = runProgram(arguments);
    // 0 and 1 are verdicts; a failure must not pass for a lean run.
    if (run.exitStatus > 1) throw std::runtime_error("varnhost check has failed");
    state.SetIterationTime(run.seconds);
    peakKiB = std::max(peakKiB, run.peakKiB);
  }
  const double peakMiB = static_cast<double>(peakKiB) / 1024;
  state.counters["input_MiB"] = inputMiB;
  state.counters["peak_MiB"] = peakMiB;
  state.counters["peak/bound"] = peakMiB / (kBoundFactor * inputMiB + kBoundAllowanceMiB);
}

void inThreeSizes(benchmark::internal::Benchmark* benchmark, std::int64_t smallest) {
  for (const std::int64_t size : {smallest, 10 * smallest, 100 * smallest}) benchmark->Arg(size);
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(memory, establishments, Shape::kEstablishments)->Apply([](auto* benchmark) {
  inThreeSizes(benchmark, 10'000);
});
BENCHMARK_CAPTURE(memory, faulty_values, Shape::kFaultyValues)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(99'999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memory, huge_value, Shape::kHugeValue)->Apply([](auto* benchmark) {
  inThreeSizes(benchmark, 1'000'000);
});
BENCHMARK_CAPTURE(memory, huge_ticket, Shape::kHugeTicket)->Apply([](auto* benchmark) {
  inThreeSizes(benchmark, 1'000'000);
});
BENCHMARK_CAPTURE(memory, result_in, Shape::kResultIn)->Apply([](auto* benchmark) {
  inThreeSizes(benchmark, 10'000);
});
BENCHMARK_CAPTURE(memory, into_large_file, Shape::kIntoLargeFile)
    ->Arg(std::int64_t{1} << 30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
