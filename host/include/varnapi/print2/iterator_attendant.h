#pragma once

#include <utility>

#include "varnapi/print2/base_object.h"
#include "varnapi/print2/data_field.h"
#include "varnapi/print2/format_state.h"
#include "varnapi/print2/format_template.h"
#include "varnapi/print2/variables.h"

namespace varn::print2 {

/// An object that a "komponente" element of the page description creates and gives settings to.
/// The engine makes it for one print run and owns it; it stays on the thread of that run.
class XMLConfigComponent : public BaseObject {
 public:
  const SimplyTypedMap& getConfigVariables() const { return configVariables_; }
  void setConfigVariables(SimplyTypedMap variables) { configVariables_ = std::move(variables); }

 private:
  SimplyTypedMap configVariables_;
};

/// Accompanies the engine's walk through the data and sets the variables that the layouts show.
/// When a hook is called, the local scope is already that of the element it announces. Arguments
/// are borrowed for the call.
class IteratorAttendant : public XMLConfigComponent {
 public:
  using Instance = FormatTemplateInstanceAbstract;

  /// Called once, after the settings were given and before any hook.
  virtual void configure() {}

  virtual void onUntersachbereichBegin(FormatState& /*state*/, const Instance& /*element*/,
                                       int /*usb*/) {}
  virtual void onVordruckBegin(FormatState& /*state*/, const Instance& /*form*/, int /*lfdNr*/) {}
  virtual void onBlockBegin(FormatState& /*state*/) {}

  /// Called for each row (MZI) of a repetition.
  virtual void onMehrfachblockBegin(FormatState& /*state*/, const Instance& /*element*/,
                                    int /*mzi*/) {}

  /// Called before the field's layout is chosen and drawn.
  virtual void onFeld(FormatState& /*state*/, const Instance& /*element*/,
                      const DataField& /*field*/) {}

  /// Called after it was drawn.
  virtual void afterFeld(FormatState& /*state*/, const Instance& /*element*/,
                         const DataField& /*field*/) {}
};

}  // namespace varn::print2
