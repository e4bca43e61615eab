/*
 * Answers tax-office queries either from containers that a test fills or with values built from
 * the arguments, which show what the caller passed. The base is a template over the interface, so
 * that the class for the extended one inherits these answers and adds two lookups of its own.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "varnapi/finanzamtsdaten_service.h"

namespace test_support {

/// The tax-office data of an older host. It knows what a test puts in; formats, methods, lists and
/// texts spell out the question that they answer.
template <class Interface = varn::IFinanzamtsdatenService>
class BasicFakeFinanzamtsdaten : public Interface {
 public:
  using Texts = std::map<std::string, std::string>;

  std::optional<std::string> convertSteuernummer(std::string_view steuernummer) const override {
    return find(steuernummern, steuernummer);
  }
  std::optional<varn::Finanzamtsdaten> getFinanzamtsdaten(std::string_view bufa) const override {
    return find(anschriften, bufa);
  }
  bool isFinanzamtGueltig(int bufa) const override { return finanzaemter.contains(bufa); }
  std::string getText(int land, int nummer) const override {
    return "Land " + std::to_string(land) + " Text " + std::to_string(nummer);
  }
  varn::SteuernummerFormatierung getFormatierung(int land) const override {
    // The digits and letters all differ, so a test notices where two fields are swapped on the
    // way.
    return {land, 2, 3, 4, "p", "a", "b", "c"};
  }
  varn::Pruefziffernverfahren getPruefziffernverfahren(int land, int bufa,
                                                       int bezirk) const override {
    // State 9, office 9198 and district 12 give the name "Verfahren 9", then the lists {9198} and
    // {12}.
    return {"Verfahren " + std::to_string(land), {bufa}, {bezirk}};
  }
  typename Interface::Musterliste getListe(int land) const override {
    return {{std::to_string(land), ""}};
  }
  bool isBekannt(std::string_view kuerzel) const override { return kuerzel == "BY"; }
  std::set<std::string> getTeleNummerAusschluesse() const override { return ausschluesse; }

  Texts steuernummern;
  std::map<std::string, varn::Finanzamtsdaten> anschriften;
  // One office is valid from the start; inserting adds to it, while assigning a new set drops it.
  std::set<int> finanzaemter = {9198};
  std::set<std::string> ausschluesse;

 protected:
  template <class Value>
  static std::optional<Value> find(const std::map<std::string, Value>& map, std::string_view key) {
    // The key is copied into a string because a map with the default comparator has no lookup by
    // `string_view`. A missing key gives an empty optional, a found one a copy of its value.
    const auto found = map.find(std::string(key));
    return found != map.end() ? std::optional(found->second) : std::nullopt;
  }
};

/// That of a current host.
class FakeFinanzamtsdaten : public BasicFakeFinanzamtsdaten<varn::IFinanzamtsdatenService2> {
 public:
  std::optional<std::string> convertToBescheidEWAz(std::string_view ewAz) const override {
    return find(aktenzeichen, ewAz);
  }
  bool isEWAzTestnummer(int bufa) const override { return testnummern.contains(bufa); }

  Texts aktenzeichen;
  std::set<int> testnummern;
};

}  // namespace test_support
