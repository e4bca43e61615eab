#include "print/walker.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "print/parse_number.h"

namespace varn::host {
namespace {

/// Set by an attendant: extra whole points above a field.
constexpr std::string_view kSpaceBeforeField = "haru.platzDavor";

enum class Role { kSubArea, kForm, kBlock, kRepetition, kStatic, kRowHeading, kField };

struct ElementType {
  std::string_view name;
  Role role;
  /// The element is printed once for each position of this depth that has values.
  Depth repeatsPer = Depth::kNone;
};

constexpr ElementType kElementTypes[] = {
    {"laufdaten", Role::kStatic},
    {"untersachbereich", Role::kSubArea, Depth::kUsb},
    {"vordruck", Role::kForm, Depth::kForm},
    {"block", Role::kBlock},
    {"mehrfachblock", Role::kRepetition, Depth::kRow},
    {"statischerinhalt", Role::kStatic},
    {"statischerinhaltmzi", Role::kStatic},
    {"index", Role::kRowHeading},
    {"feld", Role::kField},
};

const ElementType& typeOf(const Element& element) {
  const ElementType* type = std::ranges::find(kElementTypes, element.name, &ElementType::name);
  if (type == std::end(kElementTypes)) element.reject();
  return *type;
}

}  // namespace

/// An element of the run data, with the fields that decide how often it is printed.
struct Walker::Step final : print2::FormatTemplateAbstract, print2::FormatTemplateInstanceAbstract {
  explicit Step(const Element& source) : element(source), type(typeOf(source)) {
    if (type.role == Role::kField) fieldIds.push_back(element.require("id"));
    for (const Element& child : element.children) {
      if (child.name == "textvariable") continue;
      const Step& step = children.emplace_back(child);
      fieldIds.insert(fieldIds.end(), step.fieldIds.begin(), step.fieldIds.end());
    }
    // A field named many times must not make each split look at its values as often.
    std::ranges::sort(fieldIds);
    fieldIds.erase(std::unique(fieldIds.begin(), fieldIds.end()), fieldIds.end());
  }

  std::string getDescriptor() const override { return std::string(element.get("name")); }
  const FormatTemplateAbstract& getTemplate() const override { return *this; }

  const Element& element;
  const ElementType& type;
  std::vector<Step> children;
  std::vector<std::string> fieldIds;
};

void Walker::walk(const Element& laufdaten) {
  printPart(Step(laufdaten), Selection());
}

void Walker::visit(const Step& step, const Selection& selection) {
  state_.work().spend(WorkLimit::Work::kElement);
  const bool inRepetition = selection.depth == Depth::kRow;
  if (step.type.role == Role::kField) {
    for (const StoredValue& value : data_.values(step.element.get("id"), selection)) {
      printField(step, StoredField(*data_.getPrintDaten(), value, inRepetition));
    }
  } else if (step.type.role == Role::kRowHeading) {
    const std::optional<int> row = parseNumber<int>(step.element.require("wert"));
    if (inRepetition && row == selection.position.back()) printPart(step, selection);
  } else if (step.fieldIds.empty()) {
    printPart(step, selection);
  } else {
    for (const Selection& part : data_.split(selection, step.type.repeatsPer, step.fieldIds)) {
      printPart(step, part);
    }
  }
}

void Walker::printPart(const Step& step, const Selection& selection) {
  using Kind = RunState::Frame::Kind;
  const bool isBlock = step.type.role == Role::kBlock || step.type.role == Role::kRepetition;
  RunState::Frame frame(state_, isBlock ? Kind::kBlock : Kind::kPlain);
  announce(step, selection.position);
  setTextVariables(step.element, state_, frame);

  const bool keepTogether = step.element.flag("zusammenhalten");
  if (keepTogether) typesetter_.beginGroup();
  draw(step.element);
  for (const Step& child : step.children) visit(child, selection);
  if (keepTogether) typesetter_.endGroup();
}

void Walker::printField(const Step& step, const StoredField& field) {
  state_.work().spend(WorkLimit::Work::kElement);
  RunState::Frame frame(state_);
  for (const auto& [name, value] : step.element.attributes) frame.setStringVariable(name, value);
  setTextVariables(step.element, state_, frame);

  data_.setCurrentDataField(&field);
  for (const auto& attendant : attendants_) attendant->onFeld(state_, step, field);
  draw(step.element);
  for (const auto& attendant : attendants_) attendant->afterFeld(state_, step, field);
  data_.setCurrentDataField(nullptr);
}

void Walker::announce(const Step& step, const Position& position) {
  const auto [usb, lfdNr, row] = position;
  for (const auto& attendant : attendants_) {
    switch (step.type.role) {
      case Role::kSubArea:
        attendant->onUntersachbereichBegin(state_, step, usb);
        break;
      case Role::kForm:
        attendant->onVordruckBegin(state_, step, lfdNr);
        break;
      case Role::kBlock:
        attendant->onBlockBegin(state_);
        break;
      case Role::kRepetition:
        attendant->onMehrfachblockBegin(state_, step, row);
        break;
      default:
        break;
    }
  }
}

void Walker::draw(const Element& element) {
  std::vector<Row> rows = layouts_.render(element);
  if (rows.empty()) return;
  const std::optional<std::uint8_t> space =
      parseNumber<std::uint8_t>(state_.text(kSpaceBeforeField));
  if (space) rows.front().spaceBefore += static_cast<float>(*space);
  for (const Row& row : rows) typesetter_.add(row);
}

}  // namespace varn::host
