#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varn::digest {

/// The MD5 digest of RFC 1321 over bytes fed in pieces. Finishing does not reset the object: what
/// is fed afterwards is digested on top of all that came before.
/// Belongs to the code that feeds it; not thread-safe.
class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  /// Feeds `length` bytes from `offset` on, at most to the end. Requires `offset <= bytes.size()`.
  void update(std::string_view bytes, std::size_t offset = 0,
              std::size_t length = std::string_view::npos);

  Digest finish();

  /// `update`, then `finish`.
  Digest digest(std::string_view bytes, std::size_t offset = 0,
                std::size_t length = std::string_view::npos);

  /// By the results of the last `finish`.
  std::weak_ordering operator<=>(const MD5& other) const { return digest_ <=> other.digest_; }
  bool operator==(const MD5& other) const { return digest_ == other.digest_; }

 private:
  void feed(std::uint8_t byte);
  void transformBlock();

  std::uint64_t byteCount_ = 0;
  std::array<std::uint32_t, 4> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  std::array<std::uint8_t, 64> block_{};
  Digest digest_{};
};

}  // namespace varn::digest
