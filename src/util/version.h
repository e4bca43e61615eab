#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace varn::util {

/// A version of at least four numbers, of which only the first four are compared and printed.
/// A plain value.
class Version {
 public:
  Version() = default;
  Version(std::int16_t major, std::int16_t minor, std::int16_t patch, std::int16_t build)
      : components_{major, minor, patch, build} {}
  explicit Version(std::string_view text) { parse(text); }

  /// Reads the numbers between any non-digits, up to the first that is too large. Missing ones are
  /// 0. Returns `isValid`.
  bool parse(std::string_view text);

  /// Whether a text gave at least four numbers.
  bool isValid() const { return valid_; }

  const std::vector<std::int16_t>& getComponents() const { return components_; }
  void setMajor(std::int16_t value) { components_[0] = value; }
  void setMinor(std::int16_t value) { components_[1] = value; }
  void setPatch(std::int16_t value) { components_[2] = value; }
  void setBuild(std::int16_t value) { components_[3] = value; }

  /// "1, 2, 3, 4"; empty if all four are 0.
  std::string toString() const;

  /// -1, 0 or 1.
  int compare(const Version& other) const;
  std::weak_ordering operator<=>(const Version& other) const { return compare(other) <=> 0; }
  bool operator==(const Version& other) const { return compare(other) == 0; }

 private:
  std::vector<std::int16_t> components_{0, 0, 0, 0};
  bool valid_ = false;
};

std::ostream& operator<<(std::ostream& out, const Version& version);

/// The version of the plug-in interface that this library requires of its host.
std::string getPluginInterfaceVersion();

/// The versions of this library.
Version getFileVersion();
Version getProductVersion();

}  // namespace varn::util
