#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// What a child process took.
struct ChildRun {
  int exitStatus = 0;
  /// Its resident peak. Linux counts in what this process held when it started the child, so the
  /// benchmarks keep large inputs out of it.
  long peakKiB = 0;
  double seconds = 0;
};

/// Runs a program with its output thrown away. Throws `std::runtime_error` when it cannot be
/// started or does not end by itself with a status of its own.
ChildRun runProgram(std::vector<std::string> arguments);

/// Runs `work` in a copy of this process, which then ends, so that the memory it takes never
/// becomes this process's. Throws `std::runtime_error` when it fails.
void runApart(const std::function<void()>& work);

}  // namespace bench
