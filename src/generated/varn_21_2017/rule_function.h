#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generated/varn_21_2017/rule.h"
#include "ruleruntime/meta/descriptors.h"

namespace velmorrules_45_0 {
class IterationSpace;
class MainValidatorController;
}  // namespace velmorrules_45_0

namespace varn_21_2017 {

/// A rule made ready to run: announcing, iterating, filing, catching and timing are written here,
/// once for all rules. It is immutable, so threads and runs may share it.
class RuleFunction {
 public:
  /// Throws `std::invalid_argument` when the rule names a field that the field table lacks.
  explicit RuleFunction(Rule rule);

  /// Files a finding at every state at which the rule fires. A `std::runtime_error` on the way
  /// becomes the rule's last finding. A rule over rows keeps to `indizes`: the form's running
  /// number and the row, where 0 or nothing stands for any.
  void run(vr::MainValidatorController& controller, std::span<const int> indizes) const;

  /// The form without which a full validation skips it; empty when it always runs.
  std::string_view requiredForm() const;

  int errorFieldNumber() const { return errorField_.nummer; }

  /// Its entry in the meta data, which points into this object.
  vr::MetaRegelDeskriptor record() const;

 private:
  bool isPerEstablishment() const { return rule_.errorField.usb == kCurrent; }
  std::optional<vr::IterationSpace> spaceOf(const vr::RuntimeController& controller,
                                            std::span<const int> indizes) const;
  void report(vr::MainValidatorController& controller, const vr::IterationSpace& space) const;

  Rule rule_;
  const vr::MetaFeldDeskriptor& errorField_;
  std::vector<vr::FeldReferenzDeskriptor> references_;
  std::string path_;
  std::string timingName_;
};

}  // namespace varn_21_2017
