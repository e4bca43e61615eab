#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ruleruntime/engine/ebenen_bit_vektor.h"
#include "ruleruntime/engine/identifier_template.h"
#include "ruleruntime/engine/template_iterator.h"
#include "ruleruntime/engine/validation_context.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/rule_values.h"
#include "ruleruntime/values/valid_type.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {

class QELDate;

enum class InstanceStatus : int {
  kPresent = 0,
  kMissing = 1,
  kNotRelevant = 2,  ///< It failed the formal check or lies outside a partial validation.
};

/// Which instances of a template's ranges a walk visits.
enum class Reach {
  kDeclared,  ///< Every combination, also beyond the data.
  kIterated,  ///< Up to the run's highest values, on the levels that the run iterates.
  kForm,      ///< Up to the run's highest values and the highest USB of the template's form.
  kStored,    ///< Like `kForm`, and a large walk skips what holds no value.
};

/// What a rule can ask of a run. A bad value never throws: an instance that is not relevant reads
/// as invalid, a missing one as empty and uncertain.
///
/// A predicate answers `WAHR` when it certainly holds and `UNBESTIMMT` when it holds because values
/// are missing, or on the word of a template with a filter. It stops at the deciding instance.
///
/// It borrows what it is given and serves one run on one thread.
class RuntimeController {
 public:
  RuntimeController(IErgebnis& ergebnis, ValidationContext& kontext, const ValidationLogger& logger,
                    const ValidierungsModus& modus, const IMetaDataValidierung& meta);
  RuntimeController(const RuntimeController&) = delete;
  RuntimeController& operator=(const RuntimeController&) = delete;
  virtual ~RuntimeController() = default;

  /// Logs that the current rule is not evaluated, and why.
  virtual void regelNichtAusgewertet(std::string_view grund) const = 0;

  // The run.

  ValidationContext& getKontext() const { return kontext_; }
  const ValidationLogger& getLogger() const { return logger_; }
  const EbenenBitVektor& getIterierteEbenen() const { return iterierteEbenen_; }

  /// The highest row of any field.
  int getMaxGruppenIndex() const { return kontext_.getMaxLetzterIndex(); }
  /// Position 0 is the first index, not the USB.
  int getMaxEbenenIndex(std::size_t position) const {
    return kontext_.getMaxIndexAufEbene(position);
  }
  int getHoechsteUsb() const { return kontext_.getMaxEbenenwert(0); }

  /// One set bit for the USB and for each level of the deepest relevant instance; at least three.
  EbenenBitVektor initialisiereIterierteEbenen() const;

  std::int64_t startTimer() const { return logger_.startTimer(); }
  void logRegelDauer(std::string_view name, int anzahl, std::int64_t start) const {
    logger_.logDauer(name, anzahl, start);
  }

  /// False, with a log line, when the USB index fields do not allow a rule to run.
  bool pruefeUsbIndexFelder() const;

  // One instance. Ask `streng` whether it is missing, and plainly whether it is present.

  bool istRelevant(const RtInternalIdentifier& id, bool streng) const;
  InstanceStatus getStatus(const RtInternalIdentifier& id, bool streng) const;
  /// Of `resolveTemplate(vorlage, state)`.
  InstanceStatus getStatus(const IterationState& state, const IdentifierTemplate& vorlage,
                           bool streng) const;
  /// Present by the plain test, or else missing by the strict one.
  InstanceStatus getSettledStatus(const RtInternalIdentifier& id) const;

  bool istFeldTypZahl(std::string_view name) const;

  /// Empty unless the instance is present.
  const std::string& getRohwert(const RtInternalIdentifier& id) const;
  QELString getStringWert(const RtInternalIdentifier& id) const;
  QELRationalNumber getZahlWert(const RtInternalIdentifier& id) const;
  /// Without the test of relevance.
  QELRationalNumber getZahlAusWert(const RtInternalIdentifier& id) const;

  /// Open parts are those of the start of the period. No date for a field of another format.
  QELDate getDatumWert(const RtInternalIdentifier& id) const;
  /// Invalid for a field of another format.
  QELDate getDatumsbereichBeginn(const RtInternalIdentifier& id) const;
  QELDate getDatumsbereichEnde(const RtInternalIdentifier& id) const;
  /// Open parts are those of the start or the end of the period; invalid when the year is open.
  QELDate getTeilbekanntesDatum(const RtInternalIdentifier& id, bool anfang,
                                std::string_view muster) const;

  /// Invalid unless the instance is present.
  QELRationalNumber getErsterIndex(const RtInternalIdentifier& id) const;
  QELRationalNumber getErsterIndex(const IterationState& state,
                                   const IdentifierTemplate& vorlage) const;
  /// Invalid when a semantic index is unknown.
  QELRationalNumber getLetzterIndex(const RtInternalIdentifier& id) const;
  QELRationalNumber getLetzterIndex(const IterationState& state,
                                    const IdentifierTemplate& vorlage) const;

  // Which instances hold a value.

  ValidType alleBelegt(const IterationState& state, Templates templates) const;
  ValidType alleLeer(const IterationState& state, Templates templates) const;
  ValidType einerBelegt(const IterationState& state, Templates templates) const;
  ValidType einerLeer(const IterationState& state, Templates templates) const;
  ValidType mehrAlsEinerBelegt(const IterationState& state, Templates templates) const;
  ValidType nichtGenauEinerBelegt(const IterationState& state, Templates templates) const;
  /// Some are present and some missing.
  ValidType uneinheitlichBelegt(const IterationState& state, Templates templates) const;
  /// The second indices of the present instances are 1 to n: it holds when there is no gap.
  ValidType indexLueckenlos(const IterationState& state, Templates templates) const;

  // Forms, named without "/". A running number or USB of 0 stands for any; a semantic running
  // number is resolved by the state's text or by the semantic part of `bezug`.

  ValidType containerVorhanden(std::string_view container, int lfdNr, int usb,
                               const IterationState& state, const IdentifierTemplate& bezug) const;
  ValidType containerVorhandenOhneZustand(std::string_view container, int lfdNr, int usb) const;

  /// These four never hold in a partial validation.
  ValidType containerFehlt(std::string_view container, int lfdNr, int usb,
                           const IterationState& state, const IdentifierTemplate& bezug) const;
  ValidType containerFehltOhneZustand(std::string_view container, int lfdNr, int usb) const;
  ValidType usbNichtLueckenlos(std::string_view container) const;
  ValidType lfdNrNichtLueckenlos(std::string_view container, int usb) const;

  // Walking the instances of a template.

  /// Lowers the ends of the ranges as `Reach::kIterated` (`alleEbenen`) or `Reach::kForm` says, and
  /// tells whether any changed.
  bool pruefeGruppenIndex(TemplateInstanceIterator& instanzen, bool alleEbenen) const;

  /// Narrows the ranges to `reach`, and tells whether the end of any was lowered.
  bool narrow(TemplateInstanceIterator& instanzen, Reach reach) const;

  /// Hands the instances to `visit`, a `bool(const RtInternalIdentifier&)`, until it answers true,
  /// and tells whether it did.
  template <class Visit>
  bool anyInstance(const IterationState& state, const IdentifierTemplate& vorlage, Reach reach,
                   Visit visit) const {
    if (!vorlage.isWiederholbar()) return visit(vorlage.resolve(state));
    TemplateInstanceIterator instanzen(vorlage, state);
    return anyInstance(instanzen, reach, visit);
  }

  template <class Visit>
  bool anyInstance(TemplateInstanceIterator& instanzen, Reach reach, Visit visit) const {
    narrow(instanzen, reach);
    for (auto cursor = instanzen.start(); cursor.hasNext(); ++cursor) {
      if (visit(*cursor)) return true;
    }
    return false;
  }

  bool einerBelegtInGruppe(TemplateInstanceIterator& instanzen) const;
  bool einerNichtLeer(TemplateInstanceIterator& instanzen) const;

 protected:
  bool isTeilvalidierung() const { return iterierteEbenen_.isNichtLeer(); }

  /// Whether the strict test of relevance differs from the plain one in this data type.
  bool isPfadDV() const { return pfadDV_; }

  /// The answer of a predicate that holds.
  static ValidType holds(bool unsicher) {
    return unsicher ? ValidType::UNBESTIMMT : ValidType::WAHR;
  }

  const IMetaDataValidierung& meta_;
  IErgebnis& ergebnis_;
  const ValidationLogger& logger_;
  const ValidierungsModus& modus_;
  ValidationContext& kontext_;
  EbenenBitVektor iterierteEbenen_;
  Zeitpunkt testDatum_;

 private:
  /// Whether the status of some instance of the template is (or, unless `equal`, is not) `status`.
  bool anyStatus(const IterationState& state, const IdentifierTemplate& vorlage, Reach reach,
                 InstanceStatus status, bool equal) const;
  int resolveLfdNr(std::string_view container, int lfdNr, const IterationState& state,
                   const IdentifierTemplate& bezug) const;

  bool pfadDV_;
};

}  // namespace velmorrules_45_0
