#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace varn::util::xml {

/// The parser's time grows with the square of the depth.
inline constexpr int kMaxElementDepth = 256;

/// The parser walks through all the attributes declared for an element at each of its tags.
inline constexpr std::size_t kMaxDeclaredAttributes = 256;

/// Of all open elements together, namespace declarations included: the parser walks through those
/// at each tag.
inline constexpr std::size_t kMaxOpenAttributes = 1024;

/// The parser keeps every different name, namespace and declaration, in a few blocks of memory each
/// and in hash tables whose collisions a document can choose. This leaves room for more than a
/// thousand names. It is checked each time that the parser fetches more input.
inline constexpr std::size_t kMaxParserBlocks = 10'000;

/// A SAX2 parser for documents from outside, with namespaces and source offsets on and validation
/// off. It opens nothing but its input: schema locations and an external DTD are accepted and
/// ignored. It reads every document by the rules of XML 1.0 and, once past the root element, to
/// the last byte of its input: only comments, processing instructions and white space may follow
/// that element, and the input may not end within a character, in any encoding. An entity
/// declaration, a reference to any but a predefined entity, an attribute default, a byte-order
/// mark of UTF-8 before the declaration of another encoding, a declaration of UTF-16 without a
/// byte-order mark, a declaration that the family or byte order of the bytes denies, an encoding
/// that the system's converters do not read, bytes that are not in the encoding declared (in
/// UTF-8, any sequence that is not well-formed) and going beyond one of the limits above are fatal
/// errors like any other: the error handler should throw, and without one the parse throws a
/// `SAXParseException`.
///
/// The caller sets content and error handler, leaves the other handlers alone and passes the
/// document as an `InputSource`. Requires an initialised parser library.
std::unique_ptr<xercesc::SAX2XMLReader> createSafeParser();

/// A place in a document as the parser counts it: lines from 1, each ended by LF, CR or CR LF, and
/// columns from 1, in UTF-16 units. A plain value.
struct TextPosition {
  XMLFileLoc line = 1;
  XMLFileLoc column = 1;

  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

/// Where the fault that a parser from `createSafeParser` reports as `error` stands in `input`, the
/// document that it reads. The parser decodes a stretch of its input ahead of what it reads, and
/// so reports a byte that is no UTF-8 where that stretch begins, and one that is no ASCII in the
/// XML declaration at line 0; this answers where the byte is.
TextPosition faultPosition(const xercesc::SAX2XMLReader& parser,
                           const xercesc::SAXParseException& error, std::string_view input);

/// How far the parser has read `input`, in bytes. Unlike `getSrcOffset` it counts a byte-order
/// mark, and it never lies beyond the input.
std::size_t sourceOffset(const xercesc::SAX2XMLReader& parser, std::string_view input);

}  // namespace varn::util::xml
