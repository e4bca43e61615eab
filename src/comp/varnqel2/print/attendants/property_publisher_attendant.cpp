/*
 * Copies the properties of a field's data item into the local variables, where layouts can read
 * them. configure chooses the mode and has to run before the first field if names are to be
 * mapped; until then the properties keep their own names. For each property, onFeld calls publish,
 * which asks mapPropertyName for the variable's name and stores the value by its type.
 */
#include "comp/varnqel2/print/attendants/property_publisher_attendant.h"

#include <unordered_map>
#include <variant>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/repertoire.h"

namespace varn::print2 {
namespace {

using Names = DataItemSetVarnData2;

// Built at the first call and then shared. Its keys come from the getters of Names, so the table
// follows them if a property is renamed there.
const std::unordered_map<std::string, std::string>& propertyMapping() {
  static const std::unordered_map<std::string, std::string> mapping = {
      {Names::getPropertyFeldkennung(), "feld.kennung"},
      {Names::getPropertyKennzahl(), "feld.kennzahl"},
      {Names::getPropertyKennzahl_ignoriert(), "feld.kennzahlIgnoriert"},
      {Names::getPropertyLfdnr_vordruck(), "feld.lfdnrvordruck"},
      {Names::getPropertyMzi(), "feld.mzi"},
      {Names::getPropertySachbereich(), "feld.sachbereich"},
      {Names::getPropertySonderdruck(), "feld.sonderdruck"},
      {Names::getPropertyUntersachbereich(), "feld.untersachbereich"},
      {Names::getPropertyWert(), "feld.wert"},
      {Names::getPropertyWertlaenge(), "feld.wert.laenge"},
      {Names::getPropertyFormat(), "feld.format"},
      {Names::getPropertyAnzahlnachkommastellen(), "feld.anzahlNachkommastellen"},
      {Names::getPropertyIndex(), "feld.index."},
      {Names::getPropertyFeldformat(), "feld.feldformat.wird.nicht.exportiert"},
      {Names::getPropertyErste_seite_feld(), "feld.ersteSeiteFeld.wird.nicht.exportiert"},
  };
  return mapping;
}

}  // namespace

void PropertyPublisherAttendant::configure() {
  // Upper and lower case do not matter, so "mapping" works too. Any other text means pass-through.
  const bool maps = util::toUpper(getText(getConfigVariables(), "exportModus")) == "MAPPING";
  mode_ = maps ? ExportMode::kMapping : ExportMode::kPassThrough;
}

void PropertyPublisherAttendant::onFeld(FormatState& state, const Instance& /*element*/,
                                        const DataField& field) {
  const AbstractDataItem* item = findDataItem(field);
  if (item == nullptr) return qel2::logError(kNoDataItemMessage);
  FormatStateVariables* locals = state.getVariables(FormatState::variable_scope_t::kLocal);
  // Ends without a log line, unlike a missing data item, which is logged as an error.
  if (locals == nullptr) return;
  for (auto properties = item->createPropertyIterator(); properties.hasNext();) {
    publish(properties.next(), *locals);
  }
}

std::optional<std::string> PropertyPublisherAttendant::mapPropertyName(
    const std::string& property) const {
  // In this mode every property has a name, so "none" can come only from the mapping.
  if (mode_ == ExportMode::kPassThrough) return property;
  // Index properties carry a suffix and are not in the table as such, so they are matched by their
  // beginning before the exact search. The suffix is kept: the index name followed by "2" becomes
  // "feld.index.2". at() cannot throw, because the index name is itself a key of the table.
  if (const std::string index = Names::getPropertyIndex(); property.starts_with(index)) {
    return propertyMapping().at(index) + property.substr(index.size());
  }
  const auto found = propertyMapping().find(property);
  return found != propertyMapping().end() ? std::optional(found->second) : std::nullopt;
}

// Text, int and unsigned keep their type as variables. A property without a name or with another
// type is logged and skipped, and the remaining ones are still published.
void PropertyPublisherAttendant::publish(const DataItemProperty& property,
                                         VariableStore& locals) const {
  const std::optional<std::string> name = mapPropertyName(property.name);
  if (!name) {
    qel2::logError("Fehlende Information, worunter die Property [" + property.name +
                   "] veroeffentlicht werden soll - wird ignoriert");
  } else if (const auto* text = std::get_if<std::string>(&property.value)) {
    locals.setStringVariable(*name, *text);
  } else if (const int* number = std::get_if<int>(&property.value)) {
    locals.setIntVariable(*name, *number);
  } else if (const unsigned* count = std::get_if<unsigned>(&property.value)) {
    locals.setUnsignedVariable(*name, *count);
  } else {
    qel2::logWarning("Property nicht exportiert: " + property.name);
  }
}

}  // namespace varn::print2
