#include "print/pdf_canvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <hpdf.h>
#include <zlib.h>

#include "util/character_table.h"
#include "util/utf8.h"

namespace varn::host {
namespace {

constexpr char16_t kNoBreakSpace = 0xA0;
constexpr char16_t kSoftHyphen = 0xAD;

// One node of the page tree takes at most 32,767 pages, so there are two levels of them.
constexpr HPDF_UINT kPagesPerNode = 1000;
constexpr float kGlyphUnitsPerEm = 1000;
constexpr HPDF_UINT32 kChunkSize = 1 << 16;

char encodeCharacter(char16_t c) {
  if (c == '\n') return '\n';
  if (c == '\t' || c == '\r' || c == kNoBreakSpace) return ' ';
  if (c == kSoftHyphen) return '-';
  const std::uint8_t byte = util::lookupCharacter(c).latin9Byte;
  return byte != 0 ? static_cast<char>(byte) : '?';
}

/// Whether an allocation of the library has failed on this thread since its document was made. The
/// library goes on after some of them, and reports another error later, or none.
thread_local bool allocationFailed = false;

void* HPDF_STDCALL allocate(HPDF_UINT size) {
  void* const memory = std::malloc(size);
  if (memory == nullptr) allocationFailed = true;
  return memory;
}

void HPDF_STDCALL release(void* memory) {
  std::free(memory);
}

/// After every call that can fail, as the library goes on after a failure to crash in a later call.
/// It keeps its first error, so one that is not asked for at once is never seen again.
void check(HPDF_Doc pdf) {
  if (allocationFailed) throw std::bad_alloc();
  const HPDF_STATUS status = HPDF_GetError(pdf);
  if (status == HPDF_OK) return;
  if (status == HPDF_FAILD_TO_ALLOC_MEM) throw std::bad_alloc();
  // Its detail is what zlib answered, a negative number.
  if (status == HPDF_ZLIB_ERROR && static_cast<int>(HPDF_GetErrorDetail(pdf)) == Z_MEM_ERROR) {
    throw std::bad_alloc();
  }
  throw std::runtime_error("Fehler " + std::to_string(status) + " der PDF-Bibliothek");
}

void setFillColor(HPDF_Doc pdf, HPDF_Page page, Color color) {
  const auto share = [color](int shift) {
    return static_cast<float>(color >> shift & 0xFF) / 0xFF;
  };
  HPDF_Page_SetRGBFill(page, share(16), share(8), share(0));
  check(pdf);
}

struct Typeface {
  Typeface(HPDF_Doc pdf, const char* name) : font(HPDF_GetFont(pdf, name, "ISO8859-15")) {
    check(pdf);
    for (std::size_t code = 0; code < widths.size(); ++code) {
      const auto byte = static_cast<HPDF_BYTE>(code);
      widths[code] = static_cast<float>(HPDF_Font_TextWidth(font, &byte, 1).width);
      check(pdf);
    }
  }

  HPDF_Font font;
  std::array<float, UINT8_MAX + 1> widths{};
};

using Pdf = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)>;

Pdf newPdf() {
  allocationFailed = false;
  Pdf pdf(HPDF_NewEx(nullptr, allocate, release, 0, nullptr), &HPDF_Free);
  // It makes nothing but memory before it can keep an error.
  if (!pdf) throw std::bad_alloc();
  return pdf;
}

}  // namespace

struct PdfCanvas::Document {
  const Typeface& typeface(const Font& font) const { return font.bold ? bold : regular; }

  Pdf pdf = newPdf();
  Typeface regular{pdf.get(), "Helvetica"};
  Typeface bold{pdf.get(), "Helvetica-Bold"};
  std::vector<HPDF_Page> pages;
};

std::string PdfCanvas::encode(std::string_view utf8) {
  const std::u16string characters = util::toCodePoints(utf8);
  std::string encoded(characters.size(), '\0');
  std::ranges::transform(characters, encoded.begin(), encodeCharacter);
  return encoded;
}

PdfCanvas::PdfCanvas() : document_(std::make_unique<Document>()) {
  HPDF_Doc pdf = document_->pdf.get();
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  check(pdf);
  HPDF_SetPagesConfiguration(pdf, kPagesPerNode);
  check(pdf);
  addPage();
}

PdfCanvas::~PdfCanvas() = default;

int PdfCanvas::pageCount() const {
  return static_cast<int>(document_->pages.size());
}

void PdfCanvas::addPage() {
  HPDF_Doc pdf = document_->pdf.get();
  HPDF_Page page = HPDF_AddPage(pdf);
  check(pdf);
  HPDF_Page_SetWidth(page, kPageWidth);
  check(pdf);
  HPDF_Page_SetHeight(page, kPageHeight);
  check(pdf);
  document_->pages.push_back(page);
}

float PdfCanvas::width(std::string_view text, const Font& font) const {
  const Typeface& typeface = document_->typeface(font);
  float units = 0;
  for (const char c : text) units += typeface.widths[static_cast<std::uint8_t>(c)];
  return units * font.size / kGlyphUnitsPerEm;
}

void PdfCanvas::drawText(int page, float x, float baseline, const std::string& text,
                         const Font& font) {
  HPDF_Doc pdf = document_->pdf.get();
  HPDF_Page target = document_->pages.at(page);
  setFillColor(pdf, target, font.color);
  HPDF_Page_BeginText(target);
  check(pdf);
  HPDF_Page_SetFontAndSize(target, document_->typeface(font).font, font.size);
  check(pdf);
  HPDF_Page_TextOut(target, x, kPageHeight - baseline, text.c_str());
  check(pdf);
  HPDF_Page_EndText(target);
  check(pdf);
}

void PdfCanvas::fillRectangle(int page, float x, float y, float width, float height, Color color) {
  HPDF_Doc pdf = document_->pdf.get();
  HPDF_Page target = document_->pages.at(page);
  setFillColor(pdf, target, color);
  HPDF_Page_Rectangle(target, x, kPageHeight - y - height, width, height);
  check(pdf);
  HPDF_Page_Fill(target);
  check(pdf);
}

void PdfCanvas::writeTo(FileReplacement& file) {
  HPDF_Doc pdf = document_->pdf.get();
  HPDF_SaveToStream(pdf);
  check(pdf);

  std::string chunk(kChunkSize, '\0');
  for (HPDF_UINT32 left = HPDF_GetStreamSize(pdf); left > 0;) {
    HPDF_UINT32 size = std::min(left, kChunkSize);
    HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(chunk.data()), &size);
    check(pdf);
    if (size == 0) throw std::runtime_error("Die PDF-Bibliothek liefert zu wenige Daten");
    file.write({chunk.data(), size});
    left -= size;
  }
}

}  // namespace varn::host
