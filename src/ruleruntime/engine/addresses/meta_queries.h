#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ruleruntime/engine/addresses/identifiers.h"
#include "ruleruntime/values/meta_data_validierung.h"

// Questions about fields that take more than one step in the meta data. Those that need an
// existing field or container pass on its `std::invalid_argument`.

namespace velmorrules_45_0 {

/// The same instance under its unique name. The USB stays the declared one.
RtInternalIdentifier toRtInternalIdentifier(const IIdentifier& identifier,
                                            const IMetaDataValidierung& meta);

/// The instance of the enclosing container; none for a form.
std::optional<RtInternalIdentifier> parentOf(const RtInternalIdentifier& identifier,
                                             const IMetaDataValidierung& meta);

const std::string& getExterneFeldbezeichnung(std::string_view pfad,
                                             const IMetaDataValidierung& meta);

/// The largest USB of the field's form, or `kNoUsb`.
int getMaxUsb(std::string_view pfadOderName, const IMetaDataValidierung& meta);

bool istMetaFeld(std::string_view pfad, const IMetaDataValidierung& meta);
std::size_t anzahlIndexEbenen(std::string_view name, const IMetaDataValidierung& meta);

/// Of a field or a container. Throws `std::out_of_range` when it has no such level.
int getMaxIndex(std::string_view name, std::size_t ebene, const IMetaDataValidierung& meta);

bool hatUsbIndexFelder(const IMetaDataValidierung& meta);

/// False when there is no such field.
bool istZahlenfeld(std::string_view name, const IMetaDataValidierung& meta);

/// The field's "SValue"; empty when it has none.
std::string getStandardwert(std::string_view name, const IMetaDataValidierung& meta);

/// A category of one of the field's enumeration values; empty when there is none.
const std::string& getKategorieWert(std::string_view name, std::string_view wert,
                                    std::string_view kategorie, const IMetaDataValidierung& meta);

/// The assessment year, or the application's version for a data type that is tied to none.
const std::string& getZeitraum(const IMetaDataValidierung& meta);

}  // namespace velmorrules_45_0
