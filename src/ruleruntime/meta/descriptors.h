#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ruleruntime/values/formats/format_parameters.h"
#include "ruleruntime/values/identifier.h"
#include "ruleruntime/values/meta_data_validierung.h"

// The records from which a data type's meta data is built, made for `constexpr` tables that leave
// the defaults out. Most members feed the property of the same name. The meta objects copy what
// they need.
// They are constant, so any thread may read them.

namespace velmorrules_45_0 {

/// A number that a record does not give.
inline constexpr int kNotSet = -1;

struct AnnotationsEintrag {
  std::string_view name;
  std::string_view text;
};

/// Of two entries with one name the later holds.
using AnnotationsTabelle = std::span<const AnnotationsEintrag>;

/// A field by which the instances of a container are sorted; the most significant comes first.
struct SortEintrag {
  std::string_view container;
  std::string_view feldName;
  SortOrder order = SortOrder::kAscending;
};

/// What holds for the data type as a whole.
struct MetaDatenartKopf {
  std::string_view anwendung;
  std::string_view datenart;
  std::string_view langName;
  bool vzBasiert = false;
  int vz = 0;                         ///< The assessment year; 0 for none.
  std::uint16_t ergaenzungsJahr = 0;  ///< Completes partially known dates; from 1400 to 9999.
  std::string_view appVersion;
  std::string_view version;
  std::string_view branchUrsprung;
  std::string_view vrVersion;
  std::string_view vrServletname;
  std::string_view vrHostname;
  char dezimaltrenner = ',';
  int maxAnzahlUsb = kNotSet;
  bool pfadDV = false;
  bool quelldatenart = false;
  bool zieldatenart = false;
  bool teilgenerierung = false;
  bool mitOberflaeche = false;
  bool jahressteuer = false;
  bool isWithFkCheck = false;
  bool eXmlRootGroupLevelAsRoot = false;
  std::string_view eXmlRootElementName;
  std::string_view eXmlSchemaSpecificationVersion;
  std::string_view dvlNamespace;
  std::string_view anhaengeVersion;
  std::string_view anhaengeNamespace;
  TextListe applikationsBedingungen;
  std::span<const SortEintrag> sortInfo;
  std::optional<AnnotationsTabelle> annotationen;
};

/// What holds as a whole for a source data type, whose values are taken over into another.
struct QuelldatenartDeskriptor {
  std::string_view datenart;
  std::string_view langName;
  int vz = 0;  ///< The assessment year; 0 for none.
  std::string_view appVersion;
  std::string_view version;
  std::string_view branchUrsprung;
  bool vzBasiert = false;
  bool isWithFkCheck = false;
  char dezimaltrenner = ',';
  bool eXmlRootGroupLevelAsRoot = false;
  std::string_view eXmlRootElementName;
  std::string_view eXmlSchemaSpecificationVersion;
  std::string_view dvlNamespace;
  std::string_view anhaengeVersion;
  std::string_view anhaengeNamespace;
  std::string_view referenzierteQuellfelder;  ///< What the takeover reads: "/A/x[1,-1];/A/y[1,1]".
};

/// A form or one of its sections. In a table it stands after the container that holds it.
struct MetaContainerDeskriptor {
  std::string_view pfadName;
  int maxIndex = 0;               ///< 0 for a container that adds no index to its fields.
  int maxUsb = kNotSet;           ///< Not set for a form without sub-areas.
  std::string_view indexFields;   ///< Names or paths of its own fields, separated by commas.
  std::string_view usbIndexFeld;  ///< The path of the field that names a form's sub-areas.
  AnnotationsTabelle annotationen;
};

/// The subject area and the code number of one instance of a field.
struct SbKzDeskriptor {
  std::array<int, 5> indizes{};  ///< Of those levels only that can repeat, outermost first.
  std::string_view sachbereich;
  std::string_view kennzahl;
};

struct MetaFeldDeskriptor {
  int nummer = 0;  ///< The internal field number.
  std::string_view uniqueName;
  std::string_view container;
  std::string_view name;  ///< The last step of the path, where that is not the unique name.
  FormatParameter format;
  int maxZeile = 1;
  std::string_view formatKennzeichen;
  std::string_view eingefuegtKennzeichen;
  std::string_view sonderdruck;
  std::string_view zeile;  ///< The line on the printed form.
  std::string_view druckText;
  std::string_view oberflaechenText;  ///< Where it is not the `druckText`.

  bool pflichtListe = false;  ///< The field is on the data type's list of mandatory fields.
  /// The running numbers of the form in which the field is mandatory; 0 stands for all.
  std::span<const int> pflichtfeld;
  /// The same, provided that the form is filled in at all.
  std::span<const int> vordruckPflichtfeld;
  bool explicitlyMandatory = false;

  bool ersteSeiteFeld = false;
  bool globalesFeld = false;
  bool transientField = false;
  bool indexField = false;
  int hierarchyLevel4UsbMapping = kNotSet;

  std::span<const SbKzDeskriptor> sbKz;
  /// The levels, counted from 0, all of whose repetitions share the entries of the first.
  std::optional<std::span<const int>> sbKzRepetition1;
  /// The path or unique name of an enumeration whose value chooses among the entries.
  std::string_view indexFieldRequired4SbKzQuery;

  AnnotationsTabelle annotationen;

  std::string pfadName() const {
    return std::string(container).append("/").append(name.empty() ? uniqueName : name);
  }
};

/// A field that a rule reads.
struct FeldReferenzDeskriptor {
  int feldNummer = 0;
  std::string_view indizes;  ///< Numbers or index codes, separated by commas: "1,-1".
  int usb = kNoUsb;
  std::string_view semantischerIndex;
  /// Without a `semantischerIndex`: the field whose value serves as one, if any.
  const FeldReferenzDeskriptor* semantischeReferenz = nullptr;
};

struct MetaRegelDeskriptor {
  std::string_view name;
  std::string_view container;
  std::string_view fehlercode;  ///< The rule id.
  std::string_view fehlertext;
  std::string_view regelart = "Fehler";
  std::string_view fehlerfeld;  ///< The path or unique name of the field that carries its findings.
  std::span<const FeldReferenzDeskriptor> referenzen;
  AnnotationsTabelle annotationen;

  std::string pfadName() const { return std::string(container).append("/").append(name); }
};

}  // namespace velmorrules_45_0
