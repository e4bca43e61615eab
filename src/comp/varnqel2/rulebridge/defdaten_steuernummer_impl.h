#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ruleruntime/values/tax_office_data.h"
#include "varnapi/finanzamtsdaten_service.h"

namespace varn::qel2 {

/// The host's tax number format as the rule runtime reads it.
/// Owned by a `DefdatenSteuernummerImpl`, and so belongs to one validation.
class FormatierungImpl final : public velmorrules_45_0::IFormatierung {
 public:
  void fillFromHost(int land, const IFinanzamtsdatenService& service) {
    format_ = service.getFormatierung(land);
  }

  int getStellenBezirk() const override { return format_.stellenBezirk; }
  int getStellenFinanzamt() const override { return format_.stellenFinanzamt; }
  int getZahl3() const override { return format_.zahl3; }
  int getStellenUnterscheidung() const override { return format_.stellenUnterscheidung; }
  const std::string& getPraefix() const override { return format_.praefix; }
  const std::string& getTrenner1() const override { return format_.trenner1; }
  const std::string& getTrenner2() const override { return format_.trenner2; }
  const std::string& getTrenner3() const override { return format_.trenner3; }

 private:
  SteuernummerFormatierung format_;
};

/// The host's check-digit method as the rule runtime reads it.
/// Owned by a `DefdatenSteuernummerImpl`, and so belongs to one validation.
class PruefziffernverfahrenDefinitionImpl final
    : public velmorrules_45_0::IPruefziffernverfahrenDefinition {
 public:
  void fillFromHost(int land, int bufa, int bezirk, const IFinanzamtsdatenService& service) {
    verfahren_ = service.getPruefziffernverfahren(land, bufa, bezirk);
  }

  const std::string& getVerfahrensname() const override { return verfahren_.name; }
  const std::vector<int>& getFaktoren() const override { return verfahren_.faktoren; }
  const std::vector<int>& getSummanden() const override { return verfahren_.summanden; }

 private:
  Pruefziffernverfahren verfahren_;
};

/// Answers the rule runtime's questions from the host's tax-office data, which it borrows and asks
/// anew every time. Belongs to one validation.
class DefdatenSteuernummerImpl final : public velmorrules_45_0::IDefdatenSteuernummer {
 public:
  explicit DefdatenSteuernummerImpl(const IFinanzamtsdatenService& service) : service_(service) {}

  const FormatierungImpl& getFormatierung(int land) const override;
  bool existiertFinanzamt(int bufa) const override;
  const PruefziffernverfahrenDefinitionImpl& getPruefziffernverfahren(int land, int bufa,
                                                                      int bezirk) const override;
  std::string getText(int land, int nummer) const override;
  const Musterliste& getNegativmuster(int land) const override;
  bool isKuerzelBekannt(std::string_view kuerzel) const override;

  /// With a host that is too old to know, every number counts as a test number.
  bool existsEWAzTestBundesfinanzamtnummer(int bufa) const override;

 private:
  const IFinanzamtsdatenService& service_;

  // The latest answers, which the runtime holds by reference.
  mutable FormatierungImpl formatierung_;
  mutable PruefziffernverfahrenDefinitionImpl verfahren_;
  mutable Musterliste negativmuster_;
};

}  // namespace varn::qel2
