#pragma once

#include <string>
#include <string_view>

#include "comp/varnqel2/print/print_utils.h"
#include "ruleruntime/engine/interfaces.h"
#include "varnapi/plugin_services.h"
#include "varnapi/property_list.h"

namespace varn::tobrix {

/// One of the two data types under which the plug-in serves its declaration. A plain value.
struct DataType {
  /// The name in a request. With the year, it names the data type's services to the host.
  std::string_view datenart;
  std::string_view verfahren;
  bool printable;
};

/// The declaration that is filed.
inline constexpr DataType kTobrix{
    .datenart = "Tobrix", .verfahren = "VelmorErklaerung", .printable = true};

/// The same data, sent for data takeover.
inline constexpr DataType kTobrixDueWym{
    .datenart = "TobrixDueWym", .verfahren = "VelmorDatenuebernahmeWym", .printable = false};

/// A schema that the plug-in carries, by the name under which the host asks for it. A plain value.
struct EmbeddedSchema {
  std::string_view name;
  plugin2::iface::CompressedSchema data;
};

/// The declaration that the plug-in serves under both data types. Its rules know its number, year
/// and version, which the names of its services and of its print template are made of; beside them
/// it carries the template and the schemas. Immutable, and lives as long as the library.
struct Declaration {
  const velmorrules_45_0::IVRValidator& validator;
  qel2::EmbeddedTemplate printTemplate;
  std::string_view schemaVersion;
  EmbeddedSchema mainSchema;
  /// The schema that the main schema includes.
  EmbeddedSchema payloadSchema;
};

/// The trade tax apportionment declaration for 2017.
const Declaration& gewerbesteuerzerlegung();

/// The text that a validator holds under `schluessel`; empty when it holds none.
std::string generatorText(const velmorrules_45_0::IVRValidator& validator,
                          std::string_view schluessel);

/// The name under which the host knows the services of `type`: "Tobrix_2017".
std::string serviceName(const Declaration& declaration, const DataType& type);

/// The print template's name: "2017_21.xml", for the year and the number.
std::string printTemplateName(const Declaration& declaration);

/// What the host may do with a declaration of this type.
PropertyList processingProperties(const DataType& type);

}  // namespace varn::tobrix
