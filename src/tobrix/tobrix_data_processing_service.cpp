#include "tobrix/tobrix_data_processing_service.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/erkl_steuer_writer.h"
#include "comp/varnqel2/model/erklaerungssteuer_reader.h"
#include "comp/varnqel2/print/print_driver.h"
#include "comp/varnqel2/services/result_document.h"
#include "comp/varnqel2/steps/result_codes.h"
#include "tobrix/print/print_classes.h"
#include "tobrix/tobrix_processing_steps.h"

namespace varn::tobrix {
namespace {

constexpr std::string_view kClass = "varn::tobrix::TobrixDataProcessingService::";

/// Runs an operation that lack of memory ends with `kInternalError`, not with an exception to the
/// host. By then all that the operation had taken is released.
template <class Operation>
ResultCode withinMemory(std::string_view name, const Operation& operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    qel2::logError(std::string(kClass).append(name).append(": Nicht genuegend Arbeitsspeicher "));
    return ResultCode::kInternalError;
  }
}

}  // namespace

TobrixDataProcessingService::TobrixDataProcessingService(
    const velmorrules_45_0::IVRValidator& validator, qel2::EmbeddedTemplate printTemplate,
    PropertyList properties, std::unique_ptr<HostContext> context)
    : VelmorDataProcessingService(std::move(properties), std::move(context)),
      validator_(validator),
      printTemplate_(printTemplate) {}

ResultCode TobrixDataProcessingService::readVds(Request& request) const {
  return withinMemory("readVds", [&] {
    return qel2::ErklaerungssteuerReader(getHostContext()).readVds(request, validator_.getMeta());
  });
}

ResultCode TobrixDataProcessingService::readNds(Request& request) const {
  return withinMemory("readNds", [&] {
    return qel2::ErklaerungssteuerReader(getHostContext()).readNds(request, validator_.getMeta());
  });
}

ResultCode TobrixDataProcessingService::writeNutzdaten(Request& request) const {
  return withinMemory("writeNutzdaten", [&] {
    // The values of "Vorsatzdat" go into the `Vorsatz`, and must not come again as a form.
    return qel2::ErklSteuerWriter::writeNdsXml(getHostContext(), request, validator_.getMeta(),
                                               {{"Vorsatzdat", ""}});
  });
}

ResultCode TobrixDataProcessingService::process(Request& request,
                                                const IFinanzamtsdatenService& finanzamtsdaten,
                                                const FehlertextService& fehlertexte,
                                                std::string& ergebnisXml, std::string& text) const {
  return withinMemory("process", [&] {
    const TobrixProcessingSteps steps(validator_, request.getOptions().getDatenart());
    const qel2::VerarbeitungsKontext kontext(getHostContext(), finanzamtsdaten, fehlertexte);
    // Findings that will not be listed are counted, not kept.
    qel2::VorgangsErgebnis ergebnis = qel2::readResultXml(
        ergebnisXml, qel2::listedLimits(getHostContext(), request.getOptions()));

    const ResultCode code = steps.run(request, kontext, ergebnis);
    if (qel2::isContinuable(code)) {
      ergebnisXml = qel2::writeResultXml(getHostContext(), request.getOptions(), ergebnis);
    }
    text = ergebnis.getText();
    return code;
  });
}

ResultCode TobrixDataProcessingService::print(Request& request,
                                              const IFinanzamtsdatenService* finanzamtsdaten,
                                              print2::PrintContext& printContext) const {
  // Memory that runs out while the template is read, the print data are built or a PDF is
  // rendered is a lack of memory, as anywhere else.
  return withinMemory("print", [&] {
    // An incomplete template is the engine's to refuse.
    const std::optional<qel2::PageDescription> description =
        qel2::PrintUtils::getPageDescription(getHostContext(), printTemplate_);
    if (!description) return ResultCode::kFailed;
    return qel2::printNutzdatenBlocks(request, printContext, makePrintClassFactory(),
                                      finanzamtsdaten, getDataProcessingInfo().getProperties(),
                                      description->text, validator_);
  });
}

}  // namespace varn::tobrix
