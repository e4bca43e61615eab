#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "comp/varnqel2/steps/ordnungsbegriff.h"
#include "comp/varnqel2/steps/processing_step.h"
#include "ruleruntime/values/meta_entity.h"

// The steps that add to a declaration what its sender does not deliver.

namespace varn::qel2 {

/// Copies a text of the header, trimmed, into a field, unless nothing is left of it.
/// Owned by the step tree of one processing call, on that call's thread.
class AnreichernContent final : public INutzdatenProcessingStep {
 public:
  using Getter = const std::string& (QELDaten::*)() const;

  AnreichernContent(Getter getter, QELIdentifier target)
      : getter_(getter), target_(std::move(target)) {}

  ResultCode run(const RequestOptions& options, QELDaten& daten,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  Getter getter_;
  QELIdentifier target_;
};

/// Where a generated value goes.
/// A plain value.
struct Ablage {
  /// Into a field of its own below "/Vorsatz".
  bool alsFeld = false;
  /// Into the result under the declaration's ticket, not as the only one.
  bool jeTicket = false;
};

/// Three random characters that hold none of the words. Throws `std::range_error` when the words
/// leave no such text.
std::string generateTeleNummer(const std::set<std::string>& ausschluesse);

/// Gives the declaration a new tele number, in place of any that it came with.
/// Owned by the step tree of one processing call, on that call's thread.
class AnreichernTeleNummer final : public IErklProcessingStep {
 public:
  explicit AnreichernTeleNummer(Ablage ablage = {}) : ablage_(ablage) {}

  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  Ablage ablage_;
};

/// Gives a new case its ordering key, which without a field of its own becomes the tax number. A
/// key of the wrong length gives `kInternalError`.
/// Owned by the step tree of one processing call, on that call's thread.
class AnreichernOrdnungsbegriff final : public IErklProcessingStep {
 public:
  /// Requires a builder.
  explicit AnreichernOrdnungsbegriff(std::unique_ptr<IOrdnungsbegriff> builder, Ablage ablage = {})
      : builder_(std::move(builder)), ablage_(ablage) {}

  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  std::unique_ptr<IOrdnungsbegriff> builder_;
  Ablage ablage_;
};

/// Copies the tele number and the `Rueckuebermittlung` into the fields of the form `ESt1A`, where
/// the recipient looks for them. The meta data must outlive it.
/// Owned by the step tree of one processing call, on that call's thread.
class AnreichernESt1A final : public IErklProcessingStep {
 public:
  explicit AnreichernESt1A(const velmorrules_45_0::IMetaDatenartVZApp& meta) : meta_(meta) {}

  ResultCode run(const RequestOptions& options, QELErklDaten& erklaerung,
                 const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const override;

 private:
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
};

}  // namespace varn::qel2
