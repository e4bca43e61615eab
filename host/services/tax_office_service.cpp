#include "services/tax_office_service.h"

#include <cstddef>

#include "services/tax_office_table.h"
#include "util/convert.h"

namespace varn::host {
namespace {

// A stored tax number is the office, a zero, the district, the distinguishing number and the check
// digit.
constexpr std::size_t kOfficeDigits = 4;
constexpr std::size_t kDistrictStart = 5;
constexpr std::size_t kTaxNumberDigits = 13;

/// The federal state of a number of exactly `digits` digits that begins with an office.
std::optional<int> landOf(std::string_view number, std::size_t digits) {
  if (number.size() != digits || number.find_first_not_of("0123456789") != number.npos) {
    return std::nullopt;
  }
  const int office = util::toInt(number.substr(0, kOfficeDigits));
  return isTaxOffice(office) ? std::optional(office / 100) : std::nullopt;
}

}  // namespace

std::optional<std::string> TaxOfficeService::convertSteuernummer(
    std::string_view steuernummer) const {
  const std::optional<int> land = landOf(steuernummer, kTaxNumberDigits);
  // The screen form has no place for anything but a zero there.
  if (!land || steuernummer[kOfficeDigits] != '0') return std::nullopt;

  const TaxNumberFormat format = taxNumberFormat(*land);
  std::string text(format.prefix);
  text += steuernummer.substr(kOfficeDigits - format.officeDigits, format.officeDigits);
  text += format.separator1;
  text += steuernummer.substr(kDistrictStart, format.districtDigits);
  text += format.separator2;
  text += steuernummer.substr(kDistrictStart + format.districtDigits, format.distinguishingDigits);
  text += format.separator3;
  return text + steuernummer.back();
}

std::optional<Finanzamtsdaten> TaxOfficeService::getFinanzamtsdaten(std::string_view bufa) const {
  const std::optional<int> land = landOf(bufa, kOfficeDigits);
  if (!land) return std::nullopt;
  return Finanzamtsdaten{.name = std::string(bufa),
                         .namenszusatz = '(' + std::string(landAbbreviation(*land)) + ')'};
}

bool TaxOfficeService::isFinanzamtGueltig(int bufa) const {
  return isTaxOffice(bufa);
}

std::string TaxOfficeService::getText(int land, int nummer) const {
  return std::string(nummer == 0 ? landAbbreviation(land) : "");
}

SteuernummerFormatierung TaxOfficeService::getFormatierung(int land) const {
  const TaxNumberFormat format = taxNumberFormat(land);
  return {.stellenBezirk = format.districtDigits,
          .stellenFinanzamt = format.officeDigits,
          .stellenUnterscheidung = format.distinguishingDigits,
          .praefix = std::string(format.prefix),
          .trenner1 = std::string(format.separator1),
          .trenner2 = std::string(format.separator2),
          .trenner3 = std::string(format.separator3)};
}

Pruefziffernverfahren TaxOfficeService::getPruefziffernverfahren(int land, int bufa,
                                                                 int bezirk) const {
  const CheckDigitMethod method = checkDigitMethod(land, bufa, bezirk);
  return {.name = std::string(method.name),
          .faktoren = {method.factors.begin(), method.factors.end()},
          .summanden = {method.summands.begin(), method.summands.end()}};
}

bool TaxOfficeService::isBekannt(std::string_view kuerzel) const {
  return isKnownAbbreviation(kuerzel);
}

}  // namespace varn::host
