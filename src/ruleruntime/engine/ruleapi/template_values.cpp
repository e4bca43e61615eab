/*
 * Answers what a rule asks about the value behind one identifier: its text, number or date, a
 * piece or the length of the text, a rounded or absolute number, and whether it fits a field type.
 * Methods that take a template first resolve it against the iteration state and then go on with
 * the concrete identifier. Numbers drawn from a text go through one helper, so that doubt about
 * the text carries over to the number.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/engine/ruleapi/value_helpers.h"
#include "ruleruntime/values/dates/qel_date.h"
#include "ruleruntime/values/utf8.h"
#include "ruleruntime/verifiers/format_vordefiniert.h"

namespace velmorrules_45_0 {
namespace {

/// A number read off a text, which may be greater when the text is uncertain.
QELRationalNumber derivedFrom(const QELString& text, const RationalNumber& wert) {
  // An uncertain text of 4 characters gives a 4 that may be greater. An invalid text hands on its
  // flag, yet a number is still there.
  return QELRationalNumber(wert, text.isUngueltig(), /*kannGroesserSein=*/text.isUnbestimmt());
}

// An instance that is not present gives FALSCH whichever result is asked for. So istGueltigerTyp
// and istUngueltigerTyp are not each other's negation: for a missing value both are FALSCH.
ValidType typCheckGives(const RuntimeController& controller, const RtInternalIdentifier& id,
                        std::string_view feldtyp, PruefErgebnis ergebnis) {
  if (controller.getStatus(id, /*streng=*/false) != InstanceStatus::kPresent) {
    return ValidType::FALSCH;
  }
  const ValidationContext& kontext = controller.getKontext();
  const FormatDefinitionVordefiniert format(kNoLimit, kNoLimit, feldtyp);
  return toValidType(
      format.checkWert(kontext.getWert(id), kontext.getModus().defdatenSteuernummer) == ergebnis);
}

}  // namespace

QELString RuntimeController::getString(const IterationState& state,
                                       const IdentifierTemplate& vorlage) const {
  return getStringWert(vorlage.resolve(state));
}

QELRationalNumber RuntimeController::getZahl(const IterationState& state,
                                             const IdentifierTemplate& vorlage) const {
  return getZahlWert(vorlage.resolve(state));
}

QELDate RuntimeController::getDatum(const IterationState& state,
                                    const IdentifierTemplate& vorlage) const {
  return getDatumWert(vorlage.resolve(state));
}

// Counts from 0 and leaves out the character at `bis`: in "ABCDE", 1 to 3 gives "BC". A range that
// runs past the end gives an empty text, not a shorter piece, so 3 to 9 gives nothing here. The
// result keeps the flags of the whole text either way.
QELString RuntimeController::teilstring(const RtInternalIdentifier& id, int von, int bis) const {
  const QELString text = getStringWert(id);
  const bool exists =
      von >= 0 && von < bis && std::cmp_less_equal(bis, base::utf8Length(text.getWert()));
  return QELString(exists ? utf8Teilstring(text.getWert(), von, bis - von) : std::string(),
                   text.isUnbestimmt(), text.isUngueltig());
}

QELRationalNumber RuntimeController::teilstringAlsZahl(const RtInternalIdentifier& id, int von,
                                                       int bis) const {
  const QELString teil = teilstring(id, von, bis);
  // A single character that is no ASCII digit, be it a sign or a comma, turns the whole piece into
  // ZAHL_NULL: "12" is parsed, "-1" is not. `all_of` also holds for an empty piece, which
  // therefore goes to `parse` too.
  const bool isZahl = std::ranges::all_of(teil.getWert(), base::isAsciiDigit);
  return derivedFrom(teil, isZahl ? RationalNumber::parse(teil.getWert()) : ZAHL_NULL);
}

// Measures characters, not bytes: "Größe" has length 5, although it takes 7 bytes in UTF-8.
QELRationalNumber RuntimeController::textLaenge(const RtInternalIdentifier& id) const {
  const QELString text = getStringWert(id);
  return derivedFrom(text, static_cast<std::int64_t>(base::utf8Length(text.getWert())));
}

QELRationalNumber RuntimeController::textLaengeVon(const IterationState& state,
                                                   const IdentifierTemplate& vorlage) const {
  return textLaenge(vorlage.resolve(state));
}

QELRationalNumber RuntimeController::abrundenWert(const RtInternalIdentifier& id,
                                                  int kommastellen) const {
  return abrunden(getZahlWert(id), kommastellen);
}

QELRationalNumber RuntimeController::aufrundenWert(const RtInternalIdentifier& id,
                                                   int kommastellen) const {
  return aufrunden(getZahlWert(id), kommastellen);
}

QELRationalNumber RuntimeController::rundenWert(const RtInternalIdentifier& id,
                                                int kommastellen) const {
  return runden(getZahlWert(id), kommastellen);
}

QELRationalNumber RuntimeController::betragVon(const IterationState& state,
                                               const IdentifierTemplate& vorlage) const {
  return betrag(getZahl(state, vorlage));
}

ValidType RuntimeController::istGueltigerTyp(const IterationState& state,
                                             const IdentifierTemplate& vorlage,
                                             std::string_view feldtyp) const {
  return typCheckGives(*this, vorlage.resolve(state), feldtyp, PruefErgebnis::kGueltig);
}

ValidType RuntimeController::istUngueltigerTyp(const IterationState& state,
                                               const IdentifierTemplate& vorlage,
                                               std::string_view feldtyp) const {
  return typCheckGives(*this, vorlage.resolve(state), feldtyp, PruefErgebnis::kFehler);
}

}  // namespace velmorrules_45_0
