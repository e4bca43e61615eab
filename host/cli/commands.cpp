#include "cli/commands.h"

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cli/distinct_outputs.h"
#include "files/file_replacement.h"
#include "files/read_file.h"
#include "services/declaration.h"
#include "services/plugin.h"

namespace varn::host {
namespace {

/// Takes a step of writing the declaration to its file; a failure is logged and ends in `kFailed`.
template <class Step>
ResultCode writing(Console& console, Step step) {
  try {
    step();
  } catch (const std::system_error& error) {
    console.log(LogLevel::kError,
                std::string("the declaration cannot be written to ") + error.what());
    return ResultCode::kFailed;
  }
  return ResultCode::kOk;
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

  // Prepared before the print and put in place after it: a failed print leaves the file as it was,
  // and a file that cannot be written fails before the PDF is replaced.
  std::optional<FileReplacement> written;
  if (arguments.writeTo && isAccepted(verdict.code)) {
    if (const ResultCode code = declaration.write(); code != ResultCode::kOk) return code;
    const ResultCode code = writing(
        console, [&] { written.emplace(*arguments.writeTo).write(declaration.writtenXml()); });
    if (code != ResultCode::kOk) return code;
  }
  const RequestValues& request = arguments.options.request;
  const bool isDraftWithErrors = request.vorschau && verdict.code == ResultCode::kErrorsFound;
  if (request.druck && (isAccepted(verdict.code) || isDraftWithErrors)) {
    console.showProgress("printing");
    if (const ResultCode code = declaration.print(); code != ResultCode::kOk) return code;
  }
  if (!written) return verdict.code;
  const ResultCode code = writing(console, [&] { written->commit(); });
  return code == ResultCode::kOk ? verdict.code : code;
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

}  // namespace

ResultCode runCommand(Arguments arguments, Console& console) {
  console.listenTo(arguments.options.settings);
  const Plugin plugin(arguments.plugin);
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

}  // namespace varn::host
