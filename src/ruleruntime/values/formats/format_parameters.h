#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "ruleruntime/values/dates/date_kinds.h"

// The records from which formats are built, made for `constexpr` tables that leave the defaults
// out. A format copies what it needs. It checks `minLaenge` and `maxLaenge`, while the meta data
// reports `minLaengeMeta` and `maxLaengeMeta`.
// All are plain values.

namespace velmorrules_45_0 {

/// A length or a number of digits that is not limited.
inline constexpr int kNoLimit = -1;

using TextListe = std::span<const std::string_view>;

/// A number or an amount of money. Its lengths count bytes.
struct ZahlParameter {
  bool vorzeichen = false;  ///< Negative values are allowed.
  bool nullErlaubt = false;
  bool fuehrendeNullen = false;
  int vorkommastellen = kNoLimit;
  int nachkommastellen = 0;  ///< Exact, or the minimum where `maxNachkommastellen` is positive.
  int maxNachkommastellen = kNoLimit;
  int minLaenge = kNoLimit;
  int minLaengeMeta = kNoLimit;
  int maxLaenge = kNoLimit;
  int maxLaengeMeta = kNoLimit;
  bool geldBetrag = false;
  std::string_view minWert;  ///< A decimal text; empty for none.
  std::string_view maxWert;
};

/// A free text. Its lengths count characters.
struct StringParameter {
  int minLaenge = kNoLimit;
  int maxLaenge = kNoLimit;
  int minLaengeMeta = kNoLimit;
  int maxLaengeMeta = kNoLimit;
  std::string_view muster;      ///< A regular expression for the whole value; empty for none.
  std::string_view fehlertext;  ///< The message for a mismatch; may hold "$Feld$", "$Feld.Wert$".
  bool zeilenumbruch = false;   ///< Line breaks are allowed.
  bool noValueValidation = false;  ///< The engine does not check the value and records an "X".
};

struct DatumParameter {
  std::string_view format;   ///< The stored pattern, such as "dd.MM.yyyy".
  bool jahrPruefen = false;  ///< A date before 1900 is an error.
  TeilBekanntArt teilBekanntArt = TeilBekanntArt::Bekannt;
};

struct DatumBereichParameter {
  std::string_view format;  ///< The stored pattern of one of the two dates.
  bool jahrPruefen = false;
  std::string_view bereichTrenner;
  Jahreswechsel jahreswechsel = Jahreswechsel::kNie;
};

/// A check box that can only say yes.
struct JaParameter {
  std::string_view wertWahr;
};

struct JaNeinParameter {
  std::string_view wertWahr;
  std::string_view wertFalsch;
};

/// A predefined field type.
struct VordefiniertParameter {
  int minLaenge = kNoLimit;
  int maxLaenge = kNoLimit;
  std::string_view feldtyp;  ///< Its name, such as "Steuernummer".
};

/// One value of a fixed list.
struct EnumerationParameter {
  std::string_view fehlertext;
  TextListe enumerationWerte;
  TextListe enumerationOberflaechenwerte;  ///< The display texts, in the same order.
  TextListe kategorien;
  TextListe kategorieWerte;  ///< Those of all categories for the first value, then the second, ...
  std::string_view sValue;   ///< The standard value.
};

/// A free text with a list of suggestions.
struct NichtAbgeschlosseneEnumerationParameter {
  int maxLaenge = kNoLimit;
  TextListe enumerationWerte;
};

/// One value of a column of a table in the `ITableCache`.
struct TabellenEnumerationParameter {
  std::string_view fehlertext;
  std::string_view tabelle;
  std::string_view wertespalte;
  TextListe kategoriespalten;
};

/// The format of a field. The index of the alternative is its format code, 0 to 9.
using FormatParameter =
    std::variant<ZahlParameter, StringParameter, DatumParameter, DatumBereichParameter, JaParameter,
                 JaNeinParameter, VordefiniertParameter, EnumerationParameter,
                 NichtAbgeschlosseneEnumerationParameter, TabellenEnumerationParameter>;

}  // namespace velmorrules_45_0
