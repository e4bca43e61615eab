#pragma once

#include <cstddef>
#include <limits>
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

  /// How many errors and hints are kept. Those added beyond are only counted.
  struct Limits {
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    std::size_t fehler = kAll;
    std::size_t hinweise = kAll;
  };

  VorgangsErgebnis() = default;
  explicit VorgangsErgebnis(Limits limits) : limits_(limits) {}

  void addFehler(ErgebnisMeldung meldung) { add(fehler_, limits_.fehler, std::move(meldung)); }
  void addHinweis(ErgebnisMeldung meldung) { add(hinweise_, limits_.hinweise, std::move(meldung)); }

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

  /// All that were added, kept or not.
  std::size_t getAnzahlFehler() const { return fehler_.added; }
  std::size_t getAnzahlHinweise() const { return hinweise_.added; }
  /// Both throw `std::out_of_range` for a position beyond those kept.
  const ErgebnisMeldung& getFehler(std::size_t position) const { return fehler_.kept.at(position); }
  const ErgebnisMeldung& getHinweis(std::size_t position) const {
    return hinweise_.kept.at(position);
  }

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
  struct Meldungen {
    // The entries are large, and there may be several for each establishment.
    std::pmr::vector<ErgebnisMeldung> kept{util::platform::bulkMemory()};
    std::size_t added = 0;
  };

  static void add(Meldungen& meldungen, std::size_t limit, ErgebnisMeldung meldung) {
    if (meldungen.kept.size() < limit) meldungen.kept.push_back(std::move(meldung));
    ++meldungen.added;
  }

  Limits limits_;
  Meldungen fehler_;
  Meldungen hinweise_;
  std::string telenummer_;
  std::string ordnungsbegriff_;
  std::string text_;
  JeTicket telenummern_;
  JeTicket ordnungsbegriffe_;
};

}  // namespace varn::qel2
