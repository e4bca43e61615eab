#pragma once

#include <string_view>

namespace velmorrules_45_0 {

class DarstellungsKonfiguration;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ValidationLogger;

/// What the formal check of one value needs. It is built for one call, on that call's thread, and
/// only borrows, the text of the value included.
class FormatPruefKontext {
 public:
  FormatPruefKontext(std::string_view wert, const IIdentifier& identifier, IErgebnis& ergebnis,
                     bool nurPruefen, const DarstellungsKonfiguration& darstellung,
                     const IDefdatenSteuernummer* defdaten, const ValidationLogger& logger,
                     const IDaten& daten, bool quonTexte)
      : wert_(wert),
        identifier_(identifier),
        ergebnis_(ergebnis),
        darstellung_(darstellung),
        defdaten_(defdaten),
        logger_(logger),
        daten_(daten),
        nurPruefen_(nurPruefen),
        quonTexte_(quonTexte) {}

  /// The value under check, in its display form.
  std::string_view getWert() const { return wert_; }
  const IIdentifier& getIdentifier() const { return identifier_; }
  IErgebnis& getErgebnis() const { return ergebnis_; }
  /// Whether errors are only found and returned, but not filed.
  bool isNurPruefen() const { return nurPruefen_; }
  const DarstellungsKonfiguration& getDarstellungsKonfiguration() const { return darstellung_; }
  /// May be null.
  const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdaten_; }
  const ValidationLogger& getLogger() const { return logger_; }
  const IDaten& getDaten() const { return daten_; }
  /// Whether messages take the wording of `QuonFehlerLookup`.
  bool isQuonTexte() const { return quonTexte_; }

 private:
  std::string_view wert_;
  const IIdentifier& identifier_;
  IErgebnis& ergebnis_;
  const DarstellungsKonfiguration& darstellung_;
  const IDefdatenSteuernummer* defdaten_;
  const ValidationLogger& logger_;
  const IDaten& daten_;
  bool nurPruefen_;
  bool quonTexte_;
};

}  // namespace velmorrules_45_0
