/*
 * Translates between the `platform` calls, which report trouble through a `std::error_code`, and
 * callers, who get a plain result or a `VarnException` with a German message. Queries that take an
 * error code check it before their result is used. `exists` rests on `getFileType`, and
 * `toLongPathUtf16` on `canonicalPath`, which in turn falls back on `getCurrentDirectory`. The
 * module and executable lookups have no error code and pass on whatever path they get, even an
 * empty one.
 */
#include "util/file_system.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "util/convert.h"
#include "util/exception.h"
#include "util/platform/files.h"
#include "util/platform/process.h"
#include "util/platform/system_path.h"
#include "util/text.h"
#include "util/utf16.h"

namespace varn::util {
namespace {

using exception::VarnException;

VarnException systemFailure(std::int32_t code, const std::string& message, int error) {
  return {code, message + ", Systemfehlercode " + toString(error)};
}

// These errors prove that no file can bear the name. Others, such as a denied permission, leave
// the question open, so `getFileType` throws for them instead of answering `kMissing`.
bool meansMissing(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::filename_too_long || error == std::errc::invalid_argument;
}

}  // namespace

FileType getFileType(const Path& path) {
  std::error_code error;
  // A path with a zero byte inside comes back as `invalid_argument` and therefore counts as
  // missing.
  const std::filesystem::file_type type = platform::fileType(path.string(), error);
  if (!error) {
    if (type == std::filesystem::file_type::regular) return FileType::kFile;
    return type == std::filesystem::file_type::directory ? FileType::kDirectory : FileType::kOther;
  }
  if (meansMissing(error)) return FileType::kMissing;
  throw systemFailure(
      VarnException::kPathUnreadable,
      "Die Dateiattribute von " + toSystemPath(path.string()) + " konnten nicht gelesen werden",
      error.value());
}

bool exists(const Path& path) {
  return getFileType(path) != FileType::kMissing;
}

Path canonicalPath(const Path& path) {
  // Empty means the current directory here, although `getFileType` calls the same path missing.
  if (path.string().empty()) return getCurrentDirectory();
  std::error_code error;
  Path canonical = platform::absolutePath(path.string(), error);
  if (!error) return canonical;
  throw VarnException(
      VarnException::kPathUnreadable,
      "Der Dateipfad von \"" + toSystemPath(path.string()) + "\" konnte nicht kanonisiert werden");
}

std::u16string toLongPathUtf16(const Path& path) {
  const std::string canonical = canonicalPath(path).string();
  // Text that already begins with two backslashes gets no further prefix; `\data\x` becomes
  // `\\?\\data\x`.
  auto converted = toUtf16(canonical.starts_with(R"(\\)") ? canonical : R"(\\?\)" + canonical);
  if (converted) return std::move(*converted);
  throw systemFailure(
      VarnException::kUnspecified,
      "Fehler bei der Pfadkonvertierung von " + toSystemPath(path.string()) + " nach UTF-16",
      EILSEQ);
}

std::string fromUtf16Path(const char16_t* path) {
  std::string text;
  // Null is tested first, so the conversion is never handed a null pointer.
  if (path == nullptr || tryAppendUtf8(text, path)) return text;
  throw VarnException(
      VarnException::kDirectoryUnavailable,
      "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind");
}

Path getCurrentDirectory() {
  std::error_code error;
  Path directory = platform::currentDirectory(error);
  if (!error) return directory;
  throw systemFailure(VarnException::kDirectoryUnavailable,
                      "Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln", error.value());
}

Path getTempDirectory() {
  std::error_code error;
  const Path directory = platform::tempDirectory(error);
  // Slashes became backslashes when the result turned into a `Path`, so one suffix fits: `/tmp` is
  // held as `\tmp` and returned as `\tmp\`.
  if (!error) return ensureSuffix(directory.string(), "\\");
  throw systemFailure(VarnException::kDirectoryUnavailable,
                      "Konnte das Anwenderverzeichnis fuer temporaere Dateien nicht ermitteln",
                      error.value());
}

Path getModulePath(const void* address) {
  // Its address lies inside this library's own image, which is how null leads to this library.
  static constexpr char kInsideThisLibrary = 0;
  return platform::moduleFile(address != nullptr ? address : &kInsideThisLibrary);
}

Path getModuleDirectory(const void* address) {
  return getModulePath(address).parentPath();
}

Path getExecutablePath() {
  return platform::executableFile();
}

}  // namespace varn::util
