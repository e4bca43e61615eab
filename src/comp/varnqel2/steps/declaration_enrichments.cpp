#include "comp/varnqel2/steps/declaration_enrichments.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/field_path.h"
#include "comp/varnqel2/steps/header_words.h"
#include "util/random.h"
#include "util/text.h"

namespace varn::qel2 {
namespace {

constexpr std::size_t kTeleNummerLength = 3;
constexpr std::size_t kOrdnungsbegriffLength = 13;

constexpr std::string_view kTeleNummerFeld = "0100070";
constexpr std::string_view kArtFeld = "0100071";
constexpr std::string_view kAdresseFeld = "0100072";
constexpr std::string_view kBescheidFeld = "0100076";

/// The bytes of the return key that go into one field.
struct SchluesselTeil {
  std::string_view feld;
  std::size_t offset;
  std::size_t size;
};

constexpr std::array<SchluesselTeil, 3> kSchluesselTeile{{
    {"0100073", 0, 999},
    {"0100074", 999, 999},
    {"0100075", 1998, std::string::npos},
}};

/// What the yes-no field holds for the declaration's `bescheid`; empty for nothing.
std::string bescheidWert(const QELErklDaten& erklaerung) {
  if (erklaerung.getVersionsnummerDatensatz() != kVersionMitBescheid) return {};
  if (erklaerung.getBescheid() == kBescheidJa) return "1";
  return erklaerung.getBescheid() == kBescheidNein ? "2" : "";
}

}  // namespace

ResultCode AnreichernContent::run(const RequestOptions& /*options*/, QELDaten& daten,
                                  const VerarbeitungsKontext& /*kontext*/,
                                  VorgangsErgebnis& /*ergebnis*/) const {
  std::string wert = util::trim((daten.*getter_)());
  if (!wert.empty()) daten.addWert(target_, std::move(wert));
  return ResultCode::kOk;
}

std::string generateTeleNummer(const std::set<std::string>& ausschluesse) {
  util::RandomEngine engine = util::createRandomEngine();
  return util::randomString(engine, kTeleNummerLength, ausschluesse);
}

ResultCode AnreichernTeleNummer::run(const RequestOptions& /*options*/, QELErklDaten& erklaerung,
                                     const VerarbeitungsKontext& kontext,
                                     VorgangsErgebnis& ergebnis) const {
  logDebug("Telenummer wird generiert");
  const std::string nummer =
      generateTeleNummer(kontext.getFinanzamtsdaten().getTeleNummerAusschluesse());
  erklaerung.setTeleNummer(nummer);
  if (ablage_.jeTicket) {
    ergebnis.setTelenummerFuerTicket(nummer, erklaerung.getNutzdatenTicket());
  } else {
    ergebnis.setTelenummer(nummer);
  }
  if (ablage_.alsFeld) erklaerung.addWert(QELIdentifier::first("/Vorsatz/TeleNummer"), nummer);
  return ResultCode::kOk;
}

ResultCode AnreichernOrdnungsbegriff::run(const RequestOptions& options, QELErklDaten& erklaerung,
                                          const VerarbeitungsKontext& kontext,
                                          VorgangsErgebnis& ergebnis) const {
  if (erklaerung.getOrdNrArt() != kOrdNrNeuaufnahme) return ResultCode::kOk;

  logInfo("Neuaufnahme einer Erklaerungssteuer");
  const std::string begriff = builder_->getOrdnungsbegriff(options, erklaerung, kontext);
  if (begriff.size() != kOrdnungsbegriffLength) {
    logError("Ordnungsmerkmal ist nicht 13 Zeichen lang");
    return ResultCode::kInternalError;
  }
  if (ablage_.alsFeld) {
    erklaerung.addWert(QELIdentifier::first("/Vorsatz/Ordnungsbegriff"), begriff);
  } else {
    erklaerung.setStNr(begriff);
  }
  if (ablage_.jeTicket) {
    ergebnis.setOrdnungsbegriffFuerTicket(begriff, erklaerung.getNutzdatenTicket());
  } else {
    ergebnis.setOrdnungsbegriff(begriff);
  }
  return ResultCode::kOk;
}

ResultCode AnreichernESt1A::run(const RequestOptions& /*options*/, QELErklDaten& erklaerung,
                                const VerarbeitungsKontext& /*kontext*/,
                                VorgangsErgebnis& /*ergebnis*/) const {
  logDebug(
      "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer");
  const auto store = [&](std::string_view feld, const std::string& wert) {
    erklaerung.addWert(QELIdentifier::first(fieldPathFromMeta(feld, meta_)), wert);
  };
  const auto storeIfGiven = [&](std::string_view feld, const std::string& wert) {
    if (!wert.empty()) store(feld, wert);
  };

  store(kTeleNummerFeld, erklaerung.getTeleNummer());
  storeIfGiven(kArtFeld, erklaerung.getArtRueckuebermittlung());
  storeIfGiven(kAdresseFeld, erklaerung.getAdresseRueckuebermittlung());
  const std::string& schluessel = erklaerung.getSchluesselRueckuebermittlung();
  for (const SchluesselTeil& teil : kSchluesselTeile) {
    if (schluessel.size() > teil.offset)
      store(teil.feld, schluessel.substr(teil.offset, teil.size));
  }
  storeIfGiven(kBescheidFeld, bescheidWert(erklaerung));
  return ResultCode::kOk;
}

}  // namespace varn::qel2
