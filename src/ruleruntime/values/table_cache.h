#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmorrules_45_0 {

/// An embedded table: zlib-compressed lines of fields separated by ";", the first naming the
/// columns.
/// A plain value that points into constant data; any thread may read it.
struct TabellenEintrag {
  std::string_view name;
  std::uint32_t unkomprimierteGroesse = 0;
  std::span<const unsigned char> daten;
};

/// The values of each column by its name, in line order.
using Tabelle = std::map<std::string, std::vector<std::string>, std::less<>>;

/// The embedded tables of a data type, unpacked. Immutable, so any thread may read it.
class ITableCache {
 public:
  /// Of two tables with one name the first stays. Throws `std::runtime_error` for a broken table,
  /// and `std::bad_alloc` where memory runs out.
  explicit ITableCache(std::span<const TabellenEintrag> tabellen);

  /// Throws `std::out_of_range` when there is no such table.
  const Tabelle& getTabelle(std::string_view name) const;

 private:
  std::map<std::string, Tabelle, std::less<>> tabellen_;
};

}  // namespace velmorrules_45_0
