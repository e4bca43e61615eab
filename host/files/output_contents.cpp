#include "files/output_contents.h"

#include <algorithm>
#include <climits>

#include "files/output_place.h"

namespace varn::host {
namespace {

// The longest of the fixed words of `describe`, with two reasons, each as long as the system's
// longest.
constexpr std::size_t kMostWords = 320;

}  // namespace

std::size_t OutputContents::room() const {
  // The paths as they are, or as one beside may be where the commit gives it.
  return kMostWords + std::max(oldPath.capacity(), oldPath.size() + NAME_MAX) + newPath.size();
}

void OutputContents::holds(std::string& words) const {
  switch (atName) {
    case AtName::kOld:
      words.append(old == Old::kNone ? "holds no file, as before" : "holds its old content");
      break;
    case AtName::kNew:
      words.append("holds the new content");
      break;
    case AtName::kPart:
      words.append("is not whole");
      break;
  }
  switch (old) {
    case Old::kAtName:
      return;
    case Old::kBeside:
      words.append(", and its old content is in ").append(oldPath);
      return;
    case Old::kInBackup:
      words.append(", and its old content is kept in ").append(oldPath);
      return;
    case Old::kGone:
      words.append(", and its old content is gone");
      return;
    case Old::kNone:
      if (atName != AtName::kOld) words.append(", where there was no file before");
      return;
  }
}

std::string OutputContents::holds() const {
  std::string words;
  holds(words);
  return words;
}

void OutputContents::describe(std::string& words) const {
  if (putBackError != 0) {
    words.append("cannot be put back (");
    appendReason(words, putBackError);
    words.append("): it ");
    holds(words);
    return;
  }
  if (atName == AtName::kNew) {
    words.append("holds the new content");
    return;
  }
  if (atName == AtName::kPart) {
    holds(words);
    return;
  }
  if (!putBack) {
    words.append("is kept as it was");
    return;
  }
  words.append(old == Old::kNone ? "is removed again, as there was none" : "is put back as it was");
  if (unsynced == 0) return;
  // Written back into the file itself, which a power cut may leave with anything.
  if (old == Old::kInBackup) {
    words.append(", though it may not survive a power cut (");
    appendReason(words, unsynced);
    words.append("), and its old content is kept in ").append(oldPath);
    return;
  }
  words.append(", though a power cut may bring the new content back (");
  appendReason(words, unsynced);
  words.append(")");
}

std::string OutputContents::describe() const {
  std::string words;
  describe(words);
  return words;
}

}  // namespace varn::host
