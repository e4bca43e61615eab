#pragma once

#include <string>

#include "comp/varnqel2/steps/ordnungsbegriff.h"
#include "ruleruntime/values/meta_entity.h"

namespace varn::tobrix {

/// Forms the ordering key of a company from the tax office, four letters of its name, the last two
/// digits of its postcode and the tele number: 9198MLLR357KQ. Whatever is missing is logged, and
/// missing digits are drawn at random. The meta data must outlive it. Owned by its
/// `AnreichernOrdnungsbegriff` step, in the step tree of one processing call, on that call's
/// thread.
class TobrixOrdnungsmerkmal final : public qel2::IOrdnungsbegriff {
 public:
  explicit TobrixOrdnungsmerkmal(const velmorrules_45_0::IMetaDatenartVZApp& meta) : meta_(meta) {}

  std::string getOrdnungsbegriff(const RequestOptions& options,
                                 const qel2::QELErklDaten& erklaerung,
                                 const qel2::VerarbeitungsKontext& kontext) const override;

 private:
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
};

}  // namespace varn::tobrix
