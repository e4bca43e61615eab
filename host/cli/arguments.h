#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "services/declaration.h"
#include "services/exit_status.h"

namespace varn::host {

/// In place of the declaration's file.
inline constexpr std::string_view kStandardInput = "-";

enum class Command { kCheck, kInfo, kSelectLists, kSchema };

/// What the command line asks for.
/// A plain value.
struct Arguments {
  Command command = Command::kCheck;
  std::filesystem::path plugin;
  /// The declaration's file, the field or the schema's name; the last two may be empty.
  std::string subject;

  Notation notation = Notation::kVds;
  Options options;
  std::optional<std::string> resultIn;
  std::optional<std::string> writeTo;
};

/// Answers with a status when there is nothing left to do: the help or a complaint is printed.
/// Throws `OutputError` where standard output does not take all of the help.
std::variant<Arguments, ExitStatus> parseArguments(int argc, const char* const* argv);

}  // namespace varn::host
