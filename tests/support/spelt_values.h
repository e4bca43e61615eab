/*
 * Builds rule values from short texts and turns them back into such texts, so that an expectation
 * can state value and flags in one string. Numbers go both ways, through n and spell; strings and
 * dates are only spelt.
 */
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ruleruntime/values/dates/qel_date.h"
#include "ruleruntime/values/rule_values.h"
#include "ruleruntime/values/valid_type.h"
#include "support/time_points.h"

// Rule values spelt with their flags: ! invalid, ? uncertain, ^ may be greater, v may be smaller,
// _ empty.

namespace test_support {

inline constexpr auto kWahr = velmorrules_45_0::ValidType::WAHR;
inline constexpr auto kUnbestimmt = velmorrules_45_0::ValidType::UNBESTIMMT;
inline constexpr auto kFalsch = velmorrules_45_0::ValidType::FALSCH;

// The flags may stand in any order, since each is searched for in the whole text, and that whole
// text also goes to parse.
inline velmorrules_45_0::QELRationalNumber n(std::string_view text) {
  const auto has = [text](char flag) { return text.find(flag) != std::string_view::npos; };
  return velmorrules_45_0::QELRationalNumber(velmorrules_45_0::RationalNumber::parse(text),
                                             has('!'), has('^'), has('v'), has('_'));
}

// Flags come out in the fixed order ! ^ v _, whatever order n was given.
inline std::string spell(const velmorrules_45_0::QELRationalNumber& number) {
  return number.getRationalNumber().toBruchString() + (number.isUngueltig() ? "!" : "") +
         (number.kannGroesserSein() ? "^" : "") + (number.kannKleinerSein() ? "v" : "") +
         (number.hasWert() ? "" : "_");
}

inline std::string spell(const velmorrules_45_0::QELString& text) {
  return text.getWert() + (text.isUngueltig() ? "!" : "") + (text.isUnbestimmt() ? "?" : "");
}

/// "05.03.2017", "05.03.2017 14:30:00" or, for not-a-date, the flags alone.
inline std::string spell(const velmorrules_45_0::QELDate& date) {
  std::string text;
  if (date.hasWert()) {
    // The printed form goes on with fractions of a second, so it is cut: 10 characters hold
    // "05.03.2017", 19 also hold " 14:30:00". A time of exactly midnight is thus left out.
    const bool midnight = date.getZeitpunkt().toPtime().time_of_day().is_zero();
    text = testing::PrintToString(date.getZeitpunkt()).substr(0, midnight ? 10 : 19);
  }
  // Going through QELString spells the date's flags just as a string's, ! before ?.
  return spell(velmorrules_45_0::QELString(text, date.isUnbestimmt(), date.isUngueltig()));
}

}  // namespace test_support
