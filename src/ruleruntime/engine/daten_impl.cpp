/*
 * Keeps the values of a data set in an ordered map and serves them by lookup or through an
 * iterator. Reading and adding both convert the identifier to `RtExternalIdentifier` first, so
 * they agree on the key.
 */
#include "ruleruntime/engine/daten_impl.h"

#include <utility>

#include "ruleruntime/engine/addresses/indexed_path.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// Starts on the first value, not before it, so a loop tests `hasNext`, reads and then calls
// `next`. Reading or advancing at the end is not allowed. It points into the map and must not
// outlive the data set.
class DatenIteratorImpl final : public IDatenIterator {
 public:
  using Werte = std::map<RtExternalIdentifier, std::string>;

  explicit DatenIteratorImpl(const Werte& werte) : aktuell_(werte.begin()), ende_(werte.end()) {}

  bool hasNext() const override { return aktuell_ != ende_; }
  void next() override { ++aktuell_; }
  const IIdentifier* getIdentifier() const override { return &aktuell_->first; }
  std::string_view getWert() const override { return aktuell_->second; }

 private:
  Werte::const_iterator aktuell_;
  Werte::const_iterator ende_;
};

}  // namespace

std::string DatenImpl::getWert(const IIdentifier* id) const {
  if (id == nullptr) return {};
  const auto found = werte_.find(RtExternalIdentifier(*id));
  // An unknown instance gives the same result as one stored with an empty value.
  return found != werte_.end() ? found->second : std::string();
}

std::string DatenImpl::getIdentifierText(const IIdentifier* id) const {
  if (id == nullptr) return {};
  return layeredPath(id->getUsb(), split(id->getName(), '/'), id->getIndizes());
}

std::unique_ptr<IDatenIterator> DatenImpl::createDatenIterator() const {
  return std::make_unique<DatenIteratorImpl>(werte_);
}

void DatenImpl::addWert(const IIdentifier& id, std::string wert) {
  werte_.try_emplace(RtExternalIdentifier(id), std::move(wert));
}

}  // namespace velmorrules_45_0
