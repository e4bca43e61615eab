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
  if (file.checkAccess(AccessMode::kExists)) {
    // The permission alone would miss a viewer that still holds the last print open.
    if (file.checkAccess(AccessMode::kWritable) && util::platform::canOpenExclusively(name)) {
      return ResultCode::kOk;
    }
    logError("PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + util::toSystemPath(name));
    return ResultCode::kPdfNotWritable;
  }
  if (!file.createFile()) {
    logError("PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + util::toSystemPath(name));
    return ResultCode::kPdfNotWritable;
  }
  file.remove(/*recursive=*/false);
  return ResultCode::kOk;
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
