#include "comp/varnqel2/steps/delivery_checks.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/print_utils.h"
#include "comp/varnqel2/steps/step_adapters.h"
#include "util/platform/files.h"
#include "util/platform/system_path.h"
#include "varnapi/file_system_object.h"

namespace varn::qel2 {
namespace {

constexpr int kMostLooks = 100;
constexpr std::string_view kNotCreated = "PDF-Datei fuer Ausdruck kann nicht angelegt werden: ";
constexpr std::string_view kNotWritable = "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ";

ResultCode checkHasNutzdaten(const QELNutzdatenListe* liste) {
  if (liste == nullptr) return ResultCode::kUnexpectedData;
  if (liste->size() == 0) {
    logError("Interner Fehler: Es liegen keine Nutzdaten vor");
    return ResultCode::kInternalError;
  }
  return ResultCode::kOk;
}

std::unique_ptr<IFileSystemObject> makeFileSystemObject(const HostContext& context) {
  const auto factory = getFactory<IFileSystemObject>();
  if (factory == nullptr) {
    logError("Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
    return nullptr;
  }
  std::unique_ptr<IFileSystemObject> file = factory(context);
  if (!file) logError("Dateisystemobjekt kann nicht instanziiert werden");
  return file;
}

ResultCode checkWritable(IFileSystemObject& file, const std::string& name) {
  if (name.empty()) {
    logError("Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
    return ResultCode::kInternalError;
  }
  file.setPath(name);
  // Other prints of the same file may make it, and remove it again, while it is looked at: a look
  // that may have met one of them is taken again, but not without end.
  std::string_view refusal = kNotCreated;
  // Why the last look found the file held, where the host saw nothing against it.
  std::string held;
  for (int look = 0; look < kMostLooks; ++look) {
    held.clear();
    if (!file.checkAccess(AccessMode::kExists)) {
      if (file.createFile()) {
        file.remove(/*recursive=*/false);
        return ResultCode::kOk;
      }
      refusal = kNotCreated;
      continue;
    }
    // The permission alone would miss a viewer that still holds the last print open; the host's
    // write waits as long for it.
    if (file.checkAccess(AccessMode::kWritable) &&
        util::platform::canOpenExclusively(name, util::platform::kLongestLockWait, &held)) {
      return ResultCode::kOk;
    }
    refusal = kNotWritable;
    if (file.checkAccess(AccessMode::kExists)) break;
  }
  if (!held.empty()) logError(util::toSystemPath(name) + ": " + held);
  logError(std::string(refusal) + util::toSystemPath(name));
  return ResultCode::kPdfNotWritable;
}

}  // namespace

ResultCode NoSammeldatenAllowed::run(Request& request, const VerarbeitungsKontext& /*kontext*/,
                                     VorgangsErgebnis& /*ergebnis*/) const {
  const QELNutzdatenListe* liste = expectNutzdatenListe(request);
  if (const ResultCode code = checkHasNutzdaten(liste); code != ResultCode::kOk) return code;
  if (liste->size() == 1) return ResultCode::kOk;
  logError(
      "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
  return ResultCode::kSeveralNutzdatenblocks;
}

ResultCode CheckNutzdatenTickets::run(Request& request, const VerarbeitungsKontext& /*kontext*/,
                                      VorgangsErgebnis& /*ergebnis*/) const {
  const QELNutzdatenListe* liste = expectNutzdatenListe(request);
  if (const ResultCode code = checkHasNutzdaten(liste); code != ResultCode::kOk) return code;

  logDebug("NutzdatenTickets-Checks");
  std::set<std::string_view> tickets;
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const std::string& ticket = liste->at(i).getNutzdatenTicket();
    if (!tickets.insert(ticket).second) {
      logError("Nutzdatenticket " + ticket + " kommt mehrfach vor");
      return ResultCode::kDuplicateTicket;
    }
  }
  return ResultCode::kOk;
}

ResultCode CheckPrintWriteAccess::run(Request& request, const VerarbeitungsKontext& kontext,
                                      VorgangsErgebnis& /*ergebnis*/) const {
  const RequestOptions& options = request.getOptions();
  if (!options.wantsDruck()) return ResultCode::kOk;
  const QELNutzdatenListe* liste = expectNutzdatenListe(request);
  if (liste == nullptr) return ResultCode::kUnexpectedData;
  const std::unique_ptr<IFileSystemObject> file = makeFileSystemObject(kontext.getHostContext());
  if (!file) return ResultCode::kInternalError;

  for (std::size_t i = 0; i < liste->size(); ++i) {
    const std::string name = PrintUtils::getPdfFileName(
        options.getPdfName(), liste->at(i).getNutzdatenTicket(), liste->size() > 1);
    if (const ResultCode code = checkWritable(*file, name); code != ResultCode::kOk) return code;
  }
  return ResultCode::kOk;
}

}  // namespace varn::qel2
