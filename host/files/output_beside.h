#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "files/backup.h"
#include "files/left_words.h"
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
  std::size_t room() const override;

 private:
  /// The ways in which `place` gives the new content the output's name, in the order in which it
  /// tries them: a renaming that refuses to replace, where the name is free; where it has a file,
  /// an exchange of names, else a second name for the old file, then a renaming; else, only where
  /// that may be irreversible, a renaming over the old file. `makeReady` finds the plan in what
  /// the name held when it was locked.
  enum class Plan : unsigned char {
    /// A file that another process puts there meanwhile is lost last.
    kTakeFreeName,
    /// The old file may be read: a backup keeps its content, last.
    kSetAsideElseBackUp,
    /// The old file may not be read: it is lost last.
    kSetAsideElseLose,
  };
  /// What one way answers.
  enum class Outcome : unsigned char {
    kDone,
    /// The file system cannot do it.
    kCannot,
    /// Another process took the name, or took it away, meanwhile.
    kMeanwhile,
    /// With errno.
    kFailed,
  };
  /// What the temporary name holds.
  enum class Holds : unsigned char {
    kNothing,
    /// Until the new content takes the output's name.
    kNew,
    /// Where the old file took the temporary name by an exchange.
    kOld,
  };

  /// Makes the temporary file; answers false, with errno, where an existing file's directory may
  /// not have one.
  bool makeTemporary();
  /// Gives the new file the mode, owner and group of the old one.
  bool takeOver();
  /// Puts the new content at the name; for `putInPlace`.
  bool place(bool evenIrreversibly);
  /// The ways of `place`, within its stretch.
  Outcome takeFreeName();
  Outcome exchangeNames();
  Outcome giveSecondName();
  /// The last way, which cannot be refused for want of a way; a backup first keeps the old
  /// content where `backUp`, which alone of the steps of a commit allocates.
  void replace(bool backUp);
  /// The file that makes its directory's names lasting, where that may only be searched.
  int sameFileSystem() const;
  /// Takes away the new file that took a name that none had before; answers 0 or the error.
  int removeNamed() const;
  /// Removes the temporary file, where it is still the new content's, and syncs its directory; the
  /// file stays open.
  bool discardNew() noexcept;
  /// The name beside that holds the old content, once the new has taken the output's name, or
  /// none.
  const char* oldBeside() const;

  /// The old file as it was locked; none where the name was free.
  std::optional<struct stat> old_;
  Plan plan_ = Plan::kTakeFreeName;
  /// The new file, as it was made.
  struct stat made_ {};
  int descriptor_ = -1;
  /// The name beside with which the new file was made, and its path for messages.
  std::string temporary_;
  std::string shownTemporary_;
  Holds temporaryHolds_ = Holds::kNothing;
  /// A name beside for the old file, for a file system that can exchange no names, and its path:
  /// made before the commit, which allocates nothing for it.
  std::string secondName_;
  std::string shownSecondName_;
  /// Whether the old file has the second name, and no other, as the new content has its name.
  bool secondNameHoldsOld_ = false;
  /// The temporary name, whatever it holds, for the signals to remove.
  std::optional<UnfinishedFile> unfinishedTemporary_;
  /// The second name, for the signals to remove, from just before it is given.
  std::optional<UnfinishedFile> unfinishedSecondName_;
  std::unique_ptr<Backup> backup_;
  /// The lines for a file beside that cannot be removed, made before the commit: the new content
  /// under the temporary name, or the old under it or under the second name; and the room for
  /// the lines of `letGo`.
  LeftWords newLeft_;
  LeftWords oldLeftAsTemporary_;
  LeftWords oldLeftAsSecondName_;
  std::vector<std::string> notes_;
  /// Where the new content took the place of an old one that is gone, and was not synced.
  int unsyncedPlace_ = 0;
};

}  // namespace varn::host
