#include "print/line_breaking.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace varn::host {
namespace {

constexpr std::string_view kEllipsis = "...";
// "§" in the canvas's encoding. It stays with its number.
constexpr char kSectionSign = '\xA7';

bool mayBreakBefore(std::string_view text, std::size_t position) {
  if (text[position] == ' ') return position == 0 || text[position - 1] != kSectionSign;
  // Neither the minus sign of " -5" nor the hyphen of "(Mit-)" ends a line.
  return position >= 2 && text[position - 1] == '-' && text[position - 2] != ' ' &&
         text[position] != ')';
}

/// The length of the text's first line: at least one character, unless a line feed comes first.
std::size_t firstLineLength(std::string_view text, float width, const Font& font,
                            const PdfCanvas& canvas) {
  std::size_t lastBreak = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return i;
    if (mayBreakBefore(text, i)) lastBreak = i;
    width -= canvas.width(text.substr(i, 1), font);
    if (width < 0 && i > 0) return lastBreak > 0 ? lastBreak : i;
  }
  return text.size();
}

}  // namespace

std::vector<std::string> breakIntoLines(const Cell& cell, float width, const PdfCanvas& canvas) {
  const std::string encoded = PdfCanvas::encode(cell.text);
  std::vector<std::string> lines;
  for (std::string_view rest = encoded; !rest.empty();) {
    const std::size_t length = firstLineLength(rest, width, cell.font, canvas);
    if (cell.maxLines == std::ssize(lines) + 1 && length < rest.size()) {
      const float room = width - canvas.width(kEllipsis, cell.font);
      lines.emplace_back(rest.substr(0, firstLineLength(rest, room, cell.font, canvas))) +=
          kEllipsis;
      break;
    }
    lines.emplace_back(rest.substr(0, length));
    rest.remove_prefix(std::min(rest.find_first_not_of(' ', length), rest.size()));
    if (rest.starts_with('\n')) rest.remove_prefix(1);
  }
  return lines;
}

}  // namespace varn::host
