#include "files/output_contents.h"

#include "files/output_place.h"

namespace varn::host {

std::string OutputContents::holds() const {
  std::string words;
  switch (atName) {
    case AtName::kOld:
      words = old == Old::kNone ? "holds no file, as before" : "holds its old content";
      break;
    case AtName::kNew:
      words = "holds the new content";
      break;
    case AtName::kPart:
      words = "is not whole";
      break;
  }
  switch (old) {
    case Old::kAtName:
      return words;
    case Old::kBeside:
      return words + ", and its old content is in " + oldPath;
    case Old::kInBackup:
      return words + ", and its old content is kept in " + oldPath;
    case Old::kGone:
      return words + ", and its old content is gone";
    case Old::kNone:
      return atName == AtName::kOld ? words : words + ", where there was no file before";
  }
  return words;
}

std::string OutputContents::describe() const {
  if (putBackError != 0)
    return "cannot be put back (" + reasonOf(putBackError) + "): it " + holds();
  if (atName == AtName::kNew) return "holds the new content";
  if (atName == AtName::kPart) return holds();
  if (!putBack) return "is kept as it was";
  std::string words =
      old == Old::kNone ? "is removed again, as there was none" : "is put back as it was";
  if (unsynced == 0) return words;
  return words + ", though a power cut may bring the new content back (" + reasonOf(unsynced) + ")";
}

}  // namespace varn::host
