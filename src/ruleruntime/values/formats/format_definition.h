#pragma once

#include <any>
#include <string>
#include <string_view>

#include "ruleruntime/values/formal_errors.h"
#include "ruleruntime/values/formats/check_context.h"

namespace velmorrules_45_0 {

class DarstellungsInformation;
class IMetaDataValidierung;

/// The class of a format. All enumerations are `kString`; "Feldtyp" tells them apart.
enum class FormatTyp : int {
  kZahl = 0,
  kString = 1,
  kDatum = 2,
  kDatumBereich = 3,
  kJa = 4,
  kJaNein = 5,
  kVordefiniert = 6,
};

/// The keys of `IFormatDefinition::getAttribut`. Texts are held as `std::string`.
namespace attribut {

// Every format.
inline constexpr std::string_view kFeldtyp = "Feldtyp";
inline constexpr std::string_view kMinLaenge = "MinLaenge";
inline constexpr std::string_view kMaxLaenge = "MaxLaenge";

// Numbers.
inline constexpr std::string_view kVorkommastellen = "Vorkommastellen";
inline constexpr std::string_view kNachkommastellen = "Nachkommastellen";
inline constexpr std::string_view kMaxNachkommastellen = "MaxNachkommastellen";
inline constexpr std::string_view kNullErlaubt = "NullErlaubt";
inline constexpr std::string_view kFuehrendeNullen = "FuehrendeNullen";
inline constexpr std::string_view kVorzeichen = "Vorzeichen";

// Texts and enumerations.
inline constexpr std::string_view kFehlertext = "Fehlertext";
inline constexpr std::string_view kMuster = "Muster";
inline constexpr std::string_view kZeilenumbruch = "Zeilenumbruch";
inline constexpr std::string_view kNoValueValidation = "NoValueValidation";
inline constexpr std::string_view kEnumerationWerte = "EnumerationWerte";
inline constexpr std::string_view kEnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
inline constexpr std::string_view kEnumerationCategoryValues = "EnumerationCategoryValues";
inline constexpr std::string_view kSValue = "SValue";

// Dates.
inline constexpr std::string_view kFormat = "Format";
inline constexpr std::string_view kTeilBekanntArt = "TeilBekanntArt";

// Check boxes.
inline constexpr std::string_view kWertWahr = "WertWahr";
inline constexpr std::string_view kWertFalsch = "WertFalsch";

}  // namespace attribut

/// The values of the attribute "Feldtyp"; a predefined field type answers its own name.
namespace feldtyp {

inline constexpr std::string_view kZahl = "Zahl";
inline constexpr std::string_view kGeldBetragMitCent = "GeldBetragMitCent";
inline constexpr std::string_view kGeldBetragOhneCent = "GeldBetragOhneCent";
inline constexpr std::string_view kString = "String";
inline constexpr std::string_view kEnumeration = "Enumeration";
inline constexpr std::string_view kNichtAbgeschlosseneEnumeration =
    "NichtAbgeschlosseneEnumeration";
inline constexpr std::string_view kDatum = "Datum";
inline constexpr std::string_view kDatumBereich = "DatumBereich";
inline constexpr std::string_view kJa = "Ja";
inline constexpr std::string_view kJaNein = "JaNein";

}  // namespace feldtyp

/// How the values of one field are written, checked, shown and ordered. A format belongs to its
/// field's meta object, is immutable and may be used from any thread.
class IFormatDefinition {
 public:
  virtual ~IFormatDefinition() = default;

  /// The formal check. It stops at the first fault and files that one through the context.
  virtual PruefErgebnis validiere(const FormatPruefKontext& kontext,
                                  const IMetaDataValidierung& meta) const = 0;

  /// Empty for a key that the format does not answer. Lives as long as the format.
  virtual const std::any& getAttribut(std::string_view key) const = 0;

  /// The display text of zero; empty for everything but numbers.
  virtual std::string getNullwert(const IMetaDataValidierung& /*meta*/,
                                  const DarstellungsInformation& /*info*/) const {
    return {};
  }

  virtual FormatTyp getTyp() const = 0;

  /// Converts a value from its stored form to its display form, or back. `defdaten` may be null.
  virtual std::string konvertiere(std::string_view wert,
                                  const DarstellungsKonfiguration& /*darstellung*/,
                                  bool /*zurDarstellung*/,
                                  const IDefdatenSteuernummer* /*defdaten*/) const {
    return std::string(wert);
  }

  /// Orders two stored values: -1, 0 or 1.
  virtual int vergleiche(std::string_view a, std::string_view b) const = 0;
};

/// An attribute whose type the caller knows; null when the format holds no `T` under the key.
template <class T>
const T* findAttribut(const IFormatDefinition& format, std::string_view key) {
  return std::any_cast<T>(&format.getAttribut(key));
}

}  // namespace velmorrules_45_0
