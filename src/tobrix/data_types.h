#pragma once

#include <string_view>

#include "varnapi/property_list.h"

namespace varn::tobrix {

/// One of the two data types that the plug-in serves.
struct DataType {
  /// The name by which the host knows its services.
  std::string_view name;
  /// The name in a request.
  std::string_view datenart;
  std::string_view verfahren;
  bool printable;
};

/// The declaration that is filed.
inline constexpr DataType kTobrix{.name = "Tobrix_2017",
                                  .datenart = "Tobrix",
                                  .verfahren = "VelmorErklaerung",
                                  .printable = true};

/// The same data, sent for data takeover.
inline constexpr DataType kTobrixDueWym{.name = "TobrixDueWym_2017",
                                        .datenart = "TobrixDueWym",
                                        .verfahren = "VelmorDatenuebernahmeWym",
                                        .printable = false};

/// What the host may do with a declaration of this type.
PropertyList processingProperties(const DataType& type);

}  // namespace varn::tobrix
