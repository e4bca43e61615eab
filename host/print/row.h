#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a layout produces and the typesetter places. All lengths are points (1/72 inch).
// All are plain values.
namespace varn::host {

/// 0xRRGGBB.
using Color = std::uint32_t;

struct Font {
  float size = 0;
  bool bold = false;
  Color color = 0;
};

/// A text that wraps within its width.
struct Cell {
  /// In UTF-8.
  std::string text;
  Font font;
  /// Cells without one share what the others leave of the row.
  std::optional<float> width;
  /// Where a line stands in its spare room: 0 left, 0.5 centred, 1 right.
  float alignment = 0;
  /// A text that needs more lines is cut short with an ellipsis.
  std::optional<int> maxLines;
};

/// Cells side by side, across the whole width between the margins.
struct Row {
  std::vector<Cell> cells;
  /// Left out at the top of a page.
  float spaceBefore = 0;
  /// Above and below the text.
  float padding = 0;
  std::optional<Color> background;
  /// A line along the lower edge.
  std::optional<Color> rule;
  /// No page ends after this row if that can be helped.
  bool keepWithNext = false;
  /// For the rows that decorate finished pages: the distance from the page's upper edge. Without
  /// it, such a row follows the previous one.
  std::optional<float> top;
};

/// The margins of the running text.
struct Margins {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

}  // namespace varn::host
