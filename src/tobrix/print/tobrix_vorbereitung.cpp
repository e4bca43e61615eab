#include "tobrix/print/tobrix_vorbereitung.h"

#include <array>
#include <optional>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/trace_scope.h"
#include "comp/varnqel2/print/fixations/base_fixation2.h"
#include "comp/varnqel2/print/fixations/erkl_vorbereitung.h"
#include "comp/varnqel2/print/print_variables.h"
#include "tobrix/data_types.h"
#include "util/convert.h"
#include "util/text.h"
#include "util/version.h"

namespace varn::tobrix {
namespace {

namespace variable = print2::variable;
using print2::FormatState;
using print2::SimplyTypedMap;

constexpr int kFirstYearWithMitwirkung = 2016;

constexpr std::string_view kMitwirkungFeld = "4101901";
constexpr std::string_view kUnterschriftOrtFeld = "4103520";
constexpr std::string_view kUnterschriftDatumFeld = "4103519";

struct Beraterangabe {
  std::string_view feld;
  std::string_view variable;
};

constexpr auto kBeraterangaben = std::to_array<Beraterangabe>({
    {"4103101", "export.mitwirkung.nachname"},
    {"4103201", "export.mitwirkung.vorname"},
    {"4103301", "export.mitwirkung.strasse"},
    {"4103401", "export.mitwirkung.ort"},
    {"4103502", "export.mitwirkung.freitext"},
    {"4103503", "export.mitwirkung.bearbeiterk"},
    {"4103510", "export.mitwirkung.mandantennummer"},
});

void exportBeraterangaben(FormatState& state, SimplyTypedMap& out) {
  const bool atEnd = hasSpecialDocumentType(out);
  bool hasBlock = getText(out, variable::kDokumentTyp) == print2::dokument_typ::kFzd;
  for (const Beraterangabe& angabe : kBeraterangaben) {
    const std::string name = std::string(angabe.variable) + (atEnd ? ".ende" : "");
    hasBlock |=
        TobrixVorbereitung::exportDataField(state, angabe.feld, out, name, /*optional=*/true, "");
  }
  if (atEnd && hasBlock) out.setStringVariable("export.mitwirkung.ende", "ja");
}

void exportUnterschrift(const print2::DataSetServiceVarnDataImpl& service, const SimplyTypedMap& in,
                        SimplyTypedMap& out) {
  std::string text = findFeldwert(service, kUnterschriftOrtFeld).value_or("");
  if (const std::optional<std::string> datum = findFeldwert(service, kUnterschriftDatumFeld)) {
    text += (text.empty() ? "" : ", ") + *datum;
  }
  out.setStringVariable("export.unterschriftendatumMitOrt", util::trim(text));
  out.setStringVariable("export.block1030.unterschriftlinie.zeile2",
                        getText(in, "1030_unterschriftlinie_zeile2"));
}

}  // namespace

void TobrixVorbereitung::evaluate(FormatState& state, std::span<const std::string> exportNames,
                                  const SimplyTypedMap& in, SimplyTypedMap& out) {
  const qel2::TraceScope trace(LogLevel::kTrace, "varn::tobrix::TobrixVorbereitung::evaluate");
  const print2::DataSetServiceVarnDataImpl* service = getDataSetService(state);
  if (service == nullptr) return;
  if (auto* globals = getVariables(state, FormatState::variable_scope_t::kGlobal)) {
    globals->setStringVariable(variable::kPluginName,
                               "check" + serviceName(gewerbesteuerzerlegung(), kTobrix));
    globals->setStringVariable(variable::kPluginVersion, util::getProductVersion().toString());
  }
  print2::IPrintDaten* printDaten = service->getPrintDaten();
  if (printDaten == nullptr) return qel2::logError(print2::businesslogic::kNoPrintDatenMessage);
  const auto* erklaerung =
      dynamic_cast<const qel2::QELErklDaten*>(&printDaten->getNutzdatenblock());
  if (erklaerung == nullptr) {
    return qel2::logError("Steuerfalldaten liegen nicht im erwarteten Format vor");
  }

  if (const int year = util::toInt(erklaerung->getZeitraum()); year >= kFirstYearWithMitwirkung) {
    print2::ErklVorbereitung::exportMitwirkung(kMitwirkungFeld, year, *printDaten, in, out);
  }
  exportBeraterangaben(state, out);
  print2::ErklVorbereitung().evaluate(state, exportNames, in, out);
  if (!printDaten->getRequestOptions().isElektronischAuthentifiziert()) {
    exportUnterschrift(*service, in, out);
  }
}

void TobrixVorbereitung::finalize() {
  const qel2::TraceScope trace(LogLevel::kTrace, "varn::tobrix::TobrixVorbereitung::finalize");
}

}  // namespace varn::tobrix
