#include "tobrix/versions.h"

namespace varn::tobrix {
namespace {

// A release step finds the versions in the built library by these markers.
[[gnu::used]] constexpr char kProductVersion[] = "§VARNVERSIONPROD=37, 2, 2, 0";
[[gnu::used]] constexpr char kFileVersion[] = "§VARNVERSIONFILE=2022, 37, 2, 2";

constexpr std::string_view behindMarker(std::string_view text) {
  return text.substr(text.find('=') + 1);
}

}  // namespace

std::string_view productVersion() {
  return behindMarker(kProductVersion);
}

std::string_view fileVersion() {
  return behindMarker(kFileVersion);
}

}  // namespace varn::tobrix
