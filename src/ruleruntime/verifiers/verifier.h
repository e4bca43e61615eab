#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/tax_office_data.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

/// What a verifier answers. The hundreds tell the type.
struct IFeldtypVordefiniertFehlerIds {
  static constexpr int kGueltig = 0;

  static constexpr int kBicAufbau = 101;
  static constexpr int kBicLand = 102;

  static constexpr int kFinanzamtAufbau = 201;
  static constexpr int kFinanzamtUnbekannt = 202;

  static constexpr int kBundessteuernummer = 301;
  static constexpr int kDatum = 401;
  static constexpr int kEMail = 501;

  static constexpr int kIbanAufbau = 601;
  static constexpr int kIbanLand = 602;
  static constexpr int kIbanAufbauImLand = 603;
  static constexpr int kIbanPruefziffer = 604;

  static constexpr int kIdNrAufbau = 701;
  static constexpr int kIdNrZiffernverteilung = 702;
  static constexpr int kIdNrLaenge = 703;
  static constexpr int kIdNrPruefziffer = 704;
  static constexpr int kIdNrTestnummer = 705;

  static constexpr int kLaenderkuerzel = 801;

  static constexpr int kUStIdNrAufbau = 901;
  static constexpr int kUStIdNrLaengeInDeutschland = 902;
  static constexpr int kUStIdNrZuKurz = 903;
  static constexpr int kUStIdNrZuLang = 904;
  static constexpr int kUStIdNrUngueltig = 905;

  static constexpr int kSteuernummerAufbau = 1001;
  static constexpr int kSteuernummerFinanzamt = 1002;
  static constexpr int kSteuernummerBezirk = 1003;
  static constexpr int kSteuernummerAusgeschlossen = 1004;
  static constexpr int kSteuernummerPruefziffer = 1005;

  static constexpr int kDeutscheUStIdNrLaenge = 1101;
  static constexpr int kDeutscheUStIdNrAufbau = 1102;
  static constexpr int kDeutscheUStIdNrPruefziffer = 1103;

  static constexpr int kEWAzAufbau = 1601;
  static constexpr int kEWAzFinanzamt = 1602;
  static constexpr int kEWAzPruefziffer = 1603;
  static constexpr int kEWAzKennziffer = 1606;
};

using VerifierId = IFeldtypVordefiniertFehlerIds;

/// A converted value; after a failure the value unchanged, with the reason.
struct KonvertierterWert {
  std::string wert;
  std::string fehlertext = {};

  bool isErfolgreich() const { return isNullOrEmpty(fehlertext); }
};

/// Checks the values of one predefined field type, and converts them between the stored form and
/// the screen form where the two differ. Has no state; any thread may call it.
///
/// `defdaten` may be null. A bad value of any length or bytes gets an id: exceptions come only from
/// missing or broken tax-office data and from screen forms that do not name their federal state.
class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;

  /// The `VerifierId` of the first fault of a stored value, or `kGueltig`.
  virtual int verify(std::string_view wert, const IDefdatenSteuernummer* defdaten) const = 0;

  /// From the screen form to the stored form, which is not yet verified.
  virtual KonvertierterWert convertFromOberflaeche(
      std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
    return {std::string(wert)};
  }

  /// From the stored form to the screen form.
  virtual KonvertierterWert convertToOberflaeche(std::string_view wert,
                                                 const IDefdatenSteuernummer* /*defdaten*/) const {
    return {std::string(wert)};
  }
};

/// Gives a verifier its process-wide instance.
template <class Derived>
class Verifier : public IFeldtypVordefiniert {
 public:
  static const IFeldtypVordefiniert& getInstance() {
    static const Derived instance;
    return instance;
  }
};

}  // namespace velmorrules_45_0
