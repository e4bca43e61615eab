#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace varn::util::xml {

/// The parser's time grows with the square of the depth.
inline constexpr int kMaxElementDepth = 256;

/// A SAX2 parser for documents from outside, with namespaces and source offsets on and validation
/// off. It opens nothing but its input: schema locations and an external DTD are accepted and
/// ignored. An entity declaration, an attribute default and nesting beyond `kMaxElementDepth` are
/// fatal errors like any other: the error handler should throw, and without one the parse throws a
/// `SAXParseException`.
///
/// The caller sets content and error handler and leaves the other handlers alone. Requires an
/// initialised parser library.
std::unique_ptr<xercesc::SAX2XMLReader> createSafeParser();

/// How far the parser has read `input`, in bytes. Unlike `getSrcOffset` it counts a byte-order
/// mark, and it never lies beyond the input.
std::size_t sourceOffset(const xercesc::SAX2XMLReader& parser, std::string_view input);

}  // namespace varn::util::xml
