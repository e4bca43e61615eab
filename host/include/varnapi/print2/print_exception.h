#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace varn::print2 {

/// Ends a print run: it passes through the engine to the caller of `PrintContext::createPdf`.
/// `what` is the message alone.
/// A plain value, thrown and caught on the thread of the print run.
class PrintException : public std::runtime_error {
 public:
  PrintException(const std::string& message, std::string sourceFile, int line)
      : std::runtime_error(message), sourceFile_(std::move(sourceFile)), line_(line) {}

  const std::string& getSourceFile() const { return sourceFile_; }
  int getLine() const { return line_; }

 private:
  std::string sourceFile_;
  int line_;
};

}  // namespace varn::print2
