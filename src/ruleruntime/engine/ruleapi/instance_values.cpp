/*
 * Reads one field instance at a time and hands its stored text on as a rule value. Text and
 * numbers pass a relevance test, then toRuleValue marks empty text as uncertain, and toNumber adds
 * the field's format in that case. The overloads that take a state resolve the template to an
 * identifier first.
 */
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {
namespace {

QELString toRuleValue(const std::string& text) {
  return QELString(text, /*unbestimmt=*/text.empty());
}

QELRationalNumber toNumber(const QELString& text, std::string_view feld,
                           const IMetaDataValidierung& meta) {
  // The format only tells in which direction a missing value may differ.
  return {text, text.isUnbestimmt() ? meta.getFormatDefinition(feld) : nullptr};
}

}  // namespace

bool RuntimeController::istFeldTypZahl(std::string_view name) const {
  return istZahlenfeld(name, meta_);
}

const std::string& RuntimeController::getRohwert(const RtInternalIdentifier& id) const {
  return istRelevant(id, /*streng=*/false) ? kontext_.getWert(id) : UNGUELTIGER_STRING.getWert();
}

QELString RuntimeController::getStringWert(const RtInternalIdentifier& id) const {
  return istRelevant(id, /*streng=*/false) ? toRuleValue(kontext_.getWert(id)) : UNGUELTIGER_STRING;
}

QELRationalNumber RuntimeController::getZahlWert(const RtInternalIdentifier& id) const {
  return toNumber(getStringWert(id), id.getName(), meta_);
}

// An instance that getZahlWert reports as invalid is still read here from whatever text is stored.
QELRationalNumber RuntimeController::getZahlAusWert(const RtInternalIdentifier& id) const {
  return toNumber(toRuleValue(kontext_.getWert(id)), id.getName(), meta_);
}

QELRationalNumber RuntimeController::getErsterIndex(const RtInternalIdentifier& id) const {
  // Position 0 of the combined key is the USB, so the first index sits at 1: key {3, 2, 5} gives
  // 2.
  if (getStatus(id, /*streng=*/false) != InstanceStatus::kPresent) return UNGUELTIGE_ZAHL;
  return QELRationalNumber(RationalNumber(id.usbUndIndizes().at(1)));
}

QELRationalNumber RuntimeController::getErsterIndex(const IterationState& state,
                                                    const IdentifierTemplate& vorlage) const {
  return getErsterIndex(vorlage.resolve(state));
}

QELRationalNumber RuntimeController::getLetzterIndex(const RtInternalIdentifier& id) const {
  // No status is asked, so an instance without a value still yields its index. toNumerisch comes
  // first because a semantic index has to become a number.
  const int index = letzterIndex(kontext_.toNumerisch(id));
  return index == kUnknownIndex ? UNGUELTIGE_ZAHL : QELRationalNumber(RationalNumber(index));
}

QELRationalNumber RuntimeController::getLetzterIndex(const IterationState& state,
                                                     const IdentifierTemplate& vorlage) const {
  return getLetzterIndex(vorlage.resolve(state));
}

}  // namespace velmorrules_45_0
