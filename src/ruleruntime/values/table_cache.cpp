/*
 * Unpacks embedded tables once, in the constructor, and serves them by name. Each entry is
 * inflated to one text, cut into lines and fields, and stored by column, so that one index across
 * the columns means one line. An error in any entry leaves the constructor as an exception.
 */
#include "ruleruntime/values/table_cache.h"

#include <cstddef>
#include <new>
#include <stdexcept>

#include <zlib.h>

#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

constexpr char kFieldSeparator = ';';

std::string entpackeTabelle(const TabellenEintrag& eintrag) {
  std::string text(eintrag.unkomprimierteGroesse, '\0');
  uLongf length = eintrag.unkomprimierteGroesse;
  // `length` goes in as the buffer's size and comes back as the bytes written, so a stream shorter
  // than declared is caught below.
  const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                                eintrag.daten.data(), eintrag.daten.size());
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  if (result != Z_OK || length != text.size()) {
    throw std::runtime_error(intToText(result) + " != Z_OK || " + std::to_string(length) +
                             " != static_cast<uLongf>(" + std::to_string(text.size()) + ")");
  }
  return text;
}

Tabelle parseCsvTabelle(std::string_view name, std::string_view text) {
  const std::vector<std::string> lines = split(text, '\n');
  const std::vector<std::string> header = split(lines.front(), kFieldSeparator);

  Tabelle tabelle;
  // `split` returns at least one piece, so the header line exists even for an empty text.
  for (const std::string& line : std::span(lines).subspan(1)) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = split(line, kFieldSeparator);
    // With the header "a;b", the line "1;2;" has three fields and throws.
    if (fields.size() != header.size()) {
      throw std::runtime_error("Erroneous csv-file " + std::string(name) + " values " + line +
                               " do not correspond to header size " +
                               std::to_string(header.size()));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      tabelle[std::string(trimWhitespace(header[i]))].emplace_back(trimWhitespace(fields[i]));
    }
  }
  return tabelle;
}

}  // namespace

ITableCache::ITableCache(std::span<const TabellenEintrag> tabellen) {
  for (const TabellenEintrag& eintrag : tabellen) {
    // Parsing precedes the insertion, so even a table dropped for its duplicate name must be
    // intact.
    tabellen_.emplace(eintrag.name, parseCsvTabelle(eintrag.name, entpackeTabelle(eintrag)));
  }
}

const Tabelle& ITableCache::getTabelle(std::string_view name) const {
  return tabellen_.at(std::string(name));
}

}  // namespace velmorrules_45_0
