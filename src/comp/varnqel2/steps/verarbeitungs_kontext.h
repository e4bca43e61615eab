#pragma once

#include "varnapi/fehlertext_service.h"
#include "varnapi/finanzamtsdaten_service.h"
#include "varnapi/host_context.h"

namespace varn::qel2 {

/// The host's objects that every step may use, borrowed for one request. Made for one processing
/// call, on that call's thread.
class VerarbeitungsKontext {
 public:
  VerarbeitungsKontext(const HostContext& hostContext,
                       const IFinanzamtsdatenService& finanzamtsdaten,
                       const FehlertextService& fehlertexte)
      : hostContext_(hostContext), finanzamtsdaten_(finanzamtsdaten), fehlertexte_(fehlertexte) {}

  const HostContext& getHostContext() const { return hostContext_; }
  const IFinanzamtsdatenService& getFinanzamtsdaten() const { return finanzamtsdaten_; }
  const FehlertextService& getFehlertexte() const { return fehlertexte_; }

 private:
  const HostContext& hostContext_;
  const IFinanzamtsdatenService& finanzamtsdaten_;
  const FehlertextService& fehlertexte_;
};

}  // namespace varn::qel2
