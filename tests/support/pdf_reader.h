#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

// Reads PDFs back with other people's programs. File names must not hold a single quote.
namespace test_support {

/// What a shell command writes to its standard output. Throws unless it succeeds.
inline std::string outputOf(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start: " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  while (const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), size);
  }
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command + '\n' + output);
  return output;
}

/// The text of each page, line by line as it stands there, without empty lines and with each gap
/// as one blank. Throws unless `qpdf` finds the file flawless.
inline std::vector<std::string> readPdfPages(const std::string& file) {
  outputOf("qpdf --check '" + file + "' 2>&1");
  std::vector<std::string> pages(1);
  for (const char c : outputOf("pdftotext -layout -enc UTF-8 '" + file + "' -")) {
    std::string& page = pages.back();
    const bool atLineStart = page.empty() || page.back() == '\n';
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n' ? !atLineStart : c != ' ' || !(atLineStart || page.back() == ' ')) {
      page += c;
    }
  }
  pages.pop_back();
  return pages;
}

}  // namespace test_support
