#pragma once

#include <string>
#include <string_view>

/// One path against one document. A faulty document throws `std::runtime_error`, a faulty path
/// `boost::bad_lexical_cast`. All require an initialised parser library.
namespace varn::util::xml {

/// A copy in which every element at `path` holds `replacement`, unescaped. All else stays byte for
/// byte.
std::string transformXml(std::string_view xml, std::string_view path, std::string_view replacement);

/// The first value at `path`, with its references resolved or raw; empty if there is none. A fault
/// behind the value goes unnoticed.
std::string readXmlValue(std::string_view xml, std::string_view path);
std::string readRawXmlValue(std::string_view xml, std::string_view path);

}  // namespace varn::util::xml
