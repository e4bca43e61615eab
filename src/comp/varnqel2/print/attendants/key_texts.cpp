/*
 * Turns the keys of legal forms and religions into their German names, and finds the free-text
 * field that belongs to a religion field. The names come from constant tables that are searched
 * from the top. For a religion the year matters twice: some keys start in a certain year, and the
 * names change in 2012. The returned names are views of string literals, so they stay valid for
 * the whole run. The functions keep no state.
 */
#include "comp/varnqel2/print/attendants/key_texts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "util/convert.h"
#include "util/numeric_text.h"
#include "util/utf8.h"

namespace varn::print2 {
namespace {

// Serves both as the answer for a key that is not in a table and as an entry in kReligionen, where
// a key has a name on only one side of 2012. A caller cannot tell the two cases apart.
constexpr std::string_view kUnbekannt = "Schlüssel unbekannt";

// The key is a number here, so leading zeros in the field's value do not matter. Religion keys, in
// contrast, are compared as text.
struct Rechtsform {
  int key;
  std::string_view text;
};

// The keys have gaps: 17 and 18, for example, are unknown. The search takes the first match, so a
// key must occur once, while the order of the rows is free. The size follows from the rows.
constexpr auto kRechtsformen = std::to_array<Rechtsform>({
    {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
    {12,
     "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder gleichgestellte "
     "Person nach dem Heimarbeitergesetz)"},
    {13, "Land- oder Forstwirt"},
    {14, "Angehörige(r) der freien Berufe"},
    {15, "Sonstige selbstständig tätige Person"},
    {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
    {19, "Sonstige natürliche Person"},
    {20, "Atypische stille Gesellschaft"},
    {21, "Offene Handelsgesellschaft"},
    {22, "Kommanditgesellschaft"},
    {23, "GmbH u. Co. KG"},
    {24, "GmbH u. Co. OHG"},
    {25, "Aktiengesellschaft u. Co. KG"},
    {26, "Aktiengesellschaft u. Co. OHG"},
    {27, "Gesellschaft des bürgerlichen Rechts"},
    {28, "Europäische wirtschaftliche Interessenvereinigung"},
    {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
    {31, "Aktiengesellschaft"},
    {32, "Kommanditgesellschaft auf Aktien"},
    {33, "Kolonialgesellschaft"},
    {34, "Bergrechtliche Gewerkschaft"},
    {35, "Gesellschaft mit beschränkter Haftung"},
    {36, "Europäische Aktiengesellschaft"},
    {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
    {39, "Sonstige Kapitalgesellschaft"},
    {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
    {42,
     "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf "
     "genossenschaftl. Aufgaben beschränkt"},
    {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
    {44, "Realgemeinde"},
    {45, "SCE Europäische Genossenschaft"},
    {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
    {51, "Versicherungsverein auf Gegenseitigkeit"},
    {59, "Sonstige juristische Person des privaten Rechts"},
    {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
    {71, "Staatsbank"},
    {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
    {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
    {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
    {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des öffentlichen Rechts"},
    {81, "Gebietskörperschaft"},
    {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
    {83, "Sonstige juristische Personen des öffentlichen Rechts"},
    {91, "Ausländische Körperschaft"},
    {92, "Ausländische Personengesellschaft"},
    {99, "Sonstige ausländische Rechtsform"},
});

/// The first assessment year with the new names of the religions.
constexpr int kNeueNamenAb = 2012;

// The key is text with its leading zero: "01" is found, "1" is not. alterName holds for years
// before kNeueNamenAb, neuerName from that year on.
struct Religion {
  std::string_view key;
  std::string_view alterName;
  std::string_view neuerName;
  /// The first assessment year with this key, if it was not always there.
  std::optional<int> seit = std::nullopt;
};

// Key "06" gives "evangelisch-uniert" for 2011 and "Schlüssel unbekannt" for 2012; key "25" is the
// other way round, unknown for 2011 and named for 2012. A row without a year at its end has no
// lower limit.
constexpr auto kReligionen = std::to_array<Religion>({
    {"01", "evangelisch-lutherisch", "Evangelisch-lutherisch"},
    {"02", "evangelisch", "Evangelisch"},
    {"03", "römisch-katholisch", "Römisch-katholisch"},
    {"04", "altkatholisch", "Altkatholisch"},
    {"05", "evangelisch-reformiert", "Evangelisch-reformiert"},
    {"06", "evangelisch-uniert", kUnbekannt},
    {"07", "franz. reformiert", "Französisch-reformiert"},
    {"08", "israelitisch", kUnbekannt},
    {"09", "jüdisch", kUnbekannt},
    {kSonstigeReligion, "sonstige", "Sonstige"},
    {"11", "keine Religion", "nicht kirchensteuerpflichtig"},
    {"12", "israelitisch-württembergisch", "Israelitische Religionsgemeinschaft Württemberg"},
    {"13", "freireligiös - badisch", "Freireligiöse Landesgemeinde Baden"},
    {"14", "freireligiös - Pfalz", "Freireligiöse Landesgemeinde Pfalz"},
    {"15", "freireligiös - Mainz", "Freireligiöse Gemeinde Mainz"},
    {"16", "freie Religionsgemeinschaft Alzey", "Freie Religionsgemeinschaft Alzey"},
    {"17", "freireligiöse Gemeinde Offenbach", "Freireligiöse Gemeinde Offenbach"},
    {"18", "israelitische Kultussteuer Frankfurt", "Jüdische Gemeinde Frankfurt (Hessen)"},
    {"19", "israelitische Kultussteuer Land Hessen", "Jüdische Gemeinden im Landesverband Hessen"},
    {"20", "evangelisch-reformierte Kirche Bückeburg", "Evangelisch-reformierte Kirche Bückeburg",
     2000},
    {"21", "evangelisch-reformierte Kirche Stadthagen", "Evangelisch-reformierte Kirche Stadthagen",
     2000},
    {"22", "evangelisch-reformierte Gemeinde Göttingen",
     "Evangelisch-reformierte Gemeinde Göttingen", 2000},
    {"23", "jüdische Gemeinde Hannover", "Jüdische Gemeinde Hannover", 2000},
    {"24", "jüdische Gemeinde Hamburg", "Jüdische Gemeinde Hamburg", 2006},
    {"25", kUnbekannt, "Israelitische Religionsgemeinschaft Baden"},
    {"26", kUnbekannt, "Landesverband der israelitischen Kultusgemeinden in Bayern"},
    {"27", kUnbekannt, "Jüdische Kultusgemeinden Bad Kreuznach und Koblenz"},
    {"28", kUnbekannt, "Israelitisch (Saarland)"},
    {"29", kUnbekannt, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
});

/// Consecutive religion fields.
struct Feldbereich {
  // Both ends belong to the range. They must have the same length, with leading zeros, because
  // they are compared as text.
  std::string_view von;
  std::string_view bis;
};

// With kFreitextAbstand the free-text fields are 0100422, 0100430 to 0100441, 0101022 and 0101030
// to 0101041. None of them lies in a range of this table, so a free-text field has no free-text
// field of its own.
constexpr auto kReligionsfelder = std::to_array<Feldbereich>({
    {"0100402", "0100402"},
    {"0100410", "0100421"},
    {"0101002", "0101002"},
    {"0101010", "0101021"},
});

/// How much higher the number of a free-text field is than that of its religion field.
constexpr int kFreitextAbstand = 20;

}  // namespace

// A linear search; every key outside the table, including 0 and negative ones, gives kUnbekannt.
std::string_view rechtsformText(int key) {
  const auto* found = std::ranges::find(kRechtsformen, key, &Rechtsform::key);
  return found != kRechtsformen.end() ? found->text : kUnbekannt;
}

std::string_view religionText(std::string_view key, int year) {
  const auto* found = std::ranges::find(kReligionen, key, &Religion::key);
  // Without a first year, value_or(year) compares the year with itself, which is never less, so
  // the key holds in every year. Key "24" is unknown for 2005, "jüdische Gemeinde Hamburg" for
  // 2006 and "Jüdische Gemeinde Hamburg" from 2012 on. The test for the end must come first,
  // because found is read after it.
  if (found == kReligionen.end() || year < found->seit.value_or(year)) return kUnbekannt;
  return year < kNeueNamenAb ? found->alterName : found->neuerName;
}

std::string religionFreitextFeld(std::string_view fieldNumber) {
  const auto holdsField = [&](const Feldbereich& bereich) {
    // The length is tested because text order alone would let a longer number in: "01004105" sorts
    // between "0100410" and "0100421". At equal length, digits sort as text just as they do as
    // numbers.
    return fieldNumber.size() == bereich.von.size() && bereich.von <= fieldNumber &&
           fieldNumber <= bereich.bis;
  };
  // Keeps out texts with other characters, such as "010041x", which would sort into a range and
  // then be converted to a number. An empty text passes here but fails the length test in the
  // ranges.
  if (util::digitsOnly(fieldNumber) != fieldNumber) return {};
  if (std::ranges::none_of(kReligionsfelder, holdsField)) return {};
  // The conversion to a number loses the leading zero, so it is put back up to the old length:
  // "0100410" becomes 100410, then 100430, then "0100430".
  return util::zeroPadDigits(std::to_string(util::toInt(fieldNumber) + kFreitextAbstand),
                             fieldNumber.size());
}

}  // namespace varn::print2
