#pragma once

#include <span>

#include <xercesc/sax/InputSource.hpp>

namespace varn::util::xml {

/// What a `WatchedSource` tells of the reading of its input.
class SourceWatcher {
 public:
  /// Before each stretch that the parser reads. It may throw, to stop the parser.
  virtual void beforeRead() = 0;
  /// The stretch that the parser has just read; empty at the end of the input.
  virtual void afterRead(std::span<const XMLByte> bytes) = 0;

 protected:
  ~SourceWatcher() = default;
};

/// Another source, whose reading a watcher follows stretch by stretch: the only way to stop a
/// parser in the middle of a tag, and to know how much of its input it was given. `source` and
/// `watcher` must outlive this object, but not its streams. Belongs to one parse; not thread-safe.
class WatchedSource final : public xercesc::InputSource {
 public:
  WatchedSource(const InputSource& source, SourceWatcher& watcher);

  xercesc::BinInputStream* makeStream() const override;

 private:
  const InputSource& source_;
  SourceWatcher& watcher_;
};

}  // namespace varn::util::xml
