/*
 * Reads identifier patterns from their text form and turns them into concrete field instances by
 * writing repetition numbers into one index position. The list readers build on the reader for a
 * single identifier, so its exceptions pass through them.
 */
#include "ruleruntime/meta/takeover/identifier_lists.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {

RtExternalIdentifier parseIdentifier(std::string_view text) {
  // "feld[1,-1]" splits into "feld" and "1,-1]"; the last character is cut off before the indices
  // are parsed.
  const std::vector<std::string> teile = split(text, '[');
  const std::string_view indizes = teile.at(1);
  return {teile.front(), parseIndexListe(indizes.substr(0, indizes.size() - 1)), kNoUsb};
}

IdentifierListe parseIdentifierListe(std::string_view text) {
  IdentifierListe liste;
  if (text.empty()) return liste;
  std::ranges::transform(split(text, ';'), std::back_inserter(liste), parseIdentifier);
  return liste;
}

std::vector<RtInternalIdentifier> parseInterneIdentifierListe(std::string_view text) {
  std::vector<RtInternalIdentifier> liste;
  std::ranges::transform(parseIdentifierListe(text), std::back_inserter(liste), alsIntern);
  return liste;
}

// Repetitions form the outer loop: a[1,-1] and b[1,-1] with {2, 3} at position 1 give a[1,2],
// b[1,2], a[1,3], b[1,3].
IdentifierListe instanziiereIdentifier(const IdentifierListe& muster,
                                       std::span<const int> wiederholungen, std::size_t position) {
  IdentifierListe instanzen;
  for (const int wiederholung : wiederholungen) {
    for (const RtExternalIdentifier& feld : muster) {
      IndexVector indizes = feld.getIndizes();
      indizes.at(position) = wiederholung;
      instanzen.emplace_back(feld.getName(), std::move(indizes), feld.getUsb());
    }
  }
  return instanzen;
}

int groessterIndex(std::span<const int> indizes) {
  // The maximum of an empty range is undefined, hence the test first. {2, 5} gives 5, {-1} gives
  // 1.
  return indizes.empty() ? 1 : std::max(1, std::ranges::max(indizes));
}

}  // namespace velmorrules_45_0
