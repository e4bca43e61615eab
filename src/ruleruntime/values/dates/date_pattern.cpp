/*
 * Reads and writes dates by patterns. For reading, a pattern becomes a regular expression whose
 * groups yield numbers, and the order of the pattern's letters assigns these to the parts of a
 * date, which then become a time point with or without a check. Writing splits the pattern into
 * letters and separators and fills in the parts. Both directions use `kTokens`, which ties each
 * spelling to its expression and its field. `isGueltigesDatum` works differently and looks at
 * fixed positions in the text.
 */
#include "ruleruntime/values/dates/date_pattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "base/utf8.h"
#include "ruleruntime/values/dates/calendar.h"
#include "ruleruntime/values/dates/german_time.h"
#include "ruleruntime/values/dates/zeitpunkt.h"
#include "ruleruntime/values/regex.h"
#include "ruleruntime/values/text.h"
#include "ruleruntime/values/utf8.h"

namespace velmorrules_45_0 {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;
constexpr std::string_view kBuchstaben = "yMdHms";

/// One way to write a part in a pattern.
struct Token {
  std::string_view text;
  std::string_view gruppe;
  std::optional<std::uint16_t> DatumsTeile::*teil;
};

// The longer spelling of a letter comes first.
constexpr std::array<Token, 8> kTokens{{
    {"dd", "([0-3][0-9])", &DatumsTeile::tag},
    {"d", "([0-3]?[0-9])", &DatumsTeile::tag},
    {"MM", "([0-1][0-9])", &DatumsTeile::monat},
    {"M", "([0-1]?[0-9])", &DatumsTeile::monat},
    {kJahresMuster, "([0-9]{4})", &DatumsTeile::jahr},
    {"HH", "([0-2][0-9])", &DatumsTeile::stunde},
    {"mm", "([0-5][0-9])", &DatumsTeile::minute},
    {"ss", "([0-5][0-9])", &DatumsTeile::sekunde},
}};

bool isTrennzeichen(char zeichen) {
  return kBuchstaben.find(zeichen) == kNotFound;
}

std::string ohneQuotes(std::string_view muster) {
  return base::replaceAll(muster, "'T'", "T");
}

/// Requires a letter of `kBuchstaben`.
std::optional<std::uint16_t>& teilVon(DatumsTeile& teile, char buchstabe) {
  const auto* token = std::ranges::find(kTokens, buchstabe, [](auto& t) { return t.text.front(); });
  return teile.*token->teil;
}

std::string regexText(std::string_view muster) {
  const std::string bereinigt = ohneQuotes(muster);
  std::string regex;
  for (std::string_view rest = bereinigt; !rest.empty();) {
    // The first token that fits wins, so dd has to be tried before d; otherwise it would yield two
    // groups for one part.
    const auto* token =
        std::ranges::find_if(kTokens, [rest](const Token& t) { return rest.starts_with(t.text); });
    if (token != kTokens.end()) {
      regex += token->gruppe;
      rest.remove_prefix(token->text.size());
    } else {
      // A separator's place accepts and captures any character, so nothing needs escaping, and
      // `werteAusText` compares it afterwards. A pattern letter that forms no token, as in yy,
      // stands for itself.
      regex += isTrennzeichen(rest.front()) ? "(.)" : rest.substr(0, 1);
      rest.remove_prefix(1);
    }
  }
  return regex;
}

// Fills all six parts, which `formatiereDatum` relies on when it dereferences them. Fractions of a
// second are dropped.
DatumsTeile teileAusZeitpunkt(const Zeitpunkt& zeitpunkt) {
  const auto datum = getKalenderdatum(zeitpunkt).year_month_day();
  const auto zeit = zeitpunkt.toPtime().time_of_day();
  return {.tag = datum.day.as_number(),
          .monat = datum.month.as_number(),
          .jahr = static_cast<std::uint16_t>(datum.year),
          .stunde = static_cast<std::uint16_t>(zeit.hours()),
          .minute = static_cast<std::uint16_t>(zeit.minutes()),
          .sekunde = static_cast<std::uint16_t>(zeit.seconds())};
}

/// The whole text as a decimal number with an optional sign.
std::optional<int> alsZahl(std::string_view text) {
  const bool negativ = text.starts_with('-');
  if (negativ || text.starts_with('+')) text.remove_prefix(1);
  std::uint16_t betrag = 0;
  const char* const ende = text.data() + text.size();
  // The unsigned target refuses a second sign, as in "--5", and values above 65535. A lone sign
  // fails as well, since no digit follows.
  const auto [gelesen, fehler] = std::from_chars(text.data(), ende, betrag);
  if (fehler != std::errc() || gelesen != ende) return std::nullopt;
  return negativ ? -betrag : betrag;
}

}  // namespace

DatumsMusterTeil getDatumsMusterTeil(char buchstabe) {
  switch (buchstabe) {
    case 'J':
      return TEIL_JAHR;
    case 'M':
      return TEIL_MONAT;
    case 'T':
      return TEIL_TAG;
    default:
      throw std::runtime_error(std::string("Unerlaubte Eingabe ") + buchstabe);
  }
}

std::string trennzeichen(std::string_view muster) {
  std::string trenner = ohneQuotes(muster);
  std::erase_if(trenner, [](char zeichen) { return !isTrennzeichen(zeichen); });
  return trenner;
}

std::string ersterTrenner(std::string_view muster) {
  const std::size_t position = muster.find_first_not_of("dMy");
  return position == kNotFound ? std::string() : std::string(1, muster[position]);
}

std::string musterBuchstaben(std::string_view muster) {
  std::vector<std::size_t> positionen;
  char gefunden = '\0';
  // The spellings of a letter are neighbours in the table, so remembering the last letter found is
  // enough to skip d after dd. For yyyy-MM-dd the positions 8, 5 and 0 are found, and sorting them
  // gives yMd.
  for (const Token& token : kTokens) {
    const std::size_t position = muster.find(token.text);
    if (position == kNotFound || token.text.front() == gefunden) continue;
    gefunden = token.text.front();
    positionen.push_back(position);
  }
  std::ranges::sort(positionen);
  std::string buchstaben;
  for (const std::size_t position : positionen) buchstaben += muster[position];
  return buchstaben;
}

bool isTagMonatOhneJahr(std::string_view muster) {
  return TEIL_TAG.findeIn(muster) && TEIL_MONAT.findeIn(muster) && !TEIL_JAHR.findeIn(muster);
}

std::string ohneFuehrendeNullen(std::string_view muster) {
  return base::replaceAll(base::replaceAll(muster, "dd", "d"), "MM", "M");
}

std::string mitFuehrendenNullen(std::string_view muster) {
  std::string ergebnis(muster);
  // Without the test, dd would become dddd. Day and month are tested separately, so d.MM becomes
  // dd.MM.
  if (muster.find("dd") == kNotFound) ergebnis = base::replaceAll(ergebnis, "d", "dd");
  if (muster.find("MM") == kNotFound) ergebnis = base::replaceAll(ergebnis, "M", "MM");
  return ergebnis;
}

int musterLaenge(std::string_view muster) {
  // Each quote is one character, so yyyy-MM-dd'T'HH:mm has 18 - 2 = 16.
  return static_cast<int>(base::utf8Length(muster)) -
         static_cast<int>(std::ranges::count(muster, '\''));
}

const RegexPattern& musterZuRegex(std::string_view muster) {
  return RegexCache::getPattern(regexText(muster));
}

std::vector<std::uint16_t> werteAusText(std::string_view text, std::string_view muster) {
  RegexMatcher matcher(text, musterZuRegex(muster));
  if (!matcher.matchesAll()) return {};

  const std::string trenner = trennzeichen(muster);
  std::size_t naechsterTrenner = 0;
  std::vector<std::uint16_t> werte;
  for (std::size_t i = 1; i < matcher.groupCount(); ++i) {
    const std::string gruppe = matcher.group(i);
    // A group of digits is a number; any other group must equal the pattern's next separator.
    // Under dd.MM.yyyy, 24.12.2024 gives 24, 12 and 2024, while 24-12-2024 gives nothing.
    if (std::ranges::all_of(gruppe, base::isAsciiDigit)) {
      werte.push_back(static_cast<std::uint16_t>(toLong(gruppe)));
    } else if (naechsterTrenner == trenner.size() ||
               gruppe != trenner.substr(naechsterTrenner++, 1)) {
      return {};
    }
  }
  return werte;
}

DatumsTeile teileAusText(std::string_view text, std::string_view muster) {
  const std::string buchstaben = musterBuchstaben(muster);
  const std::vector<std::uint16_t> werte = werteAusText(text, muster);
  DatumsTeile teile;
  // A digit in a separator's place is taken for a number: 24112 under dd.MM gives 24, 1 and 12 for
  // two letters. The differing count reveals this, and the parts stay empty.
  if (werte.size() != buchstaben.size()) return teile;
  for (std::size_t i = 0; i < werte.size(); ++i) teilVon(teile, buchstaben[i]) = werte[i];
  return teile;
}

bool hatTeile(std::string_view text, std::string_view muster) {
  return !teileAusText(text, muster).empty();
}

bool pruefeTeile(const DatumsTeile& teile) {
  // Absent parts get defaults that pass, but the year goes to the day check as it is, so that
  // February has 28 days without one.
  return isTagImMonat(teile.tag.value_or(1), teile.monat.value_or(1), teile.jahr) &&
         isKalenderjahr(teile.jahr.value_or(kEpochenjahr)) &&
         isUhrzeit(teile.stunde.value_or(0), teile.minute.value_or(0), teile.sekunde.value_or(0));
}

Zeitpunkt zeitpunktAusTeilen(const DatumsTeile& teile) {
  return boost::posix_time::ptime(
      Kalenderdatum(teile.jahr.value_or(kEpochenjahr), teile.monat.value_or(1),
                    teile.tag.value_or(1)),
      {teile.stunde.value_or(0), teile.minute.value_or(0), teile.sekunde.value_or(0)});
}

Zeitpunkt parseDatum(std::string_view text, std::string_view muster) {
  return zeitpunktAusTeilen(teileAusText(text, muster));
}

Zeitpunkt parseDatumGeprueft(std::string_view text, std::string_view muster) {
  if (const auto zeitpunkt = tryParseDatum(text, muster)) return *zeitpunkt;
  // The text is read again to tell one that does not fit the pattern from one with impossible
  // values, such as 39.19.0000 under dd.MM.yyyy.
  throw std::runtime_error(
      hatTeile(text, muster)
          ? "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde "
            "sind ungueltig."
          : "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
}

std::optional<Zeitpunkt> tryParseDatum(std::string_view text, std::string_view muster) {
  const DatumsTeile teile = teileAusText(text, muster);
  // The test for emptiness is needed because wholly absent parts would pass `pruefeTeile` on its
  // defaults.
  if (teile.empty() || !pruefeTeile(teile)) return std::nullopt;
  return zeitpunktAusTeilen(teile);
}

std::string formatiereDatum(const Zeitpunkt& zeitpunkt, std::string_view muster) {
  DatumsTeile teile = teileAusZeitpunkt(zeitpunkt);
  const std::string buchstaben = musterBuchstaben(muster);
  const std::string trenner = trennzeichen(muster);
  // A pattern without parts yields day, month and year without padding, joined by its first
  // separator: 5 March 2024 under "." becomes 5.3.2024.
  if (buchstaben.empty()) {
    const std::string erster = trenner.substr(0, 1);
    return std::to_string(*teile.tag) + erster + std::to_string(*teile.monat) + erster +
           std::to_string(*teile.jahr);
  }

  std::string text;
  for (std::size_t i = 0; i < buchstaben.size(); ++i) {
    // Separator i - 1 precedes part i. One that ends the pattern is added after the loop, so
    // dd.MM. gives "05.03." for 5 March.
    if (i > 0 && i <= trenner.size()) text += trenner[i - 1];
    const std::string zahl = std::to_string(*teilVon(teile, buchstaben[i]));
    text += zahl.size() == 1 ? '0' + zahl : zahl;
  }
  if (!trenner.empty() && muster.back() == trenner.back()) text += trenner.back();
  return text;
}

bool isGueltigesDatum(std::string_view text, std::string_view muster, std::time_t jetzt) {
  // Equal lengths let a token's position in the pattern serve as its position in the text.
  if (text.size() != muster.size()) return false;

  bool lesbar = true;
  const auto lies = [&](std::string_view token) -> std::optional<int> {
    const std::size_t position = muster.find(token);
    if (position == kNotFound) return std::nullopt;
    const std::optional<int> zahl = alsZahl(text.substr(position, token.size()));
    // One unreadable number spoils the whole text, even if later ones can be read. A token that
    // the pattern lacks returns earlier and is no error.
    lesbar = lesbar && zahl;
    return zahl;
  };
  const bool zweistellig = muster.find(kJahresMuster) == kNotFound;
  const std::optional<int> tag = lies("dd");
  const std::optional<int> monat = lies("MM");
  std::optional<int> jahr = lies(zweistellig ? "yy" : kJahresMuster);
  if (!lesbar) return false;

  if (jahr && zweistellig) {
    // The text "-1" fills both places and `alsZahl` accepts its sign, so it is refused before the
    // century is added.
    if (*jahr == -1) return false;
    jahr = ergaenzeZweistelligesJahr(*jahr, jetzt);
  }
  // An absent year leaves February with 28 days, so 29.02 fails under dd.MM. Without a month, a
  // year on its own suffices, but a day makes the text invalid.
  if (monat) return isTagImMonat(tag.value_or(1), *monat, jahr);
  return jahr && !tag;
}

}  // namespace velmorrules_45_0
