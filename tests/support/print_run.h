#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "print/data_set.h"
#include "print/run_state.h"
#include "support/fake_finanzamtsdaten.h"
#include "support/fake_host.h"
#include "support/fake_print_daten.h"

namespace test_support {

/// Texts by name or field number.
using Texts = std::map<std::string, std::string>;

inline varn::print2::SimplyTypedMap variablesOf(const Texts& texts) {
  varn::print2::SimplyTypedMap variables;
  for (const auto& [name, text] : texts) variables.setStringVariable(name, text);
  return variables;
}

inline Texts textsOf(const varn::print2::SimplyTypedMap& variables) {
  Texts texts;
  for (const auto& [name, value] : variables.getEntries()) {
    texts[name] = std::get<std::string>(value);
  }
  return texts;
}

/// Fake print data whose block is a declaration.
class DeclarationPrintDaten : public FakePrintDaten {
 public:
  const INutzdatenblock& getNutzdatenblock() const override {
    return isDeclaration ? erklaerung : FakePrintDaten::getNutzdatenblock();
  }

  varn::qel2::QELErklDaten erklaerung;
  bool isDeclaration = true;
};

/// What the print engine gives to a print class, for one form "/F" with the given values. One at a
/// time.
struct PrintRun {
  explicit PrintRun(const Texts& values = {}, varn::RequestValues options = {}) {
    for (const auto& [number, text] : values) {
      daten.meta["/F/" + number];
      daten.add("/F/" + number, text);
    }
    daten.options = varn::RequestOptions(std::move(options));
    daten.finanzamtsdaten = &finanzamtsdaten;
    state.addService(varn::host::DataSet::getDataSetServiceName(), data.emplace(daten, host));
  }

  /// The value of that number as a field, in a repetition or not.
  varn::host::StoredField field(const std::string& number, bool repeated = false) const {
    return {daten, data->values(number, {}).front(), repeated};
  }

  std::vector<std::string> errors() const { return host.linesAt(varn::LogLevel::kError); }

  FakeHost host;
  FakeFinanzamtsdaten finanzamtsdaten;
  DeclarationPrintDaten daten;
  std::optional<varn::host::DataSet> data;
  varn::host::RunState state;
  varn::print2::SimplyTypedMap out;
};

/// A data-set service that has lost its print data.
class ServiceWithoutData : public varn::print2::DataSetServiceVarnDataImpl {
 public:
  varn::print2::IPrintDaten* getPrintDaten() const override { return nullptr; }
  const varn::print2::DataField* getCurrentDataField() const override { return nullptr; }
  std::unique_ptr<varn::print2::DataField> getDataItem(std::string_view /*id*/) const override {
    return nullptr;
  }
  void reportMissingField(std::string_view /*id*/) const override {}
};

/// A run without any variables.
class StateWithoutVariables : public varn::host::RunState {
 public:
  varn::print2::FormatStateVariables* getVariables(variable_scope_t /*scope*/) override {
    return nullptr;
  }
};

}  // namespace test_support
