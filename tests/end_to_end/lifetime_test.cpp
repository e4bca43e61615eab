/*
 * Checks what the plug-in does across threads and across loading and unloading. One function
 * drives a declaration through reading, processing, writing and printing and joins all that a
 * caller sees into one string, so that two runs can be compared by equality. The first test
 * compares eight concurrent runs with later single ones; the second watches when the library
 * leaves the process.
 */
#include <algorithm>
#include <cstddef>
#include <future>
#include <latch>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <gmock/gmock.h>

#include "end_to_end/documents.h"
#include "services/declaration.h"
#include "support/declaration_builder.h"

// The sanitizers are the other half of these tests: they report races and leaks.

namespace varn::host {
namespace {

using test_support::DeclarationBuilder;

/// Eight declarations that take different ways through the plug-in.
Texts differentDeclarations() {
  return {
      DeclarationBuilder().vds(),
      DeclarationBuilder(300).vds(),
      DeclarationBuilder().firstRegistration().vds(),
      DeclarationBuilder(1).vds(),
      DeclarationBuilder().set("4103519", "29.02.2017").set("4100601", "1").vds(),
      DeclarationBuilder(40).set("4100922", "2").set("4101601", "Umsatz").vds(),
      DeclarationBuilder().set("4711", "x").vds(),
      "<Velmor>",
  };
}

/// Where the written XML holds the random tele number or the time of writing.
constexpr const char* kChanging[] = {"TeleNummer", "StNr", "0100070", "Erstell"};

/// All else that a caller sees of a declaration.
std::string outcome(const Plugin& plugin, const std::string& xml) {
  Options options;
  options.request.pdfName = "/dev/null";
  Declaration declaration(plugin, xml, options);
  // No code ends the run early: the later calls are made even where reading is refused, and their
  // codes count as well.
  std::string seen = std::to_string(toNumber(declaration.read()));
  const Answer answer = declaration.process(kEarlierResult);
  seen += std::to_string(toNumber(answer.code)) + answer.xml;
  seen += std::to_string(toNumber(declaration.write()));
  seen += std::to_string(toNumber(declaration.print()));
  // What was written is read back in the other notation, which adds one more code.
  seen +=
      std::to_string(toNumber(Declaration(plugin, declaration.writtenXml()).read(Notation::kNds)));

  std::istringstream written(declaration.writtenXml());
  for (std::string line; std::getline(written, line);) {
    const auto holds = [&](const char* text) { return line.find(text) != line.npos; };
    // A line with a changing value is dropped whole, as it would differ between two runs of the
    // same declaration.
    if (std::ranges::none_of(kChanging, holds)) seen += line;
  }
  return seen;
}

bool isLoaded() {
  // RTLD_NOLOAD gives a handle only if the library is already loaded. That handle counts as a
  // further reference, so without dlclose the probe itself would keep the library in the process.
  void* const handle = ::dlopen(TOBRIX_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

TEST(Lifetime, GivesEightThreadsTheVerdictsOfOneFromTheFirstCallOn) {
  // The library must be fresh, or its first calls would not be made by the threads at once.
  ASSERT_FALSE(isLoaded());
  const Plugin plugin(TOBRIX_PLUGIN);
  const Texts declarations = differentDeclarations();

  // No thread goes on until all eight have arrived. This needs launch::async, as deferred tasks
  // would run one by one and the first would wait forever.
  std::latch start(std::ssize(declarations));
  std::vector<std::future<std::string>> outcomes;
  for (const std::string& xml : declarations) {
    outcomes.push_back(std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      return outcome(plugin, xml);
    }));
  }
  // All threads must be done before the comparison starts, so that its own runs are alone.
  for (const auto& concurrent : outcomes) concurrent.wait();

  for (std::size_t i = 0; i < declarations.size(); ++i) {
    EXPECT_EQ(outcomes[i].get(), outcome(plugin, declarations[i])) << i;
  }
}

TEST(Lifetime, KeepsThePluginLoadedForItsDeclarationsAndNoLonger) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_FALSE(isLoaded());
    // The temporary Plugin is gone after this statement; from here on only the declaration can
    // keep the library loaded, while others come and go.
    Declaration declaration(Plugin(TOBRIX_PLUGIN), DeclarationBuilder().vds());
    for (const std::string& xml : differentDeclarations()) outcome(Plugin(TOBRIX_PLUGIN), xml);
    ASSERT_TRUE(isLoaded());
    ASSERT_EQ(declaration.read(), ResultCode::kOk);
    EXPECT_EQ(declaration.process().code, ResultCode::kOk);
  }
  // The second round has checked the unloading after the first; this checks it after the last.
  EXPECT_FALSE(isLoaded());
}

}  // namespace
}  // namespace varn::host
