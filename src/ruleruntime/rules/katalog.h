#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Both are plain values, written in constant tables; any thread may read them.

namespace velmorrules_45_0 {

struct KatalogEintrag {
  std::string_view wert;
  std::string_view anzeige;
};

/// A list of codes and what each is shown as: written in rows, read in columns.
template <std::size_t N>
struct Katalog {
  // NOLINTNEXTLINE(modernize-avoid-c-arrays): only so is N deduced from the rows.
  constexpr explicit Katalog(const KatalogEintrag (&eintraege)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      werte[i] = eintraege[i].wert;
      anzeigen[i] = eintraege[i].anzeige;
    }
  }

  std::array<std::string_view, N> werte;
  std::array<std::string_view, N> anzeigen;
};

}  // namespace velmorrules_45_0
