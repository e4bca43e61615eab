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

/// An output written to a temporary file ".NAME.varn-DIGITS.tmp" beside it, which then takes its
/// name: where a file is there, the two exchange names, so that the old content stays under the
/// temporary name until it is let go; where the file system cannot exchange names, the old file
/// first gets a second name; where it cannot give one either, the old content is first copied to
/// a backup, from which a put back takes it again (only a file that may not be read loses its old
/// content at once, and goes last). A name that another process takes meanwhile is set aside as an
/// old file would be. Belongs to its `FileReplacement`; not thread-safe.
class BesideOutput : public Output {
 public:
  /// Prepares an output whose name is free, or names a file that a new one can replace with all
  /// that it has (owner, group, mode). Answers nothing where an existing file may not be replaced
  /// so, or its directory may not have a new file; a line for an empty file made beside, which
  /// cannot be removed again, is then added to `left`.
  static std::unique_ptr<BesideOutput> prepare(OutputPlace& place, std::vector<std::string>& left);

  explicit BesideOutput(OutputPlace& place);
  ~BesideOutput() override;

  void write(std::string_view bytes) override;
  void makeReady() override;
  bool putInPlace(bool evenIrreversibly, bool alone) override;
  void putBack() noexcept override;
  std::vector<std::string> letGo() override;

 private:
  /// Makes the temporary file; answers false, with errno, where an existing file's directory may
  /// not have one.
  bool makeTemporary();
  /// Gives the new file the mode, owner and group of the old one.
  bool takeOver();
  /// Puts the new content at the name; for `putInPlace`.
  bool place(bool evenIrreversibly);
  /// Where neither an exchange nor a second name keeps the old file: a backup keeps its content.
  void replace();
  /// The file that makes its directory's names lasting, where that may only be searched.
  int sameFileSystem() const;
  /// Takes away the new file that took a name that none had before; answers 0 or the error.
  int removeNamed() const;
  /// Removes the temporary file, where it is still the new content's, and syncs its directory; the
  /// file stays open.
  bool discardNew() noexcept;

  /// The old file as it was locked; none where the name was free.
  std::optional<struct stat> old_;
  /// The new file, as it was made.
  struct stat made_ {};
  int descriptor_ = -1;
  /// The name beside that holds the new content, until it takes the output's name.
  std::string newBeside_;
  /// The name beside that holds the old content, once the new has taken the output's name.
  std::string oldBeside_;
  /// Made ready before the commit, for a file system that can exchange no names.
  std::string secondName_;
  /// Their paths, for messages, made before the commit, which allocates nothing.
  std::string shownTemporary_;
  std::string shownSecondName_;
  /// Whichever of the two the signals remove.
  std::optional<UnfinishedFile> unfinished_;
  std::unique_ptr<Backup> backup_;
  /// Where the new content took the place of an old one that is gone, and was not synced.
  int unsyncedPlace_ = 0;
  /// Whether the old file holds `oldBeside_` by an exchange of names, which a put back exchanges
  /// again; else it is a second name.
  bool exchanged_ = false;
};

}  // namespace varn::host
