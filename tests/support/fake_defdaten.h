/*
 * Answers the rule runtime's tax-office queries from the host's table, except where a test has set
 * a public member to override or add to it. Format and check-digit method are returned by
 * reference, so each such query builds an adapter in a slot of the fake and returns that. The
 * members are read on each call, so a test can change them between two queries.
 */
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ruleruntime/values/tax_office_data.h"
#include "services/tax_office_table.h"

namespace test_support {

/// Tax-office data from the stand-in host's table; a test program that uses it links
/// `host_services`. The public members add what the table does not hold.
class FakeDefdaten : public velmorrules_45_0::IDefdatenSteuernummer {
 public:
  const velmorrules_45_0::IFormatierung& getFormatierung(int land) const override {
    // `emplace` destroys the adapter of the call before, so a reference lasts only until the next
    // query, for whichever state. The argument of `value_or` is evaluated first: the table is
    // asked even where `format` is set.
    return formatierung_.emplace(format.value_or(varn::host::taxNumberFormat(land)));
  }

  bool existiertFinanzamt(int bufa) const override { return varn::host::isTaxOffice(bufa); }

  const velmorrules_45_0::IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int land, int bufa, int bezirk) const override {
    // Stored before the lookup, in the order state, office, district; just the latest query is
    // kept.
    lastMethodQuery = {land, bufa, bezirk};
    return verfahren_.emplace(method.value_or(varn::host::checkDigitMethod(land, bufa, bezirk)));
  }

  std::string getText(int land, int /*nummer*/) const override {
    return std::string(varn::host::landAbbreviation(land));
  }

  const Musterliste& getNegativmuster(int /*land*/) const override { return negativmuster; }

  bool isKuerzelBekannt(std::string_view kuerzel) const override {
    // `unknownKuerzel` can only take an abbreviation away: one that the table lacks stays unknown.
    return kuerzel != unknownKuerzel && varn::host::isKnownAbbreviation(kuerzel);
  }

  bool existsEWAzTestBundesfinanzamtnummer(int bufa) const override {
    return testOffices.contains(bufa);
  }

  /// In place of the table's answer, for every federal state.
  std::optional<varn::host::TaxNumberFormat> format;
  std::optional<varn::host::CheckDigitMethod> method;

  Musterliste negativmuster;
  std::set<int> testOffices;
  std::string unknownKuerzel;
  mutable std::vector<int> lastMethodQuery;

 private:
  class Formatierung : public velmorrules_45_0::IFormatierung {
   public:
    explicit Formatierung(const varn::host::TaxNumberFormat& format) : format_(format) {}

    int getStellenBezirk() const override { return format_.districtDigits; }
    int getStellenFinanzamt() const override { return format_.officeDigits; }
    int getZahl3() const override { return 0; }
    int getStellenUnterscheidung() const override { return format_.distinguishingDigits; }
    const std::string& getPraefix() const override { return praefix_; }
    const std::string& getTrenner1() const override { return trenner1_; }
    const std::string& getTrenner2() const override { return trenner2_; }
    const std::string& getTrenner3() const override { return trenner3_; }

   private:
    // Must stay the first member: the strings below are initialised from it, and members are
    // initialised in the order of their declaration.
    varn::host::TaxNumberFormat format_;
    std::string praefix_{format_.prefix};
    std::string trenner1_{format_.separator1};
    std::string trenner2_{format_.separator2};
    std::string trenner3_{format_.separator3};
  };

  class Verfahren : public velmorrules_45_0::IPruefziffernverfahrenDefinition {
   public:
    explicit Verfahren(const varn::host::CheckDigitMethod& method)
        : name_(method.name),
          faktoren_(method.factors.begin(), method.factors.end()),
          summanden_(method.summands.begin(), method.summands.end()) {}

    const std::string& getVerfahrensname() const override { return name_; }
    const std::vector<int>& getFaktoren() const override { return faktoren_; }
    const std::vector<int>& getSummanden() const override { return summanden_; }

   private:
    std::string name_;
    // Copies, since the interface returns references to vectors, which then live as long as this
    // adapter.
    std::vector<int> faktoren_;
    std::vector<int> summanden_;
  };

  // Empty until the first query; mutable because the queries that fill them are const.
  mutable std::optional<Formatierung> formatierung_;
  mutable std::optional<Verfahren> verfahren_;
};

}  // namespace test_support
