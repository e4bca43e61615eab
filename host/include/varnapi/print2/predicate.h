#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/format_state.h"

namespace varn::print2 {

/// The attributes of an element of the page description, by name.
using EntryMap = std::map<std::string, std::string, std::less<>>;

namespace formatting::finder {

/// A condition that chooses between layouts. The engine creates one for each "bedingung" element
/// and asks it any number of times during one run. The parameter "negiert" is the condition's own
/// affair: the engine takes the answer as it is.
class FormatConditionalAssignmentPredicate : public BaseObject {
 public:
  virtual bool evaluate(FormatState& state) const = 0;

  void setParameters(EntryMap parameters) { parameters_ = std::move(parameters); }

  std::optional<std::string> getParameter(std::string_view name) const {
    const auto found = parameters_.find(name);
    return found != parameters_.end() ? std::optional(found->second) : std::nullopt;
  }

 private:
  EntryMap parameters_;
};

}  // namespace formatting::finder
}  // namespace varn::print2
