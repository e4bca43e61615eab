#include "services/thread_log.h"

#include <utility>

namespace varn::host {
namespace {

thread_local ThreadLog* innermost = nullptr;

}  // namespace

ThreadLog::ThreadLog(const Settings& settings)
    : settings_(settings), outer_(std::exchange(innermost, this)) {}

ThreadLog::~ThreadLog() {
  innermost = outer_;
}

HostLogger* ThreadLog::current() {
  return innermost;
}

void ThreadLog::log(LogLevel level, std::string_view text) {
  if (level >= settings_.logLevel && settings_.onLog) settings_.onLog(level, text);
}

}  // namespace varn::host
