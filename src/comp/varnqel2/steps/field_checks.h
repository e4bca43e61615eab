#pragma once

#include "comp/varnqel2/steps/processing_step.h"
#include "ruleruntime/values/meta_entity.h"

// The checks of field values that the rules cannot make.

namespace varn::qel2 {

/// Files an error for every value that the reader set aside for its unreadable USB. A block that is
/// no declaration gives `kInternalError`.
class CheckNotParsableUntersachbereiche final : public INutzdatenProcessingStep {
 public:
  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;
};

/// Refuses, with `kInsertedFieldGiven`, the fields that only the enrichments may fill. The meta
/// data must outlive it.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckEingefuegtKennzeichen final : public INutzdatenProcessingStep {
 public:
  explicit CheckEingefuegtKennzeichen(const velmorrules_45_0::IMetaDatenartVZApp& meta)
      : meta_(meta) {}

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
};

}  // namespace varn::qel2
