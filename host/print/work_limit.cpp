#include "print/work_limit.h"

#include <string>

#include "print/element.h"

namespace varn::host {
namespace {

/// Some hundred pages that show no value.
constexpr std::uint64_t kWithoutData = std::uint64_t{1} << 24;
/// Three and a half times what the embedded template spends on a value where it spends most, alone
/// in its establishment, and five times what it spends on one among others.
constexpr std::uint64_t kPerValue = 24'000;
/// Six times what it spends on a byte of a name, which heads every page.
constexpr std::uint64_t kPerByte = 256;

}  // namespace

WorkLimit WorkLimit::forData(std::size_t values, std::size_t bytes) {
  return {values, bytes, kWithoutData + kPerValue * values + kPerByte * bytes};
}

void WorkLimit::spend(Work work, std::size_t count) {
  const auto cost = static_cast<std::uint64_t>(work);
  if (count > left_ / cost) {
    throw TemplateError("Der Druck braeuchte mehr als die " + std::to_string(limit_) +
                        " Arbeitseinheiten, die " + std::to_string(values_) + " Werten mit " +
                        std::to_string(bytes_) +
                        " Bytes zustehen: Vorlagen loesen einander zu oft aus, oder Texte "
                        "wachsen ohne Mass");
  }
  left_ -= count * cost;
}

}  // namespace varn::host
