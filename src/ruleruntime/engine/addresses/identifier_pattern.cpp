/*
 * Parses the textual form of a field instance and later turns it into a concrete identifier.
 * Levels that hold `kIndexFromState` stay open after parsing, and `instantiate` fills them from
 * the values of a run.
 */
#include "ruleruntime/engine/addresses/identifier_pattern.h"

#include <stdexcept>

namespace velmorrules_45_0 {
namespace {

/// What follows the "[" at `open` up to the next one, less the closing bracket.
std::string_view bracketAt(std::string_view text, std::size_t open) {
  const std::string_view rest = text.substr(open + 1);
  const std::string_view piece = rest.substr(0, rest.find('['));
  return piece.substr(0, piece.size() - 1);
}

}  // namespace

bool IdentifierPattern::isWildcard(std::size_t position) const {
  return position < indizes.size() && indizes[position] == kIndexFromState;
}

std::set<int> IdentifierPattern::getWildcardPositionen() const {
  std::set<int> positionen;
  for (std::size_t position = 0; position < indizes.size(); ++position) {
    if (isWildcard(position)) positionen.insert(static_cast<int>(position));
  }
  return positionen;
}

RtInternalIdentifier IdentifierPattern::instantiate(std::span<const int> werte, int usbWert) const {
  IndexVector filled = indizes;
  for (std::size_t position = 0; position < werte.size(); ++position) {
    // `isWildcard` is false beyond the indices, so surplus `werte` are ignored. With an open first
    // level and a fixed 2, the values 5 and 7 give 5 and 2.
    if (isWildcard(position)) filled[position] = werte[position];
  }
  return {name, filled, usb == kIndexFromState && usbWert != kAnyIndex ? usbWert : kNoUsb};
}

IdentifierPattern parseIdentifierPattern(std::string_view text) {
  // A trailing "[" would otherwise be found as the last bracket and hide the index list.
  if (text.ends_with('[')) text.remove_suffix(1);
  const std::size_t first = text.find('[');
  if (first == std::string_view::npos) {
    throw std::invalid_argument("Identifier pattern without indices: " + std::string(text));
  }
  const std::size_t last = text.rfind('[');
  IdentifierPattern pattern{.name = std::string(text.substr(0, first)),
                            .indizes = parseIndexListe(bracketAt(text, last))};
  // In "name[3][1,2]" the first bracket is the USB; with a single bracket the default of 1 stays.
  if (first != last) pattern.usb = parseIndex(bracketAt(text, first));
  return pattern;
}

}  // namespace velmorrules_45_0
