#include "tobrix/tobrix_data_processing_service.h"

#include <utility>

#include "comp/varnqel2/model/erkl_steuer_writer.h"
#include "comp/varnqel2/model/erklaerungssteuer_reader.h"
#include "comp/varnqel2/print/print_driver.h"
#include "comp/varnqel2/services/result_document.h"
#include "comp/varnqel2/steps/result_codes.h"
#include "tobrix/print/print_classes.h"
#include "tobrix/tobrix_processing_steps.h"

namespace varn::tobrix {

TobrixDataProcessingService::TobrixDataProcessingService(
    const velmorrules_45_0::IVRValidator& validator, qel2::EmbeddedTemplate printTemplate,
    PropertyList properties, std::unique_ptr<HostContext> context)
    : VelmorDataProcessingService(std::move(properties), std::move(context)),
      validator_(validator),
      printTemplate_(printTemplate) {}

ResultCode TobrixDataProcessingService::readVds(Request& request) const {
  return qel2::ErklaerungssteuerReader(getHostContext()).readVds(request, validator_.getMeta());
}

ResultCode TobrixDataProcessingService::readNds(Request& request) const {
  return qel2::ErklaerungssteuerReader(getHostContext()).readNds(request, validator_.getMeta());
}

ResultCode TobrixDataProcessingService::writeNutzdaten(Request& request) const {
  // The values of "Vorsatzdat" go into the `Vorsatz`, and must not come again as a form.
  return qel2::ErklSteuerWriter::writeNdsXml(getHostContext(), request, validator_.getMeta(),
                                             {{"Vorsatzdat", ""}});
}

ResultCode TobrixDataProcessingService::process(Request& request,
                                                const IFinanzamtsdatenService& finanzamtsdaten,
                                                const FehlertextService& fehlertexte,
                                                std::string& ergebnisXml, std::string& text) const {
  const TobrixProcessingSteps steps(validator_, request.getOptions().getDatenart());
  const qel2::VerarbeitungsKontext kontext(getHostContext(), finanzamtsdaten, fehlertexte);
  qel2::VorgangsErgebnis ergebnis = qel2::readResultXml(ergebnisXml);

  const ResultCode code = steps.run(request, kontext, ergebnis);
  if (qel2::isContinuable(code)) {
    ergebnisXml = qel2::writeResultXml(getHostContext(), request.getOptions(), ergebnis);
  }
  text = ergebnis.getText();
  return code;
}

ResultCode TobrixDataProcessingService::print(Request& request,
                                              const IFinanzamtsdatenService* finanzamtsdaten,
                                              print2::PrintContext& printContext) const {
  // An incomplete template is the engine's to refuse.
  const qel2::PageDescription description =
      qel2::PrintUtils::getPageDescription(getHostContext(), printTemplate_);
  return qel2::printNutzdatenBlocks(request, printContext, makePrintClassFactory(), finanzamtsdaten,
                                    getDataProcessingInfo().getProperties(), description.text,
                                    validator_);
}

}  // namespace varn::tobrix
