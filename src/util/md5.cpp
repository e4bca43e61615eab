/*
 * Digests input byte by byte in blocks of 64. `update` passes each byte to `feed`, which stores it
 * in `block_` and calls `transformBlock` whenever the block is full. `finish` sends its padding
 * through the same `feed`, then writes `state_` out as the digest. `byteCount_` gives both the
 * place in the block and the message length, so it must move only with the bytes stored.
 */
#include "util/md5.h"

#include <bit>

#include <boost/endian/conversion.hpp>

namespace varn::digest {
namespace {

constexpr std::size_t kWordSize = 4;
constexpr std::size_t kWordsPerBlock = 16;

/// Where the bit count begins in the last block.
constexpr std::size_t kLengthOffset = 56;

/// The integer part of 2^32 * |sin(step + 1)|.
constexpr std::uint32_t kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

/// Step `i` of a round mixes in the word `firstWord + i * wordStride`.
struct Round {
  std::uint32_t (*mix)(std::uint32_t b, std::uint32_t c, std::uint32_t d);
  std::size_t firstWord;
  std::size_t wordStride;
  // Taken in turn, by the step number modulo 4.
  int rotations[4];
};

constexpr Round kRounds[] = {
    {[](auto b, auto c, auto d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](auto b, auto c, auto d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](auto b, auto c, auto d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](auto b, auto c, auto d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

}  // namespace

void MD5::update(std::string_view bytes, std::size_t offset, std::size_t length) {
  // `substr` cuts an overlong length at the end, but throws `std::out_of_range` for an offset
  // behind it.
  for (const char byte : bytes.substr(offset, length)) feed(byte);
}

MD5::Digest MD5::finish() {
  // Taken before padding, because `feed` counts the padding bytes as well.
  const std::uint64_t bitCount = byteCount_ * 8;
  // After 3 bytes, this mark and 52 zeros reach offset 56. After 60 bytes the length no longer
  // fits, so zeros first complete that block and then fill 56 bytes of another.
  feed(0x80);
  while (byteCount_ % block_.size() != kLengthOffset) feed(0);
  boost::endian::store_little_u64(&block_[kLengthOffset], bitCount);
  // The length was written past `feed`, so the full block would not be transformed by itself.
  transformBlock();
  for (std::size_t i = 0; i < state_.size(); ++i) {
    boost::endian::store_little_u32(&digest_[i * kWordSize], state_[i]);
  }
  return digest_;
}

MD5::Digest MD5::digest(std::string_view bytes, std::size_t offset, std::size_t length) {
  update(bytes, offset, length);
  return finish();
}

void MD5::feed(std::uint8_t byte) {
  block_[byteCount_++ % block_.size()] = byte;
  if (byteCount_ % block_.size() == 0) transformBlock();
}

void MD5::transformBlock() {
  auto words = state_;
  const std::uint32_t* sine = kSines;
  for (const Round& round : kRounds) {
    for (std::size_t step = 0; step < kWordsPerBlock; ++step) {
      const auto [a, b, c, d] = words;
      // In the second round, step 3 reads word (1 + 3 * 5) % 16 = 0.
      const std::size_t index = (round.firstWord + step * round.wordStride) % kWordsPerBlock;
      const std::uint32_t input = boost::endian::load_little_u32(&block_[index * kWordSize]);
      // Unsigned overflow is wanted: the sums are modulo 2^32. `sine` is not reset between rounds,
      // so the 4 * 16 steps use up the 64 constants.
      const std::uint32_t sum = a + round.mix(b, c, d) + input + *sine++;
      words = {d, b + std::rotl(sum, round.rotations[step % 4]), b, c};
    }
  }
  // `words` was a copy, so the state from before the block is still there to be added.
  for (std::size_t i = 0; i < state_.size(); ++i) state_[i] += words[i];
}

}  // namespace varn::digest
