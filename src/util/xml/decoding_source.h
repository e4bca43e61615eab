#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

/// How the safe parser hands a document to the parser library in one encoding whose offsets count
/// exactly: UTF-8 as it is, every other encoding decoded to UTF-16 first.
namespace varn::util::xml {

/// Whether the parser reads a document in UTF-8 when it declares this encoding.
bool namesUtf8(std::u16string_view encoding);

/// Whether the system's converters read this encoding as UTF-16 that names no byte order, so that
/// a document in it has to begin with a byte-order mark. Throws the parser's lack of memory where
/// the converters run out of it.
bool namesUtf16WithoutByteOrder(std::u16string_view encoding);

/// Where each UTF-16 unit of a decoded text begins in the bytes that it was decoded from, in about
/// one byte a unit. A plain value.
class ByteOffsets {
 public:
  /// The next unit begins at `start`, which is no less than where the one before it begins.
  void add(std::uint64_t start);
  /// Where unit `unit` begins, or `end` behind the last one.
  std::uint64_t at(std::size_t unit, std::uint64_t end) const;

 private:
  static constexpr std::size_t kUnitsPerCheckpoint = 64;
  static constexpr std::uint8_t kLongStep = UINT8_MAX;

  std::vector<std::uint64_t> checkpoints_;
  /// From the start of the unit before; `kLongStep` where `longSteps_` holds the start.
  std::vector<std::uint8_t> steps_;
  std::map<std::size_t, std::uint64_t> longSteps_;
  std::uint64_t last_ = 0;
};

/// What a `DecodingSource` finds out about its input while the parser reads it. Outlives the
/// source, so that offsets can still be asked for. Belongs to one parser; not thread-safe.
struct Decoding {
  /// Whether the input goes to the parser as it is, in UTF-8; else it goes in UTF-16.
  bool passesUtf8 = true;
  /// Whether the bytes, in the family of encodings that their first bytes show, deny the
  /// encoding that the document declares.
  bool deniesDeclaration = false;
  /// The encoding that the document declares, where no converter reads it.
  std::string unknownEncoding;
  /// Whether the parser was given the end of the input.
  bool ended = false;
  /// Whether the input ends within a character.
  bool endsWithinACharacter = false;
  /// The size of the byte-order mark at the start of the input.
  std::size_t markSize = 0;
  /// Of the units given to the parser in UTF-16, and the bytes decoded.
  ByteOffsets offsets;
  std::uint64_t bytesDecoded = 0;

  /// The byte of the input at which the parser stands when its own offset is `parserOffset`.
  std::uint64_t byteOffset(std::uint64_t parserOffset) const;
};

/// The document that `raw` reads, whose encoding it finds as XML's rules for detecting one say:
/// from a byte-order mark, else from the declaration read in the family of encodings that the
/// first bytes show, else UTF-8. It forces that encoding on the parser: UTF-8 passes as it is, up
/// to the first sequence that is not well-formed, where the parser fails with "invalid byte";
/// any other encoding is decoded to UTF-16, and a stretch that holds bytes that are not in it
/// makes the parser fail with "invalid multi-byte sequence". Only the system's converters decode,
/// never the parser's own; where they run out of memory, the parser's own lack of memory is
/// thrown. `decoding` must outlive this source; `memory` is the parser's. Reads the first bytes of
/// `raw` at once.
class DecodingSource final : public xercesc::InputSource {
 public:
  DecodingSource(const InputSource& source, std::unique_ptr<xercesc::BinInputStream> raw,
                 Decoding& decoding, xercesc::MemoryManager& memory);
  ~DecodingSource() override;

  /// Once: the stream that the constructor began to read.
  xercesc::BinInputStream* makeStream() const override;

 private:
  mutable std::unique_ptr<xercesc::BinInputStream> stream_;
};

}  // namespace varn::util::xml
