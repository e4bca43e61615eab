/*
 * Provides the tests from which print conditions are built. hatKennzahl and hatMZI_1 look at the
 * field alone; hatUSB and istSachbereichswechsel also need the data-set service and the global
 * variables. Each test checks what it needs before using it and answers false if something is
 * absent. The tests only read: the last Sachbereich, for instance, is written by
 * ErklIteratorAttendant::afterFeld.
 */
#include "comp/varnqel2/print/expressions/basic_bedingung.h"

#include <optional>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/print_variables.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2 {
namespace {

using qel2::logDebug;
using qel2::logError;

constexpr auto kGlobal = FormatState::variable_scope_t::kGlobal;

// Callers put this first in their condition, so that the short circuit keeps them from reading a
// null field.
bool exists(const DataField* field) {
  if (field == nullptr) logDebug("keine Daten vorhanden");
  return field != nullptr;
}

}  // namespace

const DataSetServiceVarnDataImpl* Basic_Bedingung::getDataSetService(FormatState& state) {
  const DataSetServiceVarnDataImpl* service = DataSetServiceVarnDataImpl::find(state);
  if (service == nullptr) {
    logError("Kann Service " + DataSetServiceVarnDataImpl::getDataSetServiceName() +
             " zum Zugriff auf VarnData nicht auffinden - Bedingung wird ignoriert");
  }
  return service;
}

const FormatStateVariables* Basic_Bedingung::getVariables(FormatState& state,
                                                          FormatState::variable_scope_t scope) {
  const FormatStateVariables* variables = state.getVariables(scope);
  if (variables == nullptr) {
    logError("Kann auf den Variablenspeciher mit Gueltigkeitsbereich " +
             std::to_string(static_cast<int>(scope)) +
             " nicht zugreifen - Bedingung wird ignoriert!");
  }
  return variables;
}

bool Basic_Bedingung::hatKennzahl(const DataField* field) {
  if (!exists(field) || !field->hasKennzahl()) return false;
  logDebug("eine kennzahl vorhanden ");
  return true;
}

bool Basic_Bedingung::hatMZI_1(const DataField* field) {
  if (!exists(field)) return false;
  // Asked before getMzi so that a field without an Mzi is logged as such. An Mzi other than 1
  // gives false without a log line.
  if (!field->hasMzi()) {
    logDebug("kein Mzi");
    return false;
  }
  if (field->getMzi() != 1) return false;
  logDebug("Mzi ist 1");
  return true;
}

bool Basic_Bedingung::hatUSB(const DataItemDataField* field, FormatState& state) {
  // The service only has to be there; the answer itself comes from the field.
  if (!exists(field) || getDataSetService(state) == nullptr) return false;
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  if (globals == nullptr || hasSpecialDocumentType(*globals)) return false;
  const bool hasUsb = field->hasUntersachbereich();
  logDebug(hasUsb ? "hat USB" : "hat kein USB");
  return hasUsb;
}

// For fields with the Sachbereiche A, none, A, B, each stored after its turn, the answers are
// true, false, false, true. Asking twice for the same field gives the same answer, because nothing
// is stored here.
bool Basic_Bedingung::istSachbereichswechsel(FormatState& state) {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return false;
  const FormatStateVariables* globals = getVariables(state, kGlobal);
  const DataField* field = service->getCurrentDataField();
  if (globals == nullptr || !exists(field)) return false;

  const std::string current = field->getSachbereich();
  if (current.empty()) {
    logDebug("Kein aktueller Sachbereich");
    return false;
  }
  const std::optional<std::string> last = globals->getStringVariable(getContext_KEY_LETZTER_SB());
  // Nothing stored yet means that this is the first field with a Sachbereich, which counts as a
  // change.
  if (!last) {
    logDebug("Kein vorangangener Sachbereich");
    return true;
  }
  logDebug("Letzter Sachbereich ist=" + *last);
  if (current == *last) return false;
  logDebug("Aktueller Sachbereich ist=" + current);
  return true;
}

}  // namespace varn::print2
