#pragma once

#include <cstddef>
#include <string>

namespace varn::host {

/// Where an output's old and new content are at one moment; every word about the output is built
/// from it. Each step of a kind of output sets it as a whole, so that it is never half old, half
/// new. A plain value.
struct OutputContents {
  /// What the output's name holds.
  enum class AtName {
    /// Its old content, or no file, where there was none.
    kOld,
    kNew,
    /// A part of the new content, or of the old, as where a write in place and its put back failed.
    kPart,
  };
  /// Where the old content is.
  enum class Old {
    kAtName,
    /// Under another name beside it, `oldPath`.
    kBeside,
    /// In a backup, `oldPath`.
    kInBackup,
    /// Nowhere: the new content simply took the name, or a device had it.
    kGone,
    /// There was no file.
    kNone,
  };

  /// Where the new content is.
  enum class New {
    /// In memory, to be written in place.
    kWaiting,
    /// In a file beside, `newPath`: whole, or a part where a write failed.
    kBeside,
    kPartBeside,
    /// At the output's name, as the whole new content, or as much of it as `atName` says.
    kAtName,
    /// Nowhere: not yet made, given up, or taken away again.
    kGone,
  };

  AtName atName = AtName::kOld;
  Old old = Old::kAtName;
  New fresh = New::kGone;
  /// As shown in messages.
  std::string oldPath;
  std::string newPath;
  /// Once a put back has been tried; `putBackError` is then why it failed, or 0.
  bool putBack = false;
  int putBackError = 0;
  /// Why what was put back may not survive a power cut, or 0; where `old` is then `kInBackup`, the
  /// backup keeps a copy that does.
  int unsynced = 0;

  /// Sets what the name holds and where the old and the new content are, keeping the paths and the
  /// room that they have, so that a step within a commit allocates nothing.
  void set(AtName name, Old where, New placed) {
    atName = name;
    old = where;
    fresh = placed;
  }

  /// The words that follow the output's name in a message: "is kept as it was", "is put back as it
  /// was", "is removed again, as there was none", "holds the new content", or, where a put back
  /// failed, what the name holds and where the old content is; where it was put back but may not
  /// last, also why, and where a copy of the old content is kept.
  std::string describe() const;
  /// Appends them to `words`, which allocates nothing where `words` has `room()` bytes left.
  void describe(std::string& words) const;
  /// What the name holds and where the old content is: "holds the new content, and its old content
  /// is in P", "is not whole, and its old content is kept in B", ...
  std::string holds() const;
  void holds(std::string& words) const;
  /// Bytes enough for the words of `describe`, whatever a commit makes of them.
  std::size_t room() const;
};

}  // namespace varn::host
