#include "files/output_group.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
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
  std::exception_ptr refusal;
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    try {
      file->makeReady();
    } catch (...) {
      failed = file.get();
      refusal = std::current_exception();
      break;
    }
  }
  // All that the stretch needs, so that it allocates nothing, and no lack of memory passes by a put
  // back.
  std::vector<FileReplacement*> placed;
  std::vector<FileReplacement*> last;
  placed.reserve(files_.size());
  last.reserve(files_.size());
  // A signal that comes meanwhile waits for the end, which finds every file old or every file new;
  // where one fails, it waits until what each holds is said.
  auto held = std::make_shared<SignalsDeferred>();
  if (failed == nullptr) {
    const auto putInPlace = [&](FileReplacement& file, bool evenIrreversibly) noexcept {
      try {
        (file.putInPlace(evenIrreversibly) ? placed : last).push_back(&file);
        return true;
      } catch (...) {
        failed = &file;
        refusal = std::current_exception();
        return false;
      }
    };
    for (const std::unique_ptr<FileReplacement>& file : files_) {
      if (!putInPlace(*file, false)) break;
    }
    // Those whose old content cannot be kept by a name, once all others are in place.
    if (failed == nullptr) {
      for (FileReplacement* file : last) {
        if (!putInPlace(*file, true)) break;
      }
    }
    if (failed != nullptr) {
      std::for_each(placed.rbegin(), placed.rend(), [](FileReplacement* file) { file->putBack(); });
    }
  }
  if (failed == nullptr) {
    held.reset();
    return letGo();
  }
  std::error_code error = std::make_error_code(std::errc::not_enough_memory);
  std::string text;
  try {
    std::rethrow_exception(refusal);
  } catch (const std::system_error& cause) {
    error = cause.code();
    text = cause.what();
  } catch (...) {
    text = failed->shownName() + ": " + error.message();
  }
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    if (file.get() != failed) text.append("; ").append(file->shownName() + ' ' + file->describe());
  }
  for (const std::string& note : letGo()) text.append("; ").append(note);
  throw Failure(error, std::move(text), *failed, std::move(held));
}

std::vector<std::string> OutputGroup::letGo() {
  std::vector<std::string> notes;
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    // Every file is let go, also where memory runs out for the words of one.
    try {
      for (std::string& note : file->letGo()) notes.push_back(std::move(note));
    } catch (const std::bad_alloc&) {
      continue;
    }
  }
  return notes;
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
