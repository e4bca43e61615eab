#pragma once

#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/steps/processing_step.h"

namespace varn::qel2 {

/// The errors of the header checks, by the numbers under which the host knows their wording.
enum class CheckError : int {
  kCopyrightEmpty = 6,
  kRecipientNotOfTaxNumber = 10010,
  kReturnKindNotAdmissible = 10150,
  kBescheidEmpty = 10151,
  kBescheidNotJaOrNein = 10152,
  kReturnKeyMissing = 10153,
  kReturnKeyUnwanted = 10155,
  kReturnAddressUnwanted = 10158,
  kCopyrightTooLong = 10411,
  kReturnKindTooLong = 10412,
  kReturnKeyTooLong = 10413,
  kReturnAddressTooLong = 10414,
  kVersionEmpty = 10421,
  kRecipientMissing = 10422,
  kVersionUnknown = 10432,
  kSignedButNotAuthenticated = 10441,
  kAuthenticatedButNotSigned = 10442,
};

/// Files the numbered errors that one run of a step finds in a data block. Borrows all it is given.
/// Belongs to that run; not thread-safe.
class CheckErrors {
 public:
  CheckErrors(const QELDaten& daten, const VerarbeitungsKontext& kontext,
              VorgangsErgebnis& ergebnis)
      : daten_(daten), kontext_(kontext), ergebnis_(ergebnis) {}

  void file(CheckError error) {
    ergebnis_.addFehlerAusText(daten_.shareNutzdatenTicket(), static_cast<int>(error), kontext_);
    code_ = ResultCode::kErrorsFound;
  }

  void logAndFile(CheckError error, std::string_view logText) {
    logError(logText);
    file(error);
  }

  /// What the step answers for the errors filed so far.
  ResultCode code() const { return code_; }

 private:
  const QELDaten& daten_;
  const VerarbeitungsKontext& kontext_;
  VorgangsErgebnis& ergebnis_;
  ResultCode code_ = ResultCode::kOk;
};

}  // namespace varn::qel2
