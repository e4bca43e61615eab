/*
 * Answers from the C library, the dynamic loader and /proc; a module lookup that lands in the
 * program itself is answered by the link /proc/self/exe.
 */
#include "util/platform/process.h"

#include <ctime>
#include <filesystem>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "util/platform/files.h"

namespace varn::util::platform {

std::int32_t processId() {
  return getpid();
}

// At the million ticks per second that POSIX sets, the cut value turns negative after some 36
// minutes of processor time.
std::int32_t processorClock() {
  return static_cast<std::int32_t>(std::clock());
}

std::string moduleFile(const void* address) {
  Dl_info info{};
  void* module = nullptr;
  if (dladdr1(address, &info, &module, RTLD_DL_LINKMAP) == 0) return {};
  // The program itself is nameless here; `info` would only repeat its first argument.
  const std::string_view name = static_cast<const link_map*>(module)->l_name;
  std::error_code ignored;
  return name.empty() ? executableFile() : absolutePath(name, ignored);
}

std::string executableFile() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace varn::util::platform
