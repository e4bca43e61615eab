#pragma once

#include <initializer_list>
#include <span>

#include "ruleruntime/engine/formal/formal_error_reporter.h"

namespace velmorrules_45_0 {

/// Holds the address of a value against the bounds of its field. Each test files the first fault
/// that it finds and answers whether the address passed.
/// Belongs to the formal check of one value; not thread-safe.
class AddressCheck {
 public:
  AddressCheck(const IIdentifier& feld, const FormalErrorReporter& reporter, IErgebnis& ergebnis)
      : feld_(feld), indizes_(feld.getIndizes()), reporter_(reporter), ergebnis_(ergebnis) {}

  /// The number of indices, then all lower bounds, then all upper bounds.
  bool pruefeIndizes(std::span<const int> maxIndizes) const;

  /// `maxUsb` is `kNoUsb` for a form without USB.
  bool pruefeUsb(int maxUsb) const;

 private:
  bool pruefeIndexAnzahl(int erwartet) const;
  bool pruefeUntergrenzen() const;
  bool pruefeObergrenzen(std::span<const int> maxIndizes) const;
  bool reject(const EngineFehler& fehler, std::initializer_list<Ersetzung> ersetzungen = {}) const;

  const IIdentifier& feld_;
  std::span<const int> indizes_;
  const FormalErrorReporter& reporter_;
  IErgebnis& ergebnis_;
};

}  // namespace velmorrules_45_0
