#pragma once

#include <array>
#include <string_view>

#include "ruleruntime/rules/katalog.h"

// The values that the fields with a list offer, in the order in which they are offered.

namespace varn_21_2017 {

using velmorrules_45_0::Katalog;

// clang-format off

/// The legal forms of a business.
inline constexpr Katalog kRechtsformen{{
    {"31", "Aktiengesellschaft"},
    {"25", "Aktiengesellschaft und Co. KG"},
    {"26", "Aktiengesellschaft und Co. OHG"},
    {"49", "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
    {"20", "Atypische stille Gesellschaft"},
    {"91", "Ausländische Körperschaft"},
    {"92", "Ausländische Personengesellschaft"},
    {"36", "Europäische Aktiengesellschaft"},
    {"28", "Europäische wirtschaftliche Interessenvereinigung"},
    {"27", "Gesellschaft des bürgerlichen Rechts"},
    {"35", "Gesellschaft mit beschränkter Haftung"},
    {"23", "GmbH und Co. KG"},
    {"24", "GmbH und Co. OHG"},
    {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
    {"22", "Kommanditgesellschaft"},
    {"32", "Kommanditgesellschaft auf Aktien"},
    {"41", "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
    {"43", "Landwirtschaftliche Nutzungs- oder Verwaltungsgenossenschaft"},
    {"61", "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
    {"21", "Offene Handelsgesellschaft"},
    {"72", "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
    {"74", "Öffentlich-rechtlicher Versorgungs-, Verkehrs- oder Hafenbetrieb"},
    {"44", "Realgemeinde"},
    {"45", "SCE Europäische Genossenschaft"},
    {"90", "Sonstige ausländische Rechtsformen"},
    {"59", "Sonstige juristische Person des privaten Rechts"},
    {"83", "Sonstige juristische Personen des öffentlichen Rechts"},
    {"39", "Sonstige Kapitalgesellschaft"},
    {"73", "Sonstige Kreditanstalt des öffentlichen Rechts"},
    {"19", "Sonstige natürliche Person"},
    {"29", "Sonstige Personengesellschaft (zum Beispiel Grundstücksgemeinschaft oder Ähnliche)"},
    {"79", "Sonstiger Betrieb gewerblicher Art von juristischen Personen des öffentlichen Rechts"},
    {"12", "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder "
           "gleichgestellte Person nach dem Heimarbeitergesetz)"},
    {"71", "Staatsbank"},
    {"37", "Unternehmergesellschaft (haftungsbeschränkt)"},
    {"51", "Versicherungsverein auf Gegenseitigkeit"},
    {"42", "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf "
           "genossenschaftliche Aufgaben beschränkt"},
}};

/// The provisions under which the tax base is apportioned.
inline constexpr Katalog kZerlegungsarten{{
    {"1", "§ 29 Absatz 1 Nummer 1 GewStG (Regelfall)"},
    {"2", "§ 29 Absatz 1 Nummer 2 Buchstabe a GewStG"},
    {"3", "§ 29 Absatz 1 Nummer 2 Buchstabe b GewStG"},
    {"4", "§ 33 Absatz 1 GewStG"},
    {"5", "§ 33 Absatz 2 GewStG"},
}};

/// What the tax office is asked to do.
inline constexpr Katalog kVorgaenge{{
    {"01", "Veranlagung"},
    {"04", "Veranlagung und Festsetzung von Vorauszahlungen"},
}};

/// The units of an apportionment key.
inline constexpr auto kEinheiten = std::to_array<std::string_view>({
    "%", "€", "Anz", "cbm", "km", "kwh", "Min", "qm", "Std",
});

/// Suggestions for an apportionment key.
inline constexpr auto kZerlegungsmassstaebe = std::to_array<std::string_view>({
    "Abbaufläche", "Abwassermenge", "Anlagewerte", "Anschlusswerte", "Arbeitnehmer", "Arbeitslöhne",
    "Arbeitslöhne Organges.", "Arbeitslöhne (Netz)", "Arbeitslöhne (Nicht-Netz)", "Arbeitsstunden",
    "Baukosten", "Bausparsummen", "Betriebseinnahmen", "Bilanzsummenanteile", "Familienangehörige",
    "Gas, Abgabemenge", "Gaseinnahmen", "Gewinn", "Glasfaserkabellänge", "Grundstücksfläche",
    "Hauptleitungslänge", "Hausanschlüsse", "Kilometer, gefahrene", "Kinder",
    "Kinder, schulpflichtig", "Miete für Anlagegüter", "nach Vereinbarung", "Prozentsatz",
    "Rohrnetzlänge", "Sachanlagevermögen", "Sendeminuten", "Spareinlagen", "Strom, Abgabemenge",
    "Stromeinnahmen", "Umsätze in Euro", "Umsätze (Netz)", "Umspannwerke", "Warenbezüge",
    "Wasser, Abgabemenge", "Wassereinnahmen", "Wasserförderung", "zeitliche Aufteilung",
});

/// Suggestions for the country of a business abroad.
inline constexpr auto kStaaten = std::to_array<std::string_view>({
    "Afghanistan", "Ägypten", "Albanien", "Algerien", "Amerikanisch-Samoa", "Andorra", "Angola",
    "Antigua und Barbuda", "Äquatorialguinea", "Argentinien", "Armenien", "Aruba", "Aserbaidschan",
    "Äthiopien", "Australien", "Bahamas", "Bahrain", "Bangladesch", "Barbados", "Belgien", "Belize",
    "Benin", "Bermuda", "Bhutan", "Bolivien, Plurinationaler Staat", "Bosnien und Herzegowina",
    "Botsuana", "Brasilien", "Brunei Darussalam", "Bulgarien", "Burkina Faso", "Burundi",
    "Cabo Verde", "Chile", "China", "Cookinseln", "Costa Rica", "Cote d Ivoire", "Curacao",
    "Dänemark", "Deutschland", "Dominica", "Dominikanische Republik", "Dschibuti", "Ecuador",
    "El Salvador", "Eritrea", "Estland", "Färöer", "Fidschi", "Finnland", "Frankreich",
    "Französisch-Polynesien", "Gabun", "Gambia", "Georgien", "Ghana", "Grenada", "Griechenland",
    "Grönland", "Guatemala", "Guinea", "Guinea-Bissau", "Guyana", "Haiti", "Honduras", "Hongkong",
    "Indien", "Indonesien", "Insel Man", "Irak", "Iran, Islamische Republik", "Irland", "Island",
    "Israel", "Italien", "Jamaika", "Japan", "Jemen", "Jordanien", "Kaimaninseln", "Kambodscha",
    "Kamerun", "Kanada", "Kanalinseln", "Kasachstan", "Katar", "Kenia", "Kirgisistan", "Kiribati",
    "Kolumbien", "Komoren", "Kongo", "Kongo, Demokratische Republik",
    "Korea, Demokratische Volksrepublik", "Korea, Republik", "Kosovo", "Kroatien", "Kuba", "Kuwait",
    "Laos, Demokratische Volksrepublik", "Lesotho", "Lettland", "Libanon", "Liberia", "Libyen",
    "Liechtenstein", "Litauen", "Luxemburg", "Macau", "Madagaskar", "Malawi", "Malaysia",
    "Malediven", "Mali", "Malta", "Marokko", "Marshallinseln", "Mauretanien", "Mauritius",
    "Mazedonien, ehemalige jugoslawische Republik", "Mexiko", "Mikronesien, Föderierte Staaten von",
    "Moldau, Republik", "Monaco", "Mongolei", "Montenegro", "Mosambik", "Myanmar", "Namibia",
    "Nauru", "Nepal", "Neukaledonien", "Neuseeland", "Nicaragua", "Niederlande", "Niger", "Nigeria",
    "Niue", "Norwegen", "Oman", "Österreich", "Pakistan", "Palästinensische Gebiete", "Palau",
    "Panama", "Papua Neuguinea", "Paraguay", "Peru", "Philippinen", "Polen", "Portugal",
    "Puerto Rico", "Ruanda", "Rumänien", "Russische Föderation", "Salomonen", "Sambia", "Samoa",
    "San Marino", "Sao Tome und Principe", "Saudi-Arabien", "Schweden", "Schweiz", "Senegal",
    "Serbien", "Seychellen", "Sierra Leone", "Simbabwe", "Singapur", "Slowakei", "Slowenien",
    "Somalia", "Spanien", "Sri Lanka", "St. Kitts und Nevis", "St. Lucia",
    "St. Martin (niederländischer Teil)", "St. Vincent und die Grenadinen", "Südafrika", "Sudan",
    "Südsudan", "Suriname", "Swasiland", "Syrien, Arabische Republik", "Tadschikistan", "Taiwan",
    "Tansania, Vereinigte Republik", "Thailand", "Timor-Leste", "Togo", "Tonga",
    "Trinidad und Tobago", "Tschad", "Tschechische Republik", "Tunesien", "Türkei", "Turkmenistan",
    "Turks- und Caicos-Inseln", "Tuvalu", "Uganda", "Ukraine", "Ungarn", "Uruguay", "Usbekistan",
    "Vanuatu", "Vatikanstadt", "Venezuela, Bolivarische Republik", "Vereinigte Arabische Emirate",
    "Vereinigtes Königreich", "Vereinigte Staaten", "Vietnam", "Weißrussland/Belarus",
    "Zentralafrikanische Republik", "Zypern", "*** nicht in Liste / Unterlagen sind beigefügt ***",
});

// clang-format on

}  // namespace varn_21_2017
