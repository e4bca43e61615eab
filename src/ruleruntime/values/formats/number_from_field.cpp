// The one place where a rule value depends on a format.

#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

QELRationalNumber::QELRationalNumber(const QELString& text, const IFormatDefinition* format)
    : wert_(isSicher(text) ? RationalNumber::parse(text.getWert()) : ZAHL_NULL),
      ungueltig_(text.isUngueltig()),
      kannGroesserSein_(text.isUnbestimmt()),
      kannKleinerSein_(text.isUnbestimmt() && mayBeNegative(format)),
      leer_(!text.hasWert()) {}

}  // namespace velmorrules_45_0
