/*
 * Checks logging against a fake host that records the lines it is given. `logError` and
 * `TraceScope` take no host argument and still reach the `FakeHost` of the test, while
 * `QelLoggerAdapter` is handed the host's context. A trace scope writes one line when it is made
 * and one when it is destroyed.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/qel_logger_adapter.h"
#include "comp/varnqel2/logging/trace_scope.h"
#include "support/fake_host.h"

namespace varn::qel2 {
namespace {

using test_support::FakeHost;
using test_support::LogLine;
using testing::ElementsAre;

TEST(Logger, DropsLinesWhileTheHostHasNoLogger) {
  FakeHost host;
  host.missingObjects = {FactoryId::kLogger};
  logError("lost");
  { const TraceScope scope(LogLevel::kInfo, "lost"); }
  // The scope has ended by now, so its exit line is lost as well; dropped lines are not kept for
  // later.
  host.missingObjects.clear();
  logError("kept");

  EXPECT_THAT(host.lines, ElementsAre(LogLine{LogLevel::kError, "kept"}));
}

TEST(TraceScope, UnwindsInsideOutWhenAnExceptionLeaves) {
  FakeHost host;
  const auto fail = [] {
    // Locals are destroyed in reverse order, so the inner exit line comes before the outer one.
    const TraceScope outer(LogLevel::kInfo, "a::outer");
    const TraceScope inner(LogLevel::kTrace, "a::inner");
    throw std::runtime_error("");
  };

  EXPECT_THROW(fail(), std::runtime_error);
  EXPECT_THAT(host.lines, ElementsAre(LogLine{LogLevel::kInfo, "{{ Einstieg >>a::outer<<"},
                                      LogLine{LogLevel::kTrace, "{{ Einstieg >>a::inner<<"},
                                      LogLine{LogLevel::kTrace, "}} Ausstieg >>a::inner<<"},
                                      LogLine{LogLevel::kInfo, "}} Ausstieg >>a::outer<<"}));
}

// The levels do not map one to one: `info` arrives as `kDebug` and `fatal` as `kError`.
TEST(QelLoggerAdapter, WritesEveryKindAtItsHostLevelEvenWhenSwitchedOff) {
  FakeHost host;
  QelLoggerAdapter logger(host.context);
  logger.trace("t");
  logger.debug("d");
  logger.info("i");
  logger.warn("w");
  logger.error("e");
  logger.fatal("f");

  EXPECT_THAT(
      host.lines,
      ElementsAre(LogLine{LogLevel::kTrace, "QEL  t"}, LogLine{LogLevel::kDebug, "QEL  d"},
                  LogLine{LogLevel::kDebug, "QEL  i"}, LogLine{LogLevel::kWarning, "QEL  w"},
                  LogLine{LogLevel::kError, "QEL  e"}, LogLine{LogLevel::kError, "QEL  f"}));
}

TEST(QelLoggerAdapter, FollowsTheDebugSwitchAtOnce) {
  FakeHost host;
  // Made once, before the switch changes, so each question has to look the setting up again.
  const QelLoggerAdapter logger(host.context);
  EXPECT_FALSE(logger.isDebugEnabled());

  for (const bool on : {false, true}) {
    host.set(setting::kDebugRules, on);
    EXPECT_EQ(logger.isDebugEnabled(), on);
    EXPECT_EQ(logger.isTraceEnabled(), on);
  }

  // Without a settings object debugging counts as off, though the switch was last set to on.
  host.missingObjects = {FactoryId::kSettings};
  EXPECT_FALSE(QelLoggerAdapter(host.context).isDebugEnabled());
}

}  // namespace
}  // namespace varn::qel2
