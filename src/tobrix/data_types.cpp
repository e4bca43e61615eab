#include "tobrix/data_types.h"

#include <string>

#include "util/convert.h"

namespace varn::tobrix {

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
