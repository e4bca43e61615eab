/*
 * Gives formal findings two independent labels: a string key, which becomes the finding's rule id
 * and decides the returned outcome, and a number, which selects the message template. The two are
 * joined where an error is reported, not here, so one key can go with several numbers and one
 * number with several keys. The keys are views of string literals, so they stay valid for the
 * whole run and can be kept without a copy. A check of one value ends in one of the outcomes at
 * the bottom.
 */
#pragma once

#include <string_view>

namespace velmorrules_45_0 {

/// The rule name of every formal finding.
inline constexpr std::string_view kFormalePruefung = "formalePruefung";

/// The error keys, which a formal finding carries as its rule id.
namespace fehler_key {

// The formats.
inline constexpr std::string_view kDatumFormatFalsch = "datumFormatFalsch";
// Covers two cases with different templates: a partially known date whose parts fail their check
// (ids 53 to 62), and a date that can be read but lies before 1900 (id 52). A text that cannot be
// read as a date gets `kDatumFormatFalsch` instead.
inline constexpr std::string_view kDatumFalsch = "datumFalsch";
// The separator is there, but at least one half does not read as a date. An empty half counts as
// that too.
inline constexpr std::string_view kDatumBereichFormatFalsch = "datumBereichFormatFalsch";
// Has no template of its own: it is filed with id 63, just as `kDatumBereichFormatFalsch` is, so
// the two findings differ in their rule id but not in their text.
inline constexpr std::string_view kDatumBereichTrennerFehlt = "datumBereichTrennerFehlt";
// The end lies before the start. A range that starts and ends on the same day is valid.
inline constexpr std::string_view kDatumBereichNichtGueltig = "datumBereichNichtGueltig";
// The start lies before 1900. This is tested last, so both halves are readable and in order when
// it is filed.
inline constexpr std::string_view kDatumBereichDatumFalsch = "datumBereichDatumFalsch";
inline constexpr std::string_view kFeldJaFalsch = "feldJaFalsch";
inline constexpr std::string_view kFeldJaNeinFalsch = "feldJaNeinFalsch";
// Lengths are counted in characters, not bytes, here and for `kStringZuLang`.
inline constexpr std::string_view kStringZuKurz = "stringZuKurz";
inline constexpr std::string_view kStringZuLang = "stringZuLang";
inline constexpr std::string_view kStringMitNewline = "stringMitNewline";
inline constexpr std::string_view kStringFalschesMuster = "stringFalschesMuster";
inline constexpr std::string_view kZahlHatUngueltigeZeichen = "zahlHatUngueltigeZeichen";
inline constexpr std::string_view kZahlZuLang = "zahlZuLang";
inline constexpr std::string_view kZahlZuKurz = "zahlZuKurz";
inline constexpr std::string_view kStelligkeitZuLang = "stelligkeitZuLang";
inline constexpr std::string_view kZahlMitVorzeichen = "zahlMitVorzeichen";
inline constexpr std::string_view kZahlMitPlus = "zahlMitPlus";
inline constexpr std::string_view kZahlIstNull = "zahlIstNull";
inline constexpr std::string_view kZahlNullEnthaeltVorzeichen = "zahlNullEnthaeltVorzeichen";
inline constexpr std::string_view kZahlHatFuehrendeNullen = "zahlHatFuehrendeNullen";
inline constexpr std::string_view kZahlHatDezimalTrenner = "zahlHatDezimalTrenner";
inline constexpr std::string_view kZahlOhneDezimalTrenner = "zahlOhneDezimalTrenner";
inline constexpr std::string_view kZahlZuvieleVorkommastellen = "zahlZuvieleVorkommastellen";
inline constexpr std::string_view kZahlFalscheAnzahlNachkommastellen =
    "zahlFalscheAnzahlNachkommastellen";
inline constexpr std::string_view kZahlZuKlein = "zahlZuKlein";
inline constexpr std::string_view kZahlZuGross = "zahlZuGross";

// The checks of the engine.
inline constexpr std::string_view kZuKleineLfdNummer = "zuKleineLfdNummer";
inline constexpr std::string_view kZuGrosseLfdNummer = "zuGrosseLfdNummer";
inline constexpr std::string_view kZuKleineZeile = "zuKleineZeile";
inline constexpr std::string_view kZuGrosseZeile = "zuGrosseZeile";
inline constexpr std::string_view kZuKleinerUsb = "zuKleinerUsb";
inline constexpr std::string_view kZuGrosserUsb = "zuGrosserUsb";
inline constexpr std::string_view kKeinUsbAngegeben = "keinUsbAngegeben";
inline constexpr std::string_view kUsbAngegebenBeiMaxUsbNull = "usbAngegebenBeiMaxUsbNull";
inline constexpr std::string_view kFeldLeer = "feldLeer";
inline constexpr std::string_view kWertZuLang = "wertZuLang";
inline constexpr std::string_view kFuehrendesBlank = "fuehrendesBlank";
inline constexpr std::string_view kNachfolgendesBlank = "nachfolgendesBlank";
inline constexpr std::string_view kFeldUnbekannt = "feldUnbekannt";
// Starts with a capital letter, unlike the other keys. Views compare case-sensitively, so code
// that matches this rule id has to spell it the same way.
inline constexpr std::string_view kZeichenNichtImZeichensatz = "ZeichenNichtImZeichensatz";
inline constexpr std::string_view kFalscheAnzahlIndices = "falscheAnzahlIndices";
inline constexpr std::string_view kZuKleineKontextnummer = "zuKleineKontextnummer";
inline constexpr std::string_view kZuGrosseKontextnummer = "zuGrosseKontextnummer";

// The predefined field types.
inline constexpr std::string_view kUngueltigeEmail = "ungueltigeEmail";
inline constexpr std::string_view kUngueltigeIDNummer = "ungueltigeIDNummer";
// The one key that changes the outcome: `reportFormalenFehler` compares with it and answers
// `kTestIdNummer` instead of `kFehler`. The comparison is by text, not by address.
inline constexpr std::string_view kTestIDNummer = "testIDNummer";
inline constexpr std::string_view kUngueltigeSteuernummer = "ungueltigeSteuernummer";
inline constexpr std::string_view kUngueltigesEinheitswertAktenzeichen =
    "ungueltigesEinheitswertAktenzeichen";
inline constexpr std::string_view kUngueltigeBundesfinanzamtsnummer =
    "ungueltigeBundesfinanzamtsnummer";
inline constexpr std::string_view kUngueltigesLaenderkuerzel = "ungueltigesLaenderkuerzel";
inline constexpr std::string_view kUngueltigeUStIDNr = "ungueltigeUStIDNr";
inline constexpr std::string_view kUngueltigeIBAN = "ungueltigeIBAN";
inline constexpr std::string_view kUngueltigeBIC = "ungueltigeBIC";
inline constexpr std::string_view kUngueltigesDatumMMJJ = "ungueltigesDatumMMJJ";
inline constexpr std::string_view kUngueltigesDatumTTMMJJ = "ungueltigesDatumTTMMJJ";
inline constexpr std::string_view kUngueltigeBundessteuernummer = "ungueltigeBundessteuernummer";
inline constexpr std::string_view kUngueltigeDeutscheUStIDNr = "ungueltigeDeutscheUStIDNr";

// Reserved: nothing reports these.
inline constexpr std::string_view kMandatoryField = "mandatoryField";
inline constexpr std::string_view kUniqueIndex = "uniqueIndex";
inline constexpr std::string_view kSolitaryIndex = "solitaryIndex";
inline constexpr std::string_view kPflichtFeldNichtVorhanden = "pflichtFeldNichtVorhanden";
inline constexpr std::string_view kPflichtFeldPruefung = "pflichtFeldPruefung";
inline constexpr std::string_view kWertNurLeerzeichen = "wertNurLeerzeichen";
inline constexpr std::string_view kDatumBereichAnfangVor1960 = "datumBereichAnfangVor1960";
inline constexpr std::string_view kDatumBereichEndeNachVZPlusEins =
    "datumBereichEndeNachVZPlusEins";
inline constexpr std::string_view kDatumBereichEndeVorAnfang = "datumBereichEndeVorAnfang";
inline constexpr std::string_view kDatumBereichUmfasstMehrAlsEinJahr =
    "datumBereichUmfasstMehrAlsEinJahr";

}  // namespace fehler_key

/// The ids of the formal message templates. Those of numbers (1 to 45) and of partially known dates
/// (53 to 62) are chosen from tables there.
struct IFormaleFehlerConstants {
  // Selects the empty template. The check of partially known dates also answers 0 when it finds
  // nothing, so 0 must not become the id of a real message.
  static constexpr int kKein = 0;
  // Lies inside the number range 1 to 45 but is also named here, so renumbering those templates
  // has to take this constant along.
  static constexpr int kStelligkeitZuLang = 6;
  // `pruefeLaenge` supplies "<minLength>" for this template and "<maxLength>" for the next.
  static constexpr int kStringZuKurz = 46;
  static constexpr int kStringZuLang = 47;
  static constexpr int kStringMitNewline = 48;
  static constexpr int kFeldJaNeinFalsch = 49;
  static constexpr int kFeldJaFalsch = 50;
  static constexpr int kDatumFormatFalsch = 51;
  // Filed under the key `kDatumFalsch`. The year 1900 itself is accepted.
  static constexpr int kDatumVor1900 = 52;
  static constexpr int kDatumBereichFormatFalsch = 63;
  static constexpr int kDatumBereichNichtGueltig = 64;
  static constexpr int kDatumBereichVor1900 = 65;
  static constexpr int kZuKleineLfdNummer = 66;
  static constexpr int kZuGrosseLfdNummer = 67;
  static constexpr int kZuKleineZeile = 68;
  static constexpr int kZuGrosseZeile = 69;
  static constexpr int kZuKleinerUsb = 70;
  static constexpr int kZuGrosserUsb = 71;
  static constexpr int kKeinUsbAngegeben = 72;
  static constexpr int kUsbAngegebenBeiMaxUsbNull = 73;
  static constexpr int kFeldLeer = 74;
  static constexpr int kWertZuLang = 75;
  static constexpr int kFuehrendesBlank = 76;
  static constexpr int kNachfolgendesBlank = 77;
  static constexpr int kFeldUnbekannt = 78;
  static constexpr int kZeichenNichtImZeichensatz = 79;
  static constexpr int kFalscheAnzahlIndices = 80;
  static constexpr int kZuKleineKontextnummer = 81;
  static constexpr int kZuGrosseKontextnummer = 82;
  // The highest id with a template; asking for 87 throws.
  static constexpr int kUngueltigerWert = 86;
};

using FehlerId = IFormaleFehlerConstants;

/// The outcome of the formal check of one value.
enum class PruefErgebnis : int {
  kGueltig = 0,
  // Also the answer when an error was only found under `nurPruefen`, so it does not prove that a
  // finding was filed.
  kFehler = 1,
  kTestIdNummer = 2,  ///< A test identification number: reported, but the value is kept.
};

}  // namespace velmorrules_45_0
