#pragma once

#include "comp/varnqel2/steps/processing_step.h"

// The checks of the `Rueckuebermittlung`, which says how the assessment is to be sent back.

namespace varn::qel2 {

/// Checks the lengths of kind, key and address, and that they agree with `bescheid`.
class CheckRueckuebermittlung final : public IErklProcessingStep {
 public:
  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
};

/// Asks the host whether the key is usable: a public key in Base64, or the id of a manufacturer.
/// Files no error; an unusable key gives `kInvalidPublicKey` or the host's own code.
class CheckSchluesselRueckuebermittlung final : public IErklProcessingStep {
 public:
  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
};

}  // namespace varn::qel2
