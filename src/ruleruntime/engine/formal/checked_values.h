#pragma once

#include <map>
#include <string>

#include "ruleruntime/engine/store/validation_context.h"

namespace velmorrules_45_0 {

/// Takes the values that passed the formal check to the run's context, under the run's own USB
/// numbers. An instance keeps its first value.
///
/// The context sees them in the order of their identifiers wherever that can matter: with index
/// fields, USB index fields or container values. Otherwise each goes there at once.
/// Belongs to one run; not thread-safe.
class CheckedValues {
 public:
  explicit CheckedValues(ValidationContext& kontext);

  /// `feld` is the address under which the data holds the value; its USB must suit the form.
  void speichereWert(const FieldName& name, const IIdentifier& feld, std::string eingabe,
                     std::string wert);

  /// A value that is given for a container itself. Requires a data type with PfadDV.
  void speichereContainerWert(const IIdentifier& container, const std::string& wert);

  /// Called once, after the last value. `relevante` is null when every instance is relevant.
  void uebertrageWerte(const InstancePatterns* relevante);

 private:
  struct Wert {
    std::string eingabe;
    std::string wert;
  };

  void ergaenzeContainerWerte(const InstancePatterns* relevante);

  ValidationContext& kontext_;
  bool orderMatters_;
  std::map<RtInternalIdentifier, Wert> werteMap_;
};

/// Stands for a value that is present but whose text nobody reads.
inline constexpr const char* kWertVorhanden = "X";

}  // namespace velmorrules_45_0
