/*
 * Small lookups that fold the different ways of being absent, such as a null store, an unset
 * variable or a field without an item, into one answer.
 */
#include "comp/varnqel2/print/print_variables.h"

#include <memory>

namespace varn::print2 {

std::string getText(const VariableStore* store, std::string_view name) {
  return store != nullptr ? store->getStringVariable(name).value_or("") : std::string();
}

bool hasSpecialDocumentType(const VariableStore& store) {
  // An unset type reads as empty text and matches none of these; `kKe` is not among them either.
  const std::string typ = getText(store, variable::kDokumentTyp);
  return typ == dokument_typ::kFzd || typ == dokument_typ::kFzdOhneBerater ||
         typ == dokument_typ::kKeEu;
}

std::optional<std::string> findFeldwert(const DataSetServiceVarnDataImpl& service,
                                        std::string_view fieldId) {
  const std::unique_ptr<DataField> field = fieldId.empty() ? nullptr : service.getDataItem(fieldId);
  // A field that exists with an empty value yields an empty text, not none.
  return field != nullptr ? std::optional(field->getValue()) : std::nullopt;
}

const AbstractDataItem* findDataItem(const DataField& field) {
  const auto* backed = dynamic_cast<const DataItemDataField*>(&field);
  return backed != nullptr ? backed->getDataItem() : nullptr;
}

}  // namespace varn::print2
