#pragma once

#include <string>

// The print variables whose names the engine decides.
namespace varn::print2 {

/// What the integer variable `getVARNPRINT2_CONTEXT_PRINT_MODE` holds.
enum class PrintMode { kUnknown = 0, kPreview = 1, kLive = 2, kDebug = 3 };

/// Global, set by the engine: the `PrintMode` as an integer.
inline std::string getVARNPRINT2_CONTEXT_PRINT_MODE() {
  return "varn.print.druckmodus";
}

/// Global, kept by an attendant: the Sachbereich of the last field that had one.
inline std::string getContext_KEY_LETZTER_SB() {
  return "kontext.letzterSachbereich";
}

/// Local to a field, set by an attendant: the key under which a Sachbereich is announced, the
/// Sachbereich, the display text, the Kennzahl, and the value that stands beside the Kennzahl.
inline std::string getPrintOutput_VAR_FIELD_SBKEY() {
  return "feld.sbkey";
}
inline std::string getPrintOutput_VAR_FIELD_SB() {
  return "feld.sb";
}
inline std::string getPrintOutput_VAR_FIELD_VALUE() {
  return "feld.wert";
}
inline std::string getPrintOutput_VAR_FIELD_KZ() {
  return "feld.kz";
}
inline std::string getPrintOutput_VAR_FIELD_KZVALUE() {
  return "feld.kzwert";
}

}  // namespace varn::print2
