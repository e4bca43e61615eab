#include "ruleruntime/rules/datenart_validator.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "ruleruntime/engine/check_command.h"
#include "ruleruntime/engine/testfall_dump.h"
#include "ruleruntime/rules/dispatcher.h"

namespace velmorrules_45_0 {
namespace {

/// "Validator_varn_21_2017": the application, the data type and its year or version.
std::string nameOf(const MetaDatenartKopf& kopf) {
  const std::string stand = kopf.vzBasiert ? std::to_string(kopf.vz) : std::string(kopf.appVersion);
  return std::string("Validator_")
      .append(kopf.anwendung)
      .append("_")
      .append(kopf.datenart)
      .append("_")
      .append(stand);
}

void runCommand(const IValidatorIntern& dispatcher, const Testfall& fall, IErgebnis& ergebnis,
                ILogger& logger) {
  ValidationCommand command(dispatcher, fall.modus, fall.meta, logger);
  if (fall.geaenderteFelder) {
    command.checkTeil(fall.daten, *fall.geaenderteFelder, fall.applikationsbedingungen, ergebnis);
  } else {
    command.checkAll(fall.daten, fall.applikationsbedingungen, ergebnis);
  }
}

void validate(const MetaDatenartKopf& kopf, std::string_view operation,
              const IValidatorIntern& dispatcher, const Testfall& fall, IErgebnis& ergebnis,
              ILogger& logger) {
  const auto logFailure = [&](std::string_view what, std::string_view ending) {
    if (!logger.isErrorEnabled()) return;
    logger.error(std::string(what)
                     .append(" in ")
                     .append(nameOf(kopf))
                     .append("::")
                     .append(operation)
                     .append(ending));
  };

  std::optional<TestfallDumpScope> dump;
  if (logger.isDebugEnabled()) dump.emplace(fall, ergebnis, logger);
  try {
    runCommand(dispatcher, fall, dump ? dump->getErgebnis() : ergebnis, logger);
  } catch (const std::exception& error) {
    logFailure("Unerwarteter Fehler", std::string(": ") + error.what());
    throw;
  } catch (...) {
    logFailure("Unbekannte exception", ".");
    throw;
  }
}

}  // namespace

/// What the first use builds: the rules, then the meta data with their entries.
struct DatenartValidator::Gebaut {
  explicit Gebaut(const Datenart& datenart)
      : rules(datenart), meta(datenart, rules.records()), dispatcher(rules) {}

  RuleTable rules;
  DatenartMeta meta;
  RuleDispatcher dispatcher;
};

DatenartValidator::DatenartValidator(const Datenart& datenart) : datenart_(datenart) {}

DatenartValidator::~DatenartValidator() = default;

void DatenartValidator::checkAll(const IDaten& daten,
                                 const Applikationsbedingungen& applikationsbedingungen,
                                 IErgebnis& ergebnis, const ValidierungsModus& modus,
                                 ILogger& logger) const {
  const Gebaut& teile = gebaut();
  validate(
      datenart_.kopf, "checkAll()", teile.dispatcher,
      {daten, std::nullopt, applikationsbedingungen, modus, teile.meta.getMetaDataValidierung()},
      ergebnis, logger);
}

void DatenartValidator::check(const IDaten& daten, IdentifierMenge geaenderteFelder,
                              const Applikationsbedingungen& applikationsbedingungen,
                              IErgebnis& ergebnis, const ValidierungsModus& modus,
                              ILogger& logger) const {
  const Gebaut& teile = gebaut();
  validate(datenart_.kopf, "check()", teile.dispatcher,
           {daten, geaenderteFelder, applikationsbedingungen, modus,
            teile.meta.getMetaDataValidierung()},
           ergebnis, logger);
}

const DatenartMeta& DatenartValidator::getMeta() const {
  return gebaut().meta;
}

const RuleTable& DatenartValidator::getRules() const {
  return gebaut().rules;
}

const DatenartValidator::Gebaut& DatenartValidator::gebaut() const {
  // Not `std::call_once`: what it throws passes through the C library, whose unwinding loads a
  // library the first time, and so ends the process where memory ran out.
  if (const Gebaut* const teile = fertig_.load(std::memory_order_acquire)) return *teile;
  const std::scoped_lock lock(bauen_);
  if (gebaut_ == nullptr) {
    gebaut_ = std::make_unique<const Gebaut>(datenart_);
    fertig_.store(gebaut_.get(), std::memory_order_release);
  }
  return *gebaut_;
}

std::any DatenartValidator::getWert(std::string_view schluessel) const {
  const MetaDatenartKopf& kopf = datenart_.kopf;
  if (schluessel == "Datenart") return std::string(kopf.datenart);
  if (schluessel == "LangName") return std::string(kopf.langName);
  if (schluessel == "AppVersion") {
    return kopf.appVersion.empty() ? std::any() : std::any(std::string(kopf.appVersion));
  }
  if (schluessel == "Version") return std::string(kopf.version);
  if (schluessel == "Anwendung") return std::string(kopf.anwendung);
  if (schluessel == "BranchUrsprung") return std::string(kopf.branchUrsprung);
  if (schluessel == "VRVersion") return std::string(kopf.vrVersion);
  if (schluessel == "Dezimaltrenner") return kopf.dezimaltrenner;
  if (schluessel == "VZbasiert") return kopf.vzBasiert;
  if (schluessel == "MaxAnzahlUSB") return long{kopf.maxAnzahlUsb};
  if (schluessel == "VRServletname") return std::string(kopf.vrServletname);
  if (schluessel == "VRHostname") return std::string(kopf.vrHostname);
  if (schluessel == "PfadDV") return kopf.pfadDV;
  if (schluessel == "MitOberflaeche") return kopf.mitOberflaeche;
  if (schluessel == "Teilgenerierung") return kopf.teilgenerierung;
  if (schluessel == "Jahressteuer") return kopf.jahressteuer;
  if (schluessel == "VZ") return std::to_string(kopf.vz);
  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

}  // namespace velmorrules_45_0
