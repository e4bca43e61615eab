#pragma once

#include <functional>
#include <string>
#include <utility>

#include "comp/varnqel2/steps/processing_step.h"

// The steps that tell the host, through the request's options, where the delivery is to go.

namespace varn::qel2 {

/// Sets one option to a fixed text.
/// Owned by the step tree of one processing call, on that call's thread.
class AnreichernControlData final : public IProcessingStep {
 public:
  using Setter = std::function<void(RequestOptions&, std::string)>;

  AnreichernControlData(Setter setter, std::string text)
      : setter_(std::move(setter)), text_(std::move(text)) {}

  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;

 private:
  Setter setter_;
  std::string text_;
};

/// Addresses the delivery to the federal state of its first declaration's recipient. Without a
/// declaration it gives `kInternalError`.
class AnreichernEmpfaenger final : public IProcessingStep {
 public:
  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;
};

}  // namespace varn::qel2
