#pragma once

#include <string>
#include <vector>

#include "print/pdf_canvas.h"
#include "print/row.h"

namespace varn::host {

/// The cell's text as encoded lines of at most that width; none for an empty text. Lines end at
/// line feeds, else at blanks or after hyphens, and within a word only when it fills a line alone.
std::vector<std::string> breakIntoLines(const Cell& cell, float width, const PdfCanvas& canvas);

}  // namespace varn::host
