/*
 * Cuts slash-separated paths into views by searching for their slashes.
 */
#include "ruleruntime/engine/addresses/paths.h"

#include "base/text.h"

namespace velmorrules_45_0 {

int anzahlSchraegstriche(std::string_view pfad) {
  return static_cast<int>(base::countChar(pfad, '/'));
}

int pfadTiefe(std::string_view pfad) {
  return anzahlSchraegstriche(pfad) - 1;
}

std::string_view pfadPraefix(std::string_view pfad, std::size_t n) {
  // For "/A/B/C" and `n` = 1, `end` moves from 0 to 2 and then to 4, which leaves "/A/B".
  std::size_t end = pfad.find('/');
  for (std::size_t step = 0; step <= n && end != std::string_view::npos; ++step) {
    end = pfad.find('/', end + 1);
  }
  return pfad.substr(0, end);
}

std::string_view parentPfad(std::string_view pfad) {
  return pfad.substr(0, pfad.rfind('/'));
}

std::string_view letzterSchritt(std::string_view pfad) {
  // Without a slash, `npos + 1` wraps to 0 and the whole text remains.
  return pfad.substr(pfad.rfind('/') + 1);
}

std::string_view formName(std::string_view pfad) {
  // The empty path is returned early because `substr(1)` would throw on it.
  return pfad.empty() ? pfad : pfad.substr(1, pfad.find('/', 1) - 1);
}

}  // namespace velmorrules_45_0
