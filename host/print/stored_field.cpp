#include "print/stored_field.h"

#include <span>
#include <utility>
#include <vector>

#include "base/utf8.h"

namespace varn::host {

print2::DataItemPropertyIterator StoredField::createPropertyIterator() const {
  using Names = print2::DataItemSetVarnData2;
  std::vector<print2::DataItemProperty> properties;
  const auto add = [&](std::string name, auto number) {
    properties.push_back({std::move(name), number});
  };
  const auto addText = [&](std::string name, std::string text) {
    if (!text.empty()) properties.push_back({std::move(name), std::move(text)});
  };

  addText(Names::getPropertyFeldkennung(), getKennung());
  addText(Names::getPropertyKennzahl(), getKennzahl());
  addText(Names::getPropertySachbereich(), getSachbereich());
  addText(Names::getPropertySonderdruck(), daten_.getSonderdruck(id_));
  addText(Names::getPropertyWert(), getValue());
  addText(Names::getPropertyFormat(), daten_.getFormat(id_));
  addText(Names::getPropertyFeldformat(), getFeldtyp());

  const std::span<const int> indices = id_.getIndizes();
  add(Names::getPropertyLfdnr_vordruck(), indices.front());
  if (hasMzi()) add(Names::getPropertyMzi(), getMzi());
  if (hasUntersachbereich()) add(Names::getPropertyUntersachbereich(), id_.getUsb());
  if (const int places = getNachkommastellen(); places >= 0) {
    add(Names::getPropertyAnzahlnachkommastellen(), places);
  }
  add(Names::getPropertyKennzahl_ignoriert(), hasKennzahl() ? 0 : 1);
  add(Names::getPropertyErste_seite_feld(), daten_.isErsteSeiteFeld(id_) ? 1 : 0);
  int level = 0;
  for (const int index : indices) add(Names::getPropertyIndex() + std::to_string(++level), index);

  add(Names::getPropertyWertlaenge(), static_cast<unsigned>(base::utf8Length(text_)));
  return print2::DataItemPropertyIterator(std::move(properties));
}

}  // namespace varn::host
