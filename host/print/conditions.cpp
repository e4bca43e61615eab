#include "print/conditions.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "print/create_instance.h"
#include "print/parse_number.h"

namespace varn::host {
namespace {

using Test = std::function<bool()>;

class OwnCondition final : public Condition {
 public:
  OwnCondition(Test test, bool inverted) : test_(std::move(test)), inverted_(inverted) {}

  bool evaluate(print2::FormatState& /*state*/) const override { return test_() != inverted_; }

 private:
  Test test_;
  bool inverted_;
};

struct Comparison {
  std::string_view operation;
  bool whenLess;
  bool whenEqual;
  bool whenGreater;
};

constexpr Comparison kComparisons[] = {
    {"==", false, true, false}, {"!=", true, false, true}, {"<", true, false, false},
    {"<=", true, true, false},  {">", false, false, true}, {">=", false, true, true},
};

Test arithmeticTest(const Element& element, const RunState& state) {
  const std::string& operation = element.require("operation");
  const Comparison* comparison = std::ranges::find(kComparisons, operation, &Comparison::operation);
  if (comparison == std::end(kComparisons)) {
    throw TemplateError("Die Operation \"" + operation + "\" ist unbekannt");
  }
  return
      [&state, comparison, &first = element.require("wert1"), &second = element.require("wert2")] {
        const std::optional<long long> left = parseNumber<long long>(state.expand(first));
        const std::optional<long long> right = parseNumber<long long>(state.expand(second));
        if (!left || !right) return false;
        if (*left == *right) return comparison->whenEqual;
        return *left < *right ? comparison->whenLess : comparison->whenGreater;
      };
}

Test ownTest(const std::string& className, const Element& element, const RunState& state) {
  if (className == "Bedingung_istGesetzt") {
    return [&state, &name = element.require("varname")] { return !state.text(name).empty(); };
  }
  if (className == "Bedingung_istWahr") {
    return [&state, &name = element.require("varname")] {
      const std::string value = state.text(name);
      return value == "ja" || value == "1" || value == "true";
    };
  }
  if (className == "Bedingung_variablenWert") {
    return [&state, &name = element.require("varname"), &value = element.require("varstringwert")] {
      return state.text(name) == state.expand(value);
    };
  }
  if (className == "Bedingung_arithmetisch") return arithmeticTest(element, state);
  rejectClass(className);
}

}  // namespace

std::unique_ptr<Condition> createCondition(const Element& element,
                                           const print2::ObjectFactory& classes,
                                           const RunState& state) {
  const std::string& className = element.require("auswerten");
  std::unique_ptr<Condition> condition = tryCreateInstance<Condition>(classes, className);
  if (condition == nullptr) {
    condition =
        std::make_unique<OwnCondition>(ownTest(className, element, state), element.flag("negiert"));
  }
  condition->setParameters(element.attributes);
  return condition;
}

}  // namespace varn::host
