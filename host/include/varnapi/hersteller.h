#pragma once

#include <memory>
#include <string_view>

#include "varnapi/factory.h"

namespace varn {

/// What the host can be asked about a software manufacturer.
enum class HerstellerPruefung {
  /// Whether it may use a manufacturer's id in place of a key for the return transmission.
  kRueckuebermittlung = 4,
};

/// The host's knowledge of one software manufacturer. Belongs to the call that obtained it.
class IHersteller {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kHersteller;
  using Factory = std::unique_ptr<IHersteller> (*)(const HostContext&);

  virtual ~IHersteller() = default;

  /// Chooses the manufacturer that `pruefe` answers for.
  virtual void setHerstellerId(std::string_view id) = 0;

  virtual bool pruefe(HerstellerPruefung pruefung) const = 0;
};

}  // namespace varn
