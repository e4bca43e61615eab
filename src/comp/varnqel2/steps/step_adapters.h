#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/steps/processing_step.h"

// The way down from a delivery to its data blocks, and from a block to its declaration. Data of
// another kind than expected is logged and gives `kUnexpectedData`.

namespace varn::qel2 {

/// The request's declarations; null, and an error in the log, when it holds none of this kind.
QELNutzdatenListe* expectNutzdatenListe(Request& request);

/// Runs a step on every data block, until the combined code is not continuable, and reports the
/// progress.
/// Owned by the step tree of one processing call, on that call's thread.
class LoopNutzdaten final : public IProcessingStep {
 public:
  /// Requires a step.
  explicit LoopNutzdaten(std::unique_ptr<INutzdatenProcessingStep> step) : step_(std::move(step)) {}

  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;
  int isType(std::string_view name) const override {
    return IStep::isType(name) + step_->isType(name);
  }

 private:
  std::unique_ptr<INutzdatenProcessingStep> step_;
};

/// Runs a step on the declaration that a data block is.
/// Owned by the step tree of one processing call, on that call's thread.
class ErklProcessingStepAdapter final : public INutzdatenProcessingStep {
 public:
  /// Requires a step.
  explicit ErklProcessingStepAdapter(std::unique_ptr<IErklProcessingStep> step)
      : step_(std::move(step)) {}

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
  int isType(std::string_view name) const override {
    return IStep::isType(name) + step_->isType(name);
  }

 private:
  std::unique_ptr<IErklProcessingStep> step_;
};

}  // namespace varn::qel2
