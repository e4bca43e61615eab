#include "files/output_group.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_replacement.h"
#include "files/left_words.h"
#include "files/output_place.h"
#include "files/unfinished_file.h"

namespace varn::host {

namespace {

/// As many as a command writes.
constexpr std::size_t kUsualFiles = 4;

}  // namespace

OutputGroup::OutputGroup() {
  // So that adding a file, and saying what it leaves, allocates nothing where memory runs out.
  files_.reserve(kUsualFiles);
  notes_.reserve(kUsualFiles * roomForNotes().capacity());
  // Those that an earlier piece of work on this thread, or on one with the same id, left unsaid.
  forgetUnsaid();
}

OutputGroup::~OutputGroup() = default;

FileReplacement& OutputGroup::add(std::unique_ptr<FileReplacement> file) {
  FileReplacement& added = *files_.emplace_back(std::move(file));
  // So that what each leaves is said also where memory runs out after this.
  notes_.reserve(files_.size() * roomForNotes().capacity());
  return added;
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
  // All that the stretch needs, so that it allocates nothing but a backup, and no lack of memory
  // passes by a put back; and all that its failure needs, so that a lack of memory after it does
  // not keep from saying what each file holds.
  std::vector<FileReplacement*> placed;
  std::vector<FileReplacement*> last;
  placed.reserve(files_.size());
  last.reserve(files_.size());
  const std::system_error lackOfMemory(std::make_error_code(std::errc::not_enough_memory));
  std::string text;
  if (failed == nullptr) {
    std::size_t room = 0;
    for (const std::unique_ptr<FileReplacement>& file : files_) room += file->room();
    text.reserve(room);
  }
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
  // Lives as long as `refusal`.
  const std::system_error* cause = &lackOfMemory;
  try {
    std::rethrow_exception(refusal);
  } catch (const std::system_error& error) {
    cause = &error;
  } catch (...) {
    // The lack of memory that it was.
  }
  if (cause == &lackOfMemory) {
    // Its own refusal, which would say what it holds, could not be built: a put back of its own
    // may have failed.
    text.append(failed->shownName()).append(": ");
    appendReason(text, ENOMEM);
    text.append(", and it ");
    failed->describe(text);
  } else {
    text.append(cause->what());
  }
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    if (file.get() == failed) continue;
    text.append("; ").append(file->shownName()).append(" ");
    file->describe(text);
  }
  for (const std::string& note : letGo()) {
    const std::size_t said = text.size();
    try {
      text.append("; ").append(note);
    } catch (const std::bad_alloc&) {
      // What each file holds is said; a file left that cannot be named is not.
      text.resize(said);
    }
  }
  described_ = true;
  throw Failure(*cause, std::move(text), *failed, std::move(held));
}

std::vector<std::string> OutputGroup::letGo() {
  // Where the commit made room for them, the lines of the files are moved without allocating.
  std::vector<std::string> notes = std::move(notes_);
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
  std::vector<std::string> notes = std::move(notes_);
  for (const std::unique_ptr<FileReplacement>& file : files_) {
    // Every file is let go, also where memory runs out for the words of one.
    try {
      // Which cannot be left as it was.
      // Said once: a failed commit has said it already.
      if (file->isDevice() && !described_) {
        std::string note = file->shownName() + ' ';
        file->describe(note);
        notes.push_back(std::move(note));
      }
    } catch (const std::bad_alloc&) {
      // What a device holds is not said; what is left, which took no memory, still is.
    }
    try {
      for (std::string& note : file->letGo()) notes.push_back(std::move(note));
    } catch (const std::bad_alloc&) {
      continue;
    }
  }
  files_.clear();
  // And what a file that went before it was let go left, also one that never joined.
  takeUnsaid(notes);
  return notes;
}

}  // namespace varn::host
