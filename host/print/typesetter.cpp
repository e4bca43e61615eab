#include "print/typesetter.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "print/line_breaking.h"

namespace varn::host {
namespace {

// In multiples of the font size.
constexpr float kLineHeight = 1.3F;
constexpr float kBaseline = 1.0F;

constexpr float kCellInset = 4;
constexpr float kRuleThickness = 0.5F;

/// The width of each cell that states none.
float sharedWidth(const Row& row, float rowWidth) {
  float sharers = 0;
  for (const Cell& cell : row.cells) {
    rowWidth -= cell.width.value_or(0);
    if (!cell.width) ++sharers;
  }
  return rowWidth / std::max(sharers, 1.0F);
}

}  // namespace

Typesetter::Typesetter(PdfCanvas& canvas, const Margins& margins, WorkLimit& work)
    : canvas_(canvas),
      work_(work),
      left_(margins.left),
      width_(PdfCanvas::kPageWidth - margins.left - margins.right),
      top_(margins.top),
      bottom_(PdfCanvas::kPageHeight - margins.bottom),
      y_(top_) {}

void Typesetter::add(const Row& row) {
  std::ranges::move(cutIntoStrips(row), std::back_inserter(pending_));
  keepWithNext_ = row.keepWithNext;
  if (openGroups_ == 0 && !keepWithNext_) placePending();
}

void Typesetter::endGroup() {
  if (--openGroups_ == 0 && !keepWithNext_) placePending();
}

void Typesetter::decorate(int page, std::span<const Row> rows) {
  float y = 0;
  for (const Row& row : rows) {
    y = row.top.value_or(y) + row.spaceBefore;
    for (const Strip& strip : cutIntoStrips(row)) {
      draw(strip, page, y);
      y += strip.height;
    }
  }
}

std::vector<Typesetter::Strip> Typesetter::cutIntoStrips(const Row& row) const {
  std::vector<Strip> strips(1);
  const float shared = sharedWidth(row, width_);
  float fontSize = 0;
  float x = left_;
  for (const Cell& cell : row.cells) {
    const float width = cell.width.value_or(shared);
    const float room = width - 2 * kCellInset;
    std::vector<std::string> lines = breakIntoLines(cell, room, canvas_);
    for (const std::string& line : lines) work_.spend(WorkLimit::Work::kDrawnByte, line.size());
    strips.resize(std::max(strips.size(), lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const float indent = (room - canvas_.width(lines[i], cell.font)) * cell.alignment;
      strips[i].texts.push_back({x + kCellInset + indent, std::move(lines[i]), cell.font});
      fontSize = std::max(fontSize, cell.font.size);
    }
    x += width;
  }

  for (Strip& strip : strips) {
    strip.height = fontSize * kLineHeight;
    strip.baseline = fontSize * kBaseline;
    strip.background = row.background;
  }
  strips.front().spaceBefore = row.spaceBefore;
  strips.front().height += row.padding;
  strips.front().baseline += row.padding;
  strips.back().height += row.padding;
  strips.back().rule = row.rule;
  return strips;
}

void Typesetter::placePending() {
  if (pending_.empty()) return;
  float height = 0;
  for (const Strip& strip : pending_) height += strip.spaceBefore + strip.height;
  const bool fitsOnOnePage = height - pending_.front().spaceBefore <= bottom_ - top_;
  if (fitsOnOnePage && y_ + height > bottom_) startPage();

  for (const Strip& strip : pending_) {
    if (y_ + strip.spaceBefore + strip.height > bottom_) startPage();
    if (y_ > top_) y_ += strip.spaceBefore;
    draw(strip, canvas_.pageCount() - 1, y_);
    y_ += strip.height;
  }
  pending_.clear();
}

void Typesetter::startPage() {
  if (y_ > top_) {
    work_.spend(WorkLimit::Work::kPage);
    canvas_.addPage();
  }
  y_ = top_;
}

void Typesetter::draw(const Strip& strip, int page, float y) {
  if (strip.background) {
    // Reaches under the next strip, or viewers would show a seam between the two.
    const float height = strip.height + kRuleThickness;
    canvas_.fillRectangle(page, left_, y, width_, height, *strip.background);
  }
  if (strip.rule) {
    canvas_.fillRectangle(page, left_, y + strip.height, width_, kRuleThickness, *strip.rule);
  }
  for (const Text& text : strip.texts) {
    canvas_.drawText(page, text.x, y + strip.baseline, text.line, text.font);
  }
}

}  // namespace varn::host
