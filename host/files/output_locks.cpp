#include "files/output_locks.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace varn::host {
namespace {

constexpr std::chrono::milliseconds kRetry{10};

using Key = std::tuple<dev_t, ino_t, std::string>;

/// What a lock of the path would lock, as it looks now: the file, or a name that is free in its
/// directory; nothing for what is neither, which any place in the order suits.
Key lockedBy(const std::filesystem::path& path) {
  try {
    const LinkTarget target(path);
    struct stat found {};
    if (::fstatat(target.directory(), target.name().c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(found.st_mode)) return {found.st_dev, found.st_ino, std::string()};
      return {};
    }
    if (::fstat(target.directory(), &found) == 0) {
      return {found.st_dev, found.st_ino, target.name()};
    }
  } catch (const std::system_error&) {
    // The lock itself then says why.
  }
  return {};
}

}  // namespace

OutputLocks::OutputLocks(std::vector<std::filesystem::path> paths) {
  for (std::filesystem::path& path : paths) locks_.emplace_back(std::move(path), std::nullopt);
  const auto deadline = std::chrono::steady_clock::now() + OutputLock::kLongestLockWait;
  for (std::size_t busy = 0; !tryTakeAll(busy); std::this_thread::sleep_for(kRetry)) {
    // Whatever keeps one busy, another process or one of these that leads to it in a way that no
    // look shows, is not waited for without end.
    if (std::chrono::steady_clock::now() >= deadline) {
      throw Refusal(OutputLock::lockedElsewhere(locks_[busy].first), busy);
    }
  }
}

bool OutputLocks::tryTakeAll(std::size_t& busy) {
  std::vector<std::size_t> order(locks_.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<Key> keys;
  for (const auto& [path, lock] : locks_) keys.push_back(lockedBy(path));
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t one, std::size_t other) { return keys[one] < keys[other]; });
  // Two that lock one thing are one file, though they were two when the command looked.
  const auto same = std::adjacent_find(order.begin(), order.end(), [&keys](auto one, auto other) {
    return keys[one] != Key() && keys[one] == keys[other];
  });
  if (same != order.end()) throw Clash(*same, *std::next(same));
  for (const std::size_t index : order) {
    try {
      locks_[index].second = OutputLock::tryTake(locks_[index].first);
    } catch (const std::system_error& refusal) {
      for (auto& [path, lock] : locks_) lock.reset();
      throw Refusal(refusal, index);
    }
    if (!locks_[index].second) {
      busy = index;
      for (auto& [path, lock] : locks_) lock.reset();
      return false;
    }
  }
  return true;
}

std::optional<OutputLock> OutputLocks::take(const std::filesystem::path& path) {
  for (auto& [given, lock] : locks_) {
    if (given == path && lock) return std::exchange(lock, std::nullopt);
  }
  return std::nullopt;
}

}  // namespace varn::host
