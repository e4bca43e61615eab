#pragma once

#include "comp/varnqel2/model/erkl_handler.h"

namespace varn::qel2 {

/// Reads the first field notation (VDS), in which a field carries both its indices and no tele
/// number may be given:
///
///     <Usb nr="2"><Feld nr="4101001" lfdNr="1" index="1" wert="..." alias="..."/></Usb>
///
/// Belongs to one parse; not thread-safe.
class ErklVdsHandler final : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;

 private:
  bool startDatenElement(const Attributes& attributes) override;
  bool endDatenElement() override;
  void endVorsatzElement() override;

  void readUsbAttribute(const Attributes& attributes);
  void readFeldAttribute(const Attributes& attributes);

  Section usb_{u"Usb", kUnlimited};
};

}  // namespace varn::qel2
