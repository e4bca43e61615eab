#pragma once

#include <string_view>

// The words of a declaration's header on which checks and enrichments turn.

namespace varn::qel2 {

/// The id of an `Empfaenger`.
inline constexpr char kEmpfaengerFinanzamt[] = "F";
inline constexpr char kEmpfaengerLand[] = "L";

/// The `ordNrArt` of a case that has a tax number, and of one that is to get an ordering key.
inline constexpr std::string_view kOrdNrSteuernummer = "S";
inline constexpr std::string_view kOrdNrNeuaufnahme = "O";

/// Whether the assessment is to be sent back electronically.
inline constexpr std::string_view kBescheidJa = "ja";
inline constexpr std::string_view kBescheidNein = "nein";

/// The version of the `Jahressteuererklaerung` that has the attribute `bescheid`.
inline constexpr std::string_view kVersionMitBescheid = "2";

}  // namespace varn::qel2
