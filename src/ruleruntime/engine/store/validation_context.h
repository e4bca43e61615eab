#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/engine/iteration/iteration_state.h"
#include "ruleruntime/engine/store/external_instance_set.h"
#include "ruleruntime/engine/store/field_index_registry.h"
#include "ruleruntime/engine/store/form_instances.h"
#include "ruleruntime/engine/store/index_field_store.h"
#include "ruleruntime/engine/store/instance_patterns.h"
#include "ruleruntime/engine/store/instance_prefix_table.h"
#include "ruleruntime/engine/store/key_table.h"
#include "ruleruntime/values/meta_data_validierung.h"

namespace velmorrules_45_0 {

class DarstellungsKonfiguration;

/// What one run knows of one field or container. Its meta data is looked up once, on first use.
/// Owned by the run's `ValidationContext`; not thread-safe.
class FeldEintrag {
 public:
  bool hatWert(InstanceKey key) const { return instanzen_.contains(key); }

  bool istFehlerhaft(InstanceKey key, bool mitVorfahren) const {
    return fehlerhafte_.contains(key) || (mitVorfahren && fehlerhafteVorfahren_.contains(key));
  }

  /// Whether a partial validation named it with every USB.
  bool isMarkiert() const { return markiert_; }

  /// The highest last index among the values of a field whose USB and leading indices are
  /// `praefix`; none when no such value is stored. Containers keep none.
  std::optional<int> getMaxLetzterIndex(InstanceKey praefix) const {
    const std::optional<std::size_t> position = praefixe_.find(praefix);
    return position ? std::optional(maxLetzterIndexJePraefix_[*position]) : std::nullopt;
  }

  /// The instances of its form.
  const FormInstances& getForm() const { return *form_; }

 private:
  friend class ValidationContext;

  struct WertEintrag {
    std::string wert;                      ///< In its stored form.
    std::unique_ptr<std::string> eingabe;  ///< As the data has it; null when that is the same.
  };

  FieldName name_;
  FormInstances* form_ = nullptr;
  bool isFeld_ = false;
  bool hatUsb_ = false;
  bool concernsIndexFelder_ = false;
  bool markiert_ = false;
  KeyTable instanzen_;  ///< The positions in `werte_`.
  std::deque<WertEintrag> werte_;
  KeyTable fehlerhafte_;
  KeyTable fehlerhafteVorfahren_;  ///< The instances that enclose an erroneous one.
  KeyTable praefixe_;
  std::vector<int> maxLetzterIndexJePraefix_;  ///< By the position in `praefixe_`.
};

/// The store of one validation run: the formal check fills it, the rules read it. Identifiers carry
/// the run's own USB numbers. References to what it holds live as long as it does.
///
/// It borrows what it is given and serves one run on one thread. Reading an instance that does not
/// exist is no error; storing or marking one of an unknown name throws `std::invalid_argument`.
class ValidationContext {
 public:
  ValidationContext(const IMetaDataValidierung& meta, const ValidierungsModus& modus,
                    const DarstellungsKonfiguration& darstellung);
  ValidationContext(const ValidationContext&) = delete;
  ValidationContext& operator=(const ValidationContext&) = delete;

  // What the caller handed in.

  const IMetaDataValidierung& getMeta() const { return meta_; }
  const ValidierungsModus& getModus() const { return modus_; }
  const DarstellungsKonfiguration& getDarstellung() const { return darstellung_; }

  void setDaten(const IDaten& daten) { daten_ = &daten; }
  /// Requires `setDaten`.
  const IDaten& getDaten() const { return *daten_; }

  void setApplikationsBedingungen(Applikationsbedingungen bedingungen);
  /// Null when there is none of that name.
  IApplikationsBed* getApplikationsBedingung(std::string_view name) const;

  /// The changed fields of a partial validation.
  void setRelevanteFelder(IdentifierMenge felder);
  IdentifierMenge getRelevanteFelder() const { return geaenderteFelder_; }

  // Fields.

  /// Made on first use.
  FeldEintrag& getFeldEintrag(const FieldName& name);

  /// Null while nothing has been stored or marked under the name.
  const FeldEintrag* findFeldEintrag(const FieldName& name) const {
    const auto found = felder_.find(name);
    return found == felder_.end() ? nullptr : &found->second;
  }

  void markiereFeld(const FieldName& name) { getFeldEintrag(name).markiert_ = true; }
  bool isFeldMarkiert(const FieldName& name) const;

  // Values.

  /// An instance keeps its first value.
  void registriereWert(const RtInternalIdentifier& identifier, std::string eingabe,
                       std::string wert);
  /// The same for a caller that keeps the field at hand. Requires that `key` is not empty.
  void registriereWert(FeldEintrag& feld, InstanceKey key, std::string eingabe, std::string wert);

  /// Gives missing index fields their standard value; a partial validation marks them erroneous.
  /// Called once, after all values are stored.
  void registriereStandardwerte();

  bool hatWert(const RtInternalIdentifier& identifier) const;
  /// The stored form, or the category of it that the identifier's text names; empty when absent.
  const std::string& getWert(const RtInternalIdentifier& identifier) const;
  /// The value as the data has it; empty when absent.
  const std::string& getEingabe(const RtInternalIdentifier& identifier) const;
  std::string getStandardwert(std::string_view name) const;

  // The instances that hold a value. A form is named without "/".

  /// Null when the form has none.
  const FormInstances* getInstanzen(std::string_view form) const;
  bool hatInstanzen(std::string_view form) const { return getInstanzen(form) != nullptr; }
  int getAnzahlInstanzen(std::string_view form, int usb) const;
  /// The highest USB of any of the forms; 0 when they have none.
  int getMaxInstanz(std::initializer_list<std::string_view> forms) const;
  int getAnzahlUsb() const;
  /// Level 0 is the USB, which is at least 0; the others are `getMaxIndexAufEbene`.
  int getMaxEbenenwert(std::size_t ebene) const;
  /// The highest index at a position, rows of fields left out; at least 1.
  int getMaxIndexAufEbene(std::size_t position) const;
  /// The highest row of any field; at least 0.
  int getMaxLetzterIndex() const { return maxLetzterIndex_; }

  InstancePrefixTable& getInstanzRegister() { return instanzRegister_; }
  FieldIndexRegistry& getFieldIndexRegistry() { return fieldIndexRegistry_; }
  const FieldIndexRegistry& getFieldIndexRegistry() const { return fieldIndexRegistry_; }

  // Erroneous and unknown fields.

  /// Notes a value that failed the formal check, as the caller names it.
  void registriereFormalFehler(const IIdentifier& feld);
  /// Marks those values erroneous. Called once, after all values are stored.
  void uebernehmeFormalFehler();

  /// Also marks the enclosing containers as ancestors of an erroneous instance.
  void markiereFehlerhaft(const RtInternalIdentifier& identifier);
  /// Also counts it among `getFehlerhafteFelder`.
  void markiereFehlerhaftMitExtern(const RtInternalIdentifier& identifier);

  bool istFehlerhaft(const RtInternalIdentifier& identifier, bool mitVorfahren) const;
  bool istIndexfeldFehlerhaft(const RtInternalIdentifier& identifier) const;
  /// Those of `registriereFormalFehler` in the order they came. Valid until another is added.
  IdentifierMenge getFehlerhafteFelder() const;

  /// Keeps the first instance of each name.
  void registriereUnbekanntesFeld(const IIdentifier& feld);
  const std::map<std::string, RtExternalIdentifier>& getUnbekannteFelder() const {
    return unbekannteFelder_;
  }

  // Identifiers and semantic indices.

  RtExternalIdentifier toExternalIdentifier(const RtInternalIdentifier& identifier) const;
  /// With the semantic index replaced by its repetition, or by `kUnknownIndex`.
  RtInternalIdentifier toNumerisch(const RtInternalIdentifier& identifier) const;
  /// Lives as long as `spec`, too.
  const std::string& semantischerText(const SemanticIndexSpec& spec) const;
  /// The instance of the index field that carries the semantic value. Requires a `kSemanticIndex`
  /// on the level of a container that has an index field.
  RtInternalIdentifier indexfeldIdentifier(const RtInternalIdentifier& identifier) const;
  /// The instance of a form that `text` stands for, or `kUnknownIndex`.
  int indexZuSemantikFuerPfad(std::string_view form, std::string_view text) const;
  /// The values of the containers' index fields at a state, sorted and distinct.
  std::vector<std::string> semantischeWerte(std::span<const std::string> namen,
                                            InstanceKey indizes) const;
  /// `zustand` with the repetition of `container` that `text` stands for on level `ebene`.
  IterationState zustandZuSemantik(const IterationState& zustand, std::size_t ebene,
                                   std::string_view container, std::string text) const;

  // Partial validation.

  /// From now on only the relevant instances take part.
  void setTeilvalidierung() { teilvalidierung_ = true; }
  bool isTeilvalidierung() const { return teilvalidierung_; }

  /// Whether only some USBs take part.
  void setUsbTeilmenge(bool teilmenge) { usbTeilmenge_ = teilmenge; }
  bool isUsbTeilmenge() const { return usbTeilmenge_; }

  void setRelevanteInstanzen(std::set<RtInternalIdentifier> instanzen);
  const std::set<RtInternalIdentifier>& getRelevanteInstanzen() const {
    return relevanteInstanzen_;
  }

  void registriereRelevanteInstanz(const RtInternalIdentifier& identifier);
  void registriereRelevanteVorfahren(const RtInternalIdentifier& identifier, bool nichtPfadDV);
  const InstancePatterns& getRelevanteInstanzenJeName() const { return relevanteInstanzenJeName_; }

  /// The container instances that take part as a whole.
  void setRelevanteContainerInstanzen(InstancePatterns instanzen);
  const InstancePatterns& getRelevanteContainerInstanzen() const {
    return relevanteContainerInstanzen_;
  }

 private:
  FormInstances& getForm(std::string_view form);
  void raiseMaxima(FeldEintrag& feld, InstanceKey key);
  const FeldEintrag::WertEintrag* findWert(const RtInternalIdentifier& identifier) const;
  void markiereFehlerhaftMitIndexfeld(const RtInternalIdentifier& identifier);

  const IMetaDataValidierung& meta_;
  const ValidierungsModus& modus_;
  const DarstellungsKonfiguration& darstellung_;
  const IDaten* daten_ = nullptr;
  Applikationsbedingungen applikationsBedingungen_;
  std::vector<const IIdentifier*> geaenderteFelder_;

  std::unordered_map<FieldName, FeldEintrag, FieldName::Hash> felder_;
  std::list<std::pair<std::string, FormInstances>> forms_;  ///< Few, and they must not move.
  InstancePrefixTable instanzRegister_;
  FieldIndexRegistry fieldIndexRegistry_;
  IndexFieldStore indexfeldRegister_;
  std::vector<int> maxIndexJeEbene_;
  int maxLetzterIndex_ = 0;
  int maxUsbWert_ = 0;
  bool usbVerwendet_ = false;

  ExternalInstanceSet fehlerhafteFelder_;
  // Made of `fehlerhafteFelder_` only when asked for.
  mutable std::deque<RtExternalIdentifier> fehlerhafteIdentifier_;
  mutable std::vector<const IIdentifier*> fehlerhafteZeiger_;
  std::unordered_set<RtInternalIdentifier> fehlerhafteMitSemantik_;
  std::map<std::string, RtExternalIdentifier> unbekannteFelder_;

  bool teilvalidierung_ = false;
  bool usbTeilmenge_ = false;
  std::set<RtInternalIdentifier> relevanteInstanzen_;
  InstancePatterns relevanteInstanzenJeName_;
  InstancePatterns relevanteContainerInstanzen_;
};

}  // namespace velmorrules_45_0
