/*
 * Checks, converts and orders numbers and amounts of money held as decimal texts. A check splits
 * the text into sign, whole digits and decimals, then tests sign, digits and limits in that order
 * and stops at the first fault. The fault is an index into a message table, from which the kind of
 * field and its sign rule pick the id to report. The settings are fixed in the constructor, so the
 * methods share no changing state.
 */
#include "ruleruntime/values/formats/number_format.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "base/text.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/formal_messages.h"
#include "ruleruntime/values/meta_data_validierung.h"
#include "ruleruntime/values/text.h"

namespace velmorrules_45_0 {
namespace {

// Counts the digits on both sides of the separator together, leading zeros included, but neither
// sign nor separator.
constexpr int kMaxDigits = 15;
constexpr int kCentPlaces = 2;

/// The ids of one message: for a field that refuses negative values, and for one that allows them.
struct MessageIds {
  int operator()(bool vorzeichen) const { return vorzeichen ? mitVorzeichen : ohneVorzeichen; }
  bool operator==(const MessageIds&) const = default;

  int ohneVorzeichen = FehlerId::kKein;
  // Defaults to the other id, so {6} yields 6 for both kinds of field while {7, 8} yields 7 or 8.
  int mitVorzeichen = ohneVorzeichen;
};

// Holds the ids for plain numbers, for money without exactly two decimal places and for money with
// them.
struct FaultMessages {
  std::string_view key;
  MessageIds plain;
  MessageIds wholeEuros;
  MessageIds withCents;
};

/// Stands for the message that describes the shape which a plain number must have.
constexpr MessageIds kShape;
constexpr MessageIds kShapeWhole{1};
constexpr MessageIds kShapeFixedPlaces{2, 3};
constexpr MessageIds kShapeRangeOfPlaces{4};
constexpr MessageIds kShapeAny{5};
constexpr MessageIds kWholeNumberTooLong{13, 14};

// In the order of `Fault`.
constexpr FaultMessages kMessages[] = {
    {fehler_key::kZahlMitPlus, {7, 8}, {24, 25}, {36, 37}},
    {fehler_key::kZahlHatUngueltigeZeichen, kShape, {22, 23}, {34, 35}},
    {fehler_key::kStelligkeitZuLang, {6}, {6}, {6}},
    {fehler_key::kZahlNullEnthaeltVorzeichen, {10}, {26}, {38}},
    {fehler_key::kZahlMitVorzeichen, {7}, {24}, {36}},
    {fehler_key::kZahlHatDezimalTrenner, {9}, {22, 23}, {34, 35}},
    {fehler_key::kZahlOhneDezimalTrenner, kShape, {22, 23}, {34, 35}},
    {fehler_key::kZahlFalscheAnzahlNachkommastellen, kShape, {22, 23}, {34, 35}},
    {fehler_key::kZahlZuvieleVorkommastellen, {11, 12}, {27, 28}, {39, 40}},
    {fehler_key::kZahlIstNull, {15, 16}, {15, 16}, {15, 16}},
    {fehler_key::kZahlHatFuehrendeNullen, {17}, {29}, {41}},
    {fehler_key::kZahlZuKurz, {18}, {30}, {42}},
    {fehler_key::kZahlZuLang, {19}, {31}, {43}},
    {fehler_key::kZahlZuKlein, {20}, {32}, {44}},
    {fehler_key::kZahlZuGross, {21}, {33}, {45}},
};

std::string_view feldtypOf(const ZahlParameter& parameter) {
  if (!parameter.geldBetrag) return feldtyp::kZahl;
  return parameter.nachkommastellen == 0 ? feldtyp::kGeldBetragOhneCent
                                         : feldtyp::kGeldBetragMitCent;
}

bool takeChar(std::string_view& text, char c) {
  if (!text.starts_with(c)) return false;
  text.remove_prefix(1);
  return true;
}

// May return an empty view. The result points into the text given, so a Numeral must not outlive
// the value it was scanned from.
std::string_view takeDigits(std::string_view& text) {
  const std::string_view digits(text.begin(), std::ranges::find_if_not(text, base::isAsciiDigit));
  text.remove_prefix(digits.size());
  return digits;
}

}  // namespace

// Each value is an index into kMessages, so a new fault needs its row at the same place. The
// static_assert in messageId compares only the counts and would not notice two swapped rows.
enum class FormatDefinitionZahl::Fault {
  kMitPlus,
  kUngueltigeZeichen,
  kStelligkeitZuLang,
  kNullEnthaeltVorzeichen,
  kMitVorzeichen,
  kHatDezimalTrenner,
  kOhneDezimalTrenner,
  kFalscheAnzahlNachkommastellen,
  kZuvieleVorkommastellen,
  kIstNull,
  kFuehrendeNullen,
  kZuKurz,
  kZuLang,
  kZuKlein,
  kZuGross,
};

/// A text of the shape [+-]digits[,digits], taken apart.
struct FormatDefinitionZahl::Numeral {
  // With a comma as separator, -12,50 gives minus, 12 and 50. An empty text, ",5", "5," and "+-5"
  // give nothing, as does anything left over after the digits, such as a second separator.
  static std::optional<Numeral> scan(std::string_view text, char separator) {
    Numeral numeral;
    numeral.plus = takeChar(text, '+');
    numeral.minus = !numeral.plus && takeChar(text, '-');
    numeral.whole = takeDigits(text);
    if (takeChar(text, separator)) {
      numeral.decimals = takeDigits(text);
      if (numeral.decimals.empty()) return std::nullopt;
    }
    if (numeral.whole.empty() || !text.empty()) return std::nullopt;
    return numeral;
  }

  bool isZero() const {
    return base::trimLeft(whole, "0").empty() && base::trimLeft(decimals, "0").empty();
  }

  bool plus = false;
  bool minus = false;
  std::string_view whole;
  std::string_view decimals;
};

FormatDefinitionZahl::FormatDefinitionZahl(const ZahlParameter& parameter)
    : FormatDefinitionBase(FormatTyp::kZahl, feldtypOf(parameter)),
      vorzeichen_(parameter.vorzeichen),
      nullErlaubt_(parameter.nullErlaubt),
      fuehrendeNullen_(parameter.fuehrendeNullen),
      geldBetrag_(parameter.geldBetrag),
      vorkommastellen_(parameter.vorkommastellen),
      nachkommastellen_(parameter.nachkommastellen),
      maxNachkommastellen_(parameter.maxNachkommastellen),
      minLaenge_(parameter.minLaenge),
      maxLaenge_(parameter.maxLaenge),
      minWert_(parameter.minWert),
      maxWert_(parameter.maxWert) {
  // Turns kNoLimit into 0. The member takes over this minimum only beside a positive maximum;
  // otherwise it keeps its -1, with which findDigitFault skips the count of places.
  const int minPlaces = std::max(nachkommastellen_, 0);
  if (maxNachkommastellen_ > 0) nachkommastellen_ = minPlaces;

  setLaengenAttribute(parameter.minLaengeMeta, parameter.maxLaengeMeta);
  if (vorkommastellen_ != kNoLimit) setAttribut(attribut::kVorkommastellen, vorkommastellen_);
  setAttribut(attribut::kNachkommastellen, minPlaces);
  setAttribut(attribut::kMaxNachkommastellen,
              maxNachkommastellen_ == kNoLimit ? minPlaces : maxNachkommastellen_);
  setAttribut(attribut::kNullErlaubt, nullErlaubt_);
  setAttribut(attribut::kFuehrendeNullen, fuehrendeNullen_);
  setAttribut(attribut::kVorzeichen, vorzeichen_);
}

PruefErgebnis FormatDefinitionZahl::validiere(const FormatPruefKontext& kontext,
                                              const IMetaDataValidierung& /*meta*/) const {
  // The value is expected with the separator of the display form; the stored form's separator,
  // where it differs, counts as an invalid character.
  const char separator = kontext.getDarstellungsKonfiguration().getDezimalTrennerDarstellung();
  const std::optional<Fault> fault = findFault(kontext.getWert(), separator);
  return fault ? report(*fault, kontext) : PruefErgebnis::kGueltig;
}

auto FormatDefinitionZahl::findFault(std::string_view wert, char separator) const
    -> std::optional<Fault> {
  const std::optional<Numeral> numeral = Numeral::scan(wert, separator);
  if (!numeral) return Fault::kUngueltigeZeichen;
  if (numeral->plus) return Fault::kMitPlus;
  if (numeral->whole.size() + numeral->decimals.size() > kMaxDigits) {
    return Fault::kStelligkeitZuLang;
  }
  if (const auto fault = findSignFault(*numeral)) return fault;
  if (const auto fault = findDigitFault(*numeral)) return fault;
  return findLimitFault(wert);
}

auto FormatDefinitionZahl::findSignFault(const Numeral& numeral) const -> std::optional<Fault> {
  if (!numeral.minus) return std::nullopt;
  if (!vorzeichen_) {
    // In a money field that forbids both zero and a sign, -0,00 is reported as zero, not as
    // negative.
    const bool forbiddenZeroAmount = geldBetrag_ && !nullErlaubt_ && numeral.isZero();
    return forbiddenZeroAmount ? Fault::kIstNull : Fault::kMitVorzeichen;
  }
  if (nullErlaubt_ && numeral.isZero()) return Fault::kNullEnthaeltVorzeichen;
  return std::nullopt;
}

auto FormatDefinitionZahl::findDigitFault(const Numeral& numeral) const -> std::optional<Fault> {
  const auto places = std::ssize(numeral.decimals);
  if (isWhole() && places > 0) return Fault::kHatDezimalTrenner;
  // Runs before the zero test, so a lone 0 in a field with two places is reported for its missing
  // separator.
  if (nachkommastellen_ > 0 && places == 0) return Fault::kOhneDezimalTrenner;

  // Without a maximum the number of places is exact: with 2 set, 1,5 fails, while a range of 1 to
  // 3 accepts it.
  const int maxPlaces = maxNachkommastellen_ == kNoLimit ? nachkommastellen_ : maxNachkommastellen_;
  if (maxPlaces > 0 && (places < nachkommastellen_ || places > maxPlaces)) {
    return Fault::kFalscheAnzahlNachkommastellen;
  }
  // A lone zero is no digit too many, even where none is allowed before the separator.
  if (vorkommastellen_ >= 0 && std::ssize(numeral.whole) > vorkommastellen_ &&
      numeral.whole != "0") {
    return Fault::kZuvieleVorkommastellen;
  }
  if (!nullErlaubt_ && numeral.isZero()) return Fault::kIstNull;
  // A single 0 before the separator is needed by scan, so 0,5 passes this test; 05 and 00 do not.
  if (!fuehrendeNullen_ && numeral.whole.size() > 1 && numeral.whole.front() == '0') {
    return Fault::kFuehrendeNullen;
  }
  return std::nullopt;
}

auto FormatDefinitionZahl::findLimitFault(std::string_view wert) const -> std::optional<Fault> {
  // Lengths count the whole text with sign and separator, so -12,50 has six. An unlimited minimum
  // needs no test of its own, since no length is below -1; an unlimited maximum would reject
  // everything.
  if (std::ssize(wert) < minLaenge_) return Fault::kZuKurz;
  if (maxLaenge_ != kNoLimit && std::ssize(wert) > maxLaenge_) return Fault::kZuLang;
  if (!minWert_.text.empty() && RationalNumber::parse(wert) < minWert_.wert) return Fault::kZuKlein;
  if (!maxWert_.text.empty() && RationalNumber::parse(wert) > maxWert_.wert) return Fault::kZuGross;
  return std::nullopt;
}

// Supplies the same placeholders for every fault; only the maximum length depends on it, since the
// digit cap is 15 and not the field's own limit.
PruefErgebnis FormatDefinitionZahl::report(Fault fault, const FormatPruefKontext& kontext) const {
  const char separator = kontext.getDarstellungsKonfiguration().getDezimalTrennerDarstellung();
  return reportFehler(
      kMessages[static_cast<std::size_t>(fault)].key, messageId(fault), kontext,
      {{"<decimalSeparator>", std::string(1, separator)},
       {"<decimalSeparatorInvalid>", separator == '.' ? "Kommata" : "Punkte"},
       {"<zeros>", nullen()},
       {"<numberOfDecimalPlaces>", nachkommastellen_},
       {"<maxNumberOfDecimalPlaces>", maxNachkommastellen_},
       {"<numberOfDigitsBeforeDecimalPoint>", vorkommastellen_},
       {"<minLength>", minLaenge_},
       {"<maxLength>", fault == Fault::kStelligkeitZuLang ? kMaxDigits : maxLaenge_},
       {"<minValue>", replaceChar(minWert_.text, '.', separator)},
       {"<maxValue>", replaceChar(maxWert_.text, '.', separator)}});
}

int FormatDefinitionZahl::messageId(Fault fault) const {
  static_assert(std::size(kMessages) == static_cast<std::size_t>(Fault::kZuGross) + 1);
  const FaultMessages& messages = kMessages[static_cast<std::size_t>(fault)];
  if (geldBetrag_) {
    return (nachkommastellen_ == kCentPlaces ? messages.withCents
                                             : messages.wholeEuros)(vorzeichen_);
  }

  // Must precede the general entry: a signed whole number with too many digits gets 14, where the
  // table would give 12.
  if (isWhole() && fault == Fault::kZuvieleVorkommastellen) return kWholeNumberTooLong(vorzeichen_);
  // A plain entry equal to kShape holds no id of its own, so the id follows the shape of the
  // field. A signed number with two fixed places gets 3, one with 1 to 3 places gets 4.
  if (messages.plain != kShape) return messages.plain(vorzeichen_);
  if (isWhole()) return kShapeWhole(vorzeichen_);
  if (!nullen().empty()) return kShapeFixedPlaces(vorzeichen_);
  return (maxNachkommastellen_ > 0 ? kShapeRangeOfPlaces : kShapeAny)(vorzeichen_);
}

// Gives one zero per place when the number of places is fixed, also by equal minimum and maximum:
// two places give 00. It is empty for a range, which is how messageId tells the two apart.
std::string FormatDefinitionZahl::nullen() const {
  const bool fixed = maxNachkommastellen_ == kNoLimit || maxNachkommastellen_ == nachkommastellen_;
  return fixed && nachkommastellen_ > 0 ? std::string(nachkommastellen_, '0') : std::string();
}

std::string FormatDefinitionZahl::getNullwert(const IMetaDataValidierung& meta,
                                              const DarstellungsInformation& info) const {
  const std::string decimals = nullen();
  if (decimals.empty()) return "0";
  const DarstellungsKonfiguration darstellung(meta.getDezimaltrenner(), info,
                                              meta.getVeranlagungsjahr());
  return std::string("0") + darstellung.getDezimalTrennerDarstellung() + decimals;
}

std::string FormatDefinitionZahl::konvertiere(std::string_view wert,
                                              const DarstellungsKonfiguration& darstellung,
                                              bool zurDarstellung,
                                              const IDefdatenSteuernummer* /*defdaten*/) const {
  const char stored = darstellung.getDezimalTrennerDaten();
  const char shown = darstellung.getDezimalTrennerDarstellung();
  return zurDarstellung ? replaceChar(wert, stored, shown) : replaceChar(wert, shown, stored);
}

// Compares by value, since text order would put 10 before 9.
int FormatDefinitionZahl::vergleiche(std::string_view a, std::string_view b) const {
  return order(RationalNumber::parse(a), RationalNumber::parse(b));
}

// Answers false only for a number format that refuses a sign; a null pointer or another kind of
// format counts as possibly negative.
bool mayBeNegative(const IFormatDefinition* format) {
  const auto* zahl = dynamic_cast<const FormatDefinitionZahl*>(format);
  return zahl == nullptr || zahl->hasVorzeichen();
}

}  // namespace velmorrules_45_0
