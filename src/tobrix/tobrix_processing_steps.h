#pragma once

#include <string_view>

#include "comp/varnqel2/steps/composite.h"
#include "ruleruntime/engine/interfaces.h"

namespace varn::tobrix {

/// All that happens to a delivery between reading and writing: the checks of the delivery, then for
/// each declaration its checks, the validation and the enrichments, and last the recipient. Errors
/// do not keep the enrichments from running. The validator must outlive it. Made for one processing
/// call, on that call's thread.
class TobrixProcessingSteps final : public qel2::IProcessingStep {
 public:
  /// `datenart` is the request's. Throws when the meta data lacks a field or the year that the
  /// steps need.
  TobrixProcessingSteps(const velmorrules_45_0::IVRValidator& validator, std::string_view datenart);

  ResultCode run(Request& request, const qel2::VerarbeitungsKontext& kontext,
                 qel2::VorgangsErgebnis& ergebnis) const override {
    return steps_.run(request, kontext, ergebnis);
  }
  int isType(std::string_view name) const override { return steps_.isType(name); }

 private:
  qel2::ProcessingSteps steps_;
};

}  // namespace varn::tobrix
