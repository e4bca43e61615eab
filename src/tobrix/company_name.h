#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varn::tobrix {

/// Exactly `length` capital letters for a company: the consonants of its name without legal forms
/// and other common words, then the vowels from its end, then "X". "Müller & Söhne GmbH" is "MLLR".
std::string abbreviateCompanyName(std::string_view name, std::size_t length);

}  // namespace varn::tobrix
