#pragma once

#include <string_view>
#include <utility>

#include "comp/varnqel2/steps/composite.h"
#include "comp/varnqel2/steps/processing_step.h"

// The checks of a declaration's header, which run ahead of the rules.

namespace varn::qel2 {

/// Demands that a declaration says it is signed exactly when it is sent authenticated.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckAuthentification final : public INutzdatenProcessingStep {
 public:
  /// `signiert` is the check box by which it says so.
  explicit CheckAuthentification(QELIdentifier signiert) : signiert_(std::move(signiert)) {}

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  QELIdentifier signiert_;
};

/// Checks what the rules do not see of the `Vorsatz`: the version, the copyright and the return
/// transmission. A block that is no declaration gives `kInternalError`.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckVorsatz final : public INutzdatenProcessingStep {
 public:
  CheckVorsatz();

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
  int isType(std::string_view name) const override {
    return IStep::isType(name) + steps_.isType(name);
  }

 private:
  ErklProcessingSteps steps_;
};

/// Demands a tax office as recipient, and the one of the tax number if there is one. An office that
/// does not exist gives `kInvalidRecipient`.
class CheckErklEmpfaenger final : public IErklProcessingStep {
 public:
  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
};

}  // namespace varn::qel2
