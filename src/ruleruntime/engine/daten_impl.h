#pragma once

#include <map>
#include <memory>
#include <string>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/daten.h"

namespace velmorrules_45_0 {

/// A data set in memory, ordered by name, USB and indices. Not thread-safe.
class DatenImpl final : public IDaten {
 public:
  std::string getWert(const IIdentifier* id) const override;

  /// The path with USB and indices written in: "/[4]/A[1]/B[2]/F[3]".
  std::string getIdentifierText(const IIdentifier* id) const override;

  std::unique_ptr<IDatenIterator> createDatenIterator() const override;

  /// The first value added for an instance stays.
  void addWert(const IIdentifier& id, std::string wert) override;

 private:
  std::map<RtExternalIdentifier, std::string> werte_;
};

}  // namespace velmorrules_45_0
