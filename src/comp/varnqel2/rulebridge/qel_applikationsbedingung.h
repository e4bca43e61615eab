#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comp/varnqel2/model/qel_daten.h"
#include "comp/varnqel2/steps/verarbeitungs_kontext.h"
#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/values/ergebnis.h"
#include "varnapi/request_options.h"

namespace varn::qel2 {

/// The base of a data type's application conditions, which tell the rules what only the request
/// knows. Its getters answer null until the first validation, and may be used only during one.
/// Owned by its `QelValidator`, and like it serves one run at a time.
class QelApplikationsbedingung : public velmorrules_45_0::IApplikationsBed {
 public:
  void setKontext(const RequestOptions& optionen, const QELDaten& daten,
                  const VerarbeitungsKontext& kontext, velmorrules_45_0::IErgebnis& ergebnis) {
    optionen_ = &optionen;
    daten_ = &daten;
    kontext_ = &kontext;
    ergebnis_ = &ergebnis;
  }

  const RequestOptions* getOptionen() const { return optionen_; }
  const QELDaten* getDaten() const { return daten_; }
  const VerarbeitungsKontext* getKontext() const { return kontext_; }
  velmorrules_45_0::IErgebnis* getErgebnis() const { return ergebnis_; }

 private:
  const RequestOptions* optionen_ = nullptr;
  const QELDaten* daten_ = nullptr;
  const VerarbeitungsKontext* kontext_ = nullptr;
  velmorrules_45_0::IErgebnis* ergebnis_ = nullptr;
};

/// Owns application conditions and knows them by name. Part of its `QelValidator`; not thread-safe.
class ApplikationsbedingungRegistry {
 public:
  /// An earlier condition of this name loses the name, but stays. Requires a condition.
  void add(std::string name, std::unique_ptr<QelApplikationsbedingung> bedingung) {
    byName_.insert_or_assign(std::move(name), all_.emplace_back(std::move(bedingung)).get());
  }

  const velmorrules_45_0::Applikationsbedingungen& byName() const { return byName_; }

  /// In the order added.
  const std::vector<std::unique_ptr<QelApplikationsbedingung>>& all() const { return all_; }

 private:
  velmorrules_45_0::Applikationsbedingungen byName_;
  std::vector<std::unique_ptr<QelApplikationsbedingung>> all_;
};

}  // namespace varn::qel2
