#pragma once

#include <string_view>

#include "generated/varn_21_2017/container_table.h"
#include "ruleruntime/rules/field.h"

// The fields that the rules speak of, by what they mean on the form.

namespace varn_21_2017 {

namespace vr = velmorrules_45_0;

using vr::Field;
using vr::kCurrent;

inline constexpr int kMaxMassstaebe = 5;
inline constexpr vr::IndexRange kAllRows{1, kMaxMassstaebe};

/// A field of the current establishment.
constexpr Field ofEstablishment(std::string_view uniqueName) {
  return Field::ofCurrentUsb(uniqueName, kMaxBetriebsstaetten);
}

inline constexpr std::string_view kMainForm = "GewSt1D";
inline constexpr std::string_view kEstablishmentForm = "GewSt1D_BS";
inline constexpr std::string_view kHeaderForm = "Vorsatzdat";

// Main form, general data.

inline constexpr Field kFirma{"4100301"};
inline constexpr Field kArtDesUnternehmens{"4100401"};
inline constexpr Field kRechtsform{"4100810"};
inline constexpr Field kHausnummer{"4100504"};
inline constexpr Field kHausnummerzusatz{"4100505"};
inline constexpr Field kPostleitzahl{"4100601"};
inline constexpr Field kOrt{"4100602"};
inline constexpr Field kPostleitzahlAusland{"4100607"};
inline constexpr Field kOrtAusland{"4100608"};
inline constexpr Field kStaat{"4100609"};
inline constexpr Field kEmpfaengerAnrede{"4100923"};
inline constexpr Field kEmpfaengerName1{"4100924"};
inline constexpr Field kEmpfaengerName2{"4100925"};
inline constexpr Field kEmpfaengerStrasse{"4100926"};
inline constexpr Field kEmpfaengerOrt{"4100927"};
inline constexpr Field kErgaenzendeAngabenJa{"4100928"};
inline constexpr Field kErgaenzendeAngaben{"4100929"};

// Main form, apportionment. A key (Massstab), its unit and its weighting share a row.

inline constexpr Field kZerlegungNach{"4100922"};
inline constexpr Field kZerlegungNachPar30{"4100907"};
inline constexpr Field kSummeNeuanlagen{"4100920"};
inline constexpr Field kSummeUebrigeAnlagen{"4100921"};
inline constexpr Field kMassstab{"4101601"};
inline constexpr Field kEinheit{"4101602"};
inline constexpr Field kGewichtung{"4100911"};

// The values of `kZerlegungNach`: provisions of the GewStG.

inline constexpr std::string_view kRegelfall = "1";  ///< § 29 (1) no. 1: by wages alone.
inline constexpr std::string_view kPar29Nr2a = "2";
inline constexpr std::string_view kPar29Nr2b = "3";
inline constexpr std::string_view kPar33Abs1 = "4";
inline constexpr std::string_view kPar33Abs2 = "5";

// The current establishment. Its share (Anteil) of a key stands in that key's row.

inline constexpr Field kGemeindePostleitzahl = ofEstablishment("4101009");
inline constexpr Field kGemeindeName = ofEstablishment("4101002");
inline constexpr Field kGemeindeschluessel = ofEstablishment("4101103");
inline constexpr Field kMehrgemeindlich = ofEstablishment("4101301");
inline constexpr Field kAnteil = ofEstablishment("4101003");
inline constexpr Field kUnternehmerlohn = ofEstablishment("4101008");

// Header.

inline constexpr Field kOrdNrArt{"ordNrArt"};
inline constexpr Field kUnterfallart{"unterfallart"};
inline constexpr Field kVorgang{"vorgang"};
inline constexpr Field kSteuernummer{"StNr"};
inline constexpr Field kIdNr{"ID"};
inline constexpr Field kIdNrEhefrau{"IDEhefrau"};
inline constexpr Field kZeitraum{"Zeitraum"};
inline constexpr Field kAbsenderName{"AbsName"};
inline constexpr Field kAbsenderStrasse{"AbsStr"};
inline constexpr Field kAbsenderOrt{"AbsOrt"};

}  // namespace varn_21_2017
