#pragma once

#include "comp/varnqel2/steps/processing_step.h"

// What must hold of a delivery before its declarations are looked at. These checks file no errors:
// each failure is a log line and a code that ends the run.

namespace varn::qel2 {

/// Demands exactly one data block.
class NoSammeldatenAllowed final : public IProcessingStep {
 public:
  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;
};

/// Demands data blocks, each with a ticket of its own.
class CheckNutzdatenTickets final : public IProcessingStep {
 public:
  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;
};

/// When a print is to follow, demands that the PDF of every block can be written. It leaves the
/// files as it finds them.
class CheckPrintWriteAccess final : public IProcessingStep {
 public:
  ResultCode run(Request& request, const VerarbeitungsKontext& kontext,
                 VorgangsErgebnis& ergebnis) const override;
};

}  // namespace varn::qel2
