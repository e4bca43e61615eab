#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <zlib.h>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/settings.h"
#include "comp/varnqel2/print/print_utils.h"
#include "util/file_system.h"
#include "util/text.h"
#include "varnapi/file_system_object.h"

namespace varn::qel2 {
namespace {

/// The content of the file that the setting names, or else the setting itself; none where the
/// setting reads as a name but the file cannot be read, which is logged.
std::optional<std::string> resolveFile(const HostContext& context, const std::string& setting) {
  const std::unique_ptr<IFileSystemObject> file = getHostObject<IFileSystemObject>(context);
  if (file == nullptr) {
    logError("Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
    return setting;
  }
  file->setPath(setting);
  const std::string path = file->getFullPath();
  // A template's text has tags. A setting without one can only be a name, and one that names no
  // file would otherwise reach the engine as a template that is broken at its first character.
  const bool isName = setting.find('<') == std::string::npos;
  if (!isName && util::getFileType(path) != util::FileType::kFile) return setting;

  logInfo(
      "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
      "Interpretiere sie als Dateipfad.");
  if (std::optional<std::string> content = file->readFile()) return std::move(*content);
  logError("Die Druckvorlage \"" + path + "\" konnte nicht gelesen werden");
  // The print is then to fail, and not to use another template than the one asked for.
  return std::nullopt;
}

/// Empty when the settings name none; none where the template they name cannot be read.
std::optional<std::string> externalTemplate(const HostContext& context) {
  const HostSettings* settings = getSettings(context);
  if (settings == nullptr) {
    if (getFactory<HostSettings>() == nullptr) {
      logError("Factory fuer Varn-Einstellungen koennen nicht instanziiert werden");
    }
    logError("Kann Objekt fuer Varn-Einstellungen nicht instanziieren");
    return std::string();
  }
  const std::optional<std::string> given = settings->getText(setting::kPrintTemplate);
  if (!given) {
    logError("Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
  }
  const std::string text = given.value_or("");
  if (text.empty() || util::contains(text, "<?xml")) return text;
  return resolveFile(context, text);
}

PageDescription inflateTemplate(EmbeddedTemplate embedded) {
  std::string text(embedded.uncompressedSize, '\0');
  uLongf size = text.size();
  const int status = uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                                reinterpret_cast<const Bytef*>(embedded.compressed.data()),
                                embedded.compressed.size());
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  return {std::move(text), status == Z_OK};
}

}  // namespace

std::optional<PageDescription> PrintUtils::getPageDescription(const HostContext& context,
                                                              EmbeddedTemplate embedded) {
  std::optional<std::string> external = externalTemplate(context);
  if (!external) return std::nullopt;
  if (external->empty()) return inflateTemplate(embedded);
  logInfo("varn::qel2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
  return PageDescription{std::move(*external), true};
}

std::string PrintUtils::getDruckvorlageInformation(std::string_view name,
                                                   std::string_view version) {
  return std::string(name).append("*").append(version);
}

}  // namespace varn::qel2
