// The one place where a rule value depends on a format.

#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

bool mayBeNegative(const IFormatDefinition* format) {
  const auto* zahl = dynamic_cast<const FormatDefinitionZahl*>(format);
  return zahl == nullptr || zahl->hasVorzeichen();
}

QELRationalNumber::QELRationalNumber(const QELString& text, const IFormatDefinition* format)
    : wert_(text.isUngueltig() || text.isUnbestimmt() ? ZAHL_NULL
                                                      : RationalNumber::parse(text.getWert())),
      ungueltig_(text.isUngueltig()),
      kannGroesserSein_(text.isUnbestimmt()),
      kannKleinerSein_(text.isUnbestimmt() && mayBeNegative(format)),
      leer_(!text.hasWert()) {}

}  // namespace velmorrules_45_0
