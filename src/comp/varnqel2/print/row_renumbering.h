#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "comp/varnqel2/model/qel_daten.h"
#include "ruleruntime/values/meta_entity.h"

namespace varn::qel2 {

/// The meta data of a field path; null when there are none.
using MetaFeldFinder = std::function<const velmorrules_45_0::IMetaFeld*(std::string_view)>;

/// Puts the rows of each container that has an index field into the order of that field's values.
/// A missing index value is filled with its default first, and a row whose value has no rank comes
/// behind all that have one. Only fields with a "HierarchyLevel4UsbMapping" have a USB afterwards.
/// Without any such container the block stays as it is.
///
/// Throws `std::bad_cast` for a numeric index field that holds no integer, and `std::out_of_range`
/// for a value with fewer indices than its containers have levels.
void renumberRows(QELDaten& block, const velmorrules_45_0::IMetaDatenartVZApp& meta,
                  const MetaFeldFinder& findMetaFeld);

/// The instance of an index field that shares the first `levels` of `indizes`; its other indices
/// are 1. Throws `std::out_of_range` when there are fewer.
QELIdentifier indexFieldInstance(const std::string& indexPath, std::span<const int> indizes,
                                 std::size_t levels);

}  // namespace varn::qel2
