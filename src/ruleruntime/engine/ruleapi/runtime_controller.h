#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/engine/iteration/ebenen_bit_vektor.h"
#include "ruleruntime/engine/iteration/identifier_template.h"
#include "ruleruntime/engine/iteration/template_iterator.h"
#include "ruleruntime/engine/ruleapi/value_sets.h"
#include "ruleruntime/engine/store/validation_context.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/rule_values.h"
#include "ruleruntime/values/valid_type.h"
#include "ruleruntime/values/validation_logger.h"

namespace velmorrules_45_0 {

template <class In, class Out>
class Combiner;
class QELDate;
class RepetitionNotUniqueErrorCache;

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

/// A repeated group and the fields inside each of its repetitions.
/// A plain value.
struct NestedTemplates {
  IdentifierTemplate aussen;
  std::vector<IdentifierTemplate> innere;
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

  // The value of the one instance that a template names.

  QELString getString(const IterationState& state, const IdentifierTemplate& vorlage) const;
  QELRationalNumber getZahl(const IterationState& state, const IdentifierTemplate& vorlage) const;
  QELDate getDatum(const IterationState& state, const IdentifierTemplate& vorlage) const;

  /// The characters from `von`, counted from 0, to before `bis`; empty unless the text has them
  /// all.
  QELString teilstring(const RtInternalIdentifier& id, int von, int bis) const;
  /// 0 when that part holds anything but digits.
  QELRationalNumber teilstringAlsZahl(const RtInternalIdentifier& id, int von, int bis) const;
  /// In characters.
  QELRationalNumber textLaenge(const RtInternalIdentifier& id) const;
  QELRationalNumber textLaengeVon(const IterationState& state,
                                  const IdentifierTemplate& vorlage) const;

  QELRationalNumber abrundenWert(const RtInternalIdentifier& id, int kommastellen) const;
  QELRationalNumber aufrundenWert(const RtInternalIdentifier& id, int kommastellen) const;
  QELRationalNumber rundenWert(const RtInternalIdentifier& id, int kommastellen) const;
  QELRationalNumber betragVon(const IterationState& state, const IdentifierTemplate& vorlage) const;

  /// Check a present value as a predefined field type. Both throw `std::runtime_error` for a type
  /// that does not exist.
  ValidType istGueltigerTyp(const IterationState& state, const IdentifierTemplate& vorlage,
                            std::string_view feldtyp) const;
  ValidType istUngueltigerTyp(const IterationState& state, const IdentifierTemplate& vorlage,
                              std::string_view feldtyp) const;

  // One value against a set. None of these holds for an instance that is not present.

  ValidType istInWertemenge(const IterationState& state, const IdentifierTemplate& vorlage,
                            const Wertemenge& menge) const;
  ValidType istNichtInWertemenge(const IterationState& state, const IdentifierTemplate& vorlage,
                                 const Wertemenge& menge) const;
  ValidType istInZahlenmenge(const IterationState& state, const IdentifierTemplate& vorlage,
                             const Zahlenmenge& menge) const;
  ValidType istNichtInZahlenmenge(const IterationState& state, const IdentifierTemplate& vorlage,
                                  const Zahlenmenge& menge) const;
  /// The set is that of the first template's table values with these categories. Throws
  /// `std::out_of_range` without a template.
  ValidType istNichtInKategorien(const IterationState& state, Templates templates,
                                 std::span<const QELString> kategorieWerte) const;

  // Many values against a set, or against the values of `andere`. They are compared as numbers when
  // the first template names a number field; without one, these throw `std::out_of_range`.

  ValidType einerInMenge(const IterationState& state, Templates templates,
                         const Textmenge& menge) const;
  ValidType einerNichtInMenge(const IterationState& state, Templates templates,
                              const Textmenge& menge) const;
  ValidType keinerInMenge(const IterationState& state, Templates templates,
                          const Textmenge& menge) const;
  ValidType einerInWertenVon(const IterationState& state, Templates templates,
                             Templates andere) const;
  ValidType einerNichtInWertenVon(const IterationState& state, Templates templates,
                                  Templates andere) const;
  ValidType keinerInWertenVon(const IterationState& state, Templates templates,
                              Templates andere) const;

  // Aggregates. They are uncertain when instances are missing, and invalid when one is not relevant
  // or a partial validation covers too few.

  QELRationalNumber summe(const IterationState& state, Templates templates) const;
  QELRationalNumber maxWertZahl(const IterationState& state, Templates templates) const;
  QELRationalNumber minWertZahl(const IterationState& state, Templates templates) const;
  QELDate maxWertDatum(const IterationState& state, Templates templates) const;
  QELDate minWertDatum(const IterationState& state, Templates templates) const;
  QELRationalNumber ersterWertZahl(const IterationState& state, Templates templates) const;
  QELString ersterWertText(const IterationState& state, Templates templates) const;
  QELDate ersterWertDatum(const IterationState& state, Templates templates) const;
  QELRationalNumber anzahlVerschiedenerWerteZahl(const IterationState& state,
                                                 Templates templates) const;
  QELRationalNumber anzahlVerschiedenerWerteText(const IterationState& state,
                                                 Templates templates) const;
  QELRationalNumber anzahlVerschiedenerWerteDatum(const IterationState& state,
                                                  Templates templates) const;
  /// Pairs the instances of the first and the last template. Throws `std::out_of_range` without
  /// one.
  QELRationalNumber summeProdukte(const IterationState& state, Templates templates) const;

  // Counts. They may be greater where the data has room for more, and are invalid like aggregates.

  /// The highest row that holds a value; 0 when none does.
  QELRationalNumber getMaxZeile(const IterationState& state, Templates templates) const;
  /// These two may always be greater, and are invalid in a partial validation.
  QELRationalNumber getAnzahlUsb() const;
  QELRationalNumber anzahlInstanzen(std::string_view container, int usb) const;
  QELRationalNumber anzahlBelegt(const IterationState& state, Templates templates) const;
  /// The repetitions in which some inner field holds a value.
  QELRationalNumber anzahlBelegtVerschachtelt(const IterationState& state,
                                              std::span<const NestedTemplates> gruppen) const;
  QELRationalNumber anzahlMitText(std::string_view text, const IterationState& state,
                                  Templates templates) const;
  QELRationalNumber anzahlMitZahl(const QELRationalNumber& zahl, const IterationState& state,
                                  Templates templates) const;

  // Rows.

  /// Two instances hold the same value: the same number, when the first template names a number
  /// field.
  ValidType werteNichtEindeutig(const IterationState& state, Templates templates) const;
  /// The state's row holds a value and the row before it none. The row is level 2 of the state.
  ValidType zeilenNichtAufsteigend(const IterationState& state, Templates templates) const;
  /// `indizes` are those of the state at that row.
  bool istVorherigeZeileLeer(const IndexVector& indizes, Templates templates) const;
  /// Another row holds the same values as the state's; `UNBESTIMMT` when both leave some empty. The
  /// first call fills `cache` from the rows along the state's last level and its levels `ebenen`,
  /// skipping those without values whatever their index at position `ebene` (-1: none).
  ValidType wiederholungNichtEindeutig(const IterationState& state, Templates templates,
                                       std::span<const int> ebenen,
                                       RepetitionNotUniqueErrorCache& cache, int ebene) const;

  // Dates.

  /// The moment of the run's mode, and its day.
  QELDate jetzt() const;
  QELDate heute() const;
  QELDate ergaenzungsDatum() const;
  /// A date without a year lies in the assessment year.
  QELDate datumAusText(std::string_view text, std::string_view muster) const;

  /// Some period of `templates` overlaps the first one of `anker`. Throws `std::out_of_range`
  /// without an anchor and, like the next, `std::runtime_error` for a value that is no period.
  ValidType zeitraumUeberschneidung(const IterationState& state, Templates anker,
                                    Templates templates) const;
  ValidType zeitraeumeUeberschneidenSich(const IterationState& state, Templates templates) const;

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

  /// `anyInstance` among those that are present.
  template <class Visit>
  bool anyPresent(const IterationState& state, const IdentifierTemplate& vorlage, Reach reach,
                  Visit visit) const {
    return anyInstance(state, vorlage, reach, [&](const RtInternalIdentifier& id) {
      return getStatus(id, /*streng=*/false) == InstanceStatus::kPresent && visit(id);
    });
  }

  /// Whether this is a partial validation that covers too few of the instances to aggregate them.
  template <class Instanzen>
  bool istUnvollstaendig(const Instanzen& instanzen) const {
    return isTeilvalidierung() && instanzen.istUnvollstaendig(kontext_, isPfadDV());
  }

  /// Whether the run covers every USB of the field.
  bool coversEveryUsb(const FieldName& feld) const {
    return !isTeilvalidierung() || kontext_.isFeldMarkiert(feld);
  }

  bool einerBelegtInGruppe(TemplateInstanceIterator& instanzen) const;
  bool einerNichtLeer(TemplateInstanceIterator& instanzen) const;

 protected:
  bool isTeilvalidierung() const { return iterierteEbenen_.isNichtLeer(); }

  /// Whether the strict test of relevance differs from the plain one in this data type.
  bool isPfadDV() const { return pfadDV_; }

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
  bool anyStatus(TemplateInstanceIterator& instanzen, Reach reach, InstanceStatus status,
                 bool equal) const;
  /// Requires that the instance has no semantic index and that the validation is a full one.
  InstanceStatus storedStatus(const FieldName& name, InstanceKey key, bool streng) const;
  int resolveLfdNr(std::string_view container, int lfdNr, const IterationState& state,
                   const IdentifierTemplate& bezug) const;
  /// With `vollstaendig`, every instance that the ranges allow and the walk skips counts as a gap.
  template <class In, class Out>
  Out aggregiere(const IterationState& state, Templates templates, Combiner<In, Out>&& combiner,
                 bool vollstaendig) const;

  bool pfadDV_;
};

}  // namespace velmorrules_45_0
