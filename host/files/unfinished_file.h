#pragma once

#include <array>
#include <csignal>
#include <ctime>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "varnapi/export.h"

// The signals that end a process from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR, SIGSTKFLT and the real-time signals) end
// a process that writes files, but not in the middle of a file: the files that are still being made
// are removed, room kept at the end of a file is let go, and the moments in which a file is neither
// wholly old nor wholly new let the signal wait until they are over. Without the handler, those
// moments still hold the signals back, and the files still being made stay behind. SIGKILL, a
// crash (SIGSEGV, SIGABRT, ...), and SIGPIPE and SIGXFSZ where they are not ignored, as `varnhost`
// ignores them, still leave those files.
namespace varn::host {

/// Lets those signals remove every `UnfinishedFile`, let go every `KeptRoom`, and then end the
/// process as that signal does. A signal that the process was started to ignore stays ignored, and
/// one that has a handler already keeps it. For the program's `main`, before any thread is started;
/// a plug-in never calls it.
VARN_EXPORT void removeUnfinishedFilesOnSignals();

/// While one lives, those signals wait: its thread blocks them, and a handler that runs on another
/// thread keeps the signal until the last one ends, which then lets it take effect. For short
/// stretches that do not wait for anything but the disk. Belongs to the stretch of one thread.
class VARN_EXPORT SignalsDeferred {
 public:
  SignalsDeferred();
  SignalsDeferred(const SignalsDeferred&) = delete;
  SignalsDeferred& operator=(const SignalsDeferred&) = delete;
  ~SignalsDeferred();

 private:
  sigset_t previous_;
};

/// A file that the handler removes, until it is let go: a name in a directory, which the owner
/// keeps open for as long as the object lives. The name is copied into storage of the process that
/// the handler may read; there is room for a few at a time, and the constructor refuses with
/// `std::system_error` when there is none, or when the name is longer than a name in a directory
/// may be. Make the file after the object, within a `SignalsDeferred`, so that no signal comes
/// between. Belongs to the code that makes the file; not thread-safe.
class VARN_EXPORT UnfinishedFile {
 public:
  UnfinishedFile(int directory, std::string_view name);
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  /// Lets go, leaving the file as it is.
  ~UnfinishedFile();

  /// Once the file is made, within the same `SignalsDeferred`: from then on the handler removes
  /// only it, not a file that another process has put in its place.
  void identify(const struct stat& made);

  /// Follows the file to another name in the same directory, as short as a name must be.
  /// Within the `SignalsDeferred` of the renaming, so that no signal finds neither name.
  void rename(std::string_view name);

 private:
  int slot_ = -1;
};

/// Room kept on the disk beyond the end of a file that is written in place, which the handler lets
/// go, until it is let go: it cuts the file back to `size`, where it ends, and gives it `times`
/// (access, modification) again, as the file had them. The file stays open for as long as the
/// object lives. Make the room after the object, within a `SignalsDeferred`; let it go once the
/// file is cut back, or, within the `SignalsDeferred` of its filling, before that ends, so that no
/// signal cuts the new content. Refuses with `std::system_error` where there is no room for one
/// more. Belongs to the code that writes the file; not thread-safe.
class VARN_EXPORT KeptRoom {
 public:
  KeptRoom(int file, off_t size, const std::array<timespec, 2>& times);
  KeptRoom(const KeptRoom&) = delete;
  KeptRoom& operator=(const KeptRoom&) = delete;
  ~KeptRoom();

 private:
  int slot_ = -1;
};

}  // namespace varn::host
