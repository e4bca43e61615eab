#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>

/// Random numbers and identifiers, not fit for secrets. Every engine belongs to its caller.
namespace varn::util {

using RandomEngine = std::mt19937;

/// Without "0" and "O", which are easily confused.
inline constexpr std::string_view kIdentifierAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

/// A digest of the current time, the process id and the processor clock.
std::int64_t randomSeed();
RandomEngine createRandomEngine();

/// From `min` to `max - 1`. Throws `std::range_error` if that leaves nothing.
std::int32_t randomInt(RandomEngine& engine, std::int32_t min, std::int32_t max);
std::int32_t randomNonNegativeInt(RandomEngine& engine);

/// `length` bytes of the alphabet that hold none of the forbidden words. When drawing keeps
/// failing, one of the texts that remain is chosen. Throws `std::range_error` if there is none.
std::string randomString(RandomEngine& engine, std::size_t length,
                         const std::set<std::string>& forbiddenWords = {});
std::string randomString(RandomEngine& engine, std::size_t length, std::string_view alphabet,
                         const std::set<std::string>& forbiddenWords);

/// `removeAll` of one word after the other.
void removeForbiddenWords(std::string& text, const std::set<std::string>& forbiddenWords);

}  // namespace varn::util
