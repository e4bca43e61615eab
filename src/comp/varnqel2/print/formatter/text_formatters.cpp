#include <string>
#include <string_view>

#include "base/text.h"
#include "comp/varnqel2/print/formatter/formatters.h"
#include "comp/varnqel2/print/print_variables.h"

namespace varn::print2::businesslogic::formatter {
namespace {

using Scope = FormatState::variable_scope_t;

FormattedValue formatFlag(const FieldContext& context, bool isYes) {
  const std::string value = context.field.getValue();
  const std::string pattern = getText(context.state.getVariables(Scope::kGlobal),
                                      isYes ? "k_true_drucktext" : "k_false_drucktext");
  return {pattern.empty() ? value : base::replaceAll(pattern, "${wert}", value), value};
}

}  // namespace

FormattedValue DefaultFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  return {value, value};
}

FormattedValue JaFormatter::format(const FieldContext& context) const {
  return formatFlag(context, /*isYes=*/true);
}

FormattedValue JaNeinFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const bool isYes = value == getText(context.state.getVariables(Scope::kLocal), "jaWert");
  if (value == "true" || value == "false") return {isYes ? "Ja" : "Nein", value};
  return formatFlag(context, isYes);
}

FormattedValue EnumerationFormatter::format(const FieldContext& context) const {
  const std::string value = context.field.getValue();
  const FormatStateVariables* locals = context.state.getVariables(Scope::kLocal);
  const bool wanted = locals != nullptr && locals->hasVariable("oberflaechenwertDrucken");
  if (!wanted || context.printDaten == nullptr) return {value, value};
  return {context.printDaten->getOberflaechenwert(context.field.getKennung(), value), value};
}

}  // namespace varn::print2::businesslogic::formatter
