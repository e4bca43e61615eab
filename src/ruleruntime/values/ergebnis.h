#pragma once

#include <span>
#include <string_view>

#include "ruleruntime/values/identifier.h"

namespace velmorrules_45_0 {

/// How grave a finding is; it selects the operation of `IErgebnis` that files it.
enum class Meldungsart : int { kFehler = 0, kHinweis = 1, kInfo = 2 };

/// Why a finding was filed.
enum class Fehlerkategorie : int {
  AUSLASSUNGS_FEHLER = 0,  ///< Values are missing: the rule's condition was `UNBESTIMMT`.
  WERT_FEHLER = 1,         ///< A value is wrong; every formal error is of this category.
};

/// Distinct identifiers in no particular order.
using IdentifierMenge = std::span<const IIdentifier* const>;

/// One finding on its way to a sink. It only borrows: a sink copies what it wants to keep.
/// Lives for one call of a sink, on the caller's thread.
struct Befund {
  std::string_view regelName;  ///< The rule's path; "formalePruefung" for a formal error.
  std::string_view regelId;    ///< The rule's id; the error key for a formal error.
  const IIdentifier& feld;     ///< The field instance it is filed under.
  std::string_view meldung;    ///< The message, already expanded.
  Fehlerkategorie fehlerkategorie = Fehlerkategorie::WERT_FEHLER;
  IdentifierMenge bezug;     ///< The field instances it refers to.
  IdentifierMenge zusatz;    ///< Always empty.
  IdentifierMenge markiert;  ///< Those of `bezug` that the rule marks.
};

/// The sink for the findings of one validation. It may drop a finding, which then does not count.
class IErgebnis {
 public:
  virtual ~IErgebnis() = default;

  virtual void addInfo(const Befund& befund) = 0;
  virtual void addHinweis(const Befund& befund) = 0;
  virtual void addFehler(const Befund& befund) = 0;

  /// The number of recorded findings of a category. Errors always count; hints and infos may.
  virtual int getAnzahl(Fehlerkategorie fehlerkategorie) const = 0;
};

}  // namespace velmorrules_45_0
