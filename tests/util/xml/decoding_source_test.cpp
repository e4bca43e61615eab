/*
 * Checks how a document's bytes are judged before any parsing. A source wrapped round the raw
 * stream fills in a Decoding while it is constructed, and the tests look at that struct alone:
 * whether the bytes contradict the declaration, whether the encoding's name is unknown, or whether
 * the input passes as UTF-8. Apart from that, a list of byte offsets, one for each decoded unit,
 * is compared with a plain vector of the same numbers.
 */
#include "util/xml/decoding_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "support/encoded.h"
#include "support/table.h"
#include "support/xerces.h"

namespace varn::util::xml {
namespace {

TEST(ByteOffsets, GivesEveryUnitItsStartAcrossCheckpointsAndLongSteps) {
  // Both units of a character begin together; a step of 255 bytes or more is kept apart.
  std::vector<std::uint64_t> starts;
  std::uint64_t start = 3;
  for (int unit = 0; unit < 200; ++unit) {
    starts.push_back(start);
    // The steps mix three kinds: none at multiples of 7, a long one at units 1, 51, 101 and 151,
    // and 0 to 2 bytes elsewhere. The starts thus run 3, 3, 259, 261, 261, 262, since unit 1 adds
    // 255 + 1.
    start += unit % 7 == 0 ? 0 : unit % 50 == 1 ? 255 + unit : unit % 3;
  }
  ByteOffsets offsets;
  for (const std::uint64_t each : starts) offsets.add(each);
  for (std::size_t unit = 0; unit < starts.size(); ++unit) {
    EXPECT_EQ(offsets.at(unit, 0), starts[unit]) << unit;
  }
  // Behind the last unit there is no recorded start, so the second argument comes back; an empty
  // list gives it for unit 0 already.
  EXPECT_EQ(offsets.at(starts.size(), 9'999), 9'999);
  EXPECT_EQ(ByteOffsets().at(0, 7), 7);
}

/// What a source finds out about a document before the parser reads a byte of it.
Decoding decodingOf(const std::string& document) {
  const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()),
                                          document.size(), "test");
  Decoding decoding;
  // The object is needed for its constructor alone, which writes its findings to `decoding`;
  // nothing is read from it afterwards.
  const DecodingSource decoded(source,
                               std::unique_ptr<xercesc::BinInputStream>(source.makeStream()),
                               decoding, *xercesc::XMLPlatformUtils::fgMemoryManager);
  return decoding;
}

TEST(DecodingSource, FindsWhereTheBytesAndTheDeclarationDisagree) {
  using test_support::encoded;
  enum class Found { kUtf8, kDecoded, kDenied, kUnknown };
  const auto declaring = [](const std::string& encoding) {
    const std::string declared = encoding.empty() ? "" : " encoding='" + encoding + "'";
    return "<?xml version='1.0'" + declared + "?><a/>";
  };
  const std::string be = "\xFE\xFF";
  const std::string le = "\xFF\xFE";
  // IBM1047 declared in IBM037 bytes counts as agreement, as the declaration can be read and names
  // the same family. UTF-16 without a byte order fits either order, whereas UTF-16BE over
  // little-endian bytes is denied.
  for (const auto& [document, found] : test_support::Table<Found>{
           {declaring(""), Found::kUtf8},
           {declaring("UTF-8"), Found::kUtf8},
           {declaring("ISO-8859-1"), Found::kDecoded},
           {declaring("IBM037"), Found::kDenied},
           {declaring("UTF-16"), Found::kDenied},
           {declaring("UCS-4BE"), Found::kUnknown},
           {declaring("no-such"), Found::kUnknown},
           {encoded(declaring("IBM037"), "IBM037"), Found::kDecoded},
           {encoded(declaring("IBM1047"), "IBM037"), Found::kDecoded},
           {encoded(declaring("UTF-8"), "IBM037"), Found::kDenied},
           {encoded(declaring("ISO-8859-1"), "IBM037"), Found::kDenied},
           {encoded(declaring(""), "IBM037"), Found::kDenied},
           {encoded(declaring("UTF-16LE"), "UTF-16LE"), Found::kDecoded},
           {encoded(declaring("UTF-16"), "UTF-16LE"), Found::kDecoded},
           {encoded(declaring("UTF-16BE"), "UTF-16LE"), Found::kDenied},
           {encoded(declaring("UTF-16LE"), "UTF-16BE"), Found::kDenied},
           {encoded(declaring("UTF-32LE"), "UTF-16LE"), Found::kDenied},
           {le + encoded(declaring("UTF-16LE"), "UTF-16LE"), Found::kDecoded},
           {le + encoded(declaring("UTF-16BE"), "UTF-16LE"), Found::kDenied},
           {be + encoded(declaring("UTF-16LE"), "UTF-16BE"), Found::kDenied},
           {be + encoded(declaring("UTF-16"), "UTF-16BE"), Found::kDecoded},
           {encoded(declaring("UTF-32BE"), "UTF-32BE"), Found::kDecoded},
           {encoded(declaring("UCS-4"), "UTF-32LE"), Found::kDecoded},
           {encoded(declaring("UTF-32LE"), "UTF-32BE"), Found::kDenied},
           {encoded(declaring("UTF-32BE"), "UTF-32LE"), Found::kDenied},
           {encoded("\uFEFF" + declaring("UTF-32BE"), "UTF-32LE"), Found::kDenied},
           {encoded(declaring("UCS-4BE"), "UTF-32BE"), Found::kUnknown},
           {encoded(declaring("UCS-4LE"), "UTF-32LE"), Found::kUnknown},
       }) {
    const Decoding decoding = decodingOf(document);
    // The order matters: a denial outranks an unknown name, and both outrank UTF-8, so a decoding
    // with several of these set is named by the first.
    const Found actual = decoding.deniesDeclaration          ? Found::kDenied
                         : !decoding.unknownEncoding.empty() ? Found::kUnknown
                         : decoding.passesUtf8               ? Found::kUtf8
                                                             : Found::kDecoded;
    EXPECT_EQ(actual, found) << testing::PrintToString(document);
    // What no converter reads, none of the parser's own decoders reads either.
    if (found == Found::kUnknown) {
      // The chain above would hide this flag behind the unknown name, so it is checked by itself.
      EXPECT_FALSE(decoding.passesUtf8);
    }
  }
}

}  // namespace
}  // namespace varn::util::xml
