#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace velmorrules_45_0 {

/// Display settings that make no sense; the text says why.
class UngueltigeDarstellungsInformationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The keys of a `DarstellungsInformation`.
namespace darstellung_key {

inline constexpr std::string_view kDezimalTrenner = "DezimalTrenner";
inline constexpr std::string_view kWertWahr = "WertWahr";
inline constexpr std::string_view kWertFalsch = "WertFalsch";
inline constexpr std::string_view kKonvertiereSteuernummer = "KonvertiereSteuernummer";
inline constexpr std::string_view kKonvertiereEnumerationen = "KonvertiereEnumerationen";
inline constexpr std::string_view kDatumTrenner = "DatumTrenner";
inline constexpr std::string_view kDatumBereichTrenner = "DatumBereichTrenner";
inline constexpr std::string_view kDatumReihenfolge = "DatumReihenfolge";
inline constexpr std::string_view kDatumNullenOptional = "DatumNullenOptional";

}  // namespace darstellung_key

/// How a caller wants values shown, as unchecked texts by key and field. The empty field stands for
/// all fields, the text "null" for "not set", and "j" switches an option on.
/// A plain value; a run works on its own copy.
class DarstellungsInformation {
 public:
  /// Replaces an earlier value. Throws `std::runtime_error` for an empty key.
  void setWert(std::string_view schluessel, std::string_view feld, std::string_view wert);
  void setWert(std::string_view schluessel, std::string_view wert) {
    setWert(schluessel, "", wert);
  }

  /// "null" when there is no such entry.
  const std::string& getWert(std::string_view schluessel, std::string_view feld = "") const;

  /// Whether there is a global entry, even if it says "null".
  bool contains(std::string_view schluessel) const;

  bool empty() const { return einstellungen_.empty(); }

  /// The entries ((key, field), value), ordered by key and then field.
  auto begin() const { return einstellungen_.begin(); }
  auto end() const { return einstellungen_.end(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string> einstellungen_;
};

}  // namespace velmorrules_45_0
