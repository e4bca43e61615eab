#include "util/random.h"

#include <stdexcept>

#include <boost/endian/conversion.hpp>

#include "util/date_time.h"
#include "util/md5.h"
#include "util/platform/process.h"
#include "util/text.h"

namespace varn::util {
namespace {

constexpr int kMaxRemovalRounds = 100'000;

[[noreturn]] void throwNothingToDraw() {
  throw std::range_error(
      "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
}

template <typename Integer>
void digestLittleEndian(digest::MD5& md5, Integer value) {
  boost::endian::native_to_little_inplace(value);
  md5.digest({reinterpret_cast<const char*>(&value), sizeof value});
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
  throwNothingToDraw();
}

void removeForbiddenWords(std::string& text, const std::set<std::string>& forbiddenWords) {
  for (const std::string& word : forbiddenWords) text = removeAll(text, word);
}

}  // namespace varn::util
