/*
 * Turns a format record into the matching format object. `createFormatDefinition` lets
 * `std::visit` pick the overload of `FormatFactory` for the alternative that the record holds, and
 * that overload passes the record to the constructor of one format class. The root travels along
 * in the visitor for the one overload that reads from it.
 */
#include "ruleruntime/meta/format_factory.h"

#include <variant>

#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/values/formats/date_formats.h"
#include "ruleruntime/values/formats/number_format.h"
#include "ruleruntime/values/formats/string_format.h"
#include "ruleruntime/values/formats/yes_no_formats.h"
#include "ruleruntime/verifiers/format_vordefiniert.h"

namespace velmorrules_45_0 {
namespace {

using Format = std::unique_ptr<const IFormatDefinition>;

struct FormatFactory {
  const MetaDatenartVZApp& root;

  Format operator()(const ZahlParameter& zahl) const {
    return std::make_unique<FormatDefinitionZahl>(zahl);
  }
  Format operator()(const StringParameter& text) const {
    return std::make_unique<FormatDefinitionString>(text);
  }
  Format operator()(const DatumParameter& datum) const {
    return std::make_unique<FormatDefinitionDatum>(datum);
  }
  Format operator()(const DatumBereichParameter& bereich) const {
    return std::make_unique<FormatDefinitionDatumBereich>(bereich);
  }
  Format operator()(const JaParameter& ja) const {
    return std::make_unique<FormatDefinitionJa>(ja);
  }
  Format operator()(const JaNeinParameter& jaNein) const {
    return std::make_unique<FormatDefinitionJaNein>(jaNein);
  }
  Format operator()(const VordefiniertParameter& vordefiniert) const {
    return std::make_unique<FormatDefinitionVordefiniert>(vordefiniert);
  }
  // This kind of list and the two below end in `FormatDefinitionString` as well; the type of the
  // record chooses the constructor.
  Format operator()(const EnumerationParameter& liste) const {
    return std::make_unique<FormatDefinitionString>(liste);
  }
  Format operator()(const NichtAbgeschlosseneEnumerationParameter& vorschlaege) const {
    return std::make_unique<FormatDefinitionString>(vorschlaege);
  }
  Format operator()(const TabellenEnumerationParameter& spalte) const {
    // The table cache is asked for here, while the format is being built, so a failure leaves
    // `createFormatDefinition` and no format comes about.
    return std::make_unique<FormatDefinitionString>(spalte, root.getTableCache());
  }
};

}  // namespace

Format createFormatDefinition(const FormatParameter& parameter, const MetaDatenartVZApp& root) {
  // `std::visit` demands a match for each alternative, so a record type added to `FormatParameter`
  // does not compile until an overload here accepts it.
  return std::visit(FormatFactory{root}, parameter);
}

}  // namespace velmorrules_45_0
