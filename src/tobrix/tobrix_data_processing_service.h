#pragma once

#include <memory>
#include <string>

#include "comp/varnqel2/print/print_utils.h"
#include "comp/varnqel2/services/velmor_data_processing_service.h"
#include "ruleruntime/engine/interfaces.h"

namespace varn::tobrix {

/// Reads, checks, writes and prints the trade tax apportionment declaration. One class serves both
/// data types: a run follows the one that its request names. Lack of memory ends the print with
/// `ResultCode::kFailed`, any other operation with `ResultCode::kInternalError`, and a log line
/// that says so. Immutable; the validator must outlive it.
class TobrixDataProcessingService final : public qel2::VelmorDataProcessingService {
 public:
  TobrixDataProcessingService(const velmorrules_45_0::IVRValidator& validator,
                              qel2::EmbeddedTemplate printTemplate, PropertyList properties,
                              std::unique_ptr<HostContext> context);

  ResultCode readVds(Request& request) const override;
  ResultCode readNds(Request& request) const override;
  ResultCode writeNutzdaten(Request& request) const override;

  /// Throws `qel2::XmlError`, before any step has run, when `ergebnisXml` cannot be read.
  ResultCode process(Request& request, const IFinanzamtsdatenService& finanzamtsdaten,
                     const FehlertextService& fehlertexte, std::string& ergebnisXml,
                     std::string& text) const override;

  ResultCode print(Request& request, const IFinanzamtsdatenService* finanzamtsdaten,
                   print2::PrintContext& printContext) const override;

 private:
  const velmorrules_45_0::IVRValidator& validator_;
  qel2::EmbeddedTemplate printTemplate_;
};

}  // namespace varn::tobrix
