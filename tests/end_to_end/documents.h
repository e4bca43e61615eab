#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varn::host {

using Texts = std::vector<std::string>;

/// The raw content of every element of this name that has no attributes, in order.
inline Texts elements(std::string_view xml, const std::string& name) {
  const std::string start = '<' + name + '>';
  Texts contents;
  for (std::size_t at = xml.find(start); at != xml.npos; at = xml.find(start, at)) {
    at += start.size();
    contents.emplace_back(xml.substr(at, xml.find("</" + name + '>', at) - at));
  }
  return contents;
}

inline Texts errorIds(std::string_view resultXml) {
  return elements(resultXml, "FachlicheFehlerId");
}

/// The result document of an earlier run, with one error and two hints.
inline constexpr char kEarlierResult[] =
    "<VarnBearbeiteVorgang>"
    "<FehlerRegelpruefung><FachlicheFehlerId>früher</FachlicheFehlerId></FehlerRegelpruefung>"
    "<Hinweis><Text>eins</Text></Hinweis><Hinweis><Text>zwei</Text></Hinweis>"
    "</VarnBearbeiteVorgang>";

}  // namespace varn::host
