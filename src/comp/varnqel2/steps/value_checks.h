#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comp/varnqel2/steps/check_errors.h"
#include "comp/varnqel2/steps/processing_step.h"

// Checks of one text of a declaration, which messages call by its `label`.

namespace varn::qel2 {

using ErklGetter = const std::string& (QELErklDaten::*)() const;

/// Demands characters of the Latin-9 subset.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckSteuerungszeichen final : public IErklProcessingStep {
 public:
  CheckSteuerungszeichen(std::string label, ErklGetter getter, bool allowTabAndLineBreaks = false);

  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  std::string label_;
  ErklGetter getter_;
  bool allowTabAndLineBreaks_;
};

namespace XZ {

/// A check whose failure is a log line and a numbered error.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckValue : public IErklProcessingStep {
 public:
  CheckValue(const std::string& label, ErklGetter getter, CheckError error);

  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const final;

 protected:
  const std::string& quotedLabel() const { return quotedLabel_; }

 private:
  /// The log line; none when the value passes.
  virtual std::optional<std::string> findFault(std::string_view value) const = 0;

  std::string quotedLabel_;
  ErklGetter getter_;
  CheckError error_;
};

/// Demands more than white space.
class CheckNotEmpty final : public CheckValue {
 public:
  using CheckValue::CheckValue;

 private:
  std::optional<std::string> findFault(std::string_view value) const override;
};

/// Demands one of several values, with any white space around it.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckErklContent final : public CheckValue {
 public:
  /// `allowed` lists the values with ",", ":" or ";" between them.
  CheckErklContent(const std::string& label, ErklGetter getter, CheckError error,
                   std::string_view allowed);

 private:
  std::optional<std::string> findFault(std::string_view value) const override;

  std::vector<std::string> allowed_;
};

enum class Relation { kLess, kLessOrEqual, kEqual, kGreaterOrEqual, kGreater, kNotEqual };

/// "kleiner als" for `kLess`. Throws `std::runtime_error` for a value that is no relation.
std::string_view relationText(Relation relation);

/// Demands that the number of characters stands in a relation to a limit.
/// Owned by the step tree of one processing call, on that call's thread.
class CheckSize final : public CheckValue {
 public:
  CheckSize(const std::string& label, ErklGetter getter, CheckError error, Relation relation,
            std::size_t limit);

 private:
  std::optional<std::string> findFault(std::string_view value) const override;

  Relation relation_;
  std::size_t limit_;
};

}  // namespace XZ
}  // namespace varn::qel2
