#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace varn::print2 {

/// Ends a print run: it passes through the engine to the caller of `PrintContext::createPdf`.
/// `what` and `getMessage` are the message alone; the stack tells where it came from.
/// A plain value, thrown and caught on the thread of the print run.
class PrintException : public std::runtime_error {
 public:
  /// A place in the source.
  struct StackEntry {
    std::string sourceFile;
    int line;

    bool operator==(const StackEntry&) const = default;
  };

  PrintException(const std::string& message, std::string sourceFile, int line)
      : std::runtime_error(message), stack_{{std::move(sourceFile), line}} {}

  std::string getMessage() const { return what(); }

  /// Where it was raised.
  const std::string& getSourceFile() const { return stack_.front().sourceFile; }
  int getLine() const { return stack_.front().line; }

  /// Where it was raised, then every place that has handed it on, in that order.
  const std::vector<StackEntry>& getExceptionStack() const { return stack_; }

  /// For a handler that throws it again.
  void addToStack(std::string sourceFile, int line) {
    stack_.push_back({std::move(sourceFile), line});
  }

 private:
  std::vector<StackEntry> stack_;
};

}  // namespace varn::print2
