#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "varnapi/finanzamtsdaten_service.h"

namespace varn::host {

/// Answers from the tax-office table. What that lacks stays empty: the offices' names and addresses
/// (an office is called by its number), excluded tax numbers and tele numbers, test offices and the
/// forms of file numbers. Thread-safe.
class TaxOfficeService final : public IFinanzamtsdatenService2 {
 public:
  std::optional<std::string> convertSteuernummer(std::string_view steuernummer) const override;
  std::optional<Finanzamtsdaten> getFinanzamtsdaten(std::string_view bufa) const override;
  bool isFinanzamtGueltig(int bufa) const override;
  std::string getText(int land, int nummer) const override;
  SteuernummerFormatierung getFormatierung(int land) const override;
  Pruefziffernverfahren getPruefziffernverfahren(int land, int bufa, int bezirk) const override;
  bool isBekannt(std::string_view kuerzel) const override;

  Musterliste getListe(int /*land*/) const override { return {}; }
  std::set<std::string> getTeleNummerAusschluesse() const override { return {}; }
  std::optional<std::string> convertToBescheidEWAz(std::string_view /*ewAz*/) const override {
    return std::nullopt;
  }
  bool isEWAzTestnummer(int /*bufa*/) const override { return false; }
};

}  // namespace varn::host
