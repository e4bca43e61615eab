/*
 * Assembles the served declaration from the generated validator and the embedded resources, and
 * derives service names, the template name and processing options from it and the data type.
 */
#include "tobrix/data_types.h"

#include <any>

#include "embedded/kMainSchema.h"
#include "embedded/kPayloadSchema.h"
#include "embedded/kPrintTemplate.h"
#include "generated/varn_21_2017/validator.h"
#include "util/convert.h"

namespace varn::tobrix {

const Declaration& gewerbesteuerzerlegung() {
  // Built once on the first call, even with several threads; later calls return the same object,
  // so references to it stay valid.
  static const Declaration declaration{
      .validator = varn_21_2017::getValidator(),
      .printTemplate = {kPrintTemplate, kPrintTemplateSize},
      .schemaVersion = "000002",
      .mainSchema = {kMainSchemaFileName, {kMainSchema, kMainSchemaSize}},
      .payloadSchema = {kPayloadSchemaFileName, {kPayloadSchema, kPayloadSchemaSize}}};
  return declaration;
}

std::string generatorText(const velmorrules_45_0::IVRValidator& validator,
                          std::string_view schluessel) {
  const std::any wert = validator.getWert(schluessel);
  // The pointer form of any_cast yields null for another type instead of throwing, so a value that
  // is not a std::string reads as empty. It points into wert, which must stay alive until the
  // copy.
  const auto* text = std::any_cast<std::string>(&wert);
  return text != nullptr ? *text : std::string();
}

std::string serviceName(const Declaration& declaration, const DataType& type) {
  return std::string(type.datenart) + "_" + generatorText(declaration.validator, "VZ");
}

std::string printTemplateName(const Declaration& declaration) {
  return generatorText(declaration.validator, "VZ") + "_" +
         generatorText(declaration.validator, "Datenart") + ".xml";
}

// Values are text, including the flags. Only allowPrinting follows the type's printable flag:
// "true" for kTobrix, "false" for kTobrixDueWym.
PropertyList processingProperties(const DataType& type) {
  return {
      {"verfahren", std::string(type.verfahren)},
      {"datenArt", std::string(type.datenart)},
      {"allowNonAuthenticatedTransmission", "false"},
      {"allowAuthenticatedTransmission", "true"},
      {"allowPrinting", util::toString(type.printable)},
      {"allowFirstPagePrinting", "false"},
      {"transformNutzdaten", "true"},
      {"allowTransportSchluessel", "false"},
  };
}

}  // namespace varn::tobrix
