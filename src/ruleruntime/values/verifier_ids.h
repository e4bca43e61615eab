/*
 * Lists the codes that verifiers return, 0 for a valid value and otherwise one that gives both the
 * type and the reason. The last two digits number the reasons within a type, so 604 is reason 4 of
 * type 6. The IBAN, BIC and EWAz verifiers stop at their first failed test, so a code says nothing
 * about later tests. The EWAz code also passes its codes to a lookup of error texts, so a changed
 * number would ask for another text.
 */
#pragma once

namespace velmorrules_45_0 {

/// What the verifier of a predefined field type answers. The hundreds tell the type.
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
  // EWAzVerifier tests the marker before the check digit, so this code wins over kEWAzPruefziffer.
  static constexpr int kEWAzKennziffer = 1606;
};

using VerifierId = IFeldtypVordefiniertFehlerIds;

}  // namespace velmorrules_45_0
