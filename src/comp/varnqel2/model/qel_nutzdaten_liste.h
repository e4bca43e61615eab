#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "varnapi/nutzdaten.h"
#include "varnapi/request.h"

namespace varn::qel2 {

/// Owns the declarations of one delivery, and is owned by the request. Used by one thread at a
/// time.
class QELNutzdatenListe final : public plugin2::iface::INutzdaten {
 public:
  /// Requires a declaration.
  void add(std::unique_ptr<QELErklDaten> erklaerung) {
    erklaerungen_.push_back(std::move(erklaerung));
  }

  std::size_t size() const { return erklaerungen_.size(); }

  /// Throws `std::out_of_range`.
  const QELErklDaten& at(std::size_t position) const { return *erklaerungen_.at(position); }
  QELErklDaten& at(std::size_t position) { return *erklaerungen_.at(position); }

  void dump() const override;

 private:
  std::vector<std::unique_ptr<QELErklDaten>> erklaerungen_;
};

/// The request's declarations; null when it has no data, or data of another kind.
inline QELNutzdatenListe* findNutzdatenListe(Request& request) {
  return dynamic_cast<QELNutzdatenListe*>(request.getNutzdaten());
}

}  // namespace varn::qel2
