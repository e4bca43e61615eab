/*
 * Accepts an address if it fits one pattern and its last label is a known top-level domain. The
 * domain set and the pattern are each built once, on first use.
 */
#include "ruleruntime/verifiers/email.h"

#include <set>
#include <string>
#include <vector>

#include "embedded/kTopLevelDomains.h"
#include "ruleruntime/values/regex.h"

namespace velmorrules_45_0 {
namespace {

// The first line of the list names its version.
std::set<std::string> buildTopLevelDomains(std::string_view liste) {
  const std::vector<std::string> zeilen = split(toLower(liste), '\n');
  std::set<std::string> domains(zeilen.begin() + 1, zeilen.end());
  // A line break at the end of the list would otherwise leave an empty domain.
  domains.erase("");
  return domains;
}

bool isTopLevelDomain(std::string_view label) {
  static const std::set<std::string> domains = buildTopLevelDomains(kTopLevelDomains);
  return domains.contains(toLower(label));
}

RegexPattern compileAdresse() {
  // A label has 1 to 63 characters and neither begins nor ends with a hyphen.
  const std::string label = "[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?";
  return RegexPattern::compile("[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@" + label + R"((?:\.)" + label +
                               ")*");
}

}  // namespace

int EMailVerifier::verify(std::string_view wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  static const RegexPattern adresse = compileAdresse();
  // The match guarantees an "@", so the search always finds something. Without a dot after it, the
  // whole domain is the label: "a@de" looks up "de".
  return adresse.matchesAll(wert) && isTopLevelDomain(wert.substr(wert.find_last_of("@.") + 1))
             ? VerifierId::kGueltig
             : VerifierId::kEMail;
}

}  // namespace velmorrules_45_0
