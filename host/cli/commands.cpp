#include "cli/commands.h"

#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/distinct_outputs.h"
#include "cli/ending.h"
#include "files/file_replacement.h"
#include "files/output_group.h"
#include "files/output_locks.h"
#include "files/read_file.h"
#include "print/print_engine.h"
#include "services/declaration.h"
#include "services/plugin.h"
#include "util/platform/system_path.h"

namespace varn::host {
namespace {

/// How the log line of a declaration that cannot be written begins; the file and why follow.
constexpr std::string_view kNotWritten = "the declaration cannot be written to ";

/// A line of what the outputs hold, or why one cannot be written, whose words are made already:
/// where memory runs out for joining them, they are still said.
void logOutcome(Console& console, LogLevel level, std::string_view start, std::string_view rest) {
  try {
    console.log(level, std::string(start).append(rest));
  } catch (const std::bad_alloc&) {
    console.logAsMade(level, {start, rest});
  }
}

/// Takes a step of writing the declaration to its file; a failure is logged and ends in `kFailed`,
/// or, where the system had no memory for it, as any other lack of memory.
template <class Step>
ResultCode writing(Console& console, Step step) {
  try {
    step();
  } catch (const std::system_error& error) {
    // Its words may name a file that an attempt left.
    logOutcome(console, LogLevel::kError, kNotWritten, error.what());
    if (error.code() == std::errc::not_enough_memory) throw std::bad_alloc();
    return ResultCode::kFailed;
  }
  return ResultCode::kOk;
}

/// Lines that name what is left behind, or what may not last.
void warn(const Settings& settings, const std::vector<std::string>& notes, Console& console) {
  if (settings.logLevel > LogLevel::kWarning) return;
  for (const std::string& note : notes) logOutcome(console, LogLevel::kWarning, "", note);
}

/// Puts every output in place, or none, which settles how the command ends: with `verdict` where
/// all are in place. A failure is logged with what each output holds now, and ends in the code of
/// the output that failed.
ResultCode commitOutputs(OutputGroup& outputs, const FileReplacement* written, ResultCode verdict,
                         const Settings& settings, Console& console) {
  std::vector<std::string> notes;
  try {
    notes = outputs.commit();
  } catch (const OutputGroup::Failure& failure) {
    const bool isWritten = &failure.failed() == written;
    // An output that failed for want of memory ends as any other lack of memory, once what each
    // output holds is said.
    const bool ranOut = failure.code() == std::errc::not_enough_memory;
    const ResultCode code = isWritten ? ResultCode::kFailed : ResultCode::kPdfNotWritable;
    if (!ranOut) ending::settle(code);
    logOutcome(console, LogLevel::kError, isWritten ? kNotWritten : kPdfNotWritten, failure.what());
    if (ranOut) throw std::bad_alloc();
    return code;
  }
  ending::settle(verdict);
  warn(settings, notes, console);
  return verdict;
}

/// None when it cannot be read, which is logged.
std::optional<std::string> readInput(const std::string& name, const Settings& settings,
                                     Console& console) {
  try {
    return name == kStandardInput ? readStandardInput(settings.maxFileSize)
                                  : readFile(name, settings.maxFileSize);
  } catch (const std::system_error& error) {
    console.log(LogLevel::kError, error.what());
    return std::nullopt;
  }
}

/// Writes and prints into `outputs`, and puts them in place, which settles how the command ends.
ResultCode writeAndCommit(Declaration& declaration, OutputGroup& outputs, bool writes, bool prints,
                          const Arguments& arguments, OutputLocks& locks, ResultCode verdict,
                          Console& console);

ResultCode check(const Plugin& plugin, const Arguments& arguments, Console& console) {
  if (const std::optional<std::string> clash = clashOfOutputs(arguments)) {
    console.log(LogLevel::kError, *clash);
    return ResultCode::kFailed;
  }
  const Settings& settings = arguments.options.settings;
  std::optional<std::string> xml = readInput(arguments.subject, settings, console);
  if (!xml) return ResultCode::kFileSystemError;
  Declaration declaration(plugin, std::move(*xml), arguments.options);
  if (const ResultCode code = declaration.read(arguments.notation); code != ResultCode::kOk) {
    return code;
  }
  std::optional<std::string> earlier = std::string();
  if (arguments.resultIn) earlier = readInput(*arguments.resultIn, settings, console);
  if (!earlier) return ResultCode::kFileSystemError;
  // The plug-in would take it for no document at all, and the user's earlier findings were lost.
  if (arguments.resultIn && earlier->empty()) {
    console.log(LogLevel::kError, *arguments.resultIn + ": an empty document is no result");
    return ResultCode::kInternalError;
  }
  const Answer verdict = declaration.process(std::move(*earlier));
  console.writeDocument(verdict.xml);

  const bool writes = arguments.writeTo && isAccepted(verdict.code);
  const RequestValues& request = arguments.options.request;
  const bool isDraftWithErrors = request.vorschau && verdict.code == ResultCode::kErrorsFound;
  const bool prints = request.druck && (isAccepted(verdict.code) || isDraftWithErrors);
  // All locked before any is written, so that another command with outputs in common waits until
  // these are in place, and then replaces them whole.
  std::vector<std::filesystem::path> paths;
  if (writes) paths.emplace_back(*arguments.writeTo);
  // As the printer takes the name.
  if (prints) paths.emplace_back(util::toSystemPath(request.pdfName));
  std::optional<OutputLocks> locks;
  try {
    locks.emplace(paths);
  } catch (const OutputLocks::Clash&) {
    console.log(LogLevel::kError, outputsAreOneFile(arguments));
    return ResultCode::kFailed;
  } catch (const OutputLocks::Refusal& refusal) {
    const bool isWritten = writes && refusal.index() == 0;
    console.log(LogLevel::kError,
                std::string(isWritten ? kNotWritten : kPdfNotWritten) + refusal.what());
    return isWritten ? ResultCode::kFailed : ResultCode::kPdfNotWritable;
  }

  // Prepared before the print, which adds the PDF, and put in place together after it: a failed
  // print leaves every file as it was, and so does a file that cannot be put in place.
  OutputGroup outputs;
  try {
    return writeAndCommit(declaration, outputs, writes, prints, arguments, *locks, verdict.code,
                          console);
  } catch (const std::bad_alloc&) {
    // What the outputs leave is said in words made before, and the lack of memory after.
    warn(settings, outputs.abandon(), console);
    throw;
  }
}

ResultCode writeAndCommit(Declaration& declaration, OutputGroup& outputs, bool writes, bool prints,
                          const Arguments& arguments, OutputLocks& locks, ResultCode verdict,
                          Console& console) {
  const Settings& settings = arguments.options.settings;
  const FileReplacement* written = nullptr;
  if (writes) {
    if (const ResultCode code = declaration.write(); code != ResultCode::kOk) return code;
    const ResultCode code = writing(console, [&] {
      auto file = std::make_unique<FileReplacement>(*arguments.writeTo,
                                                    std::move(*locks.take(*arguments.writeTo)));
      file->write(declaration.writtenXml());
      written = &outputs.add(std::move(file));
    });
    if (code != ResultCode::kOk) return code;
  }
  if (prints) {
    console.showProgress("printing");
    if (const ResultCode code = declaration.print(outputs, &locks); code != ResultCode::kOk) {
      warn(settings, outputs.abandon(), console);
      return code;
    }
  }
  return commitOutputs(outputs, written, verdict, settings, console);
}

std::string_view nameOf(ServiceKind kind) {
  switch (kind) {
    case ServiceKind::kSelectList:
      return "select lists";
    case ServiceKind::kDataProcessing:
      return "data processing";
    case ServiceKind::kProcessingInfo:
      return "processing information";
    case ServiceKind::kSchemaResolver:
      return "schemas";
  }
  return "unknown";
}

template <class Pairs>
void listPairs(std::ostream& out, const Pairs& pairs) {
  for (const auto& [key, value] : pairs) out << "  " << key << " = " << value << '\n';
}

ResultCode info(const Plugin& plugin, Console& console) {
  const Manifest& manifest = plugin.manifest();
  std::ostringstream out;
  out << "Product version:   " << manifest.productVersion << '\n'
      << "File version:      " << manifest.fileVersion << '\n'
      << "Interface version: " << manifest.interfaceVersion << '\n';
  for (const Registration& registration : manifest.registrations) {
    out << '\n'
        << registration.datenart << ": " << nameOf(registration.kind) << " (kind "
        << static_cast<int>(registration.kind) << ") by " << registration.factoryExport << '\n';
    listPairs(out, registration.info);
  }
  for (const Registration& registration : manifest.registrations) {
    if (registration.kind != ServiceKind::kDataProcessing) continue;
    out << "\nProcessing properties of " << registration.datenart << '\n';
    listPairs(out, plugin.properties(registration.datenart));
  }
  console.writeDocument(out.str());
  return ResultCode::kOk;
}

ResultCode selectLists(const Plugin& plugin, const Arguments& arguments, Console& console) {
  const Options& options = arguments.options;
  const Answer lists =
      plugin.selectLists(options.request.datenart, arguments.subject, options.settings);
  console.writeDocument(lists.xml);
  return lists.code;
}

ResultCode schema(const Plugin& plugin, const Arguments& arguments, Console& console) {
  const auto text = plugin.schema(arguments.options.request.datenart, arguments.subject);
  if (!text) throw HostError("there is no schema \"" + arguments.subject + '"');
  console.writeDocument(*text);
  return ResultCode::kOk;
}

ResultCode run(const Plugin& plugin, const Arguments& arguments, Console& console) {
  switch (arguments.command) {
    case Command::kCheck:
      return check(plugin, arguments, console);
    case Command::kInfo:
      return info(plugin, console);
    case Command::kSelectLists:
      return selectLists(plugin, arguments, console);
    case Command::kSchema:
      return schema(plugin, arguments, console);
  }
  return ResultCode::kInternalError;
}

}  // namespace

void runCommand(Arguments arguments, Console& console) {
  console.listenTo(arguments.options.settings);
  const Plugin plugin(arguments.plugin);
  const ResultCode code = run(plugin, arguments, console);
  // Here, where the commit of the outputs has not: before the plug-in is unloaded and Xerces-C
  // shut down, which take memory too.
  if (!ending::settled()) ending::settle(code);
}

}  // namespace varn::host
