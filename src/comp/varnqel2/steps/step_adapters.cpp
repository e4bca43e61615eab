/*
 * Leads a step from the request down to its data blocks, and from a block to the declaration type
 * that the step takes. The loop hands its step one block after another and folds the codes into
 * one, while the adapter casts the block and returns the step's code unchanged. Data of the wrong
 * kind ends in a log line and `kUnexpectedData`, without an entry in `ergebnis`.
 */
#include "comp/varnqel2/steps/step_adapters.h"

#include <cstddef>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/progress.h"
#include "comp/varnqel2/steps/result_codes.h"

namespace varn::qel2 {

QELNutzdatenListe* expectNutzdatenListe(Request& request) {
  QELNutzdatenListe* liste = findNutzdatenListe(request);
  if (liste == nullptr) {
    logError("Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
  }
  return liste;
}

ResultCode LoopNutzdaten::run(Request& request, const VerarbeitungsKontext& kontext,
                              VorgangsErgebnis& ergebnis) const {
  QELNutzdatenListe* liste = expectNutzdatenListe(request);
  if (liste == nullptr) return ResultCode::kUnexpectedData;

  const std::size_t total = liste->size();
  Progress progress = createProgress(kontext.getHostContext());
  ResultCode code = ResultCode::kOk;
  // The code is tested before each block, so the block that stops the loop has still run in full.
  // An empty list gives `kOk`.
  for (std::size_t i = 0; i < total && isContinuable(code); ++i) {
    progress.report(ProgressStage::kProcessing, i, total);
    code =
        combineResultCodes(code, step_->run(request.getOptions(), liste->at(i), kontext, ergebnis));
  }
  // Reports the end even after an early stop: if the second of five blocks ends the loop, the last
  // report is still 5 of 5.
  progress.report(ProgressStage::kProcessing, total, total);
  return code;
}

ResultCode ErklProcessingStepAdapter::run(const RequestOptions& options, QELDaten& daten,
                                          const VerarbeitungsKontext& kontext,
                                          VorgangsErgebnis& ergebnis) const {
  auto* erklaerung = dynamic_cast<QELErklDaten*>(&daten);
  if (erklaerung == nullptr) {
    logError("Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
    return ResultCode::kUnexpectedData;
  }
  return step_->run(options, *erklaerung, kontext, ergebnis);
}

}  // namespace varn::qel2
