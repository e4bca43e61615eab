/*
 * Keeps what rules report, so that a test can look at it after the run. The three reporting
 * methods differ only in the kind that they pass to the private add, which copies the Befund into
 * a Finding and appends it. The counting and listing methods work from that one public vector, so
 * a test that clears or edits it changes their answers too.
 */
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ruleruntime/values/ergebnis.h"

namespace test_support {

/// A finding as `RecordingErgebnis` keeps it.
struct Finding {
  using Kind = velmorrules_45_0::Meldungsart;

  Kind kind;
  std::string regelName;
  std::string regelId;
  std::string feld;
  std::vector<int> indizes;
  int usb;
  std::string meldung;
  velmorrules_45_0::Fehlerkategorie fehlerkategorie;

  friend std::ostream& operator<<(std::ostream& out, const Finding& finding) {
    return out << finding.regelId << " at " << finding.feld << ": " << finding.meldung;
  }
};

/// A result sink that keeps everything, in order.
class RecordingErgebnis : public velmorrules_45_0::IErgebnis {
 public:
  using Befund = velmorrules_45_0::Befund;

  void addInfo(const Befund& befund) override { add(Finding::Kind::kInfo, befund); }
  void addHinweis(const Befund& befund) override { add(Finding::Kind::kHinweis, befund); }
  void addFehler(const Befund& befund) override { add(Finding::Kind::kFehler, befund); }

  // Counts by category alone, whichever of the three methods brought the finding in; 0 if there is
  // none.
  int getAnzahl(velmorrules_45_0::Fehlerkategorie fehlerkategorie) const override {
    return static_cast<int>(
        std::ranges::count(findings, fehlerkategorie, &Finding::fehlerkategorie));
  }

  // In the order of reporting, and with repeats: an id reported twice is listed twice.
  std::vector<std::string> regelIds() const {
    std::vector<std::string> ids;
    for (const Finding& finding : findings) ids.push_back(finding.regelId);
    return ids;
  }

  std::vector<Finding> findings;

 private:
  void add(Finding::Kind kind, const Befund& befund) {
    // Held in a local because the begin and end taken below must belong to the same container.
    const auto indizes = befund.feld.getIndizes();
    findings.push_back({.kind = kind,
                        .regelName = std::string(befund.regelName),
                        .regelId = std::string(befund.regelId),
                        .feld = befund.feld.getName(),
                        .indizes = {indizes.begin(), indizes.end()},
                        .usb = befund.feld.getUsb(),
                        .meldung = std::string(befund.meldung),
                        .fehlerkategorie = befund.fehlerkategorie});
  }
};

}  // namespace test_support
