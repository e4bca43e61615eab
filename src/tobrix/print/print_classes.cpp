#include "tobrix/print/print_classes.h"

#include "comp/varnqel2/print/attendants/iterator_attendants.h"
#include "comp/varnqel2/print/attendants/property_publisher_attendant.h"
#include "comp/varnqel2/print/expressions/bedingungen.h"
#include "comp/varnqel2/print/object_allocator.h"
#include "tobrix/print/tobrix_vorbereitung.h"

namespace varn::tobrix {

print2::ObjectFactory makePrintClassFactory() {
  using print2::registerPrintClass;
  print2::ObjectFactory factory;
  registerPrintClass<print2::ErklIteratorAttendant>(factory, "ErklIteratorAttendant");
  registerPrintClass<print2::PropertyPublisherAttendant>(factory, "PropertyPublisherAttendant");
  registerPrintClass<TobrixVorbereitung>(factory, "TobrixVorbereitung");
  registerPrintClass<print2::Bedingung_nichtFuerFABestimmt>(factory,
                                                            "Bedingung_nichtFuerFABestimmt");
  registerPrintClass<print2::Bedingung_hatKennzahl_istSachbereichswechsel>(
      factory, "Bedingung_hatKennzahl_istSachbereichswechsel");
  registerPrintClass<print2::Bedingung_hatKennzahl_keinSachbereichswechsel>(
      factory, "Bedingung_hatKennzahl_keinSachbereichswechsel");
  registerPrintClass<print2::Bedingung_hatMZI_1>(factory, "Bedingung_hatMZI_1");
  registerPrintClass<print2::Bedingung_hatMZI_1_istSachbereichswechsel>(
      factory, "Bedingung_hatMZI_1_istSachbereichswechsel");
  registerPrintClass<print2::Bedingung_hatUSB>(factory, "Bedingung_hatUSB");
  registerPrintClass<print2::Bedingung_hatUSB_hatKennzahl>(factory, "Bedingung_hatUSB_hatKennzahl");
  registerPrintClass<print2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(
      factory, "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel");
  registerPrintClass<print2::Bedingung_mitSendAuthVersendet>(factory,
                                                             "Bedingung_mitSendAuthVersendet");
  registerPrintClass<print2::Bedingung_istFZDoderKEeU>(factory, "Bedingung_istFZDoderKEeU");
  return factory;
}

}  // namespace varn::tobrix
