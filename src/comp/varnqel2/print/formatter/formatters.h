#pragma once

#include "comp/varnqel2/print/formatter/formatter.h"

namespace varn::print2::businesslogic::formatter {

/// Leaves the value as it is.
class DefaultFormatter : public Formatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

class StringFormatter final : public DefaultFormatter {};

/// Gives a number a decimal comma and thousands separators; with two decimal places, a value
/// without a comma is in cents. Also knows years ("JJJJ") and areas ("ha/a/m").
class ZahlFormatter : public Formatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

class GeldMitCentFormatter final : public ZahlFormatter {};
class GeldOhneCentFormatter final : public ZahlFormatter {};

/// Shows the page description's "k_true_drucktext", in which "${wert}" stands for the value.
class JaFormatter : public DefaultFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

/// The same for the value that the local variable "jaWert" names, and "k_false_drucktext" for any
/// other.
class JaNeinFormatter final : public JaFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

/// Shows a date with dots, and completes some patterns by the assessment period.
class DatumFormatter : public DefaultFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

/// Leaves a range as it is. For a few fields, the Kennzahl gets the part that lies within the
/// assessment period.
class DatumBereichFormatter final : public DatumFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

/// Shows tax numbers, file numbers and e-mail addresses as people write them, where that can be
/// done.
class VordefiniertFormatter final : public DefaultFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

/// Shows the display text in place of the key, if the field has a variable
/// "oberflaechenwertDrucken".
class EnumerationFormatter final : public DefaultFormatter {
 public:
  FormattedValue format(const FieldContext& context) const override;
};

}  // namespace varn::print2::businesslogic::formatter
