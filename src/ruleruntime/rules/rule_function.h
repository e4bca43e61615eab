#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/meta/descriptors.h"
#include "ruleruntime/rules/rule.h"

namespace velmorrules_45_0 {

class IterationSpace;
class MainValidatorController;

/// A rule made ready to run: announcing, iterating, filing, catching and timing are written here,
/// once for all rules. Whoever makes it owns it; it is immutable, so threads and runs may share it.
class RuleFunction {
 public:
  /// The rule's fields are those of `felder`, which must outlive it. Throws
  /// `std::invalid_argument` when the rule names a field that the table lacks.
  RuleFunction(Rule rule, std::span<const MetaFeldDeskriptor> felder);

  // A copy's entry would point into the original.
  RuleFunction(const RuleFunction&) = delete;
  RuleFunction& operator=(const RuleFunction&) = delete;
  RuleFunction(RuleFunction&&) noexcept = default;

  /// Files a finding at every state at which the rule fires. A `std::runtime_error` on the way
  /// becomes the rule's last finding. A rule over sub-areas visits those of its error field's form;
  /// a rule over rows visits those in use, up to the error field's last, and keeps to `indizes`:
  /// the form's running number and the row, where 0 or nothing stands for any.
  void run(MainValidatorController& controller, std::span<const int> indizes) const;

  /// The form without which a full validation skips it; empty when it always runs.
  std::string_view requiredForm() const;

  int errorFieldNumber() const { return errorField_.nummer; }

  /// Its entry in the meta data, which points into this object and names the error field by its
  /// path.
  MetaRegelDeskriptor record() const;

 private:
  /// The fields that the entry names, and the texts of their indices, which the records view. A
  /// move keeps the texts in place.
  struct References {
    std::vector<std::string> indexTexts;
    std::vector<FeldReferenzDeskriptor> records;
  };

  static References referencesOf(const Condition& condition,
                                 std::span<const MetaFeldDeskriptor> felder);
  bool isPerUsb() const { return rule_.errorField.usb == kCurrent; }
  std::optional<IterationSpace> spaceOf(const RuntimeController& controller,
                                        std::span<const int> indizes) const;
  void report(MainValidatorController& controller, const IterationSpace& space) const;

  Rule rule_;
  const MetaFeldDeskriptor& errorField_;
  References references_;
  std::string_view form_;
  std::string errorFieldPath_;
  std::string path_;
  std::string timingName_;
};

}  // namespace velmorrules_45_0
