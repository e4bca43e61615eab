#pragma once

#include <optional>
#include <string>

#include <sys/stat.h>

#include "files/left_words.h"
#include "files/output_place.h"
#include "files/unfinished_file.h"

namespace varn::host {

/// A whole copy of an output's old content, for as long as the output may need it back: made as a
/// temporary file and named "NAME.varn-backup-XXXXXX" only once it is whole and synced, beside the
/// output, or in `TMPDIR` (else /tmp) where its directory may not be written or is append-only.
/// It has mode 0600, no access control list, and the owner and group of the file, where the
/// process may give them. Removed when it goes, unless it is kept. Belongs to one output; not
/// thread-safe.
class Backup {
 public:
  /// Copies the first `old.st_size` bytes of `from`. Refuses with `std::system_error`, naming
  /// where it was tried and a copy that it cannot remove again; every other file that it made is
  /// removed again, and every descriptor closed, also where memory runs out.
  Backup(const OutputPlace& place, int from, const struct stat& old);
  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  ~Backup();

  int descriptor() const { return descriptor_; }
  /// For messages.
  const std::string& path() const { return path_; }

  /// What `letGo` did not do: the errors of the removal and of the sync after it, or 0.
  struct Release {
    int notRemoved = 0;
    int notSynced = 0;
  };
  /// Once it is no longer needed: removes it and syncs its directory.
  Release letGo() noexcept;
  /// A line for what `release` did not do, if anything: where it is left, made with the backup, so
  /// that it takes no memory.
  std::optional<std::string> words(const Release& release);
  /// Bytes enough for that line.
  std::size_t room() const { return left_.room(); }

  /// Gives it the output's name `name` in its directory, where it then is the output's old content
  /// again, no longer a backup. Answers 0, or the error.
  int putBackAs(const char* name) noexcept;

  /// Where it holds the only whole copy of the old content: no signal and no letting go removes it.
  void keep();

 private:
  /// Owns nothing yet.
  explicit Backup(const OutputPlace& place);
  /// Answers 0, or the error, having removed what it made.
  int make(int directory, const std::string& place, int from, const struct stat& old);
  /// Answers false, with errno, where a backup is left that was to be removed.
  bool remove() noexcept;
  /// Where memory runs out for the refusal: hands the lines of `leftByAttempts_`, made already, on
  /// to be said (see `keepUnsaid`).
  void keepLeftByAttempts() noexcept;

  const OutputPlace& output_;
  int directory_ = -1;
  std::string name_;
  std::string path_;
  int descriptor_ = -1;
  std::optional<UnfinishedFile> unfinished_;
  bool mayBeTriedElsewhere_ = false;
  bool kept_ = false;
  /// "; NAME: ..." for each copy that a failed attempt could not remove, for the refusal.
  std::string leftByAttempts_;
  /// The lines for the backup where it cannot be removed, made before it has its name, and before
  /// it is made, under its temporary name.
  LeftWords left_;
  LeftWords unfinishedLeft_;
};

}  // namespace varn::host
