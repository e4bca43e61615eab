#pragma once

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

  AtName atName = AtName::kOld;
  Old old = Old::kAtName;
  /// As shown in messages.
  std::string oldPath;
  /// Once a put back has been tried; `putBackError` is then why it failed, or 0.
  bool putBack = false;
  int putBackError = 0;
  /// Why what was put back may not survive a power cut, or 0.
  int unsynced = 0;

  /// Sets what the name holds and where the old content is, keeping `oldPath` and the room that it
  /// has, so that a step within a commit allocates nothing.
  void set(AtName name, Old where) {
    atName = name;
    old = where;
  }

  /// The words that follow the output's name in a message: "is kept as it was", "is put back as it
  /// was", "is removed again, as there was none", "holds the new content", or, where a put back
  /// failed, what the name holds and where the old content is.
  std::string describe() const;
  /// What the name holds and where the old content is: "holds the new content, and its old content
  /// is in P", "is not whole, and its old content is kept in B", ...
  std::string holds() const;
};

}  // namespace varn::host
