#pragma once

#include "comp/varnqel2/model/erkl_handler.h"

namespace varn::qel2 {

/// Reads the second field notation (NDS), which groups the fields by form and is the one written:
///
///     <Vordruck lfdNr="1"><Feld nr="4101001" index="01" wert="..."><Kz usb="2"/></Feld></Vordruck>
///
/// Belongs to one parse; not thread-safe.
class ErklNdsHandler final : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;

 private:
  bool startDatenElement(const Attributes& attributes) override;
  bool endDatenElement() override;
  const TextSetter* findVorsatzText() const override;

  void startVordruckChild(const Attributes& attributes);
  void readVordruckAttribute(const Attributes& attributes);
  void readFeldAttribute(const Attributes& attributes);
  void readKzAttribute(const Attributes& attributes);

  Section vordruck_{u"Vordruck", kUnlimited};
  /// Counted per `Feld`.
  Section kz_{u"Kz"};
};

}  // namespace varn::qel2
