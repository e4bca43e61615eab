#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "files/backup.h"
#include "files/output.h"
#include "files/unfinished_file.h"

namespace varn::host {

/// An output written into the file itself, for one that a new file could not replace with all that
/// it has: its old content is first copied to a `Backup`, the new content waits in memory, with
/// room for it kept on the disk as it comes, and is written at `putInPlace`; where the new bytes do
/// not all get there, the old ones are put back from the backup, with their times. The backup
/// goes once the file is whole again; where the old content cannot be put back, it stays, as the
/// only whole copy. Belongs to its `FileReplacement`; not thread-safe.
class InPlaceOutput : public Output {
 public:
  /// Makes the backup of the locked file; refuses where the file may not be read.
  explicit InPlaceOutput(OutputPlace& place);
  ~InPlaceOutput() override;

  void write(std::string_view bytes) override;
  void makeReady() override {}
  bool putInPlace(bool evenIrreversibly, bool alone) override;
  void putBack() noexcept override;
  std::vector<std::string> letGo() override;
  std::size_t room() const override;

 private:
  /// Keeps room on the disk for all of the new content that is waiting.
  void reserve();
  /// From the backup; answers whether the whole old content is back, and where it is not, sets
  /// `changed` where the file was touched. Where it is, `unsynced` is why it may not last, or 0.
  bool putBackFromBackup(bool& changed, int& unsynced) const noexcept;
  /// Gives the set-user and set-group bits of the old file back, where the process may.
  void putBackSetIdBits() const noexcept;
  void putBackTimes() const noexcept;
  /// Where a put back failed: the backup stays as the only whole old content.
  void keepBackup(OutputContents::AtName atName, int error);
  /// Where the old content is back but may not last: the backup stays as the copy that does.
  void keepBackupUnsynced(int error);
  int file() const { return place_.lock().descriptor(); }

  const struct stat old_;
  std::unique_ptr<Backup> backup_;
  /// The new content, while it waits.
  std::string waiting_;
  /// How much of it has room kept on the disk, where the file system keeps any.
  off_t reserved_ = 0;
  /// Which the signals let go, once any is kept.
  std::optional<KeptRoom> room_;
  /// Room for the lines of `letGo`.
  std::vector<std::string> notes_;
  bool reserves_ = true;
};

}  // namespace varn::host
