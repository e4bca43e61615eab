#include "cli/distinct_outputs.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "util/platform/link_target.h"
#include "util/platform/same_file.h"
#include "util/platform/system_path.h"

namespace varn::host {
namespace {

using util::platform::isSameFile;
using util::platform::LinkTarget;

/// A file that the command is told to write or to read.
struct NamedFile {
  /// The option, or what the file is, and the name as given, for the message.
  std::string shown;
  /// None where no file is there yet, or the system cannot tell.
  std::optional<struct stat> file;
  /// Where no file is there yet: the directory in which it will be made, however many mounts or
  /// links lead to that, and its name there; none where the directory cannot be opened.
  std::optional<struct stat> directory;
  std::string name;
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
  const std::filesystem::path target = std::filesystem::absolute(path, unknown);
  // Resolves the directories that exist, so that "x", "./x" and "dir/../x" are one place.
  std::filesystem::path place = std::filesystem::weakly_canonical(target, unknown);
  return unknown ? target.lexically_normal() : place;
}

NamedFile fileOf(std::string_view role, const std::string& name, const std::string& path) {
  NamedFile named{.shown = std::string(role).append(" ").append(base::escapeControls(name))};
  struct stat file {};
  if (::stat(path.c_str(), &file) == 0) {
    named.file = file;
    return named;
  }
  named.place = placeOf(path);
  try {
    const LinkTarget target(path);
    struct stat directory {};
    if (::fstat(target.directory(), &directory) == 0) {
      named.directory = directory;
      named.name = target.name();
    }
  } catch (const std::system_error&) {
    // Then the path alone tells.
  }
  return named;
}

bool isRegular(const std::optional<struct stat>& file) {
  return file && S_ISREG(file->st_mode);
}

// A device, written directly, may well take both.
bool areOneFile(const NamedFile& one, const NamedFile& other) {
  if (isRegular(one.file) && isRegular(other.file)) return isSameFile(*one.file, *other.file);
  if (one.file || other.file) return false;
  if (one.directory && other.directory) {
    return isSameFile(*one.directory, *other.directory) && one.name == other.name;
  }
  return one.place == other.place;
}

std::optional<struct stat> regularFileBehind(int descriptor) {
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  return file;
}

std::string oneFile(const NamedFile& one, const NamedFile& other) {
  return one.shown + " and " + other.shown + " are one file";
}

std::vector<NamedFile> outputsOf(const Arguments& arguments) {
  std::vector<NamedFile> outputs;
  if (arguments.writeTo) {
    outputs.push_back(fileOf("--write", *arguments.writeTo, *arguments.writeTo));
  }
  const RequestValues& request = arguments.options.request;
  // The printer takes the name in the plug-in's notation, where a backslash separates too.
  if (request.druck) {
    outputs.push_back(fileOf("--pdf", request.pdfName, util::toSystemPath(request.pdfName)));
  }
  return outputs;
}

std::vector<NamedFile> inputsOf(const Arguments& arguments) {
  std::vector<NamedFile> inputs;
  if (arguments.subject != kStandardInput) {
    inputs.push_back(fileOf("the declaration", arguments.subject, arguments.subject));
  } else if (std::optional<struct stat> behind = regularFileBehind(STDIN_FILENO)) {
    inputs.push_back({.shown = "the declaration on standard input", .file = behind});
  }
  // The plug-in opens the template through the host's file object, which converts the name so.
  const std::string& printTemplate = arguments.options.settings.printTemplate;
  if (!printTemplate.empty()) {
    inputs.push_back(fileOf("--template", printTemplate, util::toSystemPath(printTemplate)));
  }
  if (arguments.resultIn) {
    inputs.push_back(fileOf("--result-in", *arguments.resultIn, *arguments.resultIn));
  }
  // Loaded, it is read for as long as the command runs: written in place, it ends the process.
  inputs.push_back(fileOf("the plug-in", arguments.plugin, arguments.plugin));
  return inputs;
}

}  // namespace

std::optional<std::string> clashOfOutputs(const Arguments& arguments) {
  const std::vector<NamedFile> outputs = outputsOf(arguments);
  if (outputs.size() == 2 && areOneFile(outputs[0], outputs[1])) {
    return oneFile(outputs[0], outputs[1]);
  }
  // An input is there to be read, and a device, read and written directly, loses nothing.
  const std::vector<NamedFile> inputs = inputsOf(arguments);
  for (const NamedFile& output : outputs) {
    for (const NamedFile& input : inputs) {
      if (isRegular(output.file) && isRegular(input.file) &&
          isSameFile(*output.file, *input.file)) {
        return oneFile(output, input);
      }
    }
  }
  for (const Stream& stream : kStreams) {
    const std::optional<struct stat> behind = regularFileBehind(stream.descriptor);
    if (!behind) continue;
    for (const NamedFile& output : outputs) {
      if (isRegular(output.file) && isSameFile(*output.file, *behind)) {
        return output.shown + " is the file of " + std::string(stream.name);
      }
    }
  }
  return std::nullopt;
}

std::string outputsAreOneFile(const Arguments& arguments) {
  const std::vector<NamedFile> outputs = outputsOf(arguments);
  return oneFile(outputs.at(0), outputs.at(1));
}

}  // namespace varn::host
