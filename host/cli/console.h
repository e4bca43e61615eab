#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "services/settings.h"

namespace varn::host {

/// Standard output has not taken all that it was given.
class OutputError : public std::system_error {
 public:
  using std::system_error::system_error;
};

/// The two streams of the command. Standard output takes the document and nothing else. Standard
/// error takes lines and, on a terminal once the work has proved long, one line of progress that
/// gives way to everything else.
/// The command owns the one console; the plug-in logs to it on the command's only thread.
class Console {
 public:
  Console();

  /// Sends the log and the progress here. The console must outlive the work.
  void listenTo(Settings& settings);

  /// Ends it with a line break. Throws `OutputError` unless all of it gets through.
  void writeDocument(std::string_view text);

  /// Shows its control characters escaped, as every message does.
  void writeLine(std::string_view line);
  /// A line of the log, whatever its level.
  void log(LogLevel level, std::string_view line);
  /// A line of the log made of words that are made already, their names shown as every message
  /// shows them, written without taking memory: for what must be said where it may have run out.
  void logAsMade(LogLevel level, std::initializer_list<std::string_view> words) noexcept;
  void showProgress(std::string_view text);
  /// Takes the line of progress away, if any, for what is written past the console.
  void clearProgress() noexcept;

 private:
  bool isTerminal_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string progress_;
};

}  // namespace varn::host
