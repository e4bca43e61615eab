/*
 * Gathers values one at a time and tracks how far gaps could still move the result. Callers add
 * values and mark doubts in any order, then fetch the result once the input is exhausted. Numbers
 * record the possible directions of change, while the first date records just whether it is
 * undetermined.
 */
#include "ruleruntime/engine/ruleapi/combiners.h"

#include "ruleruntime/values/formats/number_format.h"

namespace velmorrules_45_0 {

QELRationalNumber NumberCombiner::getErgebnis(bool zusatz) const {
  // Without doubt the gathered number is returned with its own flags. In doubt its flags are
  // rebuilt: with no value yet, or with `zusatz`, it may be both greater and smaller.
  if (!zusatz && !unsicher_) return bisher_;
  const bool offen = zusatz || nochKeinWert_;
  return QELRationalNumber(bisher_.getRationalNumber(), /*ungueltig=*/false,
                           /*kannGroesserSein=*/offen || kannGroesserBeiLuecke(),
                           /*kannKleinerSein=*/offen || kannKleinerGesammelt_);
}

void NumberCombiner::hinzufuegen(const QELRationalNumber& wert, const IFormatDefinition* format,
                                 bool lueckePruefen) {
  // An uncertain zero may stand for a missing value, so it is not combined: if 5 has been
  // gathered, it stays 5 and is just marked uncertain.
  if (lueckePruefen && !isSicher(wert) && wert.getRationalNumber() == ZAHL_NULL) {
    markiereUnsicher(format);
  } else {
    bisher_ = kombiniere(wert);
    nochKeinWert_ = false;
  }
}

void NumberCombiner::markiereUnsicher(const IFormatDefinition* format) {
  unsicher_ = true;
  // Collected at once because the answer depends on the format, which can differ between
  // templates; once true it stays true.
  kannKleinerGesammelt_ = kannKleinerGesammelt_ || kannKleinerBeiLuecke(format);
}

// A missing summand can lower a sum just when its field admits negative values.
bool NumberCombiner::SummeCombiner::kannKleinerBeiLuecke(const IFormatDefinition* format) const {
  return mayBeNegative(format);
}

QELDate FirstValueCombinerDate::getErgebnis(bool zusatz) const {
  if (wert_.isUngueltig()) return UNGUELTIGES_DATUM;
  // A gap matters just as long as no value was found; `zusatz` makes even a found date
  // undetermined.
  return zusatz || (unsicher_ && !wert_.hasWert()) ? wert_.alsUnbestimmt() : wert_;
}

void FirstValueCombinerDate::hinzufuegen(const QELDate& wert, const IFormatDefinition* /*format*/,
                                         bool /*lueckePruefen*/) {
  // The first value wins. Until then the flags add up, so an undetermined empty date before it
  // leaves the result undetermined.
  if (wert_.hasWert()) return;
  wert_ = QELDate(wert.getZeitpunkt(), wert_.isUnbestimmt() || wert.isUnbestimmt(),
                  wert_.isUngueltig() || wert.isUngueltig());
}

QELRationalNumber maxWertAusMenge(const Zahlenmenge& werte) {
  return kombiniereWerte(werte, NumberCombiner::MaxWertCombiner());
}

QELRationalNumber minWertAusMenge(const Zahlenmenge& werte) {
  return kombiniereWerte(werte, NumberCombiner::MinWertCombiner());
}

QELDate maxWertAusListe(std::span<const QELDate> werte) {
  return kombiniereWerte(werte, DateCombiner::MaxValueCombiner());
}

QELDate minWertAusListe(std::span<const QELDate> werte) {
  return kombiniereWerte(werte, DateCombiner::MinValueCombiner());
}

}  // namespace velmorrules_45_0
