#include "generated/varn_21_2017/validator.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "generated/varn_21_2017/dispatcher.h"
#include "generated/varn_21_2017/header_record.h"
#include "generated/varn_21_2017/meta.h"
#include "ruleruntime/engine/check_command.h"
#include "ruleruntime/engine/testfall_dump.h"

namespace varn_21_2017 {
namespace {

namespace vr = velmorrules_45_0;

const vr::IMetaDataValidierung& validationMeta() {
  return Meta_varn_21_2017::getInstance().getMetaDataValidierung();
}

void runCommand(const vr::Testfall& fall, vr::IErgebnis& ergebnis, vr::ILogger& logger) {
  const R_varn_21_2017 dispatcher;
  vr::ValidationCommand command(dispatcher, fall.modus, fall.meta, logger);
  if (fall.geaenderteFelder) {
    command.checkTeil(fall.daten, *fall.geaenderteFelder, fall.applikationsbedingungen, ergebnis);
  } else {
    command.checkAll(fall.daten, fall.applikationsbedingungen, ergebnis);
  }
}

void validate(std::string_view operation, const vr::Testfall& fall, vr::IErgebnis& ergebnis,
              vr::ILogger& logger) {
  const auto logFailure = [&](std::string_view what, std::string_view ending) {
    if (!logger.isErrorEnabled()) return;
    logger.error(
        std::string(what).append(" in Validator_varn_21_2017::").append(operation).append(ending));
  };

  std::optional<vr::TestfallDumpScope> dump;
  if (logger.isDebugEnabled()) dump.emplace(fall, ergebnis, logger);
  try {
    runCommand(fall, dump ? dump->getErgebnis() : ergebnis, logger);
  } catch (const std::exception& error) {
    logFailure("Unerwarteter Fehler", std::string(": ") + error.what());
    throw;
  } catch (...) {
    logFailure("Unbekannte exception", ".");
    throw;
  }
}

}  // namespace

void VRValidator_varn_21_2017::checkAll(const vr::IDaten& daten,
                                        const vr::Applikationsbedingungen& applikationsbedingungen,
                                        vr::IErgebnis& ergebnis, const vr::ValidierungsModus& modus,
                                        vr::ILogger& logger) const {
  validate("checkAll()", {daten, std::nullopt, applikationsbedingungen, modus, validationMeta()},
           ergebnis, logger);
}

void VRValidator_varn_21_2017::check(const vr::IDaten& daten, vr::IdentifierMenge geaenderteFelder,
                                     const vr::Applikationsbedingungen& applikationsbedingungen,
                                     vr::IErgebnis& ergebnis, const vr::ValidierungsModus& modus,
                                     vr::ILogger& logger) const {
  validate("check()", {daten, geaenderteFelder, applikationsbedingungen, modus, validationMeta()},
           ergebnis, logger);
}

const vr::IMetaDatenartVZApp& VRValidator_varn_21_2017::getMeta() const {
  return Meta_varn_21_2017::getInstance();
}

std::any VRValidator_varn_21_2017::getWert(std::string_view schluessel) const {
  const vr::MetaDatenartKopf& kopf = kHeaderRecord;
  if (schluessel == "Datenart") return std::string(kopf.datenart);
  if (schluessel == "LangName") return std::string(kopf.langName);
  if (schluessel == "AppVersion") return {};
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

const VRValidator_varn_21_2017& getValidator() {
  static const VRValidator_varn_21_2017 validator;
  return validator;
}

}  // namespace varn_21_2017
