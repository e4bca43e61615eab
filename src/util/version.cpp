/*
 * Reads version numbers out of text, and compares and prints them by their first four components.
 * The library's own versions are parsed from the marked constants on each call.
 */
#include "util/version.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "base/text.h"
#include "util/convert.h"

namespace varn::util {
namespace {

constexpr std::size_t kSignificant = 4;

// A release step finds the versions in the built library by these markers.
[[gnu::used]] constexpr char kProductVersion[] = "§VARNVERSIONPROD=37, 2, 2, 0";
[[gnu::used]] constexpr char kFileVersion[] = "§VARNVERSIONFILE=2022, 37, 2, 2";

// Without a '=', `find` gives npos, npos + 1 wraps to 0 and the whole text is parsed.
Version behindMarker(std::string_view text) {
  return Version(text.substr(text.find('=') + 1));
}

}  // namespace

bool Version::parse(std::string_view text) {
  components_.clear();
  const char* end = text.data() + text.size();
  for (const char* next = text.data();;) {
    std::int16_t number = 0;
    // Skipping to the next digit drops signs too, so no number is negative. At the end of the text
    // the range is empty, which gives an error and ends the loop.
    const auto read = std::from_chars(std::find_if(next, end, base::isAsciiDigit), end, number);
    if (read.ec != std::errc()) break;
    components_.push_back(number);
    next = read.ptr;
  }
  valid_ = components_.size() >= kSignificant;
  // Pads with zeros, so that indexing the first four components stays in range: "37.2" becomes 37,
  // 2, 0, 0 and is not valid.
  if (!valid_) components_.resize(kSignificant);
  return valid_;
}

std::string Version::toString() const {
  if (*this == Version()) return {};
  std::string text = util::toString(components_[0]);
  for (std::size_t i = 1; i < kSignificant; ++i) text += ", " + util::toString(components_[i]);
  return text;
}

int Version::compare(const Version& other) const {
  for (std::size_t i = 0; i < kSignificant; ++i) {
    if (components_[i] != other.components_[i]) {
      return components_[i] < other.components_[i] ? -1 : 1;
    }
  }
  return 0;
}

std::ostream& operator<<(std::ostream& out, const Version& version) {
  return out << version.toString();
}

std::string getPluginInterfaceVersion() {
  return "36.0.0.0";
}

Version getFileVersion() {
  return behindMarker(kFileVersion);
}

Version getProductVersion() {
  return behindMarker(kProductVersion);
}

}  // namespace varn::util
