#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/output.h"

namespace varn::host {

/// An output that is a device, which cannot be replaced: it is written as the bytes come, and so is
/// never put back. Nothing waits for its other end to open. Belongs to its `FileReplacement`; not
/// thread-safe.
class DeviceOutput : public Output {
 public:
  /// Opens the device; refuses what is none.
  explicit DeviceOutput(OutputPlace& place);
  ~DeviceOutput() override;

  void write(std::string_view bytes) override;
  /// Closes it, which may report a failed write.
  void makeReady() override;
  bool putInPlace(bool /*evenIrreversibly*/, bool /*alone*/) override { return true; }
  void putBack() noexcept override {}
  std::vector<std::string> letGo() override;
  bool isDevice() const override { return true; }
  using Output::describe;
  /// Also where another output fails before this one's turn.
  void describe(std::string& words) const override {
    words.append("holds the new content, as a device takes it at once");
  }

 private:
  /// Checks what was opened, and lets the writes wait for it.
  void open() const;

  int descriptor_ = -1;
};

}  // namespace varn::host
