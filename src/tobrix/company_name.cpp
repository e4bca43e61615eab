/*
 * Derives a fixed-length letter code from a company name. distinctivePart reduces the name to its
 * characteristic text, and abbreviateCompanyName then takes consonants in reading order, vowels
 * from the end and "X" as filler. The result depends on the order of these steps.
 */
#include "tobrix/company_name.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "util/repertoire.h"
#include "util/utf8.h"

namespace varn::tobrix {
namespace {

// Removed in this order, and also from within other words. Keys already issued depend on both.
// clang-format off
constexpr std::string_view kLegalForms[] = {
    "& PARTNER", "& SÖHNE", "AKTIENGESELLSCHAFT", "ARBEITSGEMEINSCHAFT", "ARCHITEKTENGEMEINSCHAFT",
    "ARGE", "AUTOHAUS", "BAVARIA", "BGB-GESELLSCHAFT", "DRES.", "DR.", "ERBENGEMEINSCHAFT", "FIRMA",
    "FONDS", "FOND", "GBR", "GDBR", "GEBR.", "GEBRÜDER", "GEMEINDE", "GMBH & CO KG", "GMBH",
    "GRUNDSTÜCKSGEMEINSCHAFT", "HAUSGEMEINSCHAFT", "HAUSVERWALTUNG", "IMMOBILIENFOND",
    "IMMOBILIENGESELLSCHAFT", "KANZLEI", "KG", "KLINIKUM", "LABORGEMEINSCHAFT", "MARKT",
    "MIETPOOLGESELLSCHAFT", "MODERNISIERUNG", "NORDBAYERISCHE", "NORDDEUTSCHE",
    "OBJEKTGESELLSCHAFT", "RADIO", "SANIERUNGSOBJEKT", "SANIERUNG", "SOZIETÄT", "STADT",
    "STEUERBERATER", "STEUERBERATUNGSGESELLSCHAFT", "STUDIO", "SÜDBAYERISCHE", "SÜDDEUTSCHE",
    "SÜDMILCH", "TERRAPLAN", "TERRA", "THESAURUS", "UNIVERSAL", "UNIVERSA", "UNI", "VEREIN DER",
    "VEREIN FÜR", "VERLAG", "VERMIETUNGSPOOL", "VERMÖGENSVERWALTUNG", "VERWALTUNGSGESELLSCHAFT",
    "WOHNBAU", "WOHNUNGSEIGENTÜMERGEMEINSCHAFT", "WOHNUNGSEIGENTÜMER-GEMEINSCHAFT", "ZWECKBAU",
    "ZWECKVERBAND", "AG", "BAYERISCHE", "GEMEINSCHAFT",
};
// clang-format on

bool isVowel(char c) {
  return std::string_view("AEIOU").find(c) != std::string_view::npos;
}

// The range test also drops digits, signs and the bytes of umlauts in UTF-8; "Y" counts as a
// consonant.
bool isConsonant(char c) {
  return c >= 'A' && c <= 'Z' && !isVowel(c);
}

std::string distinctivePart(std::string_view name) {
  std::string text = util::toUpper(name);
  // The space keeps the pieces on either side from joining into another listed word.
  for (const std::string_view form : kLegalForms) text = base::replaceAll(text, form, " ");
  // "SCH" is replaced after the separators are gone, so it is also found across them, as in
  // "S-CH".
  return base::replaceAll(util::removeAnyOf(text, " -."), "SCH", "Y");
}

}  // namespace

std::string abbreviateCompanyName(std::string_view name, std::size_t length) {
  const std::string text = distinctivePart(name);
  std::string letters;
  std::copy_if(text.begin(), text.end(), std::back_inserter(letters), isConsonant);
  std::copy_if(text.rbegin(), text.rend(), std::back_inserter(letters), isVowel);
  // Cuts or fills to the exact length. "Schuhhaus GmbH" yields the consonants YHHS and the vowels
  // UAU: length 6 gives "YHHSUA", length 8 gives "YHHSUAUX".
  letters.resize(length, 'X');
  return letters;
}

}  // namespace varn::tobrix
