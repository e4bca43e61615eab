/*
 * Compiles the layouts of a page description into nested closures, which append rows to an output
 * whenever an element is rendered. The constructor registers the element names, collects the ids,
 * checks the references and only then compiles, as each step relies on the one before. Rendering
 * looks up one closure by id and runs it with a fresh output. The closures spend from the run's
 * work limit before they do anything else, and they hold references to the page description, the
 * state and this object's own map.
 */
#include "print/layouts.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "print/conditions.h"
#include "print/create_instance.h"
#include "print/parse_number.h"

namespace varn::host {
namespace {

constexpr std::string_view kReference = "vorlageRef";
// The constructor admits no class but these two, so that `compile` may take whatever is not a row
// for a text.
constexpr std::string_view kTextClass = "XMLHaruDruckText";
constexpr std::string_view kRowClass = "XMLHaruZeile";

// Counts triggers within triggers while rendering: the 32nd level still runs, the 33rd throws.
constexpr int kMaxNesting = 32;
constexpr float kMaxLength = 1000;
constexpr float kDefaultMargin = 56;
constexpr float kDefaultFontSize = 9;
constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 200;
/// More than any line holds, even in the smallest font.
constexpr std::size_t kMaxBytesPerLine = 16'384;

// The attribute must be present, or `require` throws its own message instead of this one.
[[noreturn]] void rejectValue(const Element& element, const std::string& attribute) {
  throw TemplateError("Das Attribut " + attribute + "=\"" + element.require(attribute) +
                      "\" des Elements " + element.name + " ist ungueltig");
}

// Nothing for an absent attribute, so that the caller picks the default; a present one must be a
// number within the bounds, which are included. "12pt" is refused because the whole text must be a
// number, and "nan" because it fails both comparisons.
template <typename Number = float>
std::optional<Number> readNumber(const Element& element, const std::string& attribute,
                                 Number min = 0, Number max = kMaxLength) {
  if (!element.attributes.contains(attribute)) return std::nullopt;
  const std::optional<Number> number = parseNumber<Number>(element.get(attribute));
  if (number && *number >= min && *number <= max) return number;
  rejectValue(element, attribute);
}

// The value is 0xRRGGBB: "#FF8000" gives 16744448. The short form "#F80" is refused for its
// length.
std::optional<Color> readColor(const Element& element, const std::string& attribute) {
  constexpr int kHexadecimal = 16;
  if (!element.attributes.contains(attribute)) return std::nullopt;
  const std::string_view text = element.get(attribute);
  if (text.starts_with('#') && text.size() == std::string_view("#RRGGBB").size()) {
    if (const auto color = parseNumber<Color>(text.substr(1), kHexadecimal)) return color;
  }
  rejectValue(element, attribute);
}

// An absent attribute counts as "links", but an empty one is refused.
float readAlignment(const Element& element) {
  const std::string_view alignment = element.get("ausrichtung", "links");
  if (alignment == "links") return 0;
  if (alignment == "mitte") return 0.5F;
  if (alignment == "rechts") return 1;
  rejectValue(element, "ausrichtung");
}

Margins readMargins(const Element& element) {
  const auto margin = [&](const std::string& attribute) {
    return readNumber(element, attribute).value_or(kDefaultMargin);
  };
  return {margin("randLinks"), margin("randRechts"), margin("randOben"), margin("randUnten")};
}

}  // namespace

// What one call of `render` passes through its closures. An exception discards it as a whole, so
// the closures need not restore `inRow` or `nesting` when something throws.
struct Layouts::Output {
  std::vector<Row> rows;
  /// Whether the last row still takes cells.
  bool inRow = false;
  int nesting = 0;
};

Layouts::Layouts(const Element& root, const print2::ObjectFactory& classes, RunState& state)
    : classes_(classes), state_(state), margins_(readMargins(root.child("formatvorlagen"))) {
  for (const Element* entry : root.all("registrierklasse")) {
    const std::string& className = entry->require("klassenname");
    if (className != kTextClass && className != kRowClass) rejectClass(className);
    // Must be complete before anything is compiled. Of two entries for one element name the later
    // wins.
    classByElementName_[entry->require("elementname")] = className;
  }

  // All ids first, since a layout may refer to a later one.
  const std::vector<Element>& layouts = root.child("formatvorlagen").children;
  for (const Element& layout : layouts) {
    // Enters an empty function under each id for now; an id that is already there is a fault.
    if (!layoutById_.try_emplace(layout.require("id")).second) rejectValue(layout, "id");
  }
  // Covers the whole description, not just the layouts, because `compileTrigger` and `render` look
  // ids up with `at`, which would throw `std::out_of_range` instead of a `TemplateError`.
  checkReferences(root);
  // Assigns into the existing entry, to which triggers compiled earlier may already hold a
  // reference.
  for (const Element& layout : layouts) layoutById_[layout.require("id")] = compile(layout);
}

std::vector<Row> Layouts::render(const Element& element) const {
  state_.work().spend(WorkLimit::Work::kElement);
  Output output;
  if (element.attributes.contains(kReference)) layoutById_.at(element.require(kReference))(output);
  return std::move(output.rows);
}

void Layouts::checkReferences(const Element& element) const {
  if (element.attributes.contains(kReference) && !layoutById_.contains(element.get(kReference))) {
    throw TemplateError("Die Vorlage \"" + element.require(kReference) + "\" ist unbekannt");
  }
  for (const Element& child : element.children) checkReferences(child);
}

// The three built-in names come first, so registering a class for one of them has no effect.
Layouts::Layout Layouts::compile(const Element& element) const {
  if (element.name == "vorlage") return compileSequence(element);
  if (element.name == "bedingtevorlage") return compileChoice(element);
  if (element.name == "vorlagentrigger") return compileTrigger(element);
  const auto registered = classByElementName_.find(element.name);
  if (registered == classByElementName_.end()) element.reject();
  return registered->second == kRowClass ? compileRow(element) : compileText(element);
}

Layouts::Layout Layouts::compileSequence(const Element& parent) const {
  std::vector<Layout> parts;
  parts.reserve(parent.children.size());
  for (const Element& child : parent.children) parts.push_back(compile(child));
  return [this, parts = std::move(parts)](Output& output) {
    state_.work().spend(WorkLimit::Work::kElement);
    for (const Layout& part : parts) part(output);
  };
}

// The first alternative whose condition holds is rendered. One without a condition is the fallback
// wherever it stands, even ahead of the others; the last of several such counts, and without any
// the choice may render nothing.
Layouts::Layout Layouts::compileChoice(const Element& element) const {
  // Shared only because `std::function` must be copyable.
  std::vector<std::pair<std::shared_ptr<const Condition>, Layout>> alternatives;
  Layout fallback = [](Output&) {};
  for (const Element& alternative : element.child("alternativen").children) {
    if (alternative.name != "alternative") alternative.reject();
    Layout layout = compileSequence(alternative.child("vorlage"));
    if (alternative.all("bedingung").empty()) {
      fallback = std::move(layout);
    } else {
      alternatives.emplace_back(createCondition(alternative.child("bedingung"), classes_, state_),
                                std::move(layout));
    }
  }
  return [this, alternatives = std::move(alternatives),
          fallback = std::move(fallback)](Output& output) {
    state_.work().spend(WorkLimit::Work::kElement);
    for (const auto& [condition, layout] : alternatives) {
      if (condition->evaluate(state_)) return layout(output);
    }
    fallback(output);
  };
}

Layouts::Layout Layouts::compileTrigger(const Element& element) const {
  const std::string& id = element.require(kReference);
  // Refers to the map's entry instead of copying it, as it may still be empty at this point. Map
  // entries stay where they are, and no closure runs before the constructor has filled them all.
  return [this, &element, &id, &layout = layoutById_.at(id)](Output& output) {
    state_.work().spend(WorkLimit::Work::kElement);
    if (++output.nesting > kMaxNesting) {
      throw TemplateError("Die Vorlage \"" + id + "\" ist zu tief verschachtelt");
    }
    // Must live until the layout has run, since it holds the variables set for it.
    RunState::Frame frame(state_);
    setTextVariables(element, state_, frame);
    layout(output);
    --output.nesting;
  };
}

// The attributes are read once, at compile time, so a bad value is reported even if the row is
// never rendered.
Layouts::Layout Layouts::compileRow(const Element& element) const {
  const Row row{.spaceBefore = readNumber(element, "davor").value_or(0),
                .padding = readNumber(element, "polster").value_or(0),
                .background = readColor(element, "hintergrund"),
                .rule = readColor(element, "linie"),
                .keepWithNext = element.flag("anbinden"),
                .top = readNumber(element, "y")};
  Layout cells = compileSequence(element);
  return [this, &element, row, cells = std::move(cells)](Output& output) {
    state_.work().spend(WorkLimit::Work::kRow);
    // Found only while rendering, since a trigger inside a row can lead to another row.
    if (std::exchange(output.inRow, true)) element.reject();
    // Added before its cells, which go to the last row of the output.
    output.rows.push_back(row);
    cells(output);
    output.inRow = false;
  };
}

Layouts::Layout Layouts::compileText(const Element& element) const {
  const Font font{
      .size = readNumber(element, "groesse", kMinFontSize, kMaxFontSize).value_or(kDefaultFontSize),
      .bold = element.flag("fett"),
      .color = readColor(element, "farbe").value_or(0)};
  const Cell cell{
      .font = font,
      .width = readNumber(element, "breite"),
      .alignment = readAlignment(element),
      .maxLines = readNumber<int>(element, "zeilen", 1, std::numeric_limits<int>::max())};
  // A running head must not pay on every page for the part of a huge value that it cuts off.
  const std::size_t maxSize = cell.maxLines ? *cell.maxLines * kMaxBytesPerLine : std::string::npos;
  return [this, &element, cell, maxSize](Output& output) {
    state_.work().spend(WorkLimit::Work::kRow);
    // A text outside a row gets a row of its own, with default settings.
    if (!output.inRow) output.rows.emplace_back();
    output.rows.back().cells.emplace_back(cell).text = state_.expand(element.text, maxSize);
  };
}

// Children of other names are skipped. Unlike `Element::variables`, which takes "variable"
// children as written, this expands the values.
void setTextVariables(const Element& element, const RunState& state, RunState::Frame& frame) {
  for (const Element& child : element.children) {
    if (child.name != "textvariable") continue;
    frame.setVariable(child.require("varname"), state.expand(child.require("varstringwert")));
  }
}

}  // namespace varn::host
