/*
 * Bundles what the reporter needs to know about an engine error into one constant, so that a test
 * only has to name the error. `AddressCheck` uses the errors about indices and USB, `FormalCheck`
 * those about the value and the unknown field.
 */
#pragma once

#include <string_view>

#include "ruleruntime/values/formal_errors.h"

namespace velmorrules_45_0 {

/// A formal error that the engine finds itself, before a value reaches its format.
/// A plain value; the errors below are constants, which any thread may read.
struct EngineFehler {
  // Becomes the `regelId` of the finding and also appears in the log line.
  std::string_view key;
  // Selects the message template.
  int id;
  // False leaves out the info log line only; the finding is filed all the same.
  bool mitInfoZeile = true;
};

/// In the order in which the formal check looks for them.
namespace engine_fehler {

inline constexpr bool kOhneInfoZeile = false;

// Its placeholders take the field's name, the number of indices given and the number expected.
inline constexpr EngineFehler kFalscheAnzahlIndices{fehler_key::kFalscheAnzahlIndices,
                                                    FehlerId::kFalscheAnzahlIndices};
inline constexpr EngineFehler kZuKleineLfdNummer{fehler_key::kZuKleineLfdNummer,
                                                 FehlerId::kZuKleineLfdNummer, kOhneInfoZeile};
// Meant for an index that is neither the first nor the last; the finding names the group and the
// index.
inline constexpr EngineFehler kZuKleineKontextnummer{
    fehler_key::kZuKleineKontextnummer, FehlerId::kZuKleineKontextnummer, kOhneInfoZeile};
inline constexpr EngineFehler kZuKleineZeile{fehler_key::kZuKleineZeile, FehlerId::kZuKleineZeile,
                                             kOhneInfoZeile};
inline constexpr EngineFehler kZuGrosseLfdNummer{fehler_key::kZuGrosseLfdNummer,
                                                 FehlerId::kZuGrosseLfdNummer};
inline constexpr EngineFehler kZuGrosseKontextnummer{fehler_key::kZuGrosseKontextnummer,
                                                     FehlerId::kZuGrosseKontextnummer};
inline constexpr EngineFehler kZuGrosseZeile{fehler_key::kZuGrosseZeile, FehlerId::kZuGrosseZeile};
// The address has a USB although the field's maximum is `kNoUsb`.
inline constexpr EngineFehler kUsbAngegebenBeiMaxUsbNull{fehler_key::kUsbAngegebenBeiMaxUsbNull,
                                                         FehlerId::kUsbAngegebenBeiMaxUsbNull};
inline constexpr EngineFehler kKeinUsbAngegeben{fehler_key::kKeinUsbAngegeben,
                                                FehlerId::kKeinUsbAngegeben};
inline constexpr EngineFehler kZuKleinerUsb{fehler_key::kZuKleinerUsb, FehlerId::kZuKleinerUsb,
                                            kOhneInfoZeile};
inline constexpr EngineFehler kZuGrosserUsb{fehler_key::kZuGrosserUsb, FehlerId::kZuGrosserUsb};
// Filed above 99'999 characters; the value tests are then skipped.
inline constexpr EngineFehler kWertZuLang{fehler_key::kWertZuLang, FehlerId::kWertZuLang};
inline constexpr EngineFehler kFeldLeer{fehler_key::kFeldLeer, FehlerId::kFeldLeer};
// Not looked for in enumeration fields when the run converts enumerations.
inline constexpr EngineFehler kZeichenNichtImZeichensatz{fehler_key::kZeichenNichtImZeichensatz,
                                                         FehlerId::kZeichenNichtImZeichensatz};
// A value with blanks at both ends gets this error and not the next one.
inline constexpr EngineFehler kFuehrendesBlank{fehler_key::kFuehrendesBlank,
                                               FehlerId::kFuehrendesBlank};
inline constexpr EngineFehler kNachfolgendesBlank{fehler_key::kNachfolgendesBlank,
                                                  FehlerId::kNachfolgendesBlank};
// Filed after the walk over the values, under an address with `kAnyIndex` for the indices.
inline constexpr EngineFehler kFeldUnbekannt{fehler_key::kFeldUnbekannt, FehlerId::kFeldUnbekannt};

}  // namespace engine_fehler
}  // namespace velmorrules_45_0
