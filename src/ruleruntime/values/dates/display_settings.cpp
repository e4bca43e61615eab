/*
 * Reads the general settings into members once, on construction, and leaves everything about dates
 * to `datumsDarstellung_`. The date conversions first ask whether there were any settings at all
 * and otherwise hand their input back, so a caller without settings sees the stored form.
 */
#include "ruleruntime/values/dates/display_settings.h"

namespace velmorrules_45_0 {
namespace {

bool isOn(const DarstellungsInformation& information, std::string_view schluessel) {
  // Exactly "j" counts. A missing entry reads as "null" and so leaves the option off, as does "J"
  // or "ja".
  return information.getWert(schluessel) == "j";
}

char readDezimalTrenner(const DarstellungsInformation& information) {
  const std::string& trenner = information.getWert(darstellung_key::kDezimalTrenner);
  // This runs only when a global entry exists. One that says "null" is therefore refused too,
  // instead of falling back to the separator of the data type.
  if (trenner != "." && trenner != ",") {
    throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + trenner +
                                                     "' in Darstellungsinformation.");
  }
  return trenner.front();
}

}  // namespace

// Members are initialised in the order of their declaration, so `dezimalTrennerGesetzt_` must stay
// declared before `dezimalTrennerDarstellung_`, which reads it. `datumsDarstellung_` is built even
// without settings, since the queries for lengths and separators use it regardless.
DarstellungsKonfiguration::DarstellungsKonfiguration(char dezimaltrenner,
                                                     const DarstellungsInformation& information,
                                                     int jahr)
    : datumsDarstellung_(jahr, information),
      ohneEinstellungen_(information.empty()),
      konvertiereSteuernummer_(isOn(information, darstellung_key::kKonvertiereSteuernummer)),
      konvertiereEnumerationen_(isOn(information, darstellung_key::kKonvertiereEnumerationen)),
      dezimalTrennerGesetzt_(information.contains(darstellung_key::kDezimalTrenner)),
      dezimalTrennerDaten_(dezimaltrenner),
      dezimalTrennerDarstellung_(dezimalTrennerGesetzt_ ? readDezimalTrenner(information)
                                                        : dezimaltrenner),
      wertWahr_(information.getWert(darstellung_key::kWertWahr)),
      wertFalsch_(information.getWert(darstellung_key::kWertFalsch)) {}

std::string DarstellungsKonfiguration::konvertiereDatumZurDarstellung(std::string_view text,
                                                                      std::string_view muster,
                                                                      bool teilbekannt) const {
  // One entry of another key, such as `WertWahr`, is enough to send the text through
  // `datumsDarstellung_`.
  if (ohneEinstellungen_) return std::string(text);
  return datumsDarstellung_.datumZurDarstellung(text, muster, teilbekannt);
}

std::string DarstellungsKonfiguration::konvertiereDatumVonDarstellung(std::string_view text,
                                                                      std::string_view muster,
                                                                      bool teilbekannt) const {
  if (ohneEinstellungen_) return std::string(text);
  return datumsDarstellung_.datumVonDarstellung(text, muster, teilbekannt);
}

std::string DarstellungsKonfiguration::konvertiereDatumBereichZurDarstellung(
    std::string_view text, std::string_view muster, std::string_view trenner,
    Jahreswechsel jahreswechsel) const {
  if (ohneEinstellungen_) return std::string(text);
  return datumsDarstellung_.datumBereichZurDarstellung(text, muster, trenner, jahreswechsel);
}

std::string DarstellungsKonfiguration::konvertiereDatumBereichVonDarstellung(
    std::string_view text, std::string_view muster, std::string_view trenner,
    Jahreswechsel jahreswechsel) const {
  if (ohneEinstellungen_) return std::string(text);
  return datumsDarstellung_.datumBereichVonDarstellung(text, muster, trenner, jahreswechsel);
}

std::string DarstellungsKonfiguration::getDatumsMusterDarstellung(std::string_view muster) const {
  // The same test as in the conversions keeps the pattern in step with the texts: without settings
  // both stay as stored.
  if (ohneEinstellungen_) return std::string(muster);
  return datumsDarstellung_.getDarstellungsMuster(muster);
}

}  // namespace velmorrules_45_0
