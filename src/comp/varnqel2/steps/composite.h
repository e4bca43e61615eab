#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/steps/processing_step.h"
#include "comp/varnqel2/steps/result_codes.h"

namespace varn::qel2 {

template <class Step>
class Composite;

/// Owns steps and runs them in the order added, until their combined code is not continuable.
/// Part of the step tree of one processing call, on that call's thread.
template <class... Subject>
class Composite<IStep<Subject...>> final : public IStep<Subject...> {
 public:
  using Step = IStep<Subject...>;

  /// The log calls the run by this name. A chain over data blocks that has none runs silently.
  explicit Composite(std::string name) : name_(std::move(name)) {}

  /// Requires a step.
  void add(std::unique_ptr<Step> step) { steps_.push_back(std::move(step)); }

  ResultCode run(Subject&... subject, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override {
    announce("Beginne");
    ResultCode code = ResultCode::kOk;
    for (const auto& step : steps_) {
      code = combineResultCodes(code, step->run(subject..., kontext, ergebnis));
      if (!isContinuable(code)) break;
    }
    announce("Beende");
    return code;
  }

  /// Never counts itself.
  int isType(std::string_view name) const override {
    int count = 0;
    for (const auto& step : steps_) count += step->isType(name);
    return count;
  }

 private:
  void announce(const std::string& verb) const {
    if (name_.empty() && std::is_same_v<Step, INutzdatenProcessingStep>) return;
    logDebug(verb + " Verarbeitung von " + name_);
  }

  std::string name_;
  std::vector<std::unique_ptr<Step>> steps_;
};

using ProcessingSteps = Composite<IProcessingStep>;
using NutzdatenProcessingSteps = Composite<INutzdatenProcessingStep>;
using ErklProcessingSteps = Composite<IErklProcessingStep>;

}  // namespace varn::qel2
