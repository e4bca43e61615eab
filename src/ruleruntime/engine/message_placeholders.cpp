/*
 * Cuts a rule's message at the dollar signs and swaps each second piece for text looked up at the
 * borrowed state. The form of the piece picks the way: fixed names first, then references with
 * '#', then the index function, and last a plain field reference. References go through the
 * template parser and are resolved to one instance, whose index, value or name comes from the
 * context. Nothing is stored between calls, so the result depends on the state and context as they
 * stand at the call.
 */
#include "ruleruntime/engine/message_placeholders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include <boost/lexical_cast/try_lexical_convert.hpp>

#include "base/text.h"
#include "ruleruntime/engine/addresses/meta_queries.h"
#include "ruleruntime/engine/iteration/template_iterator.h"
#include "ruleruntime/engine/store/validation_context.h"
#include "ruleruntime/engine/validierungs_modus.h"
#include "ruleruntime/values/formats/format_definition.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// The parenthesis belongs to the constant, so cutting off its length leaves the text starting at
// the field name.
constexpr std::string_view kIndexFunktion = "index(";
constexpr std::string_view kWertSuffix = ".Wert";
constexpr std::string_view kArrow = "->";
constexpr std::string_view kSigns = "+-";
constexpr const char* kUnknown = "?";

constexpr std::array kPersonen = {"steuerpflichtige Person/Ehemann/Person A", "Ehefrau/Person B"};

// Empty text is no number, so "-1" or "1-" does not pass as a relative index.
bool isDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, base::isAsciiDigit);
}

/// Whether it reads like "1-1" or "2+10".
bool isRelativerIndex(std::string_view text) {
  // Just the first sign splits the text: "1-1-1" fails because its remainder "1-1" is not all
  // digits.
  const std::size_t sign = text.find_first_of(kSigns);
  return sign != std::string_view::npos && isDigits(text.substr(0, sign)) &&
         isDigits(text.substr(sign + 1));
}

}  // namespace

std::string MessagePlaceholders::expandiereMeldung(std::string_view meldung) const {
  std::string text;
  // Pieces alternate, beginning with plain text: "Zeile $#0$ fehlt" gives "Zeile ", "#0" and "
  // fehlt", of which just the middle one is replaced. Replaced text is appended as it is and not
  // expanded again.
  bool isPlatzhalter = false;
  for (const std::string& piece : split(meldung, '$')) {
    if (isPlatzhalter) {
      text += ersetzeFeldPlatzhalter(piece);
    } else {
      text += piece;
    }
    isPlatzhalter = !isPlatzhalter;
  }
  return text;
}

std::string MessagePlaceholders::ersetzeFeldPlatzhalter(std::string_view platzhalter) const {
  // Tested before trimming, so a piece made of blanks is not taken for an escaped dollar sign.
  if (platzhalter.empty()) return "$";

  const std::string_view text = trim(platzhalter, " ");
  // Both fixed names start with '#', so they must be matched before the general branch, which
  // would parse them as references.
  if (text == "#LfdNr.AnlageNBez") return ersetzePerson();
  if (text == "#Usb") return ersetzeUsb();
  if (text.starts_with('#')) {
    const std::string_view rest = text.substr(1);
    return isRelativerIndex(rest) ? ersetzeRelativenIndex(rest) : ersetzeIndexVerweis(rest);
  }
  return text.starts_with(kIndexFunktion) ? ersetzeIndexFunktion(text) : ersetzeFeldVerweis(text);
}

std::string MessagePlaceholders::ersetzePerson() const {
  // Entry 0 of the state is the USB, so the running number sits at entry 1. A state without it
  // gives 0, which is outside the table and reads "?".
  const int lfdNr = state_.getIndizes().size() > 1 ? state_.get(1) : 0;
  return lfdNr >= 1 && lfdNr <= std::ssize(kPersonen) ? kPersonen[lfdNr - 1] : kUnknown;
}

std::string MessagePlaceholders::ersetzeUsb() const {
  if (state_.getIndizes().empty()) return kUnknown;
  return kontext_.getFieldIndexRegistry().getExternalUsbText(state_.get(0));
}

std::string MessagePlaceholders::ersetzeRelativenIndex(std::string_view text) const {
  if (state_.getIndizes().empty()) return kUnknown;
  // The number before the sign is ignored. With a last index of 5, "1-2" gives 3; with a last
  // index of 1, "1-3" would give -2 and is raised to 0.
  const std::size_t sign = text.find_first_of(kSigns);
  const std::int64_t abstand = parseIndex(text.substr(sign + 1));
  const std::int64_t index = state_.letzterWert() + (text[sign] == '-' ? -abstand : abstand);
  return std::to_string(std::max<std::int64_t>(index, 0));
}

std::string MessagePlaceholders::ersetzeIndexVerweis(std::string_view verweis) const {
  // The conversion succeeds just when the whole text is an integer; otherwise the text is taken as
  // a reference to an instance.
  if (int position = 0;
      boost::conversion::try_lexical_convert(verweis.data(), verweis.size(), position)) {
    // Shifted by one because the USB occupies entry 0: "#0" reads entry 1, and "#-1" would read
    // the USB itself. The sum is 64 bits wide, so the largest int does not overflow before the
    // range check.
    const std::int64_t ebene = std::int64_t{position} + 1;
    const bool exists = ebene >= 0 && ebene < std::ssize(state_.getIndizes());
    return exists ? std::to_string(state_.get(ebene)) : kUnknown;
  }
  const RtInternalIdentifier instanz = kontext_.toNumerisch(ersteInstanz(verweis));
  const bool exists = !instanz.getIndizes().empty() && letzterIndex(instanz) != kUnknownIndex;
  return exists ? std::to_string(letzterIndex(instanz)) : kUnknown;
}

std::string MessagePlaceholders::ersetzeIndexFunktion(std::string_view text) const {
  const std::string_view argument = text.substr(kIndexFunktion.size());
  // Without a closing parenthesis find returns npos, and the whole rest counts as the field name.
  const std::string_view feld = argument.substr(0, argument.find(')'));
  const std::string wert = getIndexWert(feld);
  if (wert.empty()) return {};

  const IMetaDataValidierung& meta = kontext_.getMeta();
  if (text.ends_with(kWertSuffix)) {
    const ValidierungsModus& modus = kontext_.getModus();
    try {
      return meta.getMetaFeldByPfad(feld)->convertWert(
          wert, modus.darstellungsInformation, /*zurDarstellung=*/true, modus.defdatenSteuernummer);
    } catch (const FormalUngueltigException&) {
      // A value that breaks its format expands to nothing, so the rest of the message is still
      // produced.
      return {};
    }
  }
  const std::size_t arrow = text.find(kArrow);
  if (arrow == std::string_view::npos) return {};
  return getKategorieWert(feld, wert, text.substr(arrow + kArrow.size()), meta);
}

std::string MessagePlaceholders::getIndexWert(std::string_view feld) const {
  // Text carried by the state takes precedence; the field is looked up just when there is none.
  if (!state_.getText().empty()) return state_.getText();

  const IMetaDataValidierung& meta = kontext_.getMeta();
  const std::size_t anzahl = meta.getMaxIndices(*meta.getMetaFeldByPfad(feld)).size();
  // Starts at entry 1 to leave out the USB. Gaps are filled with 0 and the last index is 1: for
  // three levels and a single index 2 taken over, the result is 2, 0, 1. The loop adds 1 on the
  // left because anzahl - 1 would wrap around for 0.
  IndexVector indizes = teilVektorBegrenzt(state_.getIndizes(), 1, anzahl);
  while (indizes.size() + 1 < anzahl) indizes.push_back(0);
  indizes.push_back(1);
  return kontext_.getWert({feld, indizes, kNoUsb});
}

std::string MessagePlaceholders::ersetzeFeldVerweis(std::string_view text) const {
  if (text.ends_with(kWertSuffix)) {
    return getAnzeigewert(ersteInstanz(text.substr(0, text.size() - kWertSuffix.size())));
  }
  const RtInternalIdentifier instanz = ersteInstanz(text);
  // The arrow is still part of the text that was parsed, so the category reaches the context
  // through the instance.
  if (text.find(kArrow) != std::string_view::npos) return kontext_.getWert(instanz);

  RtExternalIdentifier feld = kontext_.toExternalIdentifier(instanz);
  // The external identifier is built first and just its USB is replaced, so the name and the other
  // indices stay as the context translated them.
  if (!kontextbezogen_) feld.setUsb(instanz.getUsb());
  return '$' + kontext_.getDaten().getIdentifierText(&feld) + '$';
}

std::string MessagePlaceholders::getAnzeigewert(const RtInternalIdentifier& instanz) const {
  const std::string& eingabe = kontext_.getEingabe(instanz);
  // With no input, the format's null value is shown; a field without a format gives empty text.
  if (!eingabe.empty()) return eingabe;

  const IMetaDataValidierung& meta = kontext_.getMeta();
  const IFormatDefinition* format = meta.getFormatDefinition(instanz.getName());
  return format ? format->getNullwert(meta, kontext_.getModus().darstellungsInformation) : "";
}

RtInternalIdentifier MessagePlaceholders::ersteInstanz(std::string_view verweis) const {
  return TemplateInstanceIterator(parseIdentifierTemplate(verweis), state_).erstesElement();
}

}  // namespace velmorrules_45_0
