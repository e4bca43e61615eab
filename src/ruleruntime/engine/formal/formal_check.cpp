/*
 * Walks once over the values and sends each by its name to the field check, the container check or
 * the list of unknown fields. A field's value has to pass the address check, the relevance filter
 * and, unless its field does without them, the value tests and the conversion. It then goes to
 * `werte_`, which completes the transfer to the context when the walk ends. Findings made here
 * reach the sink through `reporter_`, while the counts gather in `summary_`, which `run` returns.
 */
#include "ruleruntime/engine/formal/formal_check.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/formal/address_check.h"
#include "ruleruntime/engine/formal/feld_werte_iterator_wrapper.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/formats/format_definition.h"

namespace velmorrules_45_0 {
namespace {

constexpr int kMaxWertLaenge = 99'999;

// Exactly 99'999 characters still pass. A text of 150'000 bytes in two-byte characters is decoded,
// comes to 75'000 and passes too.
bool isZuLang(std::string_view wert) {
  // No text has more characters than bytes, so nearly none needs to be decoded.
  return wert.size() > std::size_t{kMaxWertLaenge} &&
         base::utf8Length(wert) > std::size_t{kMaxWertLaenge};
}

/// With PfadDV, the containers around a relevant instance are relevant too.
std::set<RtInternalIdentifier> erweitereRelevanteFelder(
    const std::set<RtInternalIdentifier>& relevante, const IMetaDataValidierung& meta) {
  // An empty set stays empty, which the check reads as every instance being relevant.
  std::set<RtInternalIdentifier> erweitert = relevante;
  if (meta.isNichtPfadDV()) return erweitert;
  // A climb may stop at a container already in the set: either an earlier climb went on to its
  // parents, or it was given and has its own turn in this loop.
  for (const RtInternalIdentifier& instanz : relevante) {
    auto container = parentOf(instanz, meta);
    while (container && erweitert.insert(*container).second) container = parentOf(*container, meta);
  }
  return erweitert;
}

}  // namespace

FormalCheckSummary FormalCheck::run(ValidationContext& kontext, const ValidationLogger& logger,
                                    const std::set<RtInternalIdentifier>& relevante,
                                    IErgebnis& ergebnis) {
  if (logger.isDebugEnabled()) logger.debug("Starte die formale Pruefung");
  const auto start = logger.startTimer();

  FormalCheck check(kontext, logger, relevante, ergebnis);
  check.pruefeAlleWerte();
  // This has to wait for the last value, as `pruefeFeld` registers formal errors throughout the
  // walk. The unknown fields, too, are complete only then.
  kontext.uebernehmeFormalFehler();
  check.meldeUnbekannteFelder();

  logger.logDauer("Die formale Pruefung benoetigt ", start);
  return check.summary_;
}

// Members are initialised in the order of their declaration, so `meta_` and `reporter_` must be
// declared before the members computed from them.
FormalCheck::FormalCheck(ValidationContext& kontext, const ValidationLogger& logger,
                         const std::set<RtInternalIdentifier>& relevante, IErgebnis& ergebnis)
    : kontext_(kontext),
      meta_(kontext.getMeta()),
      logger_(logger),
      ergebnis_(ergebnis),
      reporter_(kontext, logger),
      zeichenTester_(meta_.getErlaubteZeichen()),
      relevanzMap_(erweitereRelevanteFelder(relevante, meta_)),
      traceEnabled_(logger.isTraceEnabled()),
      nurPruefen_(!reporter_.isFehlerMeldungAktiv()),
      quonTexte_(meta_.isQuelldatenart()),
      werte_(kontext) {}

void FormalCheck::pruefeAlleWerte() {
  // The data is ordered by name, so the values of a field follow each other.
  std::optional<std::string> pfad;
  std::optional<Feld> feld;

  FeldWerteIteratorWrapper iterator(logger_.getLogger(), kontext_.getDaten().createDatenIterator());
  for (; iterator.isGueltig(); iterator.weiter()) {
    const IIdentifier& id = iterator.getAktuell();
    // `pfad` is empty at first and so differs from any name, which makes the first value look up
    // its field.
    if (pfad != id.getName()) {
      pfad = id.getName();
      feld = findFeld(*pfad);
    }
    if (feld) {
      pruefeFeld(*feld, id, iterator.getWert());
    } else if (!meta_.isNichtPfadDV() && meta_.hasMetaContainer(*pfad)) {
      pruefeContainer(id, iterator.getWert());
    } else {
      kontext_.registriereUnbekanntesFeld(id);
    }
  }
  werte_.uebertrageWerte(relevanzMap_.empty() ? nullptr : &relevanzMap_);
}

std::optional<FormalCheck::Feld> FormalCheck::findFeld(std::string_view pfad) const {
  if (!meta_.hasMetaFeld(pfad)) return std::nullopt;

  const std::string& name = meta_.getUniqueName(pfad);
  const IFormatDefinition* format = meta_.getFormatDefinition(name);
  // An absent attribute comes back as null and leaves the value tests in force.
  const auto* noValueValidation = findAttribut<bool>(*format, attribut::kNoValueValidation);
  const auto* typ = findAttribut<std::string>(*format, attribut::kFeldtyp);
  return Feld{.name = name,
              .maxIndizes = meta_.getMaxIndicesFeld(name),
              .maxUsb = meta_.getMaxUSB(name),
              .format = format,
              .ohneWertPruefung = noValueValidation != nullptr && *noValueValidation,
              .ohneZeichenPruefung = typ != nullptr && *typ == feldtyp::kEnumeration &&
                                     kontext_.getDarstellung().isKonvertiereEnumerationen()};
}

void FormalCheck::pruefeContainer(const IIdentifier& id, std::string_view wert) {
  const AddressCheck adresse(id, reporter_, ergebnis_);
  if (adresse.pruefeIndizes(meta_.getMaxIndicesContainer(id.getName())) && !wert.empty()) {
    werte_.speichereContainerWert(id, std::string(wert));
  }
}

void FormalCheck::pruefeFeld(const Feld& feld, const IIdentifier& id, std::string_view wert) {
  // The address is tested before the relevance, so a bad address is reported for irrelevant
  // instances as well.
  if (!pruefeAdresse(feld, id)) return;
  if (traceEnabled_) logger_.trace("Field == " + kontext_.getDaten().getIdentifierText(&id));
  if (!isRelevant(feld, id)) return;

  if (feld.ohneWertPruefung) {
    // Even an empty or overlong text gets here without a finding, as only its presence is kept.
    werte_.speichereWert(feld.name, id, kWertVorhanden, kWertVorhanden);
    return;
  }

  // A value too long for every field is not copied to be checked.
  const bool zuLang = isZuLang(wert);
  // Line ends are unified before the value tests and the conversion, but the length was taken
  // earlier, with "\r\n" as two characters.
  std::string eingabe = zuLang ? std::string() : base::replaceAll(wert, "\r\n", "\n");
  const PruefErgebnis ergebnis =
      zuLang ? reject(id, engine_fehler::kWertZuLang) : pruefeWert(feld, id, eingabe);
  if (ergebnis == PruefErgebnis::kFehler) {
    kontext_.registriereFormalFehler(id);
    return;
  }
  if (ergebnis == PruefErgebnis::kTestIdNummer) ++summary_.testIdNrTreffer;

  // The conversion reads `eingabe`, so it has to come before the move below.
  std::string konvertiert =
      feld.format->konvertiere(eingabe, kontext_.getDarstellung(), /*zurDarstellung=*/false,
                               kontext_.getModus().defdatenSteuernummer);
  werte_.speichereWert(feld.name, id, std::move(eingabe), std::move(konvertiert));
}

bool FormalCheck::pruefeAdresse(const Feld& feld, const IIdentifier& id) {
  const AddressCheck adresse(id, reporter_, ergebnis_);
  if (!adresse.pruefeIndizes(feld.maxIndizes)) return false;
  // Counted before the USB test, so a form takes part even if this USB is faulty. Maxima of 3 and
  // then 5 give 5; fields without USB leave the result unset.
  if (feld.maxUsb != kNoUsb) {
    summary_.hoechsterMaxUsb = std::max(summary_.hoechsterMaxUsb.value_or(0), feld.maxUsb);
  }
  return adresse.pruefeUsb(feld.maxUsb);
}

bool FormalCheck::isRelevant(const Feld& feld, const IIdentifier& id) const {
  return relevanzMap_.empty() || relevanzMap_.covers({feld.name, id.getIndizes(), id.getUsb()});
}

PruefErgebnis FormalCheck::pruefeWert(const Feld& feld, const IIdentifier& id,
                                      std::string_view wert) const {
  // The first failing test decides and ends the check, so the format sees only non-empty texts
  // without outer blanks.
  if (wert.empty()) return reject(id, engine_fehler::kFeldLeer);
  if (!feld.ohneZeichenPruefung && !zeichenTester_.isLegal(wert)) {
    return reject(id, engine_fehler::kZeichenNichtImZeichensatz);
  }
  if (startsWithBlank(wert)) return reject(id, engine_fehler::kFuehrendesBlank);
  if (endsWithBlank(wert)) return reject(id, engine_fehler::kNachfolgendesBlank);

  const FormatPruefKontext pruefKontext(wert, id, ergebnis_, nurPruefen_, kontext_.getDarstellung(),
                                        kontext_.getModus().defdatenSteuernummer, logger_,
                                        kontext_.getDaten(), quonTexte_);
  return feld.format->validiere(pruefKontext, meta_);
}

// The result is an error even when the mode keeps the reporter silent, so the value stays out of
// `werte_` either way.
PruefErgebnis FormalCheck::reject(const IIdentifier& id, const EngineFehler& fehler) const {
  reporter_.meldeWertFehler(ergebnis_, id, fehler);
  return PruefErgebnis::kFehler;
}

void FormalCheck::meldeUnbekannteFelder() const {
  // One finding stands for all instances: if the first had two indices and no USB, the address
  // gets `kAnyIndex` twice and `kNoUsb`.
  for (const auto& [name, erste] : kontext_.getUnbekannteFelder()) {
    const RtExternalIdentifier alle(name, std::vector(erste.getIndizes().size(), kAnyIndex),
                                    erste.getUsb() == kNoUsb ? kNoUsb : kAnyIndex);
    reporter_.meldeWertFehler(ergebnis_, alle, engine_fehler::kFeldUnbekannt);
  }
}

}  // namespace velmorrules_45_0
