/*
 * Maps the name of a predefined field type to its verifier, its error key and two flags that steer
 * the checking. VordefinierterFeldtyp keeps only the name and looks it up in kTypen for each
 * operation. A check goes from validiere, through the screen form conversion where that applies,
 * to verify, which returns the verifier's id for the caller to report. The table is constant, so
 * lookups need no locking.
 */
#include "ruleruntime/verifiers/vordefinierter_feldtyp.h"

#include <algorithm>
#include <stdexcept>

#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/verifiers/bank.h"
#include "ruleruntime/verifiers/email.h"
#include "ruleruntime/verifiers/ewaz.h"
#include "ruleruntime/verifiers/idnr.h"
#include "ruleruntime/verifiers/lookup_verifiers.h"
#include "ruleruntime/verifiers/short_date.h"
#include "ruleruntime/verifiers/steuernummer.h"
#include "ruleruntime/verifiers/ustid/verifier.h"

namespace velmorrules_45_0 {
namespace {

// One row of the type table. The flags default to false, so a row names them only where they
// apply.
struct Typ {
  std::string_view name;
  // A function rather than an instance, which lets the table be constexpr; the verifier itself is
  // created on the first call.
  const IFeldtypVordefiniert& (*verifier)();
  std::string_view fehlerSchluessel;
  // Makes validiere accept the value without running the verifier when the context is isQuonTexte.
  bool brauchtDefdaten = false;
  // Whether stored form and screen form can differ; without it no conversion is ever tried.
  bool hatOberflaeche = false;
};

// Names are compared exactly, including case: "IBAN" is found, "Iban" is not. A new type needs a
// row here to be reachable through the factory.
constexpr Typ kTypen[] = {
    {.name = "IDNr",
     .verifier = IdNrVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeIDNummer},
    {.name = "Steuernummer",
     .verifier = SteuernummerVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeSteuernummer,
     .brauchtDefdaten = true,
     .hatOberflaeche = true},
    {.name = "Bundesfinanzamtsnummer",
     .verifier = BundesfinanzamtsnummerVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeBundesfinanzamtsnummer,
     .brauchtDefdaten = true},
    {.name = "Laenderkuerzel",
     .verifier = LaenderkuerzelVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigesLaenderkuerzel,
     .brauchtDefdaten = true},
    {.name = "UStIdNr",
     .verifier = UStIdNrVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeUStIDNr},
    {.name = "Bundessteuernummer",
     .verifier = BundessteuernummerVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeBundessteuernummer,
     .brauchtDefdaten = true,
     .hatOberflaeche = true},
    {.name = "EMail",
     .verifier = EMailVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeEmail},
    {.name = "IBAN",
     .verifier = IBANVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeIBAN},
    {.name = "BIC",
     .verifier = BICVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeBIC},
    {.name = "DATUM_MMJJ",
     .verifier = DatumMMJJVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigesDatumMMJJ},
    {.name = "DATUM_TTMMJJ",
     .verifier = DatumTTMMJJVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigesDatumTTMMJJ},
    {.name = "deutscheUStIdNr",
     .verifier = DeutscheUStIdNrVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigeDeutscheUStIDNr},
    {.name = "EinheitswertAktenzeichen",
     .verifier = EWAzVerifier::getInstance,
     .fehlerSchluessel = fehler_key::kUngueltigesEinheitswertAktenzeichen,
     .brauchtDefdaten = true,
     .hatOberflaeche = true},
};

// Every type reports its findings under a key of its own.
static_assert(std::ranges::none_of(kTypen, [](const Typ& typ) {
  // A row without .fehlerSchluessel would hold an empty view, and the build stops here instead of
  // the type reporting under no key.
  return typ.fehlerSchluessel.empty() || typ.fehlerSchluessel == "null";
}));

// The pointer leads into the static table and stays valid for the whole run; null means an unknown
// name.
const Typ* findTyp(std::string_view name) {
  const Typ* typ = std::ranges::find(kTypen, name, &Typ::name);
  return typ == std::end(kTypen) ? nullptr : typ;
}

const Typ& getTyp(std::string_view name) {
  const Typ* typ = findTyp(name);
  if (typ == nullptr) throw std::runtime_error("Ungueltiger Vordefinierter Typ");
  return *typ;
}

// Both must agree: a type without a screen form stays unconverted even when the display settings
// ask for conversion.
bool wirdKonvertiert(const Typ& typ, const DarstellungsKonfiguration& darstellung) {
  return typ.hatOberflaeche && darstellung.isKonvertiereSteuernummer();
}

}  // namespace

const IFeldtypVordefiniert& FeldtypVordefiniertFactory::getVerifier(std::string_view typName) {
  return getTyp(typName).verifier();
}

std::string_view VordefinierterFeldtyp::getFehlerSchluessel(int fehlerId) const {
  // Tested before the lookup, because a test number is reported under its own key and not under
  // the type's general one.
  if (fehlerId == VerifierId::kIdNrTestnummer) return fehler_key::kTestIDNummer;
  const Typ* typ = findTyp(typName_);
  if (typ == nullptr) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return typ->fehlerSchluessel;
}

FeldtypPruefung VordefinierterFeldtyp::verify(std::string_view wert,
                                              const IDefdatenSteuernummer* defdaten) const {
  // Leaves ergebnis at its default, which says nothing about the value here: with geprueft set,
  // the answer is in fehlerId.
  return {.geprueft = true,
          .fehlerId = FeldtypVordefiniertFactory::getVerifier(typName_).verify(wert, defdaten)};
}

FeldtypPruefung VordefinierterFeldtyp::validiere(const FormatPruefKontext& kontext) const {
  const Typ& typ = getTyp(typName_);
  // Leaves geprueft false, so the caller takes this result as final and looks at no error id.
  if (kontext.isQuonTexte() && typ.brauchtDefdaten) return {.ergebnis = PruefErgebnis::kGueltig};

  const IDefdatenSteuernummer* defdaten = kontext.getDefdatenSteuernummer();
  // "IBAN" always takes this path; "Steuernummer" takes it only while conversion is switched off,
  // when the context already holds the stored form.
  if (!wirdKonvertiert(typ, kontext.getDarstellungsKonfiguration())) {
    return verify(kontext.getWert(), defdaten);
  }
  const KonvertierterWert gelesen =
      typ.verifier().convertFromOberflaeche(kontext.getWert(), defdaten);
  // The verifier must see the converted text, since it judges stored forms. Conversion alone does
  // not prove the value valid.
  if (gelesen.isErfolgreich()) return verify(gelesen.wert, defdaten);
  return {.ergebnis = reportFehler(typ.fehlerSchluessel, gelesen.fehlertext, kontext)};
}

KonvertierterWert VordefinierterFeldtyp::konvertiere(std::string_view wert,
                                                     const DarstellungsKonfiguration& darstellung,
                                                     bool zurDarstellung,
                                                     const IDefdatenSteuernummer* defdaten) const {
  // Uses findTyp and not getTyp, because an unknown type returns its value unchanged here instead
  // of throwing.
  const Typ* typ = findTyp(typName_);
  if (wert.empty() || typ == nullptr || !wirdKonvertiert(*typ, darstellung)) {
    return {std::string(wert)};
  }
  return zurDarstellung ? typ->verifier().convertToOberflaeche(wert, defdaten)
                        : typ->verifier().convertFromOberflaeche(wert, defdaten);
}

}  // namespace velmorrules_45_0
