/*
 * Provides what a processing step needs to run in a test: host, tax office data, error texts,
 * context, options and a declaration. A test sets up the options and the declaration, calls one of
 * the run methods and then looks at the result, the log or the request. Steps that take a
 * declaration run on the shared one, while steps that take a request get a new one built around
 * copies.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "comp/varnqel2/steps/processing_step.h"
#include "support/fake_finanzamtsdaten.h"
#include "support/fake_host.h"

namespace varn {

// Makes GoogleTest show a result code as its number. It has to stand in the namespace of
// ResultCode, where argument-dependent lookup finds it.
inline void PrintTo(ResultCode code, std::ostream* out) {
  *out << toNumber(code);
}

}  // namespace varn

namespace test_support {

/// Words the error 6 as "Text 6".
class FakeFehlertexte : public varn::FehlertextService {
 public:
  std::string getFehlertext(int nummer) const override { return "Text " + std::to_string(nummer); }
};

/// Runs processing steps in a fake host. Each run begins with an empty result and an empty log.
class StepFixture : public testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  StepFixture() { erklaerung.setNutzdatenTicket("T1"); }

  /// On `erklaerung`, with `options`.
  template <class Daten>
  varn::ResultCode run(const varn::qel2::IStep<const varn::RequestOptions, Daten>& step) {
    // The cast picks the view of the declaration that the step is written for, so a test need not
    // name it.
    return run(step, static_cast<Daten&>(erklaerung));
  }

  template <class Daten>
  varn::ResultCode run(const varn::qel2::IStep<const varn::RequestOptions, Daten>& step,
                       Daten& daten) {
    reset();
    // The options are wrapped anew for each run, so a change to them between two runs takes
    // effect.
    return step.run(varn::RequestOptions(options), daten, kontext, ergebnis);
  }

  /// On a new `request` with `options` and, for each ticket, a copy of `erklaerung`.
  varn::ResultCode runOn(const Texts& tickets, const varn::qel2::IProcessingStep& step) {
    auto liste = std::make_unique<varn::qel2::QELNutzdatenListe>();
    for (const std::string& ticket : tickets) {
      // Changes that the step makes go to the copies; `erklaerung` keeps its own ticket. Without
      // tickets the list is empty.
      auto copy = std::make_unique<varn::qel2::QELErklDaten>(erklaerung);
      copy->setNutzdatenTicket(ticket);
      liste->add(std::move(copy));
    }
    return runOnData(std::move(liste), step);
  }

  varn::ResultCode runOnData(std::unique_ptr<varn::plugin2::iface::INutzdaten> nutzdaten,
                             const varn::qel2::IProcessingStep& step) {
    reset();
    // Kept as a member so that a test can look into the request after the step has run.
    request = std::make_unique<varn::Request>("", options);
    request->setNutzdaten(std::move(nutzdaten));
    return step.run(*request, kontext, ergebnis);
  }

  Texts fehlerIds() const {
    Texts ids;
    for (std::size_t i = 0; i < ergebnis.getAnzahlFehler(); ++i) {
      ids.push_back(ergebnis.getFehler(i).regelId);
    }
    return ids;
  }

  Texts errorLog() const { return host.linesAt(varn::LogLevel::kError); }

  /// The value of a field's first instance in `erklaerung`.
  std::string wert(const std::string& path) const {
    return erklaerung.getWerte().get(varn::qel2::QELIdentifier::first(path));
  }

  FakeHost host;
  FakeFinanzamtsdaten finanzamtsdaten;
  FakeFehlertexte fehlertexte;
  // Declared after the three objects it is built from, because members are initialised in the
  // order of declaration.
  varn::qel2::VerarbeitungsKontext kontext{host.context, finanzamtsdaten, fehlertexte};
  varn::RequestValues options;
  varn::qel2::QELErklDaten erklaerung;
  varn::qel2::VorgangsErgebnis ergebnis;
  std::unique_ptr<varn::Request> request;

 private:
  // Leaves `options` and `erklaerung` alone, so what one run writes into the declaration is there
  // for the next.
  void reset() {
    ergebnis = {};
    host.lines.clear();
    host.progress.clear();
  }
};

}  // namespace test_support
