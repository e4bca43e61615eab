#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "ruleruntime/meta/takeover/konvertierung.h"
#include "ruleruntime/values/meta_entity.h"

namespace velmorrules_45_0 {

/// Rewrites the values of one kind of source field for a target field. It does not check that the
/// target accepts the result. Immutable, so any thread may use it.
class WertTransformation {
 public:
  virtual ~WertTransformation() = default;

  /// A constant is supported for every source. Throws `std::runtime_error` for another kind that is
  /// not, and some `std::exception` for a value that cannot be converted.
  std::string transformiere(const std::string& wert, const KonvertierungsInformation& konvertierung,
                            const IMetaFeld& quelle, const IMetaFeld& ziel) const;

  /// The conversion itself, without asking whether its kind is supported.
  virtual std::string applyKonvertierung(const std::string& wert,
                                         const KonvertierungsInformation& konvertierung,
                                         const IMetaFeld& quelle, const IMetaFeld& ziel) const = 0;

  const std::set<Konvertierungsart>& getUnterstuetzteKonvertierungsarten() const {
    return unterstuetzteKonvertierungsarten_;
  }

 protected:
  using enum Konvertierungsart;

  explicit WertTransformation(std::set<Konvertierungsart> arten = {NONE, KONSTANTE_ZUORDNUNG})
      : unterstuetzteKonvertierungsarten_(std::move(arten)) {}

 private:
  std::set<Konvertierungsart> unterstuetzteKonvertierungsarten_;
};

/// The shared transformation for sources of that "Feldtyp". Throws `std::runtime_error` for a type
/// that has none.
const WertTransformation& getWertTransformation(std::string_view feldtyp);

}  // namespace velmorrules_45_0
