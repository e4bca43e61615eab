#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "varnapi/progress_reporter.h"

namespace varn::qel2 {

/// Reports the progress of one piece of work, if the host listens.
/// Belongs to the piece of work that it reports on; not thread-safe.
class Progress {
 public:
  /// `reporter` may be null.
  explicit Progress(std::unique_ptr<ProgressReporter> reporter) : reporter_(std::move(reporter)) {}

  /// The host counts in 32 bits; larger numbers are cut.
  void report(ProgressStage stage, std::size_t done, std::size_t total) {
    if (reporter_) reporter_->report(stage, static_cast<int>(done), static_cast<int>(total));
  }

 private:
  std::unique_ptr<ProgressReporter> reporter_;
};

inline Progress createProgress(const HostContext& context) {
  return Progress(getHostObject<ProgressReporter>(context));
}

}  // namespace varn::qel2
