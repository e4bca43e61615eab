// A single value of a field: its formal check, its display form and the length of that form.

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/engine/daten_impl.h"
#include "ruleruntime/engine/ergebnis_facade.h"
#include "ruleruntime/meta/logger_impl.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/meta_feld.h"
#include "ruleruntime/meta/parameters.h"
#include "ruleruntime/meta/value_check.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formats/date_formats.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/valid_type.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {
namespace {

// Field types whose check needs the tax-office data; needsDefdaten searches this list, which
// decides both whether validiere may skip a check and whether a transformed value is checked
// against its target.
constexpr std::array<std::string_view, 4> kFeldtypenMitDefdaten = {
    "Steuernummer", "Laenderkuerzel", "Bundesfinanzamtsnummer", "Bundessteuernummer"};

/// Without `information`, that of the stored form.
DarstellungsKonfiguration konfigurationOf(const MetaDatenartVZApp& root,
                                          const DarstellungsInformation& information = {}) {
  // The property may be absent; kJahrOhneVZ then stands in for the year.
  const std::string* vz = findProperty(root, keys::kVZ);
  return {getProperty(root, keys::kDezimaltrenner), information,
          vz != nullptr ? toLong(*vz) : kJahrOhneVZ};
}

/// The message of the value's formal error, which may be empty; none for a valid value.
std::optional<std::string> findFehler(const IFormatDefinition& format, std::string_view wert,
                                      const RtExternalIdentifier& identifier,
                                      const DarstellungsKonfiguration& konfiguration,
                                      const IDefdatenSteuernummer* defdaten,
                                      const IMetaDataValidierung& meta) {
  // Logger, data and result are created for each call, so the findings for one value cannot mix
  // with those for another, and threads share nothing here.
  LoggerImpl silence;
  const ValidationLogger logger(silence);
  const DatenImpl daten;
  ErgebnisFacade ergebnis;
  const FormatPruefKontext kontext(wert, identifier, ergebnis, /*nurPruefen=*/false, konfiguration,
                                   defdaten, logger, daten, meta.isQuelldatenart());
  // Only kFehler counts as an error; every other verdict makes the value valid.
  if (format.validiere(kontext, meta) != PruefErgebnis::kFehler) return std::nullopt;
  // An error without an entry gives an empty text, which still differs from std::nullopt. Callers
  // must therefore test whether there is a result, not whether its text is empty.
  return ergebnis.getEintraege().empty() ? "" : ergebnis.getEintraege().front().meldung;
}

// The shortest and the longest form that a value can take.
struct Laengen {
  int min;
  int max;
};

// Only the text for true matters for this type, so both bounds are equal. If the configuration
// holds kNullText instead of a text, the stored bounds of the field apply.
Laengen jaLaengen(const MetaFeld& feld, const DarstellungsKonfiguration& konfiguration) {
  if (konfiguration.getWertWahr() == kNullText) {
    return {getProperty(feld, keys::kMinLaenge), getProperty(feld, keys::kMaxLaenge)};
  }
  const int laenge = static_cast<int>(base::utf8Length(konfiguration.getWertWahr()));
  return {laenge, laenge};
}

Laengen jaNeinLaengen(const MetaFeld& feld, const DarstellungsKonfiguration& konfiguration) {
  // Each of the two texts falls back by itself to the field's stored text when the configuration
  // has kNullText for it, so a display text for one may be measured along with a stored text for
  // the other.
  const auto laenge = [&](const std::string& anzeige, MetaKey<std::string> gespeichert) {
    return static_cast<int>(
        base::utf8Length(anzeige == kNullText ? getProperty(feld, gespeichert) : anzeige));
  };
  const int wahr = laenge(konfiguration.getWertWahr(), keys::kWertWahr);
  const int falsch = laenge(konfiguration.getWertFalsch(), keys::kWertFalsch);
  // Either text may be the longer one: "Ja" and "Nein" give 2 and 4.
  return {std::min(wahr, falsch), std::max(wahr, falsch)};
}

// The cast to a reference throws std::bad_cast for another format class, so this may be called
// only for fields whose format is a FormatDefinitionDatum; the table below ties it to kDatum.
Laengen datumLaengen(const MetaFeld& feld, const DarstellungsKonfiguration& konfiguration) {
  const auto& format = dynamic_cast<const FormatDefinitionDatum&>(feld.getFormatDefinition());
  return {konfiguration.getMinDatumLaenge(format.getFormat()),
          konfiguration.getMaxDatumLaenge(format.getFormat())};
}

// Bound to its format class in the same way; the separator between the two dates adds to the
// length, hence it is passed along.
Laengen datumBereichLaengen(const MetaFeld& feld, const DarstellungsKonfiguration& konfiguration) {
  const auto& format =
      dynamic_cast<const FormatDefinitionDatumBereich&>(feld.getFormatDefinition());
  return {konfiguration.getMinDatumBereichLaenge(format.getFormat(), format.getBereichTrenner()),
          konfiguration.getMaxDatumBereichLaenge(format.getFormat(), format.getBereichTrenner())};
}

/// A field type whose length depends on how it is shown.
struct AnzeigeLaenge {
  std::string_view feldtyp;
  Laengen (*measure)(const MetaFeld&, const DarstellungsKonfiguration&);
};

// getLaenge searches this table by field type. A type without a row has the same length however it
// is shown, and answers with its stored property.
constexpr std::array<AnzeigeLaenge, 4> kAnzeigeLaengen = {{
    {feldtyp::kJa, jaLaengen},
    {feldtyp::kJaNein, jaNeinLaengen},
    {feldtyp::kDatum, datumLaengen},
    {feldtyp::kDatumBereich, datumBereichLaengen},
}};

}  // namespace

bool MetaFeld::needsDefdaten() const {
  return std::ranges::find(kFeldtypenMitDefdaten, feldtyp_) != kFeldtypenMitDefdaten.end();
}

// Has three outcomes: true for a valid value, ValidType::WAHR for a check skipped for want of
// tax-office data, and an exception for an invalid value.
std::any MetaFeld::validiere(const ParameterListe& parameter) const {
  checkParameter(
      !parameter.empty(),
      "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
  const auto& wert = std::any_cast<const std::string&>(parameter[0]);
  // A missing second parameter counts the same as a null pointer.
  const auto* defdaten =
      parameter.size() > 1 ? std::any_cast<const IDefdatenSteuernummer*>(parameter[1]) : nullptr;
  // Callers can tell a check that was skipped by the type of the answer.
  if (defdaten == nullptr && needsDefdaten()) return ValidType::WAHR;

  // The value is checked in its stored form, as no display information is given. The text of the
  // error is not used; its presence alone decides.
  if (findFehler(*format_, wert, {getPfadName(), 1, 1, 1}, konfigurationOf(root_), defdaten,
                 root_.getMetaDataValidierung())) {
    throw wertNichtGueltig(wert, *this);
  }
  return true;
}

std::any MetaFeld::getLaenge(std::string_view schluessel, const ParameterListe& parameter) const {
  checkParameter(
      parameter.size() <= 1,
      "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
  const auto* anzeige = std::ranges::find(kAnzeigeLaengen, feldtyp_, &AnzeigeLaenge::feldtyp);
  // Without display information the stored length applies. The type of a parameter is looked at
  // only for the types in the table, so other fields ignore what it holds.
  if (parameter.empty() || anzeige == kAnzeigeLaengen.end()) return getWert(schluessel);

  const auto& information = getParameter<DarstellungsInformation>(
      parameter, 0, "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
  const Laengen laengen = anzeige->measure(*this, konfigurationOf(root_, information));
  // Every key other than kMinLaenge gets the maximum.
  return schluessel == keys::kMinLaenge ? laengen.min : laengen.max;
}

std::string MetaFeld::convertWert(std::string_view wert, const DarstellungsInformation& darstellung,
                                  bool zurDarstellung,
                                  const IDefdatenSteuernummer* defdaten) const {
  const bool* ungeprueft = findProperty(*this, keys::kNoValueValidation);
  // Such a field gets its text back exactly as given, with neither check nor conversion, and with
  // its line ends untouched.
  if (ungeprueft != nullptr && *ungeprueft) return std::string(wert);

  const DarstellungsKonfiguration konfiguration = konfigurationOf(root_, darstellung);
  // Done before the check, so that check, error message and conversion all see the same text:
  // "a\r\nb" becomes "a\nb".
  const std::string text = base::replaceAll(wert, "\r\n", "\n");
  // The check must use the form in which the text arrives. On the way to the display that is the
  // stored form, so the default configuration applies; on the way back it is the display form,
  // described by darstellung.
  if (const auto fehler = findFehler(*format_, text, {getName(), 1, 1, kNoUsb},
                                     zurDarstellung ? konfigurationOf(root_) : konfiguration,
                                     defdaten, root_.getMetaDataValidierung())) {
    throw FormalUngueltigException(
        "Der Wert '" + text +
        "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + *fehler);
  }
  // The conversion needs the display configuration in both directions; zurDarstellung tells which
  // side is the source.
  return format_->konvertiere(text, konfiguration, zurDarstellung, defdaten);
}

}  // namespace velmorrules_45_0
