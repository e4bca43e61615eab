#pragma once

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <sys/types.h>
#include <sys/wait.h>

#include "support/declaration_builder.h"
#include "support/temp_directory.h"

namespace varn::host {

/// What a run of the command leaves.
struct Outcome {
  /// -1 after a signal.
  int status;
  std::string out;
  std::string err;

  friend std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "status " << outcome.status << ", standard error:\n" << outcome.err;
  }
};

MATCHER_P2(Ends, status, lastLine, "") {
  const std::string line = arg.err.substr(arg.err.rfind('\n', arg.err.size() - 2) + 1);
  return arg.status == status && line.starts_with(lastLine);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
/// A sanitizer's `operator new` ends the process where it would throw `std::bad_alloc`.
inline constexpr bool kLackOfMemoryThrows = false;
#else
inline constexpr bool kLackOfMemoryThrows = true;
#endif

/// How `check` begins the line of a `--write` that fails.
inline constexpr std::string_view kCannotWrite = "error: the declaration cannot be written to ";

/// Whether strace can trace a command here, which a container may forbid.
inline bool canTrace() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

/// Shell words that run the next command under strace with `options`, for
/// `VarnhostFixture::varnhost`.
inline std::string underStrace(std::string_view options) {
  // The leak checker of the address sanitizer cannot work under a tracer.
  return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq " +
         std::string(options) + " ";
}

/// Shell words that give the next command about `megabytes` of memory. The sanitizers reserve far
/// more address space than that for their own books, so under them the command is ended once it
/// holds more.
inline std::string memoryLimit(int megabytes) {
  if constexpr (kLackOfMemoryThrows) return "ulimit -v " + std::to_string(megabytes * 1024) + "; ";
  const std::string bound = "hard_rss_limit_mb=" + std::to_string(megabytes);
  return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}" + bound +
         " TSAN_OPTIONS=${TSAN_OPTIONS:+$TSAN_OPTIONS:}" + bound + " ";
}

/// Shell words that let the next command's allocations fail from the one numbered `allowed` on
/// (counted from 0), once and for good, counting those only that a library whose file name holds
/// `from` makes, or all where it is empty. Of use where `kLackOfMemoryThrows`: a test that uses it
/// is named in tests/not_under_sanitizers.txt.
inline std::string failingAllocations(long allowed, const std::string& from = "") {
  return "LD_PRELOAD='" TOBRIX_FAILING_MALLOC "' VARN_FAIL_ALLOCATION=" + std::to_string(allowed) +
         (from.empty() ? "" : " VARN_FAIL_FROM=" + from) + " ";
}

/// As `failingAllocations`, but only that one allocation fails, as where a large one does not fit.
inline std::string failingOneAllocation(long number, const std::string& from = "") {
  return "VARN_FAIL_ONCE=1 " + failingAllocations(number, from);
}

/// Shell words that write the number of allocations that the next command makes (as
/// `failingAllocations` counts them) into `file`.
inline std::string countingAllocations(const std::string& file, const std::string& from = "") {
  return "LD_PRELOAD='" TOBRIX_FAILING_MALLOC "' VARN_COUNT_TO='" + file + "'" +
         (from.empty() ? "" : " VARN_FAIL_FROM=" + from) + " ";
}

/// A user that no file belongs to, for what an unprivileged user meets.
inline constexpr uid_t kOtherUser = 4242;
/// Shell words that run the next command as that user, for `VarnhostFixture::varnhost`.
inline const std::string kAsOtherUser = "setpriv --reuid=" + std::to_string(kOtherUser) +
                                        " --regid=" + std::to_string(kOtherUser) +
                                        " --clear-groups ";

/// Runs the real `varnhost` in a directory of its own, which holds "valid.xml" and "faulty.xml".
class VarnhostFixture : public testing::Test {
 protected:
  VarnhostFixture() {
    directory.write("valid.xml", test_support::DeclarationBuilder().vds());
    directory.write(
        "faulty.xml",
        test_support::DeclarationBuilder().remove("4100401").remove("4101103", {2}).vds());
  }

  /// `arguments` and `before` are for the shell.
  Outcome varnhost(const std::string& arguments, const std::string& before = "") const {
    const test_support::TempDirectory streams;
    const std::string command = "cd '" + directory.path() + "' && " + before +
                                " '" TOBRIX_VARNHOST "' >'" + streams.file("out") + "' 2>'" +
                                streams.file("err") + "' " + arguments;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, streams.read("out"), streams.read("err")};
  }

  /// The files beside the two declarations.
  std::set<std::string> otherFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      names.insert(entry.path().filename());
    }
    names.erase("valid.xml");
    names.erase("faulty.xml");
    return names;
  }

  test_support::TempDirectory directory;
};

}  // namespace varn::host
