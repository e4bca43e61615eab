#include "files/unfinished_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::host {
namespace {

// Those whose default ends the process and which come from outside it, with the real-time signals
// below. Not those of a fault in its own code, nor SIGPIPE and SIGXFSZ, which `main` ignores so
// that a write fails instead.
constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1,
                                       SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                       SIGPOLL, SIGPWR,  SIGSTKFLT};
constexpr int kSlotCount = 8;

enum SlotState : int { kFree, kFilling, kTaken };

// Only what a handler may read: atomics that need no lock, and bytes that do not move.
static_assert(std::atomic<int>::is_always_lock_free);

struct Slot {
  std::atomic<int> state{kFree};
  /// A file to remove: a name in a directory.
  int directory = -1;
  char name[NAME_MAX + 1];
  /// Where the file is known, only it is removed.
  bool identified = false;
  dev_t device = 0;
  ino_t inode = 0;
  /// Else room kept at the end of an open file, which is cut back to its size.
  int file = -1;
  off_t size = 0;
  std::array<timespec, 2> times{};
};

// Of the whole process, so without a constructor that runs at start-up.
constinit std::array<Slot, kSlotCount> slots{};
constinit std::atomic<int> deferring{0};
constinit std::atomic<int> pending{0};
constinit std::atomic<int> handling{0};

template <class Each>
void forEachEndingSignal(const Each& each) {
  for (const int signal : kEndingSignals) each(signal);
  // Those that the C library keeps for itself are not among them.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  forEachEndingSignal([&set](int signal) { sigaddset(&set, signal); });
  return set;
}

/// Whether the slot still names its file, and not one that another process has put there since.
bool namesItsFile(const Slot& slot) {
  if (!slot.identified) return true;
  struct stat named {};
  return ::fstatat(slot.directory, slot.name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == slot.device && named.st_ino == slot.inode;
}

extern "C" void onEndingSignal(int signal) {
  handling.fetch_add(1);
  if (deferring.load() > 0) {
    pending.store(signal);
    handling.fetch_sub(1);
    return;
  }
  for (Slot& slot : slots) {
    if (slot.state.load() != kTaken) continue;
    if (slot.file >= 0) {
      if (::ftruncate(slot.file, slot.size) == 0) ::futimens(slot.file, slot.times.data());
    } else if (namesItsFile(slot)) {
      ::unlinkat(slot.directory, slot.name, 0);
    }
  }
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  ::sigaction(signal, &defaults, nullptr);
  // Blocked until the handler returns, and then ends the process.
  ::raise(signal);
}

/// Takes a free slot, which is then filling, or refuses with `std::system_error` naming `what`.
int takeSlot(std::string_view what) {
  for (int index = 0; index < kSlotCount; ++index) {
    int expected = kFree;
    if (slots[index].state.compare_exchange_strong(expected, kFilling)) return index;
  }
  throw std::system_error(std::make_error_code(std::errc::too_many_files_open),
                          std::string(what) + ": too many files are being written at once");
}

}  // namespace

void removeUnfinishedFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  action.sa_mask = endingSignals();
  // A signal that is kept for later interrupts no read or write.
  action.sa_flags = SA_RESTART;
  forEachEndingSignal([&action](int signal) {
    struct sigaction before {};
    // One that is ignored, or has a handler already (as a profiler's SIGPROF), keeps it.
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) return;
    ::sigaction(signal, &action, nullptr);
  });
}

SignalsDeferred::SignalsDeferred() {
  // Counted before the signals are blocked, so that one that comes between is kept, too.
  deferring.fetch_add(1);
  const sigset_t ending = endingSignals();
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  // The handler of another thread that began before the count ends the process before anything
  // here is changed.
  while (handling.load() != 0) ::sched_yield();
}

SignalsDeferred::~SignalsDeferred() {
  const bool last = deferring.fetch_sub(1) == 1;
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  // A handler on another thread that still saw the stretch has then kept its signal.
  while (handling.load() != 0) ::sched_yield();
  // One that another thread took while this stretch lasted.
  if (const int signal = last ? pending.exchange(0) : 0; signal != 0) ::raise(signal);
}

UnfinishedFile::UnfinishedFile(int directory, std::string_view name) {
  if (name.size() > NAME_MAX) {
    throw std::system_error(ENAMETOOLONG, std::generic_category(), std::string(name));
  }
  slot_ = takeSlot(name);
  Slot& slot = slots[slot_];
  slot.file = -1;
  slot.directory = directory;
  slot.identified = false;
  std::memcpy(slot.name, name.data(), name.size());
  slot.name[name.size()] = '\0';
  slot.state.store(kTaken);
}

namespace {

/// Frees a slot once no handler reads it any more, so that its owner may then close the
/// descriptors that it names: a handler that has begun, on another thread, ends first.
void freeSlot(int slot) noexcept {
  const SignalsDeferred held;
  slots[slot].state.store(kFree);
}

}  // namespace

UnfinishedFile::~UnfinishedFile() {
  freeSlot(slot_);
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes what the handler removes.
void UnfinishedFile::identify(const struct stat& made) {
  Slot& slot = slots[slot_];
  // As in `rename`.
  slot.state.store(kFilling);
  slot.device = made.st_dev;
  slot.inode = made.st_ino;
  slot.identified = true;
  slot.state.store(kTaken);
}

// NOLINTNEXTLINE(readability-make-member-function-const): changes what the handler removes.
void UnfinishedFile::rename(std::string_view name) {
  Slot& slot = slots[slot_];
  // No handler reads it meanwhile: the stretch keeps every signal.
  slot.state.store(kFilling);
  std::memcpy(slot.name, name.data(), std::min(name.size(), std::size_t{NAME_MAX}));
  slot.name[std::min(name.size(), std::size_t{NAME_MAX})] = '\0';
  slot.state.store(kTaken);
}

KeptRoom::KeptRoom(int file, off_t size, const std::array<timespec, 2>& times)
    : slot_(takeSlot("the room kept for a file")) {
  Slot& slot = slots[slot_];
  slot.file = file;
  slot.size = size;
  slot.times = times;
  slot.state.store(kTaken);
}

KeptRoom::~KeptRoom() {
  freeSlot(slot_);
}

}  // namespace varn::host
