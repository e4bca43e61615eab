#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/meta/takeover/identifier_lists.h"
#include "ruleruntime/meta/takeover/konvertierung.h"
#include "ruleruntime/meta/takeover/meta_zuordnung.h"
#include "ruleruntime/meta/takeover/value_maps.h"

// The records in which a source data type says what becomes of one source value.

namespace velmorrules_45_0 {

/// Not numbered like the operators of the rules.
enum class Vergleichsart : int {
  kGroesser = 0,
  kGroesserGleich = 1,
  kKleiner = 2,
  kKleinerGleich = 3,
  kGleich = 4,
  kUngleich = 5,
  kImmer = 6,  ///< No condition; nor is any unnamed value.
};

/// Compares a value with a constant, both read as numbers: a text without digits is zero.
/// A plain value.
struct IfCondition {
  bool isErfuellt(std::string_view wert) const;

  Vergleichsart vergleichsart = Vergleichsart::kImmer;
  std::string vergleichswert;
};

/// A value and the source fields that it was read from. It only borrows them.
/// Belongs to one takeover, on that takeover's thread.
struct Quellwert {
  const IdentifierListe& quellen;
  std::string wert;
  bool zusammengesetzt = false;  ///< Joined from several fields: it is cut, but not converted.
};

/// The two data types of a takeover, borrowed.
/// Belongs to one takeover, on that takeover's thread.
struct Datenarten {
  const IMetaDatenartVZApp& quellMeta;
  const IMetaDatenartVZApp& zielMeta;
};

/// One value that is derived from the source value, and where it goes. A generated table of them
/// ends with `{.gueltig = false}`.
/// Part of a descriptor's records, which are built once and then only read, from any thread.
struct ZuordnungsEintrag {
  /// An empty or "null" value stays as it is; one that fails the condition becomes empty. Throws
  /// `std::runtime_error` for an unknown field or a transformation that fails.
  std::string berechneZielwert(const Quellwert& quellwert, const Datenarten& datenarten) const;

  /// At least one. The first `kIndexFromState` in each stands for the target's repetition.
  std::vector<RtInternalIdentifier> zielIdentifier;
  KonvertierungsInformation konvertierung{Konvertierungsart::NONE};  ///< Its flag is not read.
  bool gueltig = true;  ///< False only in the entry that ends a table.
  bool negativAufNull = false;
  bool fehlerIgnorieren = false;  ///< A transformation that fails gives the empty value.
  IfCondition bedingung;
  bool nurBeiAenderung = false;  ///< Left out when the first target has that value already.
};

/// All that is derived from one source value.
/// Part of a descriptor's records, which are built once and then only read, from any thread.
struct ZuordnungsZeile {
  /// The entries of a generated table up to the one that ends it, or to the end of `tabelle`.
  static ZuordnungsZeile ausTabelle(std::span<const ZuordnungsEintrag> tabelle,
                                    bool benutzerEntscheidet);

  /// Runs every entry. `zielDaten` are the values that the target has now.
  std::vector<Zielwert> erzeugeZieleinheit(const Quellwert& quellwert, const Datenarten& datenarten,
                                           int zielWiederholung,
                                           const InterneWerte& zielDaten) const;

  std::vector<ZuordnungsEintrag> eintraege;
  bool benutzerEntscheidet = false;
};

}  // namespace velmorrules_45_0
