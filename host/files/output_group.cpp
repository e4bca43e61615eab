#include "files/output_group.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_replacement.h"
#include "files/unfinished_file.h"

namespace varn::host {

OutputGroup::OutputGroup() = default;

OutputGroup::~OutputGroup() = default;

FileReplacement& OutputGroup::add(std::unique_ptr<FileReplacement> file) {
  return *files_.emplace_back(std::move(file));
}

std::vector<std::string> OutputGroup::commit() {
  const FileReplacement* failed = nullptr;
  std::error_code error;
  std::string reason;
  const auto failing = [&](const FileReplacement& file, const std::system_error& refusal) {
    failed = &file;
    error = refusal.code();
    reason = refusal.what();
  };
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    try {
      file->makeReady();
    } catch (const std::system_error& refusal) {
      failing(*file, refusal);
      break;
    }
  }
  if (failed == nullptr) {
    // A signal that comes meanwhile waits for the end, which finds every file old or every file
    // new.
    const SignalsDeferred held;
    std::vector<FileReplacement*> placed;
    std::vector<FileReplacement*> last;
    const auto putInPlace = [&](FileReplacement& file, bool evenIrreversibly) {
      try {
        (file.putInPlace(evenIrreversibly) ? placed : last).push_back(&file);
        return true;
      } catch (const std::system_error& refusal) {
        failing(file, refusal);
        return false;
      }
    };
    for (const std::unique_ptr<FileReplacement>& file : files_) {
      if (!putInPlace(*file, false)) break;
    }
    // Those whose old content would be gone at once, once all others are in place.
    if (failed == nullptr) {
      for (FileReplacement* file : last) {
        if (!putInPlace(*file, true)) break;
      }
    }
    if (failed != nullptr) {
      std::for_each(placed.rbegin(), placed.rend(), [](FileReplacement* file) { file->putBack(); });
    }
  }

  std::string text = reason;
  if (failed != nullptr) {
    for (const std::unique_ptr<FileReplacement>& file : files_) {
      if (file.get() != failed)
        text.append("; ").append(file->shownName() + ' ' + file->describe());
    }
  }
  std::vector<std::string> notes;
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    for (std::string& note : file->letGo()) notes.push_back(std::move(note));
  }
  if (failed == nullptr) return notes;
  for (const std::string& note : notes) text.append("; ").append(note);
  throw Failure(error, std::move(text), *failed);
}

std::vector<std::string> OutputGroup::abandon() {
  std::vector<std::string> notes;
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    // Which cannot be left as it was.
    if (file->isDevice()) {
      notes.push_back(file->shownName() + ' ' + file->describe());
    }
    for (std::string& note : file->letGo()) notes.push_back(std::move(note));
  }
  files_.clear();
  return notes;
}

}  // namespace varn::host
