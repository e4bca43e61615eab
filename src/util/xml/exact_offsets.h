#pragma once

#include <cstddef>

#include <xercesc/internal/XMLReader.hpp>

/// How a reader of the parser counts the bytes of its input, in every encoding.
namespace varn::util::xml {

/// Makes the reader's source offsets count the bytes of its input, where the transcoder that it
/// has now does not: a converter of ICU's, whose sizes go wrong where one of its calls begins
/// within a character or behind a shift sequence, or one that reports both units of a character
/// beyond the Basic Multilingual Plane with the size of the character. Takes over that transcoder
/// and decodes with it as before; leaves any other alone, and one that it took over already.
/// Call it before the reader decodes with the transcoder, after the reader has made it.
///
/// In an encoding with shift sequences (ISO-2022-JP, UTF-7), a sequence counts with the character
/// before it, so that an offset behind that character stands behind the sequence too; only where a
/// call to the converter begins between the two does it count with the character after it. Where a
/// run of them makes a character take more than 255 bytes, the characters after it take the rest.
void countOffsetsExactly(xercesc::XMLReader& reader);

/// Whether the reader, at the end of its input, has bytes that it has not decoded into characters:
/// in its buffer, or in its converter, which holds the first bytes of a character until the rest
/// comes.
bool endsWithinACharacter(const xercesc::XMLReader& reader);

}  // namespace varn::util::xml
