#include "util/xml/watched_source.h"

#include <memory>
#include <utility>

#include <xercesc/util/BinInputStream.hpp>

namespace varn::util::xml {
namespace {

class WatchedStream final : public xercesc::BinInputStream {
 public:
  WatchedStream(std::unique_ptr<BinInputStream> stream, SourceWatcher& watcher)
      : stream_(std::move(stream)), watcher_(watcher) {}

  XMLFilePos curPos() const override { return stream_->curPos(); }
  const XMLCh* getContentType() const override { return stream_->getContentType(); }

  XMLSize_t readBytes(XMLByte* target, XMLSize_t maxCount) override {
    watcher_.beforeRead();
    const XMLSize_t count = stream_->readBytes(target, maxCount);
    watcher_.afterRead({target, count});
    return count;
  }

 private:
  std::unique_ptr<BinInputStream> stream_;
  SourceWatcher& watcher_;
};

}  // namespace

WatchedSource::WatchedSource(const InputSource& source, SourceWatcher& watcher)
    : InputSource(source.getSystemId(), source.getPublicId()), source_(source), watcher_(watcher) {
  InputSource::setEncoding(source.getEncoding());
}

xercesc::BinInputStream* WatchedSource::makeStream() const {
  std::unique_ptr<xercesc::BinInputStream> stream(source_.makeStream());
  if (!stream) return nullptr;
  return std::make_unique<WatchedStream>(std::move(stream), watcher_).release();
}

}  // namespace varn::util::xml
