#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "util/base64.h"
#include "util/convert.h"
#include "util/md5.h"
#include "util/punycode.h"
#include "util/random.h"
#include "util/scramble.h"
#include "util/url.h"

namespace varn::util {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;
using Cases = std::vector<std::pair<std::string, std::string>>;

std::string hex(const digest::MD5::Digest& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) text += toHexString(byte, false);
  return text;
}

TEST(Base64, Decodes) {
  for (const auto& [text, bytes] : Cases{{"", ""},
                                         {"Zg==", "f"},
                                         {"Zm8=", "fo"},
                                         {"Zm9vYmFy", "foobar"},
                                         {"Zm\r\n9vYg=\n=\r\n", "foob"},
                                         {"+/+/", "\xFB\xFF\xBF"}}) {
    EXPECT_EQ(base64Decode(text), bytes);
  }
}

TEST(Base64, RefusesWhatIsNoBase64) {
  const std::string size = "Invalid source, size is not a multiple of 4";
  const std::string invalid = "Invalid parameter";
  for (const auto& refused : Cases{{"QUJ", size},
                                   {"QU!DR", size},
                                   {"QU!D", invalid},
                                   {"QU D", invalid},
                                   {"QUä", invalid},
                                   {"QQ==QUJD", invalid},
                                   {"QQ=A", invalid},
                                   {"Q===", invalid}}) {
    EXPECT_THAT([&] { base64Decode(refused.first); },
                ThrowsMessage<std::runtime_error>(refused.second))
        << refused.first;
  }
}

TEST(Base64, LenientFormsDecodeWhateverTheyAreGiven) {
  std::string output = ">";
  EXPECT_TRUE(base64DecodeAppend("QQ==QUJD", output));
  EXPECT_EQ(output, std::string(">A\0\0A", 5));
  EXPECT_FALSE(base64DecodeAppend("QU!D", output));

  std::string buffer(base64DecodedSize(4), '.');
  EXPECT_EQ(base64DecodeToBuffer(buffer.data(), "QU\nI=", 5), 2);
  EXPECT_THAT(buffer, testing::StartsWith("AB"));
  EXPECT_THROW(base64DecodeToBuffer(nullptr, "", 0), std::runtime_error);
}

TEST(Punycode, PassesTheSamplesOfRfc3492) {
  for (const auto& [label, encoded] :
       Cases{{"bücher", "bcher-kva"},
             {"他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
             {"Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
             {"почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbadotcwatmq2g4l"},
             {"3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
             {"安室奈美恵-with-SUPER-MONKEYS", "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
             {"そのスピードで", "d9juau41awczczp"},
             {"-> $1.00 <-", "-> $1.00 <--"}}) {
    EXPECT_EQ(punycodeEncode(label), encoded);
    EXPECT_EQ(punycodeDecode(encoded), label);
  }
  EXPECT_EQ(punycodeDecode("bcher-KVA"), "bücher");
}

TEST(Punycode, NamesItsFaults) {
  for (const auto& fault : Cases{{"ab!", "Invalid source string"},
                                 {"bcher-kv", "Invalid source string"},
                                 {"ä-kva", "Non-basic code points in source string"},
                                 {"99999999999", "Overflow"},
                                 {"bcher-bv53a", "Overflow"}}) {
    EXPECT_THAT([&] { punycodeDecode(fault.first); },
                ThrowsMessage<utf8str::PunycodeException>("Punycode decoding: " + fault.second));
  }
  EXPECT_THAT([] { punycodeEncode(std::string(70'000, 'a') + "\uFFFD"); },
              ThrowsMessage<utf8str::PunycodeException>(StrEq("Punycode encoding: Overflow")));
}

TEST(Punycode, ConvertsOnlyTheDomainOfAnAddress) {
  for (const auto& [ascii, unicode] : Cases{{"a@xn--bcher-kva.DE", "a@bücher.DE"},
                                            {"ä@xn--x@b..xn--bcher-kva", "ä@xn--x@b..bücher"},
                                            {"xn--bcher-kva", "bücher"},
                                            {"a@XN--bcher-kva", "a@XN--bcher-kva"},
                                            {"a@", "a@"}}) {
    EXPECT_EQ(emailToUnicode(ascii), unicode);
    EXPECT_EQ(emailToAscii(unicode), ascii);
  }
  EXPECT_EQ(emailToAscii("A@BÜcher.de"), "A@xn--bcher-kva.de");
  EXPECT_FALSE(emailToAscii("a@\xFC.de"));
  for (const auto* faulty : {"a@xn--ab!", "a@xn--bcher-bv53a", "\xFC@b"}) {
    EXPECT_FALSE(emailToUnicode(faulty));
  }
}

TEST(Md5, PassesTheSuiteOfRfc1321AndThePaddingBoundaries) {
  for (const auto& [text, expected] :
       Cases{{"", "d41d8cd98f00b204e9800998ecf8427e"},
             {"a", "0cc175b9c0f1b6a831c399e269772661"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72"},
             {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
             {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
              "d174ab98d277d9f5a5611c2c9f419d9f"},
             {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
              "57edf4a22be3c955ac49da2e2107b67a"},
             {std::string(55, '\xE4'), "cd0810622e464838743a3433eec3dda4"},
             {std::string(56, '\xE4'), "aafb20501ee7550faaebaf0f22112343"},
             {std::string(64, '\xE4'), "b7d74ae535914d51d8fa2cc31e410554"}}) {
    digest::MD5 whole;
    digest::MD5 pieces;
    pieces.update(text, 0, text.size() / 2);
    EXPECT_EQ(hex(whole.digest(text)), expected);
    EXPECT_EQ(hex(pieces.digest(text, text.size() / 2)), expected);
    EXPECT_EQ(whole, pieces);
  }
}

TEST(Md5, RemembersEarlierInputAfterFinishing) {
  digest::MD5 first;
  digest::MD5 second;
  first.digest("a");
  second.digest("b");
  EXPECT_NE(first.digest("c"), second.digest("c"));
}

TEST(Url, EscapesAndUnescapes) {
  EXPECT_EQ(urlEncode("a b/ä\n<100%"), "a%20b%2F%C3%A4%0A<100%25");
  EXPECT_EQ(urlDecode("%41%4a+%C3%A4%4Gx%9"), "AJ+ä\x04x\t");
  for (const auto* text : {"%zz", "%"}) {
    EXPECT_THAT([&] { urlDecode(text); },
                ThrowsMessage<std::invalid_argument>(StrEq("invalid stoi argument")));
  }
}

TEST(Scramble, RestoresEveryByte) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(scrambleText(bytes).size(), 512);
  EXPECT_EQ(unscrambleText(scrambleText(bytes)), bytes);
  EXPECT_EQ(unscrambleText("odd"), "");
}

TEST(Random, DrawsUpToButWithoutTheMaximum) {
  RandomEngine engine = createRandomEngine();
  std::set<int> drawn;
  for (int i = 0; i < 500; ++i) drawn.insert(randomInt(engine, -1, 3));
  EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1, 2));
  EXPECT_GE(randomNonNegativeInt(engine), 0);
  EXPECT_THROW(randomInt(engine, 5, 5), std::range_error);
}

TEST(Random, AvoidsForbiddenWordsOrGivesUp) {
  RandomEngine engine(1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_THAT(randomString(engine, 3, {"A"}), testing::MatchesRegex("[1-9B-NP-Z]{3}"));
    // Removing "C" can form "AB" anew.
    EXPECT_THAT(randomString(engine, 4, "ABC", {"", "AB", "C"}), testing::MatchesRegex("B*A*"));
  }
  EXPECT_EQ(randomString(engine, 0), "");
  EXPECT_THROW(randomString(engine, 1, "", {}), std::range_error);
  EXPECT_THROW(randomString(engine, 1, "A", {"A"}), std::range_error);
  EXPECT_THROW(randomString(engine, 3, "AB", {"AA", "AB", "BA", "BB"}), std::range_error);
}

/// The pairs of characters of the alphabet of which `isForbidden` holds.
std::set<std::string> pairsWhere(std::string_view alphabet, auto isForbidden) {
  std::set<std::string> pairs;
  for (const char a : alphabet) {
    for (const char b : alphabet) {
      if (isForbidden(a, b)) pairs.insert({a, b});
    }
  }
  return pairs;
}

TEST(Random, FindsTheFewTextsThatTheForbiddenWordsLeave) {
  RandomEngine engine(1);
  // Removals leave one letter repeated, and the draws that refill the text hardly ever repeat it.
  const auto mixed = pairsWhere("ABCD", [](char a, char b) { return a != b; });
  for (int i = 0; i < 10; ++i) {
    EXPECT_THAT(randomString(engine, 32, "ABCD", mixed),
                testing::MatchesRegex("A{32}|B{32}|C{32}|D{32}"));
  }
  // One tele number of 39,304 is left.
  const auto notZZ = [](char a, char b) { return a != 'Z' || b != 'Z'; };
  EXPECT_EQ(randomString(engine, 3, pairsWhere(kIdentifierAlphabet, notZZ)), "ZZZ");
}

}  // namespace
}  // namespace varn::util
