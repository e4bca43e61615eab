#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "comp/varnqel2/model/erklaerungssteuer_reader.h"
#include "comp/varnqel2/model/identifier_text.h"
#include "comp/varnqel2/model/qel_nutzdaten_liste.h"
#include "support/fake_host.h"
#include "support/fake_meta_root.h"
#include "support/xerces.h"

namespace varn::qel2 {

enum Notation { kVds, kNds };

/// A data block around the content of its `Jahressteuererklaerung`.
inline std::string block(const std::string& content) {
  return "<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung>" + content +
         "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
}

/// Reads documents of a data type whose forms are not in alphabetical order.
class DeclarationFixture : public testing::Test {
 protected:
  DeclarationFixture() {
    for (const std::string name :
         {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau", "Zeitraum",
          "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr", "AbsPlz", "AbsOrt"}) {
      meta.addFeld("/Vorsatzdat/Vorsatzdaten/" + name);
    }
  }

  /// Makes a new request, and forgets what the host has recorded.
  ResultCode read(Notation notation, std::string xml) {
    host.lines.clear();
    host.progress.clear();
    request = std::make_unique<Request>(std::move(xml));
    const ErklaerungssteuerReader reader(host.context);
    return notation == kVds ? reader.readVds(*request, meta) : reader.readNds(*request, meta);
  }

  QELErklDaten& erklaerung() {
    return dynamic_cast<QELNutzdatenListe&>(*request->getNutzdaten()).at(0);
  }

  /// Each as "11/1.2@3=text", in key order.
  std::vector<std::string> werte() {
    std::vector<std::string> texts;
    for (const auto& [id, wert] : erklaerung().getWerte()) {
      texts.push_back(identifierShortText(id) + '=' + wert);
    }
    return texts;
  }

  test_support::FakeHost host;
  test_support::FakeMetaRoot meta{"/Haupt/A/11", "/Haupt/A/12", "/Anlage/B/21"};
  std::unique_ptr<Request> request;
};

}  // namespace varn::qel2
