#include "cli/arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/text.h"
#include "cli/console.h"
#include "files/read_file.h"
#include "util/convert.h"
#include "util/platform/process.h"

namespace varn::host {
namespace {

constexpr char kTakeoverDatenart[] = "TobrixDueWym";
// The printout knows a test case by any marker other than zero.
constexpr char kTestMarker[] = "999999999";

/// Empty where the program's own file is not known, as without /proc: "lib/" would then be taken in
/// the current directory, which may be anyone's.
std::filesystem::path pluginBesideProgram() {
  const std::filesystem::path program = util::platform::executableFile();
  if (!program.is_absolute()) return {};
  return program.parent_path().parent_path() / "lib" / "libtobrix_2017.so";
}

std::string complainIfEmpty(const std::string& name) {
  return name.empty() ? "the file name is empty" : "";
}

// Whoever writes it means a standard stream, and would not look for a file of that name.
std::string complainIfDash(const std::string& name) {
  return name == kStandardInput ? "takes a file, not \"-\"" : "";
}

// CLI11 alone reads "010" as eight, and an empty text as no option at all.
template <class Number, Number (*toNumber)(std::string_view)>
std::string makeDecimal(std::string& number) {
  try {
    number = std::to_string(toNumber(number));
    return "";
  } catch (const std::bad_cast&) {
    if constexpr (std::is_unsigned_v<Number>) {
      if (util::toInt64(number, 0) < 0) return '"' + number + "\" is negative";
    }
    return '"' + number + "\" is no whole number, or too large";
  }
}

template <class Target>
CLI::Option* addFile(CLI::App& app, const std::string& name, Target& target,
                     const std::string& help) {
  return app.add_option(name, target, help)
      ->type_name("FILE")
      ->check(complainIfEmpty)
      ->check(complainIfDash);
}

void addMaximum(CLI::App& app, const std::string& what, std::optional<int>& target) {
  app.add_option("--max-" + what, target,
                 "List at most N " + what + " (default: 20, as for a negative N)")
      ->type_name("N")
      ->transform(CLI::Validator(makeDecimal<std::int32_t, util::toInt>, ""));
}

CLI::App& addCommand(CLI::App& app, Arguments& arguments, Command command, const std::string& name,
                     const std::string& help) {
  return *app.add_subcommand(name, help)->callback([&arguments, command] {
    arguments.command = command;
  });
}

void addInputOptions(CLI::App& check, Arguments& arguments) {
  RequestValues& request = arguments.options.request;
  check.add_option("FILE", arguments.subject, "The declaration; \"-\" is standard input")
      ->type_name("")
      ->check(complainIfEmpty)
      ->required();
  check
      .add_option_function<std::string>(
          "--notation",
          [&](const std::string& name) {
            arguments.notation = name == "nds" ? Notation::kNds : Notation::kVds;
          },
          "The field notation (default: vds)")
      ->check(CLI::IsMember({"vds", "nds"}))
      ->option_text("vds|nds");
  check.add_flag_callback(
      "--takeover", [&] { request.datenart = kTakeoverDatenart; },
      std::string("Use the data type ") + kTakeoverDatenart);
  check.add_flag("--authenticated", request.elektronischAuthentifiziert,
                 "The declaration is transmitted with authentication");
  check.add_flag_callback(
      "--test-case",
      [&] {
        request.testfall = true;
        request.testmerker = kTestMarker;
      },
      "The declaration is a test case");
  check
      .add_option("--test-date", arguments.options.settings.testDate,
                  "The time that the rules of a test case take for now")
      ->type_name("YYYYMMDDhhmmss");
  addFile(check, "--result-in", arguments.resultIn, "An incoming result document");
}

void addOutputOptions(CLI::App& check, Arguments& arguments) {
  RequestValues& request = arguments.options.request;
  Settings& settings = arguments.options.settings;
  addMaximum(check, "errors", settings.maxErrors);
  addMaximum(check, "hints", settings.maxHints);
  addFile(check, "--write", arguments.writeTo,
          "Write the enriched declaration, if no error is found");
  CLI::Option* const pdf =
      addFile(check, "--pdf", request.pdfName, "Print the declaration, if no error is found")
          ->each([&](const std::string&) { request.druck = true; });
  check.add_flag("--preview", request.vorschau, "Print a draft, even if errors are found")
      ->needs(pdf);
  // Read by the plug-in when it prints, which says why one cannot be read, as for any other file.
  addFile(check, "--template", settings.printTemplate, "Print with this template")->needs(pdf);
}

void addLimitOptions(CLI::App& check, Settings& settings) {
  check
      .add_option("--max-file-size", settings.maxFileSize,
                  "Read no file larger than N bytes (default: " +
                      std::to_string(kDefaultReadLimit) + ", 1 GiB)")
      ->type_name("N")
      ->transform(CLI::Validator(makeDecimal<std::uint64_t, util::toUInt64>, ""));
}

void addLogOptions(CLI::App& check, Settings& settings) {
  check
      .add_option("--log-level", settings.logLevel,
                  "0 trace, 1 debug, 2 info, 3 warning (default), 4 error")
      ->check(CLI::Range(static_cast<int>(LogLevel::kTrace), static_cast<int>(LogLevel::kError)))
      ->option_text("0..4");
  check.add_flag("--debug-rules", settings.debugRules,
                 "Let the rule runtime write its debug and trace lines (levels 1 and 0)");
}

/// The words after the program's name, last first, as CLI11 parses them. CLI11 takes "--write=" for
/// "--write" alone, which would then take the next word, such as "--test-case", for its value: an
/// option that takes one is given the empty value instead, which its checks refuse.
std::vector<std::string> wordsToParse(int argc, const char* const* argv,
                                      std::initializer_list<const CLI::App*> apps) {
  std::vector<std::string> words;
  bool areOptions = true;
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    areOptions = areOptions && word != "--";
    const auto takesValue = [&](std::string_view name) {
      return std::ranges::any_of(apps, [&](const CLI::App* app) {
        const CLI::Option* const option = app->get_option_no_throw(std::string(name));
        return option != nullptr && option->get_items_expected_max() > 0;
      });
    };
    if (areOptions && word.starts_with("--") && word.ends_with('=') &&
        takesValue(word.substr(0, word.size() - 1))) {
      words.emplace_back(word.substr(0, word.size() - 1));
      words.emplace_back();
    } else {
      words.emplace_back(word);
    }
  }
  std::ranges::reverse(words);
  return words;
}

}  // namespace

std::variant<Arguments, ExitStatus> parseArguments(int argc, const char* const* argv) {
  Arguments arguments{.plugin = pluginBesideProgram()};

  CLI::App app("Checks, writes and prints trade tax apportionment declarations for 2017.",
               "varnhost");
  // The refusal may quote a name as it was given.
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    return CLI::FailureMessage::simple(
        failed,
        CLI::Error(error.get_name(), base::escapeControls(error.what()), error.get_exit_code()));
  });
  app.footer("Exit status: 0 accepted, 1 errors found, 2 anything else.");
  app.fallthrough()->require_subcommand(0, 1);
  addFile(app, "--plugin", arguments.plugin, "The plug-in (default: the one built with varnhost)");

  CLI::App& check = addCommand(app, arguments, Command::kCheck, "check",
                               "Check a declaration and show the result document");
  addInputOptions(check, arguments);
  addOutputOptions(check, arguments);
  addLimitOptions(check, arguments.options.settings);
  addLogOptions(check, arguments.options.settings);
  addCommand(app, arguments, Command::kInfo, "info",
             "Show the versions, registrations and processing properties");
  addCommand(app, arguments, Command::kSelectLists, "select-lists",
             "Show the values proposed for the fields")
      .add_option("FIELD", arguments.subject, "A field number (default: all fields)");
  addCommand(app, arguments, Command::kSchema, "schema", "Show an XML schema")
      .add_option("NAME", arguments.subject, "Its file name (default: the main schema)");

  try {
    app.parse(wordsToParse(argc, argv, {&app, &check}));
    // Demanded only now, so that a mistyped command is complained of by its name.
    if (app.get_subcommands().empty()) throw CLI::RequiredError::Subcommand(1);
    if (arguments.plugin.empty()) {
      throw CLI::ValidationError("--plugin",
                                 "the plug-in beside varnhost cannot be found, for the program's "
                                 "own file is not known: name it");
    }
  } catch (const CLI::ParseError& error) {
    if (app.exit(error) != 0) return ExitStatus::kFailure;
    // The help is a document like any other, and fails as one where it is not all written.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !std::cout) {
      throw OutputError(errno, std::generic_category(), "standard output");
    }
    return ExitStatus::kSuccess;
  }
  return arguments;
}

}  // namespace varn::host
