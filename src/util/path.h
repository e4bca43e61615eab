#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace varn::util {

struct PathParts;

enum class DirectoryKind { kTemporary = 0, kCurrent = 1 };

enum class RootKind { kDevice = 0, kUnc = 1, kDrive = 2, kOther = 3 };

/// A file path as pure text in Windows notation: every "/" becomes a backslash as text comes in, on
/// every system. Before the text reaches a system call it must pass `toSystemPath`.
///
/// Texts convert implicitly, so they may stand wherever a path is taken. A null C string is empty.
/// A plain value.
class Path {
 public:
  Path() = default;
  Path(std::string_view text);
  Path(const std::string& text) : Path(std::string_view(text)) {}
  Path(const char* text) : Path(std::string_view(text != nullptr ? text : "")) {}

  /// Asks the system for that directory.
  explicit Path(DirectoryKind kind);

  Path& assign(const Path& other) { return *this = other; }

  const std::string& string() const { return text_; }
  const std::string& native() const { return text_; }
  const char* c_str() const { return text_.c_str(); }

  /// Appends without a separator.
  Path& append(const Path& other);
  Path& append(char c) { return append(std::string_view(&c, 1)); }
  Path& operator+=(const Path& other) { return append(other); }
  Path& operator+=(char c) { return append(c); }

  /// Appends with a backslash in between, unless one side is empty or brings its own.
  Path& operator/=(const Path& other);

  PathParts split() const;
  Path filename() const;
  Path stem() const;
  Path extension() const;
  Path parentPath() const;

  /// Drops the last element, but never a root.
  Path& removeFileName();

  /// The dot may be left out; an empty extension only removes the old one.
  Path& replaceExtension(const Path& extension);

  Path& removeTrailingSeparator();

  /// By Windows rules, under which `\data\x` is not absolute: no file operation may ask these.
  RootKind rootKind() const;
  bool isAbsolute() const { return rootKind() != RootKind::kOther; }

  friend Path operator+(Path path, const Path& other) { return path += other; }
  friend Path operator+(Path path, char c) { return path += c; }
  friend Path operator/(Path path, const Path& other) { return path /= other; }
  friend bool operator==(const Path&, const Path&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Path& path);

 private:
  std::size_t fileNameStart() const;
  std::size_t extensionStart() const;
  std::size_t rootEnd() const;

  std::string text_;
};

/// `C:\dir\name.ext` is `C:\dir`, "name" and ".ext". A drive root keeps its backslash, and a path
/// that ends in a directory's backslash has the stem ".".
/// A plain value.
struct PathParts {
  Path directory;
  Path stem;
  Path extension;
};

}  // namespace varn::util
