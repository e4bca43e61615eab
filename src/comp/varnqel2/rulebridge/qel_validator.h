#pragma once

#include <memory>
#include <string>
#include <utility>

#include "comp/varnqel2/rulebridge/qel_applikationsbedingung.h"
#include "comp/varnqel2/steps/processing_step.h"
#include "ruleruntime/engine/interfaces.h"

namespace varn::qel2 {

/// Runs the formal check and the rules of a data type on one data block, and files what they find.
/// For a first-page print only the fields of the first page are checked. It can also report empty
/// contexts, which arrive as values under the path of a container.
///
/// The validator must outlive it. Owned by the step tree of one processing call, on that call's
/// thread; with application conditions it serves one run at a time.
class QelValidator final : public INutzdatenProcessingStep {
 public:
  /// Reports empty contexts if the data type has a schema version other than "1.x".
  explicit QelValidator(const velmorrules_45_0::IVRValidator& validator);
  QelValidator(const velmorrules_45_0::IVRValidator& validator, bool reportEmptyContexts);

  void addApplikationsbedingung(std::string name,
                                std::unique_ptr<QelApplikationsbedingung> bedingung) {
    bedingungen_.add(std::move(name), std::move(bedingung));
  }

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  void validate(const RequestOptions& options, const QELDaten& daten,
                const velmorrules_45_0::ValidierungsModus& modus,
                const VerarbeitungsKontext& kontext, velmorrules_45_0::IErgebnis& sink) const;

  const velmorrules_45_0::IVRValidator& validator_;
  bool reportEmptyContexts_;
  ApplikationsbedingungRegistry bedingungen_;
};

}  // namespace varn::qel2
