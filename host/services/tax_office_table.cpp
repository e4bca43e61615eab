#include "services/tax_office_table.h"

#include <algorithm>

namespace varn::host {
namespace {

constexpr int kFactorsA[] = {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
constexpr int kFactorsB[] = {0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
constexpr int kFactorsC[] = {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2};
constexpr int kFactorsD[] = {0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2};
constexpr int kFactorsN[] = {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
constexpr int kFactorsM[] = {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1};
constexpr int kFactorsZ[] = {0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};
constexpr int kSummandsZ[] = {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};

constexpr CheckDigitMethod kMethodA{"11er-Verfahren", kFactorsA};
constexpr CheckDigitMethod kMethodB{"11er-Verfahren", kFactorsB};
constexpr CheckDigitMethod kMethodC{"11er-Verfahren", kFactorsC};
constexpr CheckDigitMethod kMethodD{"11er-Verfahren", kFactorsD};
constexpr CheckDigitMethod kMethodN{"11er-Verfahren-NRW", kFactorsN};
constexpr CheckDigitMethod kMethodM{"modifiziertes 11er-Verfahren", kFactorsM};
constexpr CheckDigitMethod kMethodZ{"2er-Verfahren", kFactorsZ, kSummandsZ};

// Named for the digits between the slashes.
constexpr TaxNumberFormat kFormat235{3, 2, 4, "", "/", "/"};
constexpr TaxNumberFormat kFormat0235{3, 2, 4, "0", "/", "/"};
constexpr TaxNumberFormat kFormat335{3, 3, 4, "", "/", "/"};
constexpr TaxNumberFormat kFormat344{4, 3, 3, "", "/", "/"};

struct Land {
  int key = 0;
  std::string_view abbreviation = {};
  TaxNumberFormat format = {};
  CheckDigitMethod method = {};
};

constexpr int kBerlin = 11;

constexpr Land kLaender[] = {
    {10, "SL", kFormat335, kMethodA},  {11, "BE", kFormat235, kMethodD},  // But see kBerlinMethodC.
    {21, "SH", kFormat235, kMethodZ},  {22, "HH", kFormat235, kMethodB},
    {23, "NI", kFormat235, kMethodC},  {24, "HB", kFormat235, kMethodB},
    {26, "HE", kFormat0235, kMethodZ}, {27, "RP", kFormat235, kMethodM},
    {28, "BW", kFormat235, kMethodZ},  {30, "BB", kFormat335, kMethodA},
    {31, "ST", kFormat335, kMethodA},  {32, "SN", kFormat335, kMethodA},
    {40, "MV", kFormat335, kMethodA},  {41, "TH", kFormat335, kMethodA},
    {51, "NW", kFormat344, kMethodN},  {52, "NW", kFormat344, kMethodN},
    {53, "NW", kFormat344, kMethodN},  {91, "BY", kFormat335, kMethodA},
    {92, "BY", kFormat335, kMethodA},
};

struct Range {
  int first;
  int last;

  bool contains(int number) const { return first <= number && number <= last; }
};

struct Districts {
  Range offices;
  Range districts = {0, 999};
};

constexpr Districts kBerlinMethodC[] = {
    {.offices = {1113, 1114}, .districts = {201, 693}},
    {.offices = {1115, 1115}},
    {.offices = {1116, 1116}, .districts = {1, 29}},
    {.offices = {1116, 1116}, .districts = {875, 899}},
    {.offices = {1116, 1117}, .districts = {201, 693}},
    {.offices = {1118, 1118}},
    {.offices = {1119, 1119}, .districts = {201, 639}},
    {.offices = {1120, 1121}, .districts = {201, 693}},
    {.offices = {1123, 1125}, .districts = {201, 693}},
    {.offices = {1131, 1138}},
    {.offices = {1194, 1198}},
};

constexpr std::string_view kCountryCodes[] = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ",
    "BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS",
    "BT", "BV", "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN",
    "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE",
    "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF",
    "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM",
    "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM",
    "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC",
    "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
    "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA",
    "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG",
    "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW",
    "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS",
    "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO",
    "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE", "VG", "VI",
    "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW",
};
static_assert(std::ranges::is_sorted(kCountryCodes));

Land findLand(int key) {
  const Land* land = std::ranges::find(kLaender, key, &Land::key);
  return land == std::end(kLaender) ? Land{} : *land;
}

}  // namespace

TaxNumberFormat taxNumberFormat(int land) {
  return findLand(land).format;
}

CheckDigitMethod checkDigitMethod(int land, int office, int district) {
  const auto applies = [&](const Districts& row) {
    return row.offices.contains(office) && row.districts.contains(district);
  };
  if (land == kBerlin && std::ranges::any_of(kBerlinMethodC, applies)) return kMethodC;
  return findLand(land).method;
}

std::string_view landAbbreviation(int land) {
  return findLand(land).abbreviation;
}

bool isTaxOffice(int office) {
  return !landAbbreviation(office / 100).empty();
}

bool isKnownAbbreviation(std::string_view abbreviation) {
  return std::ranges::find(kLaender, abbreviation, &Land::abbreviation) != std::end(kLaender) ||
         std::ranges::binary_search(kCountryCodes, abbreviation);
}

}  // namespace varn::host
