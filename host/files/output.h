#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_contents.h"
#include "files/output_place.h"

namespace varn::host {

/// One kind of output: its way from preparation to the end of a commit, the steps that an
/// `OutputGroup` takes for all of its files together. A kind is prepared by its constructor once
/// the lock is held (see `FileReplacement`), which refuses with `std::system_error`. Belongs to
/// the `FileReplacement` that chose it; not thread-safe.
class Output {
 public:
  explicit Output(OutputPlace& place) : place_(place) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  virtual ~Output() = default;

  /// Appends to the new content; a failure is thrown, after which the output is only let go.
  virtual void write(std::string_view bytes) = 0;
  /// Does what may fail while the file is untouched: syncs the new content and closes what need
  /// not stay open.
  virtual void makeReady() = 0;
  /// Within a `SignalsDeferred`: puts the new content in place and syncs its directory. Answers
  /// false, having changed nothing, where that would lose the old content at once and
  /// `evenIrreversibly` is not set. A failure leaves the old content, or says where it is, and is
  /// thrown. Where it is `alone`, with no other output to keep in step, a directory that cannot be
  /// synced after the new content took the name is left for `letGo` to tell.
  virtual bool putInPlace(bool evenIrreversibly, bool alone) = 0;
  /// Within a `SignalsDeferred`, after `putInPlace`: gives the file its old content again, where
  /// it can; `contents` then tells.
  virtual void putBack() noexcept = 0;
  /// Removes what holds the content that is not wanted, never the only old content, syncs the
  /// directory after each removal, and closes what is open. Answers a line for each file that
  /// cannot be removed, and for a sync or close that fails once the new content is in place.
  virtual std::vector<std::string> letGo() = 0;
  /// Whether it took the new content as it came, as a device does.
  virtual bool isDevice() const { return false; }
  /// Appends what its name holds now, as words that follow its name in a message, to `words`:
  /// without allocating where `words` has `room()` bytes left.
  virtual void describe(std::string& words) const { contents_.describe(words); }
  std::string describe() const {
    std::string words;
    describe(words);
    return words;
  }
  /// Bytes enough for those words, whatever a commit makes of them.
  virtual std::size_t room() const { return contents_.room(); }

  const OutputPlace& place() const { return place_; }

 protected:
  OutputPlace& place_;
  OutputContents contents_;
};

}  // namespace varn::host
