#pragma once

#include <cstddef>
#include <map>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "comp/varnqel2/steps/ergebnis_meldung.h"
#include "comp/varnqel2/steps/verarbeitungs_kontext.h"
#include "util/platform/bulk_memory.h"

namespace varn::qel2 {

/// All that one request reports back. Errors and hints stay in the order in which they were added.
/// Belongs to one request; not thread-safe.
class VorgangsErgebnis {
 public:
  using JeTicket = std::map<std::string, std::string>;

  void addFehler(ErgebnisMeldung meldung) { fehler_.push_back(std::move(meldung)); }
  void addHinweis(ErgebnisMeldung meldung) { hinweise_.push_back(std::move(meldung)); }

  /// An error that has a number for its rule id and names no field.
  void addFehlerNummer(util::SharedText ticket, int nummer, std::string text) {
    addFehler({.nutzdatenticket = std::move(ticket),
               .regelId = std::to_string(nummer),
               .text = std::move(text)});
  }
  /// The same in the host's wording.
  void addFehlerAusText(util::SharedText ticket, int nummer, const VerarbeitungsKontext& kontext) {
    addFehlerNummer(std::move(ticket), nummer, kontext.getFehlertexte().getFehlertext(nummer));
  }

  std::size_t getAnzahlFehler() const { return fehler_.size(); }
  std::size_t getAnzahlHinweise() const { return hinweise_.size(); }
  /// Both throw `std::out_of_range`.
  const ErgebnisMeldung& getFehler(std::size_t position) const { return fehler_.at(position); }
  const ErgebnisMeldung& getHinweis(std::size_t position) const { return hinweise_.at(position); }

  const std::string& getTelenummer() const { return telenummer_; }
  const std::string& getOrdnungsbegriff() const { return ordnungsbegriff_; }
  const std::string& getText() const { return text_; }
  void setTelenummer(std::string wert) { telenummer_ = std::move(wert); }
  void setOrdnungsbegriff(std::string wert) { ordnungsbegriff_ = std::move(wert); }
  void setText(std::string text) { text_ = std::move(text); }

  const JeTicket& getTelenummernJeTicket() const { return telenummern_; }
  const JeTicket& getOrdnungsbegriffeJeTicket() const { return ordnungsbegriffe_; }
  /// A ticket keeps its first value.
  void setTelenummerFuerTicket(const std::string& wert, const std::string& ticket) {
    telenummern_.try_emplace(ticket, wert);
  }
  void setOrdnungsbegriffFuerTicket(const std::string& wert, const std::string& ticket) {
    ordnungsbegriffe_.try_emplace(ticket, wert);
  }

 private:
  // The entries are large, and there may be several for each establishment.
  std::pmr::vector<ErgebnisMeldung> fehler_{util::platform::bulkMemory()};
  std::pmr::vector<ErgebnisMeldung> hinweise_{util::platform::bulkMemory()};
  std::string telenummer_;
  std::string ordnungsbegriff_;
  std::string text_;
  JeTicket telenummern_;
  JeTicket ordnungsbegriffe_;
};

}  // namespace varn::qel2
