#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/engine/iteration/iteration_state.h"

namespace velmorrules_45_0 {

class ValidationContext;

/// Expands what stands between dollar signs in the message of a rule, at one state:
///
///     $$                      a dollar sign
///     $#0$, $#1$              the first, the second index
///     $#1-1$                  the last index less 1, whatever stands before the sign
///     $#Usb$                  the declared USB
///     $#LfdNr.AnlageNBez$     the person that the first index stands for
///     $#F@e@1@1$              the last index of that instance
///     $F@e@1@1$               that instance as the data names it, between dollar signs again
///     $F@e@1@1.Wert$          its value as given
///     $F@e@1@1->K$            category K of its value
///     $index(F).Wert$         the value of index field F in the current repetition, for display
///     $index(F)->K$           category K of that value
///
/// An index that does not exist reads "?". It borrows the context and the state.
/// Belongs to one message; not thread-safe.
class MessagePlaceholders {
 public:
  /// Unless `kontextbezogen`, an instance is named with the run's own USB number.
  MessagePlaceholders(const ValidationContext& kontext, const IterationState& state,
                      bool kontextbezogen)
      : kontext_(kontext), state_(state), kontextbezogen_(kontextbezogen) {}

  /// Throws as `parseIdentifierTemplate` and the meta data do for a bad reference.
  std::string expandiereMeldung(std::string_view meldung) const;

  /// One placeholder, given without its dollar signs.
  std::string ersetzeFeldPlatzhalter(std::string_view platzhalter) const;

 private:
  std::string ersetzeUsb() const;
  std::string ersetzePerson() const;
  std::string ersetzeRelativenIndex(std::string_view text) const;
  std::string ersetzeIndexVerweis(std::string_view verweis) const;
  std::string ersetzeIndexFunktion(std::string_view text) const;
  std::string ersetzeFeldVerweis(std::string_view text) const;
  std::string getIndexWert(std::string_view feld) const;
  std::string getAnzeigewert(const RtInternalIdentifier& instanz) const;
  RtInternalIdentifier ersteInstanz(std::string_view verweis) const;

  const ValidationContext& kontext_;
  const IterationState& state_;
  bool kontextbezogen_;
};

}  // namespace velmorrules_45_0
