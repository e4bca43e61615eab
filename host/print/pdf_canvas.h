#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/file_replacement.h"
#include "print/row.h"

namespace varn::host {

/// A PDF of A4 pages in Helvetica, held in memory until it is written. Positions are points from
/// the upper left corner of a page, and pages count from 0. A failure of the PDF library is a
/// `std::runtime_error`, and its lack of memory a `std::bad_alloc`; after either the canvas may
/// only be destroyed.
/// Belongs to one print call; not thread-safe.
class PdfCanvas {
 public:
  static constexpr float kPageWidth = 595.276F;
  static constexpr float kPageHeight = 841.89F;

  /// A UTF-8 text in the canvas's encoding, ISO 8859-15, with "?" for what that lacks. Line feeds
  /// stay; other white space becomes blanks.
  static std::string encode(std::string_view utf8);

  /// Starts with one page.
  PdfCanvas();
  ~PdfCanvas();

  int pageCount() const;
  void addPage();

  /// The width of an encoded text.
  float width(std::string_view text, const Font& font) const;

  /// Draws one line of encoded text.
  void drawText(int page, float x, float baseline, const std::string& text, const Font& font);

  void fillRectangle(int page, float x, float y, float width, float height, Color color);

  void writeTo(FileReplacement& file);

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace varn::host
