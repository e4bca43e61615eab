#pragma once

#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "varnapi/export.h"

namespace varn::host {

class FileReplacement;
class SignalsDeferred;

/// The files that one piece of work writes, put in place together. Each is prepared on its own, as
/// a `FileReplacement` that holds its lock, its temporary file or backup and its room on the disk,
/// and is written; `commit` then puts all in place within one stretch in which the signals that
/// end the process wait (see `SignalsDeferred`), so that such a signal, which takes effect after
/// the stretch, leaves every file old or every file new. The stretch allocates no memory, but for
/// the backup of a file whose old content can be kept no other way (see below), where a lack of
/// memory is a failure of that file like any other; the room for the words of its failure is kept
/// before it, so that they are said whole. Each keeps its old content until all are in place. Where
/// one fails, those already in place are put back, the last first, and only then is any old content
/// let go. A file whose old content cannot be kept under another name, where the file system can
/// neither exchange two names nor give a file a second one, comes after all others, its old content
/// copied to a backup first; only one that may not be read loses its old content at once, and the
/// message says which files are new where it cannot be put back. Owns its files; belongs to the
/// code that writes them, and is not thread-safe.
class VARN_EXPORT OutputGroup {
 public:
  /// A file of the group that could not be put in place. The text begins with its name and why,
  /// and then says, for each other file, what it holds now ("P is kept as it was", "P is put back
  /// as it was", "P is removed again, as there was none", "P holds the new content", or where the
  /// old content is), and names the files that cannot be removed. Where the failure came while the
  /// files were put in place, the signals that end the process wait until the last copy of it
  /// goes, so that what it says is written first.
  class VARN_EXPORT Failure : public std::system_error {
   public:
    /// With the code of `cause`, which it copies without allocating.
    Failure(const std::system_error& cause, std::string text, const FileReplacement& failed,
            std::shared_ptr<const SignalsDeferred> held = nullptr)
        : std::system_error(cause),
          text_(std::move(text)),
          failed_(&failed),
          held_(std::move(held)) {}

    const char* what() const noexcept override { return text_.c_str(); }
    /// Which of the group's files it was.
    const FileReplacement& failed() const { return *failed_; }

   private:
    std::string text_;
    const FileReplacement* failed_;
    std::shared_ptr<const SignalsDeferred> held_;
  };

  OutputGroup();
  OutputGroup(const OutputGroup&) = delete;
  OutputGroup& operator=(const OutputGroup&) = delete;
  /// Leaves every file that was not committed as it was.
  ~OutputGroup();

  /// Takes a file whose new content is written, or is still being written, and answers it.
  FileReplacement& add(std::unique_ptr<FileReplacement> file);

  /// Puts every file in place, or throws `Failure` once it has put back all that it can. Requires
  /// that it has not been called before. Answers what went wrong once all were in place, as
  /// `FileReplacement::commit` does.
  std::vector<std::string> commit();

  /// Leaves every file as it was, without a commit, and answers a line for each file of its own
  /// that cannot be removed, and for each device, which has had the new content as it came, unless
  /// a failed commit has said so.
  std::vector<std::string> abandon();

 private:
  /// Lets go of every file, and answers what each leaves.
  std::vector<std::string> letGo();

  std::vector<std::unique_ptr<FileReplacement>> files_;
  /// Room for the lines of `letGo` and `abandon`, kept as each file is added.
  std::vector<std::string> notes_;
  /// Whether a failure of the commit has said what each file holds.
  bool described_ = false;
};

}  // namespace varn::host
