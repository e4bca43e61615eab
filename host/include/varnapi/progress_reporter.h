#pragma once

#include <memory>

#include "varnapi/factory.h"

namespace varn {

enum class ProgressStage {
  /// Counts bytes of the input.
  kReading = 10,
  /// Counts forms.
  kWriting = 20,
  /// Counts declarations.
  kProcessing = 30,
};

/// Tells the host how far one piece of work has come. Belongs to the call that obtained it.
class ProgressReporter {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kProgressReporter;
  using Factory = std::unique_ptr<ProgressReporter> (*)(const HostContext&);

  virtual ~ProgressReporter() = default;

  /// `total` may be 0. Work that fails may end without `done` having reached `total`.
  virtual void report(ProgressStage stage, int done, int total) = 0;
};

}  // namespace varn
