/*
 * Walks through the data blocks of a request and has the host create a PDF for each. Every round
 * wraps its block in a fresh `PrintDaten`, which also carries the file name, and passes it to the
 * host inside `runLogged`. That function turns exceptions into a result code, and the first code
 * other than `kOk` ends the loop.
 */
#include "comp/varnqel2/print/print_driver.h"

#include <exception>
#include <functional>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/print/print_daten.h"
#include "comp/varnqel2/print/print_utils.h"
#include "ruleruntime/values/no_verdict.h"

namespace varn::qel2 {
namespace {

// `index` counts from 0, so the first block appears in the log as "0-ten".
ResultCode runLogged(int index, const std::function<ResultCode()>& createPdf) {
  const std::string subject =
      "PDF-Erstellung des " + std::to_string(index) + "-ten Nutzdatenblocks";
  try {
    logDebug("Beginn " + subject);
    const ResultCode code = createPdf();
    if (code == ResultCode::kOk) {
      logDebug("Beende " + subject + ": Keine Fehler");
    } else {
      logError("Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " +
               std::to_string(toNumber(code)));
    }
    return code;
  } catch (const std::exception& error) {
    // A lack of memory, or a pattern that gave no answer, and no failure of the print: said as
    // such where it is caught.
    velmorrules_45_0::rethrowIfNoVerdict();
    logError(std::string("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ") +
             error.what());
    // Only exceptions derived from `std::exception` end up here; others leave the function.
    return ResultCode::kFailed;
  }
}

}  // namespace

ResultCode printNutzdatenBlocks(Request& request, print2::PrintContext& printContext,
                                const print2::ObjectFactory& classes,
                                const IFinanzamtsdatenService* finanzamtsdaten,
                                const PropertyList& properties, std::string_view pageDescription,
                                const velmorrules_45_0::IVRValidator& rules, PrintFlags flags) {
  QELNutzdatenListe* blocks = findNutzdatenListe(request);
  if (blocks == nullptr) {
    logError("Keine Nutzdaten vorhanden");
    return ResultCode::kFailed;
  }
  int count = static_cast<int>(blocks->size());
  if (flags.firstBlockOnly && count > 1) {
    logInfo("Druck erfolgt nur fuer den ersten von " + std::to_string(count) +
            " Nutzdatenbloecken");
    count = 1;
  }
  logInfo("Beginne PDF-Erstellung von " + std::to_string(count) + " Nutzdatenbloecken");

  const RequestOptions& options = request.getOptions();
  // Taken after the count is cut: a request of three blocks with `firstBlockOnly` prints under the
  // plain file name, without a ticket.
  const bool severalBlocks = count > 1;
  ResultCode code = ResultCode::kOk;
  // An empty list skips the loop and is answered with `kOk`, unlike a missing list, which fails
  // above.
  for (int index = 0; index < count && code == ResultCode::kOk; ++index) {
    QELErklDaten& block = blocks->at(index);
    // Construction renumbers the rows in the request's own block, so the change outlasts this
    // round.
    PrintDaten daten(
        block, index, count, &rules, options,
        PrintUtils::getPdfFileName(options.getPdfName(), block.getNutzdatenTicket(), severalBlocks),
        finanzamtsdaten);
    // Capturing by reference is sound because `runLogged` calls the function before it returns,
    // while `daten` still exists.
    code = runLogged(index, [&] {
      return printContext.createPdf(request, daten, classes, properties, pageDescription,
                                    severalBlocks, flags.passThrough);
    });
  }
  logInfo(code == ResultCode::kOk ? "Beende PDF-Erstellung: Keine Fehler"
                                  : "Beende PDF-Erstellung: Fehler sind aufgetreten");
  return code;
}

}  // namespace varn::qel2
