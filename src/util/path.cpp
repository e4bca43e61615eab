/*
 * Joins and cuts paths by position in their text. Text is brought to backslashes when a `Path` is
 * built, so the other methods need not look for a slash. `fileNameStart`, `extensionStart` and
 * `rootEnd` find offsets in `text_`, and `split`, `removeFileName` and `replaceExtension` cut
 * there. `filename`, `stem`, `extension` and `parentPath` are built on those and leave the object
 * unchanged. Only the constructor for a `DirectoryKind` asks the system.
 */
#include "util/path.h"

#include <algorithm>
#include <ostream>

#include "util/file_system.h"
#include "util/utf8.h"

namespace varn::util {
namespace {

constexpr std::size_t kNpos = std::string::npos;
constexpr char kSeparator = '\\';
constexpr std::string_view kUncPrefix = R"(\\)";

// Does not look at the character before the colon; `rootKind` tests for a letter itself.
bool hasDriveRoot(std::string_view text) {
  return text.size() > 2 && text[1] == ':' && text[2] == kSeparator;
}

}  // namespace

Path::Path(std::string_view text) : text_(text) {
  std::ranges::replace(text_, '/', kSeparator);
}

Path::Path(DirectoryKind kind) {
  if (kind == DirectoryKind::kTemporary) *this = getTempDirectory();
  if (kind == DirectoryKind::kCurrent) *this = getCurrentDirectory();
}

Path& Path::append(const Path& other) {
  text_ += other.text_;
  return *this;
}

Path& Path::operator/=(const Path& other) {
  // A leading backslash on the right does not replace the left side, unlike in `std::filesystem`:
  // `a` and `\b` give `a\b`.
  const bool needsSeparator = !text_.empty() && !text_.ends_with(kSeparator) &&
                              !other.text_.empty() && !other.text_.starts_with(kSeparator);
  text_ += needsSeparator ? kSeparator + other.text_ : other.text_;
  return *this;
}

PathParts Path::split() const {
  const std::size_t name = fileNameStart();
  const std::size_t dot = extensionStart();
  PathParts parts{.stem = text_.substr(name, dot - name), .extension = text_.substr(dot)};
  if (name == 0) return parts;

  std::size_t rootMark = 0;
  if (const std::size_t colon = text_.find(':'); colon != kNpos) {
    // A colon at the very end is no problem: indexing a string at its size yields a zero
    // character.
    rootMark = text_[colon + 1] == kSeparator ? colon + 1 : colon;
  }
  // The separator before the name is dropped unless it belongs to the root. For `C:\dir\x`, 2 < 6
  // leaves `C:\dir`; for `C:\x`, 2 < 2 fails and `C:\` keeps its backslash.
  parts.directory = text_.substr(0, rootMark < name - 1 ? name - 1 : name);
  if (text_.ends_with(kSeparator) && !parts.directory.text_.ends_with(kSeparator)) parts.stem = ".";
  return parts;
}

Path Path::filename() const {
  return stem() + extension();
}

Path Path::stem() const {
  return split().stem;
}

Path Path::extension() const {
  return split().extension;
}

Path Path::parentPath() const {
  return Path(*this).removeFileName();
}

Path& Path::removeFileName() {
  // The dot stands in as the last element, so `C:\dir\` loses only its backslash and becomes
  // `C:\dir`.
  if (text_.ends_with(kSeparator)) text_ += '.';
  const std::size_t name = fileNameStart();
  const std::size_t root = rootEnd();
  if (name == 0) {
    text_.clear();
  } else {
    // A root that reaches the last separator or beyond is kept whole: `\\srv\share` has its root
    // end at 10 and its last separator at 5, so nothing is cut.
    text_.resize(root != kNpos && root >= name - 1 ? root + 1 : name - 1);
  }
  return *this;
}

Path& Path::replaceExtension(const Path& extension) {
  const bool needsDot = !extension.text_.empty() && !extension.text_.starts_with('.');
  text_ = text_.substr(0, extensionStart()) + (needsDot ? "." : "") + extension.text_;
  return *this;
}

Path& Path::removeTrailingSeparator() {
  if (text_.ends_with(kSeparator)) text_.pop_back();
  return *this;
}

RootKind Path::rootKind() const {
  if (text_.size() > kUncPrefix.size() && text_.starts_with(kUncPrefix)) {
    return text_[2] == '?' || text_[2] == '.' ? RootKind::kDevice : RootKind::kUnc;
  }
  return hasDriveRoot(text_) && isAsciiLetter(text_[0]) ? RootKind::kDrive : RootKind::kOther;
}

std::size_t Path::fileNameStart() const {
  const std::size_t separator = text_.find_last_of(":\\");
  return separator == kNpos ? 0 : separator + 1;
}

std::size_t Path::extensionStart() const {
  const std::string_view name = std::string_view(text_).substr(fileNameStart());
  // The dots of "." and ".." start no extension. A name such as ".profile" is all extension, with
  // an empty stem.
  const std::size_t dot = name == "." || name == ".." ? kNpos : name.rfind('.');
  return dot == kNpos ? text_.size() : fileNameStart() + dot;
}

std::size_t Path::rootEnd() const {
  if (text_.size() > 4 && text_.starts_with(kUncPrefix)) {
    const std::size_t serverEnd = text_.find(kSeparator, kUncPrefix.size());
    if (serverEnd == kNpos) return kNpos;
    // Where nothing follows the share name, `find` gives `npos` and the root ends with the text's
    // last character.
    return std::min(text_.find(kSeparator, serverEnd + 1), text_.size() - 1);
  }
  if (hasDriveRoot(text_)) return 2;
  return text_.starts_with(kSeparator) ? 0 : kNpos;
}

std::ostream& operator<<(std::ostream& out, const Path& path) {
  return out << path.text_;
}

}  // namespace varn::util
