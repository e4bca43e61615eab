#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "comp/varnqel2/model/qel_daten.h"
#include "ruleruntime/values/meta_keys.h"

namespace varn::qel2 {

/// A read-only view of the values of a block or declaration in which every container has the value
/// "x". Borrows the data and the meta data, and copies nothing.
/// Belongs to one validation; not thread-safe.
class QELDatenWrapper final : public velmorrules_45_0::IDaten {
 public:
  QELDatenWrapper(const QELDaten& daten, const velmorrules_45_0::IMetaDatenartVZApp& meta)
      : daten_(daten), meta_(meta) {}

  std::string getWert(const IIdentifier* id) const override {
    const bool isContainer =
        id != nullptr &&
        findMetaObject(meta_, velmorrules_45_0::keys::kMetaContainer, id->getName()) != nullptr;
    return isContainer ? "x" : daten_.getWert(id);
  }

  std::string getIdentifierText(const IIdentifier* id) const override {
    return daten_.getIdentifierText(id);
  }

  std::unique_ptr<velmorrules_45_0::IDatenIterator> createDatenIterator() const override {
    return daten_.createDatenIterator();
  }

  void addWert(const IIdentifier& /*id*/, std::string /*wert*/) override {
    throw std::runtime_error("Die Methode 'addWert()' wird vom QELDatenWrapper nicht unterstuetzt");
  }

 private:
  const QELDaten& daten_;
  const velmorrules_45_0::IMetaDatenartVZApp& meta_;
};

}  // namespace varn::qel2
