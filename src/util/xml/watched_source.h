#pragma once

#include <functional>

#include <xercesc/sax/InputSource.hpp>

namespace varn::util::xml {

/// Another source, with a call before each stretch of it that a parser reads: the only way to stop
/// a parser in the middle of a tag. `source` must outlive this object, but not its streams.
/// Belongs to one parse; not thread-safe.
class WatchedSource final : public xercesc::InputSource {
 public:
  WatchedSource(const InputSource& source, std::function<void()> beforeRead);

  xercesc::BinInputStream* makeStream() const override;

 private:
  const InputSource& source_;
  std::function<void()> beforeRead_;
};

}  // namespace varn::util::xml
