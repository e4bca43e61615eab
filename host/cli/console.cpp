/*
 * Writes documents to standard output, and log lines and progress to standard error. The text of
 * the progress line now on screen is kept in progress_, which is empty when there is none.
 * Documents and log lines first remove that line through clearProgress, so they never run on from
 * it.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base/text.h"

namespace varn::host {
namespace {

constexpr std::chrono::milliseconds kLongWork(250);
constexpr std::string_view kEraseLine = "\r\x1b[K";
constexpr std::string_view kLevelNames[] = {"trace", "debug", "info", "warning", "error"};

std::string progressText(ProgressStage stage, int done, int total) {
  // It counts declarations, and there is only one.
  if (stage == ProgressStage::kProcessing) return "checking";
  // Widened before multiplying, since an int product would overflow once done passes 21,474,836. A
  // total of zero gives 0 percent instead of a division by zero.
  const std::int64_t percent = total > 0 ? std::int64_t{done} * 100 / total : 0;
  return (stage == ProgressStage::kReading ? "reading " : "writing ") + std::to_string(percent) +
         " %";
}

}  // namespace

Console::Console() : isTerminal_(::isatty(STDERR_FILENO) == 1) {}

void Console::listenTo(Settings& settings) {
  settings.onLog = [this](LogLevel level, std::string_view line) { log(level, line); };
  if (!isTerminal_) return;
  settings.onProgress = [this](ProgressStage stage, int done, int total) {
    showProgress(progressText(stage, done, total));
  };
}

void Console::writeDocument(std::string_view text) {
  if (text.empty()) return;
  clearProgress();
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (!text.ends_with('\n')) std::fputc('\n', stdout);
  // The results of the writes above go unchecked: the flush forces out what is buffered, and the
  // stream's error flag keeps any earlier failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    throw OutputError(errno, std::generic_category(), "standard output");
  }
}

void Console::writeLine(std::string_view line) {
  clearProgress();
  // What the plug-in logs, and any name in it, ends no line and steers no terminal; a tab does
  // neither, and some of the plug-in's lines are laid out with tabs.
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // Without a further tab, the count is npos less start, which substr cuts to the rest of the
    // line. "a\tb" is thus escaped as "a" and then "b".
    shown += base::escapeControls(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    shown += '\t';
    start = tab + 1;
  }
  std::cerr << shown + '\n';
}

void Console::log(LogLevel level, std::string_view line) {
  writeLine(std::string(kLevelNames[static_cast<int>(level)]).append(": ").append(line));
}

void Console::logAsMade(LogLevel level, std::initializer_list<std::string_view> words) noexcept {
  clearProgress();
  const std::string_view name = kLevelNames[static_cast<int>(level)];
  std::fwrite(name.data(), 1, name.size(), stderr);
  std::fputs(": ", stderr);
  // Written by length, as a view need not end in a null, and unescaped, so callers pass words
  // already escaped.
  for (const std::string_view word : words) std::fwrite(word.data(), 1, word.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void Console::showProgress(std::string_view text) {
  if (!isTerminal_ || text == progress_) return;
  if (std::chrono::steady_clock::now() - start_ < kLongWork) return;
  progress_ = text;
  std::cerr << std::string(kEraseLine) + progress_ + " ...";
}

void Console::clearProgress() noexcept {
  if (!progress_.empty()) std::cerr << kEraseLine;
  // Emptied so that showProgress draws the same text again after a log line has replaced it.
  progress_.clear();
}

}  // namespace varn::host
