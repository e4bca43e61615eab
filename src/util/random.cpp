#include "util/random.h"

#include <stdexcept>

#include <boost/endian/conversion.hpp>

#include "util/date_time.h"
#include "util/md5.h"
#include "util/platform/process.h"
#include "util/text.h"

namespace varn::util {
namespace {

/// After these, the texts that remain are looked for instead of drawn.
constexpr int kMaxRemovalRounds = 100;

[[noreturn]] void throwNothingToDraw() {
  throw std::range_error(
      "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
}

template <typename Integer>
void digestLittleEndian(digest::MD5& md5, Integer value) {
  boost::endian::native_to_little_inplace(value);
  md5.digest({reinterpret_cast<const char*>(&value), sizeof value});
}

/// Whether a forbidden word ends where the text ends.
bool endsInForbiddenWord(std::string_view text, const std::set<std::string>& forbiddenWords) {
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (forbiddenWords.contains(std::string(text.substr(start)))) return true;
  }
  return false;
}

/// Chooses evenly among all texts of `length` bytes of the alphabet that hold none of the words.
/// Only beginnings that hold none are extended, so a list that leaves few texts is quickly
/// searched.
std::string chooseAmongAllowedTexts(RandomEngine& engine, std::size_t length,
                                    std::string_view alphabet,
                                    const std::set<std::string>& forbiddenWords) {
  std::string text;
  std::string chosen;
  std::uint64_t found = 0;
  const auto extend = [&](const auto& self) -> void {
    if (text.size() == length) {
      // Each of the texts found so far stays chosen with the same chance.
      if (std::uniform_int_distribution<std::uint64_t>(0, found++)(engine) == 0) chosen = text;
      return;
    }
    for (const char c : alphabet) {
      text += c;
      if (!endsInForbiddenWord(text, forbiddenWords)) self(self);
      text.pop_back();
    }
  };
  extend(extend);
  if (found == 0) throwNothingToDraw();
  return chosen;
}

}  // namespace

std::int64_t randomSeed() {
  digest::MD5 md5;
  digestLittleEndian(md5, VarnDate().toMilliseconds());
  digestLittleEndian(md5, platform::processId());
  digestLittleEndian(md5, platform::processorClock());
  return boost::endian::load_little_s64(md5.finish().data());
}

RandomEngine createRandomEngine() {
  return RandomEngine(static_cast<std::uint32_t>(randomSeed()));
}

std::int32_t randomInt(RandomEngine& engine, std::int32_t min, std::int32_t max) {
  if (min >= max) throwNothingToDraw();
  return std::uniform_int_distribution<std::int32_t>(min, max - 1)(engine);
}

std::int32_t randomNonNegativeInt(RandomEngine& engine) {
  return std::uniform_int_distribution<std::int32_t>(0)(engine);
}

std::string randomString(RandomEngine& engine, std::size_t length,
                         const std::set<std::string>& forbiddenWords) {
  return randomString(engine, length, kIdentifierAlphabet, forbiddenWords);
}

std::string randomString(RandomEngine& engine, std::size_t length, std::string_view alphabet,
                         const std::set<std::string>& forbiddenWords) {
  const auto choices = static_cast<std::int32_t>(alphabet.size());
  std::string text;
  for (int round = 0; round < kMaxRemovalRounds; ++round) {
    while (text.size() < length) text += alphabet[randomInt(engine, 0, choices)];
    removeForbiddenWords(text, forbiddenWords);
    if (text.size() == length) return text;
  }
  return chooseAmongAllowedTexts(engine, length, alphabet, forbiddenWords);
}

void removeForbiddenWords(std::string& text, const std::set<std::string>& forbiddenWords) {
  for (const std::string& word : forbiddenWords) text = removeAll(text, word);
}

}  // namespace varn::util
