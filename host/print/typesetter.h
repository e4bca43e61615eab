#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "print/pdf_canvas.h"
#include "print/row.h"
#include "print/work_limit.h"

namespace varn::host {

/// Places rows on the pages of a canvas, which it borrows. A row, and rows that are kept together,
/// move to a new page when they do not fit on the current one; only what no page could hold whole
/// is split, between two of its lines. Each line and each new page is work.
/// Belongs to one print run; not thread-safe.
class Typesetter {
 public:
  Typesetter(PdfCanvas& canvas, const Margins& margins, WorkLimit& work);

  /// Appends to the running text.
  void add(const Row& row);

  /// Keeps together what is added between the two calls. They may nest.
  void beginGroup() { ++openGroups_; }
  void endGroup();

  /// Ends the running text.
  void finish() { placePending(); }

  /// Draws rows on a finished page, without regard to its upper and lower margin.
  void decorate(int page, std::span<const Row> rows);

 private:
  struct Text {
    float x;
    std::string line;
    Font font;
  };

  /// One line of a row: the unit that is never split.
  struct Strip {
    float spaceBefore = 0;
    float height = 0;
    float baseline = 0;
    std::optional<Color> background;
    std::optional<Color> rule;
    std::vector<Text> texts;
  };

  std::vector<Strip> cutIntoStrips(const Row& row) const;
  void placePending();
  void startPage();
  void draw(const Strip& strip, int page, float y);

  PdfCanvas& canvas_;
  WorkLimit& work_;
  float left_;
  float width_;
  float top_;
  float bottom_;
  /// Where the running text goes on.
  float y_;
  /// Waiting for what they are kept together with.
  std::vector<Strip> pending_;
  int openGroups_ = 0;
  bool keepWithNext_ = false;
};

}  // namespace varn::host
