/*
 * Tests one text of a declaration, fetched through a pointer to a getter, and reports a fault both
 * in the log and in `ergebnis`. The character check does all of this itself. The other checks
 * share one `run`, which asks the virtual `findFault` for a log line and leaves logging, filing
 * and the code to `CheckErrors`, so a derived check only decides and words the fault. For lengths,
 * one table joins the test of each relation with its wording, which keeps message and test in
 * step.
 */
#include "comp/varnqel2/steps/value_checks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <utility>

#include "base/utf8.h"
#include "comp/varnqel2/logging/logger.h"
#include "util/repertoire.h"
#include "util/text.h"

namespace varn::qel2 {

CheckSteuerungszeichen::CheckSteuerungszeichen(std::string label, ErklGetter getter,
                                               bool allowTabAndLineBreaks)
    : label_(std::move(label)), getter_(getter), allowTabAndLineBreaks_(allowTabAndLineBreaks) {}

ResultCode CheckSteuerungszeichen::run(const RequestOptions& /*options*/, QELErklDaten& erklaerung,
                                       const VerarbeitungsKontext& /*kontext*/,
                                       VorgangsErgebnis& ergebnis) const {
  const std::string& value = (erklaerung.*getter_)();
  if (util::findFirstInvalidChar(value, allowTabAndLineBreaks_) == std::string::npos) {
    return ResultCode::kOk;
  }
  logError('"' + label_ + "\" enthaelt ungueltige Zeichen");
  // One error is filed however many invalid characters there are, since the search ends at the
  // first.
  ergebnis.addFehler(
      {.nutzdatenticket = erklaerung.shareNutzdatenTicket(),
       // Callers know this error by the word itself, not by the label.
       .feldidentifikator = "name",
       .regelName = kFormalePruefung,
       .regelId = "ZeichenNichtImZeichensatz",
       .text = "Das Feld '$" + label_ + "$' enthält ein oder mehrere ungültige Zeichen."});
  return ResultCode::kErrorsFound;
}

namespace XZ {
namespace {

struct RelationDefinition {
  Relation relation;
  std::string_view text;
  // Takes the measured length first and the limit second; swapping them would turn `kLess` into
  // `kGreater`.
  bool (*holds)(std::size_t length, std::size_t limit);
};

// Makes a plain function of a standard comparison object, so that its address fits `holds`:
// `compare<std::less<>>(3, 5)` is true.
template <class Comparison>
bool compare(std::size_t length, std::size_t limit) {
  return Comparison()(length, limit);
}

// Rows are found by their `relation`, not by position, so their order is free. A new enumerator
// needs a row here, or `definitionOf` throws for it.
constexpr std::array<RelationDefinition, 6> kRelations{{
    {Relation::kLess, "kleiner als", compare<std::less<>>},
    {Relation::kLessOrEqual, "kleiner als oder gleich", compare<std::less_equal<>>},
    {Relation::kEqual, "gleich", compare<std::equal_to<>>},
    {Relation::kGreaterOrEqual, "groesser als oder gleich", compare<std::greater_equal<>>},
    {Relation::kGreater, "groesser als", compare<std::greater<>>},
    {Relation::kNotEqual, "ungleich", compare<std::not_equal_to<>>},
}};

const RelationDefinition& definitionOf(Relation relation) {
  const auto* found = std::ranges::find(kRelations, relation, &RelationDefinition::relation);
  if (found == kRelations.end()) throw std::runtime_error("Ungueltige Relation");
  return *found;
}

}  // namespace

// The quotes become part of the stored label: Ort is kept as "Ort", and the derived checks put it
// into their messages as it is.
CheckValue::CheckValue(const std::string& label, ErklGetter getter, CheckError error)
    : quotedLabel_('"' + label + '"'), getter_(getter), error_(error) {}

ResultCode CheckValue::run(const RequestOptions& /*options*/, QELErklDaten& erklaerung,
                           const VerarbeitungsKontext& kontext, VorgangsErgebnis& ergebnis) const {
  CheckErrors errors(erklaerung, kontext, ergebnis);
  // The getter returns a reference to the text, so the view given to `findFault` needs no copy. A
  // passing value files nothing.
  if (const auto fault = findFault((erklaerung.*getter_)())) errors.logAndFile(error_, *fault);
  return errors.code();
}

std::optional<std::string> CheckNotEmpty::findFault(std::string_view value) const {
  if (!util::trim(value).empty()) return std::nullopt;
  return quotedLabel() + " ist leer";
}

// The list is split once, here: "A,B;C" gives three values. A separator can therefore not be part
// of a value.
CheckErklContent::CheckErklContent(const std::string& label, ErklGetter getter, CheckError error,
                                   std::string_view allowed)
    : CheckValue(label, getter, error), allowed_(util::split(allowed, ",:;")) {}

std::optional<std::string> CheckErklContent::findFault(std::string_view value) const {
  // The comparison is exact once the white space is gone, so "s" does not pass for "S".
  if (std::ranges::find(allowed_, util::trim(value)) != allowed_.end()) return std::nullopt;
  return quotedLabel() + " ist nicht " + util::joinAlternatives(allowed_);
}

std::string_view relationText(Relation relation) {
  return definitionOf(relation).text;
}

CheckSize::CheckSize(const std::string& label, ErklGetter getter, CheckError error,
                     Relation relation, std::size_t limit)
    : CheckValue(label, getter, error), relation_(relation), limit_(limit) {}

std::optional<std::string> CheckSize::findFault(std::string_view value) const {
  // Characters count, not bytes: "Köln" has 4 characters in 5 bytes of UTF-8 and so passes
  // `kLessOrEqual` with a limit of 4. Nothing is trimmed, so blanks count too.
  if (definitionOf(relation_).holds(base::utf8Length(value), limit_)) return std::nullopt;
  return "Die Laenge von " + quotedLabel() + " ist nicht " + std::string(relationText(relation_)) +
         ' ' + std::to_string(limit_);
}

}  // namespace XZ
}  // namespace varn::qel2
