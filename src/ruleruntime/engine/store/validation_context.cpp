/*
 * Holds the state of a validation run: values by field, instances by form, the highest indices,
 * and the fields found erroneous. `registriereWert` stores a value and brings the form instances,
 * the prefixes and the maxima along with it, so that they agree. Reads go through `findWert`,
 * which first turns a semantic index into a number. Formal errors are collected under the caller's
 * addresses and become marks on internal ones through `uebernehmeFormalFehler`.
 */
#include "ruleruntime/engine/store/validation_context.h"

#include <algorithm>

#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/addresses/paths.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/formats/format_definition.h"
#include "ruleruntime/values/meta_keys.h"

namespace velmorrules_45_0 {
namespace {

// Gives the getters that return a reference something to refer to when there is no value.
const std::string& noText() {
  static const std::string text;
  return text;
}

/// The position of the semantic index; the number of indices when there is none.
std::size_t semanticPosition(const RtInternalIdentifier& identifier) {
  const std::span<const int> indizes = identifier.getIndizes();
  return std::ranges::find(indizes, kSemanticIndex) - indizes.begin();
}

}  // namespace

ValidationContext::ValidationContext(const IMetaDataValidierung& meta,
                                     const ValidierungsModus& modus,
                                     const DarstellungsKonfiguration& darstellung)
    : meta_(meta),
      modus_(modus),
      darstellung_(darstellung),
      fieldIndexRegistry_(meta),
      indexfeldRegister_(meta) {}

void ValidationContext::setApplikationsBedingungen(Applikationsbedingungen bedingungen) {
  applikationsBedingungen_ = std::move(bedingungen);
}

IApplikationsBed* ValidationContext::getApplikationsBedingung(std::string_view name) const {
  const auto found = applikationsBedingungen_.find(name);
  return found == applikationsBedingungen_.end() ? nullptr : found->second;
}

// Once this set is not empty, `registriereStandardwerte` marks index fields that were left out as
// erroneous instead of filling them in.
void ValidationContext::setRelevanteFelder(IdentifierMenge felder) {
  geaenderteFelder_.assign(felder.begin(), felder.end());
}

// Creates the entry on first use and keeps the answers of the meta data in it, so that storing
// further values of the field need not ask again.
FeldEintrag& ValidationContext::getFeldEintrag(const FieldName& name) {
  if (const auto found = felder_.find(name); found != felder_.end()) return found->second;

  FeldEintrag feld;
  feld.name_ = name;
  // The entry points into `forms_`, which must therefore leave its elements in place when it
  // grows.
  feld.form_ = &getForm(formName(meta_.getPfadName(name.text())));
  feld.isFeld_ = meta_.hasMetaFeldEindeutig(name.text());
  feld.hatUsb_ = meta_.getMaxUSB(name.text()) != kNoUsb;
  // If the data type has index fields at all, every field matters to the register, since any value
  // shows which repetitions are in use.
  feld.concernsIndexFelder_ = meta_.hasIndexFields() || meta_.isIndexField(name.text());
  return felder_.emplace(name, std::move(feld)).first->second;
}

FormInstances& ValidationContext::getForm(std::string_view form) {
  for (auto& [name, instances] : forms_) {
    if (name == form) return instances;
  }
  return forms_.emplace_back(form, FormInstances()).second;
}

bool ValidationContext::isFeldMarkiert(const FieldName& name) const {
  // Looks up without creating, so that a mere question adds no entry.
  const FeldEintrag* feld = findFeldEintrag(name);
  return feld != nullptr && feld->isMarkiert();
}

void ValidationContext::registriereWert(const RtInternalIdentifier& identifier, std::string eingabe,
                                        std::string wert) {
  registriereWert(getFeldEintrag(identifier.getFieldName()), identifier.usbUndIndizes(),
                  std::move(eingabe), std::move(wert));
}

void ValidationContext::registriereWert(FeldEintrag& feld, InstanceKey key, std::string eingabe,
                                        std::string wert) {
  // Must come before `wert` is moved into its entry below.
  if (feld.concernsIndexFelder_) {
    indexfeldRegister_.erfasseWert(RtInternalIdentifier::ausKey(feld.name_, key), wert);
  }
  // The first value of an instance stays. A repetition changes neither it nor the maxima.
  if (!feld.instanzen_.insert(key).isNew) return;

  // Null stands for an input equal to the value, which spares a second string; `getEingabe` then
  // returns the value.
  auto abweichend = eingabe == wert ? nullptr : std::make_unique<std::string>(std::move(eingabe));
  // One entry is added for each new key, so the number of a key in `instanzen_` is the position of
  // its value in `werte_`.
  feld.werte_.push_back({std::move(wert), std::move(abweichend)});
  raiseMaxima(feld, key);
  // The key starts with the USB and the running number. A key of the USB alone names no form
  // instance.
  if (key.size() > 1) feld.form_->add(key[0], key[1]);
  instanzRegister_.addInstanz(key);
}

void ValidationContext::raiseMaxima(FeldEintrag& feld, InstanceKey key) {
  maxUsbWert_ = std::max(maxUsbWert_, key.front());
  usbVerwendet_ = usbVerwendet_ || feld.hatUsb_;

  std::span<const int> indizes = key.subspan(1);
  // The last index of a field is its row, which is tracked per prefix and left out of the maxima
  // per level. Key (1, 3, 2, 5) raises the row maximum of prefix (1, 3, 2) to at least 5, and the
  // first two levels to at least 3 and 2.
  if (feld.isFeld_ && !indizes.empty()) {
    const int letzter = indizes.back();
    maxLetzterIndex_ = std::max(maxLetzterIndex_, letzter);
    const KeyTable::Insertion praefix = feld.praefixe_.insert(key.first(key.size() - 1));
    // Keeps the vector in step with the numbers that `praefixe_` gives out.
    if (praefix.isNew) feld.maxLetzterIndexJePraefix_.push_back(letzter);
    int& hoechster = feld.maxLetzterIndexJePraefix_[praefix.number];
    hoechster = std::max(hoechster, letzter);
    indizes = indizes.first(indizes.size() - 1);
  }
  // New levels start at 1, which is also what `getMaxIndexAufEbene` answers for a level not met.
  if (maxIndexJeEbene_.size() < indizes.size()) maxIndexJeEbene_.resize(indizes.size(), 1);
  for (std::size_t position = 0; position < indizes.size(); ++position) {
    maxIndexJeEbene_[position] = std::max(maxIndexJeEbene_[position], indizes[position]);
  }
}

void ValidationContext::registriereStandardwerte() {
  // Has to run after the values are registered, because it relies on the repetitions they use. The
  // result is a set of its own, so storing values inside the loop does not disturb it.
  for (const RtInternalIdentifier& instanz : indexfeldRegister_.ermittleStandardIndexFelder()) {
    // Here the missing index field becomes an error, both on its internal address and in the list
    // for the caller.
    if (!geaenderteFelder_.empty()) {
      markiereFehlerhaftMitExtern(instanz);
      continue;
    }
    const std::string wert = getStandardwert(instanz.getName());
    const IFormatDefinition& format = *meta_.getFormatDefinition(instanz.getName());
    // The standard value itself is stored as the value, and its form for display takes the place
    // of the input.
    registriereWert(instanz,
                    format.konvertiere(wert, darstellung_, /*zurDarstellung=*/true,
                                       modus_.defdatenSteuernummer),
                    wert);
  }
}

const FeldEintrag::WertEintrag* ValidationContext::findWert(
    const RtInternalIdentifier& identifier) const {
  // The numeric identifier must come back without a semantic part, or this call would not end.
  if (!identifier.getSpec().isLeer()) return findWert(toNumerisch(identifier));

  const FeldEintrag* feld = findFeldEintrag(identifier.getFieldName());
  if (feld == nullptr) return nullptr;
  const auto position = feld->instanzen_.find(identifier.usbUndIndizes());
  return position ? &feld->werte_[*position] : nullptr;
}

bool ValidationContext::hatWert(const RtInternalIdentifier& identifier) const {
  return findWert(identifier) != nullptr;
}

const std::string& ValidationContext::getWert(const RtInternalIdentifier& identifier) const {
  const auto* eintrag = findWert(identifier);
  if (eintrag == nullptr) return noText();
  // An identifier with a text asks for a category of the value, not for the whole value.
  if (identifier.getText().empty()) return eintrag->wert;
  return getKategorieWert(identifier.getName(), eintrag->wert, identifier.getText(), meta_);
}

const std::string& ValidationContext::getEingabe(const RtInternalIdentifier& identifier) const {
  const auto* eintrag = findWert(identifier);
  if (eintrag == nullptr) return noText();
  return eintrag->eingabe ? *eintrag->eingabe : eintrag->wert;
}

std::string ValidationContext::getStandardwert(std::string_view name) const {
  // The qualification is needed because the member hides the free function of the same name.
  return velmorrules_45_0::getStandardwert(name, meta_);
}

const FormInstances* ValidationContext::getInstanzen(std::string_view form) const {
  for (const auto& [name, instances] : forms_) {
    // A form may be listed without any value, since `getFeldEintrag` creates it along with a
    // field. Such a form counts as absent.
    if (name == form) return instances.empty() ? nullptr : &instances;
  }
  return nullptr;
}

int ValidationContext::getAnzahlInstanzen(std::string_view form, int usb) const {
  const FormInstances* instances = getInstanzen(form);
  const FormInstances::Usb* entry = instances ? instances->find(usb) : nullptr;
  return entry ? entry->anzahl : 0;
}

int ValidationContext::getMaxInstanz(std::initializer_list<std::string_view> forms) const {
  int hoechste = 0;
  for (const std::string_view form : forms) {
    if (const FormInstances* instances = getInstanzen(form)) {
      hoechste = std::max(hoechste, instances->hoechsteUsb());
    }
  }
  return hoechste;
}

int ValidationContext::getAnzahlUsb() const {
  if (!usbVerwendet_) return 0;
  // The highest USB equals the count as long as the numbers have no gaps. With USB index fields
  // their distinct values are counted, which leaves out the numbers given on a conflict.
  if (!hatUsbIndexFelder(meta_)) return maxUsbWert_;
  return static_cast<int>(fieldIndexRegistry_.getExternNachIntern().size());
}

int ValidationContext::getMaxEbenenwert(std::size_t ebene) const {
  // Level 0 is the USB, so level 2 is the index at position 1.
  return ebene == 0 ? maxUsbWert_ : getMaxIndexAufEbene(ebene - 1);
}

int ValidationContext::getMaxIndexAufEbene(std::size_t position) const {
  return position < maxIndexJeEbene_.size() ? maxIndexJeEbene_[position] : 1;
}

void ValidationContext::registriereFormalFehler(const IIdentifier& feld) {
  fehlerhafteFelder_.insert(feld);
}

void ValidationContext::uebernehmeFormalFehler() {
  // In the order of the instances, since that numbers the USBs met first here.
  for (const std::size_t number : fehlerhafteFelder_.inOrder()) {
    RtInternalIdentifier instanz = toRtInternalIdentifier(fehlerhafteFelder_[number], meta_);
    // The declared USB must still be in place here, since the translation starts from it.
    instanz.setUsb(fieldIndexRegistry_.toInternalUsb(instanz));
    // The error already stands in `fehlerhafteFelder_`, over which this loop runs, so it is not
    // registered there again.
    markiereFehlerhaftMitIndexfeld(instanz);
  }
}

IdentifierMenge ValidationContext::getFehlerhafteFelder() const {
  // Builds identifiers just for the errors added since the last call. This works because numbers
  // are given in order of arrival and do not change. The pointers need `fehlerhafteIdentifier_` to
  // leave its elements in place as it grows.
  for (std::size_t number = fehlerhafteZeiger_.size(); number < fehlerhafteFelder_.size();
       ++number) {
    fehlerhafteZeiger_.push_back(&fehlerhafteIdentifier_.emplace_back(fehlerhafteFelder_[number]));
  }
  return fehlerhafteZeiger_;
}

void ValidationContext::markiereFehlerhaft(const RtInternalIdentifier& identifier) {
  // Identifiers with a semantic index are kept apart and in that form, and `istFehlerhaft` looks
  // for them there.
  if (identifier.getSpec().isLeer()) {
    getFeldEintrag(identifier.getFieldName()).fehlerhafte_.insert(identifier.usbUndIndizes());
  } else {
    fehlerhafteMitSemantik_.insert(identifier);
  }
  for (auto vorfahr = parentOf(identifier, meta_); vorfahr; vorfahr = parentOf(*vorfahr, meta_)) {
    KeyTable& markierte = getFeldEintrag(vorfahr->getFieldName()).fehlerhafteVorfahren_;
    // An ancestor that is already marked had its own ancestors marked on that earlier walk, so the
    // rest can be skipped.
    if (!markierte.insert(vorfahr->usbUndIndizes()).isNew) break;
  }
}

void ValidationContext::markiereFehlerhaftMitIndexfeld(const RtInternalIdentifier& identifier) {
  markiereFehlerhaft(identifier);
  // The register notes the error for all repetitions under the same outer indices, which is what
  // `istIndexfeldFehlerhaft` asks about.
  if (meta_.isIndexField(identifier.getName())) indexfeldRegister_.registriereIndexFeld(identifier);
}

void ValidationContext::markiereFehlerhaftMitExtern(const RtInternalIdentifier& identifier) {
  markiereFehlerhaftMitIndexfeld(identifier);
  registriereFormalFehler(toExternalIdentifier(identifier));
}

bool ValidationContext::istFehlerhaft(const RtInternalIdentifier& identifier,
                                      bool mitVorfahren) const {
  // For a semantic identifier the exact entry decides, and `mitVorfahren` has no effect.
  if (!identifier.getSpec().isLeer()) return fehlerhafteMitSemantik_.contains(identifier);

  const FeldEintrag* feld = findFeldEintrag(identifier.getFieldName());
  return feld != nullptr && feld->istFehlerhaft(identifier.usbUndIndizes(), mitVorfahren);
}

bool ValidationContext::istIndexfeldFehlerhaft(const RtInternalIdentifier& identifier) const {
  return indexfeldRegister_.isIndexFeldGegeben(identifier);
}

void ValidationContext::registriereUnbekanntesFeld(const IIdentifier& feld) {
  // Keeps the first instance for each name; later ones are dropped.
  unbekannteFelder_.try_emplace(feld.getName(), feld);
}

RtExternalIdentifier ValidationContext::toExternalIdentifier(
    const RtInternalIdentifier& identifier) const {
  if (!identifier.getSpec().isLeer()) return toExternalIdentifier(toNumerisch(identifier));
  return {meta_.getPfadName(identifier.getName()), identifier.getIndizes(),
          fieldIndexRegistry_.toExternalUsb(identifier)};
}

RtInternalIdentifier ValidationContext::toNumerisch(const RtInternalIdentifier& identifier) const {
  if (identifier.getSpec().isLeer()) return identifier;

  const std::size_t position = semanticPosition(identifier);
  // With the semantic index at position 1 of (3, semantic, 1), the search runs in the container of
  // depth 1 under prefix (3). If the text stands for repetition 2 there, the result is (3, 2, 1).
  // A text that is not found gives `kUnknownIndex`.
  const int index = indexfeldRegister_.findeIndex(
      pfadPraefix(meta_.getPfadName(identifier.getName()), position),
      identifier.getIndizes().first(position), semantischerText(identifier.getSpec()));
  return identifier.mitIndex(position, index);
}

const std::string& ValidationContext::semantischerText(const SemanticIndexSpec& spec) const {
  // The semantic index may name another field, whose value is then the text. That field may have a
  // semantic index itself, which `getWert` resolves in the same way.
  return spec.isIdentifier() ? getWert(spec.getIdentifier()) : spec.getText();
}

RtInternalIdentifier ValidationContext::indexfeldIdentifier(
    const RtInternalIdentifier& identifier) const {
  const std::size_t position = semanticPosition(identifier);
  const std::string_view container = pfadPraefix(meta_.getPfadName(identifier.getName()), position);
  // Throws when the container has no index field. If it has several, the first is taken.
  const IMetaFeld& indexfeld = *meta_.getIndexFields(container).at(0);

  // Keeps the indices up to the semantic one and sets the row to 1: (3, semantic, 5, 1) gives (3,
  // semantic, 1).
  IndexVector indizes = teilVektor(identifier.getIndizes(), 0, position + 2);
  indizes.back() = 1;
  return {getProperty(indexfeld, keys::kUniqueName), indizes, kNoUsb, {}, identifier.getSpec()};
}

int ValidationContext::indexZuSemantikFuerPfad(std::string_view form, std::string_view text) const {
  // The form is the outermost container, so there are no indices above it.
  return indexfeldRegister_.findeIndex('/' + std::string(form), {}, text);
}

std::vector<std::string> ValidationContext::semantischeWerte(std::span<const std::string> namen,
                                                             InstanceKey indizes) const {
  const IndexVector zustand = indizes;
  // The set merges equal texts from different containers and puts them in order.
  std::set<std::string> texte;
  for (const std::string& container : namen) {
    const std::vector<int>& maxIndices = meta_.getMaxIndicesContainer(container);
    IndexVector praefix;
    // Level 0 of the state is the USB, and the container's own repetition is left out. Maxima (1,
    // 9, 9) with state (2, 4, 6, 5) give the prefix (1, 6): a level that cannot repeat is 1
    // whatever the state holds there.
    for (std::size_t ebene = 1; ebene < maxIndices.size(); ++ebene) {
      praefix.push_back(maxIndices[ebene - 1] == 1 ? 1 : zustand.at(ebene));
    }
    if (const auto* werte = indexfeldRegister_.getIndexWerte(container, praefix)) {
      for (const auto& wert : *werte) texte.insert(wert.first);
    }
  }
  return {texte.begin(), texte.end()};
}

IterationState ValidationContext::zustandZuSemantik(const IterationState& zustand,
                                                    std::size_t ebene, std::string_view container,
                                                    std::string text) const {
  IndexVector indizes = zustand.getIndizes();
  // The prefix leaves out the USB: for state (2, 4, 6) and level 2 it is (4), and the 6 is
  // replaced by the repetition found, or by `kUnknownIndex`. `text` is read here before the next
  // line moves it.
  indizes.at(ebene) = indexfeldRegister_.findeIndex(container, teilVektor(indizes, 1, ebene), text);
  return IterationState(std::move(indizes), std::move(text));
}

void ValidationContext::setRelevanteInstanzen(std::set<RtInternalIdentifier> instanzen) {
  relevanteInstanzen_ = std::move(instanzen);
}

void ValidationContext::registriereRelevanteInstanz(const RtInternalIdentifier& identifier) {
  relevanteInstanzenJeName_.insert(identifier);
}

void ValidationContext::registriereRelevanteVorfahren(const RtInternalIdentifier& identifier,
                                                      bool nichtPfadDV) {
  const std::string& pfad = meta_.getPfadName(identifier.getName());
  for (int tiefe = 0; tiefe < pfadTiefe(pfad); ++tiefe) {
    // For a path of depth 2 and indices (3, 2, 1) this registers the form with (3) and the
    // container below it with (3, 2). With `nichtPfadDV` both get (3).
    const auto indizes = teilVektor(identifier.getIndizes(), 0, nichtPfadDV ? 1 : tiefe + 1);
    registriereRelevanteInstanz({pfadPraefix(pfad, tiefe), indizes, identifier.getUsb()});
  }
}

void ValidationContext::setRelevanteContainerInstanzen(InstancePatterns instanzen) {
  relevanteContainerInstanzen_ = std::move(instanzen);
}

}  // namespace velmorrules_45_0
