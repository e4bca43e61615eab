#include "ruleruntime/meta/meta_entity.h"

#include "ruleruntime/meta/parameters.h"

namespace velmorrules_45_0 {

SchluesselKatalog::SchluesselKatalog(std::initializer_list<std::string_view> schluessel) {
  for (const std::string_view text : schluessel) {
    if (schluessel_.emplace(text).second) positionen_.emplace(text, schluessel_.size() - 1);
  }
}

std::size_t SchluesselKatalog::getPosition(std::string_view schluessel) const {
  const auto found = positionen_.find(schluessel);
  if (found == positionen_.end()) throw SchluesselNichtDefiniertException(schluessel);
  return found->second;
}

const std::string& MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

std::any MetaEntity::getAnnotation(const ParameterListe& parameter) const {
  const std::string& name = getAnnotationsName(parameter);
  const TextMap* annotationen = findProperty(*this, keys::kAnnotation);
  if (annotationen == nullptr) return {};
  const auto found = annotationen->find(name);
  return found == annotationen->end() ? std::any() : found->second;
}

TextMap loadAnnotationTabelle(AnnotationsTabelle tabelle) {
  TextMap annotationen;
  for (const auto& [name, text] : tabelle) annotationen[std::string(name)] = text;
  return annotationen;
}

}  // namespace velmorrules_45_0
