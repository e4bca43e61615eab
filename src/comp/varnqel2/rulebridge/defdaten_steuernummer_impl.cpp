/*
 * Passes each question of the rule runtime on to the host's service and caches nothing between
 * calls. Answers returned by reference are first stored in a mutable member, one per kind of
 * answer. The next call of the same getter overwrites that member, so a caller must be done with
 * one answer before asking for another.
 */
#include "comp/varnqel2/rulebridge/defdaten_steuernummer_impl.h"

#include "comp/varnqel2/logging/logger.h"

namespace varn::qel2 {

const FormatierungImpl& DefdatenSteuernummerImpl::getFormatierung(int land) const {
  formatierung_.fillFromHost(land, service_);
  return formatierung_;
}

bool DefdatenSteuernummerImpl::existiertFinanzamt(int bufa) const {
  return service_.isFinanzamtGueltig(bufa);
}

const PruefziffernverfahrenDefinitionImpl& DefdatenSteuernummerImpl::getPruefziffernverfahren(
    int land, int bufa, int bezirk) const {
  verfahren_.fillFromHost(land, bufa, bezirk, service_);
  return verfahren_;
}

std::string DefdatenSteuernummerImpl::getText(int land, int nummer) const {
  return service_.getText(land, nummer);
}

const DefdatenSteuernummerImpl::Musterliste& DefdatenSteuernummerImpl::getNegativmuster(
    int land) const {
  negativmuster_ = service_.getListe(land);
  return negativmuster_;
}

bool DefdatenSteuernummerImpl::isKuerzelBekannt(std::string_view kuerzel) const {
  return service_.isBekannt(kuerzel);
}

bool DefdatenSteuernummerImpl::existsEWAzTestBundesfinanzamtnummer(int bufa) const {
  // The pointer form of the cast yields null for a host without the newer interface, which leads
  // to the fallback below instead of an exception.
  if (const auto* newer = dynamic_cast<const IFinanzamtsdatenService2*>(&service_)) {
    return newer->isEWAzTestnummer(bufa);
  }
  logError(
      "varn::qel2::DefdatenSteuernummerImpl::existsEWAzTestBundesfinanzamtnummer nicht in "
      "commonData. Wahrscheinlich wird eine zu alte Version eingesetzt.");
  return true;
}

}  // namespace varn::qel2
