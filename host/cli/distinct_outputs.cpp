#include "cli/distinct_outputs.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "files/link_target.h"
#include "util/platform/system_path.h"

namespace varn::host {
namespace {

/// A file that the command is told to write.
struct Output {
  /// The option and the name as given, for the message.
  std::string shown;
  /// None where no file is there yet, or the system cannot tell.
  std::optional<struct stat> file;
  /// Where the file will be, once the links that lead there are followed.
  std::filesystem::path place;
};

struct Stream {
  int descriptor;
  std::string_view name;
};

constexpr std::array kStreams = {Stream{STDOUT_FILENO, "standard output"},
                                 Stream{STDERR_FILENO, "standard error"}};

std::filesystem::path placeOf(const std::filesystem::path& path) {
  std::error_code unknown;
  const std::filesystem::path target = std::filesystem::absolute(followLinks(path), unknown);
  // Resolves the directories that exist, so that "x", "./x" and "dir/../x" are one place.
  std::filesystem::path place = std::filesystem::weakly_canonical(target, unknown);
  return unknown ? target.lexically_normal() : place;
}

Output outputOf(std::string_view option, const std::string& name, const std::string& path) {
  Output output{.shown = std::string(option).append(" ").append(name)};
  struct stat file {};
  if (::stat(path.c_str(), &file) == 0) {
    output.file = file;
  } else {
    output.place = placeOf(path);
  }
  return output;
}

bool isRegular(const std::optional<struct stat>& file) {
  return file && S_ISREG(file->st_mode);
}

bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A device, written directly, may well take both.
bool areOneFile(const Output& one, const Output& other) {
  if (isRegular(one.file) && isRegular(other.file)) return isSameFile(*one.file, *other.file);
  return !one.file && !other.file && one.place == other.place;
}

std::optional<struct stat> regularFileBehind(int descriptor) {
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  return file;
}

}  // namespace

std::optional<std::string> clashOfOutputs(const Arguments& arguments) {
  std::vector<Output> outputs;
  if (arguments.writeTo) {
    outputs.push_back(outputOf("--write", *arguments.writeTo, *arguments.writeTo));
  }
  const RequestValues& request = arguments.options.request;
  // The printer takes the name in the plug-in's notation, where a backslash separates too.
  if (request.druck) {
    outputs.push_back(outputOf("--pdf", request.pdfName, util::toSystemPath(request.pdfName)));
  }

  if (outputs.size() == 2 && areOneFile(outputs[0], outputs[1])) {
    return outputs[0].shown + " and " + outputs[1].shown + " are one file";
  }
  for (const Stream& stream : kStreams) {
    const std::optional<struct stat> behind = regularFileBehind(stream.descriptor);
    if (!behind) continue;
    for (const Output& output : outputs) {
      if (isRegular(output.file) && isSameFile(*output.file, *behind)) {
        return output.shown + " is the file of " + std::string(stream.name);
      }
    }
  }
  return std::nullopt;
}

}  // namespace varn::host
