#include "util/xml/watched_source.h"

#include <memory>
#include <utility>

#include <xercesc/util/BinInputStream.hpp>

namespace varn::util::xml {
namespace {

class WatchedStream final : public xercesc::BinInputStream {
 public:
  WatchedStream(std::unique_ptr<BinInputStream> stream, std::function<void()> beforeRead)
      : stream_(std::move(stream)), beforeRead_(std::move(beforeRead)) {}

  XMLFilePos curPos() const override { return stream_->curPos(); }
  const XMLCh* getContentType() const override { return stream_->getContentType(); }

  XMLSize_t readBytes(XMLByte* target, XMLSize_t maxCount) override {
    beforeRead_();
    return stream_->readBytes(target, maxCount);
  }

 private:
  std::unique_ptr<BinInputStream> stream_;
  std::function<void()> beforeRead_;
};

}  // namespace

WatchedSource::WatchedSource(const InputSource& source, std::function<void()> beforeRead)
    : InputSource(source.getSystemId(), source.getPublicId()),
      source_(source),
      beforeRead_(std::move(beforeRead)) {
  InputSource::setEncoding(source.getEncoding());
}

xercesc::BinInputStream* WatchedSource::makeStream() const {
  std::unique_ptr<xercesc::BinInputStream> stream(source_.makeStream());
  if (!stream) return nullptr;
  return std::make_unique<WatchedStream>(std::move(stream), beforeRead_).release();
}

}  // namespace varn::util::xml
