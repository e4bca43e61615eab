// The plug-in's operations, called as a host calls them. Every iteration also runs the floor, so
// that both meet the same machine; a counter "x/floor" is the time of x in units of the floor.

#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "bare_parse.h"
#include "services/declaration.h"
#include "stopwatch.h"
#include "support/temp_directory.h"
#include "workloads.h"

namespace bench {
namespace {

using varn::ResultCode;
using varn::host::Declaration;
using varn::host::Notation;

// Loaded by the first call and then shared by all benchmarks. The calls stand outside the timed
// lambdas, so loading never counts.
const varn::host::Plugin& plugin() {
  static const varn::host::Plugin loaded(TOBRIX_PLUGIN);
  return loaded;
}

/// A fast wrong answer is no result.
void expect(ResultCode actual, ResultCode expected = ResultCode::kOk) {
  if (actual != expected) {
    throw std::logic_error("The plug-in answers " + std::to_string(toNumber(actual)));
  }
}

// Times reading and processing apart, with a new Declaration in each iteration so that no state
// carries over. The constructor runs between the timings and is not counted.
void check(benchmark::State& state, Workload workload) {
  const std::string xml = workload.xml(static_cast<int>(state.range()));
  double floor = 0;
  double reading = 0;
  double processing = 0;
  for ([[maybe_unused]] const auto iteration : state) {
    floor += secondsOf([&] { bareParse(xml); });
    Declaration declaration(plugin(), xml);
    const double read = secondsOf([&] { expect(declaration.read(workload.notation)); });
    // A workload with findings must answer kErrorsFound here, so the expected code comes from the
    // workload and is not simply kOk.
    const double process =
        secondsOf([&] { expect(declaration.process().code, workload.verdict()); });
    state.SetIterationTime(read + process);
    reading += read;
    processing += process;
  }
  // The ratios are made from sums over all iterations, not averaged per iteration. With a floor of
  // 2 s, 3 s of reading and 5 s of processing, the counters show 1.5, 2.5 and 4.
  state.counters["read/floor"] = reading / floor;
  state.counters["process/floor"] = processing / floor;
  state.counters["both/floor"] = (reading + processing) / floor;
}

// Times one operation of a declaration that has been read and processed once, before the loop.
// Every iteration repeats the operation on that same object, so it must be repeatable. The
// workload must be one that processing accepts: `kFindings` would throw before the first
// measurement.
void output(benchmark::State& state, Workload workload, ResultCode (Declaration::*operation)()) {
  const std::string xml = workload.xml(static_cast<int>(state.range()));
  const test_support::TempDirectory directory;
  varn::host::Options options;
  options.request.pdfName = directory.file("declaration.pdf");
  Declaration declaration(plugin(), xml, options);
  expect(declaration.read(workload.notation));
  expect(declaration.process().code);

  double floor = 0;
  double total = 0;
  for ([[maybe_unused]] const auto iteration : state) {
    floor += secondsOf([&] { bareParse(xml); });
    // `operation` points to a member function, which lets write and print share this loop.
    const double seconds = secondsOf([&] { expect((declaration.*operation)()); });
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["time/floor"] = total / floor;
}

void write(benchmark::State& state, Kind kind) {
  output(state, {kind, Notation::kVds}, &Declaration::write);
}

void print(benchmark::State& state, Kind kind) {
  output(state, {kind, Notation::kVds}, &Declaration::print);
}

void inAllSizes(benchmark::internal::Benchmark* benchmark) {
  for (const int establishments : {2, 1'000, 10'000, 99'999}) benchmark->Arg(establishments);
  // Manual time makes the library use what SetIterationTime reports. Otherwise the floor, which
  // runs in the same iteration, would count as part of the operation.
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The braces become the Workload parameter of check.
BENCHMARK_CAPTURE(check, wages_vds, {Kind::kWages, Notation::kVds})->Apply(inAllSizes);
BENCHMARK_CAPTURE(check, wages_nds, {Kind::kWages, Notation::kNds})->Apply(inAllSizes);
BENCHMARK_CAPTURE(check, five_keys_vds, {Kind::kFiveKeys, Notation::kVds})->Apply(inAllSizes);
BENCHMARK_CAPTURE(check, five_keys_nds, {Kind::kFiveKeys, Notation::kNds})->Apply(inAllSizes);
BENCHMARK_CAPTURE(check, findings_vds, {Kind::kFindings, Notation::kVds})->Apply(inAllSizes);
// Writing and printing take only the kinds whose verdict is kOk, because output() expects that
// from process().
BENCHMARK_CAPTURE(write, wages, Kind::kWages)->Apply(inAllSizes);
BENCHMARK_CAPTURE(write, five_keys, Kind::kFiveKeys)->Apply(inAllSizes);
BENCHMARK_CAPTURE(print, wages, Kind::kWages)->Apply(inAllSizes);
BENCHMARK_CAPTURE(print, five_keys, Kind::kFiveKeys)->Apply(inAllSizes);

}  // namespace
}  // namespace bench
