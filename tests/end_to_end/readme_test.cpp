#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "end_to_end/documents.h"
#include "end_to_end/varnhost_fixture.h"
#include "files/read_file.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

constexpr char kSourceDirectory[] = TOBRIX_EXAMPLES "/..";

/// A command of the README, as `scripts/run` takes it, and the lines that follow it.
struct Transcript {
  std::string arguments;
  std::vector<std::string> lines;
};

std::vector<Transcript> transcriptsOf(const std::string& markdown) {
  constexpr std::string_view kPrompt = "$ scripts/run ";
  std::vector<Transcript> transcripts;
  std::istringstream lines(markdown);
  bool inConsole = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("```")) {
      inConsole = line == "```console";
    } else if (inConsole && line.starts_with(kPrompt)) {
      transcripts.push_back({line.substr(kPrompt.size()), {}});
    } else if (inConsole && !transcripts.empty()) {
      transcripts.back().lines.push_back(line);
    }
  }
  return transcripts;
}

/// The two streams as the README says they are written: the document's lines are separated by
/// CR LF, and its last line and each line of the log end in LF.
struct Streams {
  std::string out;
  std::string err;
};

Streams streamsOf(const std::vector<std::string>& lines) {
  // The document ends with its root's end tag, the only one at the start of a line.
  const auto documentEnd = std::find_if(
      lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("</"); });
  Streams streams;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    if (line > documentEnd) {
      streams.err += *line + '\n';
    } else {
      streams.out += *line + (line == documentEnd ? "\n" : "\r\n");
    }
  }
  return streams;
}

/// The tele number is drawn at random, and the ordering key ends with it: the README's stands in
/// for the one drawn.
std::string withTeleNummer(std::string document, const Texts& teleNummer) {
  const Texts drawn = elements(document, "Telenummer");
  if (drawn.size() != 1 || teleNummer.size() != 1) return document;
  for (const std::string_view end : {"</Telenummer>", "</Ordnungsbegriff>"}) {
    const std::size_t at = document.find(drawn.front() + std::string(end));
    if (at != std::string::npos) document.replace(at, drawn.front().size(), teleNummer.front());
  }
  return document;
}

using Readme = VarnhostFixture;
using test_support::Table;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST_F(Readme, ShowsWhatTheCommandPrints) {
  const std::vector<Transcript> transcripts =
      transcriptsOf(readFile(std::string(kSourceDirectory) + "/README.md"));
  ASSERT_FALSE(transcripts.empty());
  for (const auto& [arguments, lines] : transcripts) {
    const Streams shown = streamsOf(lines);
    const Outcome outcome = varnhost(arguments, "cd '" + std::string(kSourceDirectory) + "' &&");
    EXPECT_EQ(withTeleNummer(outcome.out, elements(shown.out, "Telenummer")), shown.out)
        << arguments;
    EXPECT_EQ(outcome.err, shown.err) << arguments;
  }
}

/// The names that `pattern` captures in `text`, at its first group.
std::set<std::string> namesIn(const std::string& text, const std::regex& pattern) {
  std::set<std::string> names;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
       match != std::sregex_iterator(); ++match) {
    names.insert((*match)[1]);
  }
  return names;
}

TEST_F(Readme, NamesEachSchemaThatTheCommandShows) {
  const std::set<std::string> named =
      namesIn(readFile(std::string(kSourceDirectory) + "/README.md"),
              std::regex(R"(`([A-Za-z0-9_.]+\.xsd)`)"));
  // The main schema, which is shown without a name, and those that it includes, by file name.
  const std::string main = varnhost("schema").out;
  std::set<std::string> included;
  std::vector<std::string> unread = {main};
  while (!unread.empty()) {
    const std::string schema = std::move(unread.back());
    unread.pop_back();
    for (const std::string& name :
         namesIn(schema, std::regex(R"re(schemaLocation="(?:[^"]*/)?([^"/]+)")re"))) {
      if (!included.insert(name).second) continue;
      const Outcome outcome = varnhost("schema " + name);
      EXPECT_THAT(outcome, Ends(0, "0: ")) << name;
      unread.push_back(outcome.out);
    }
  }
  ASSERT_FALSE(included.empty());

  std::set<std::string> others;
  std::ranges::set_difference(named, included, std::inserter(others, others.end()));
  EXPECT_TRUE(std::ranges::includes(named, included));
  ASSERT_EQ(others.size(), 1U) << "the main schema";
  EXPECT_EQ(varnhost("schema " + *others.begin()).out, main);
}

/// The exit status of a shell command, whose standard output and error go to `output`.
int run(const std::string& command, const test_support::TempDirectory& output) {
  const int status = std::system((command + " >'" + output.file("out") + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Readme, PrintsWhereGitStatusDoesNotShowThePdf) {
  const std::string source = kSourceDirectory;
  const test_support::TempDirectory output;
  if (run("git -C '" + source + "' rev-parse --is-inside-work-tree", output) != 0) {
    GTEST_SKIP() << "the sources are no git work tree";
  }
  std::smatch command;
  const std::string readme = readFile(source + "/README.md");
  ASSERT_TRUE(std::regex_search(readme, command,
                                std::regex("\n`scripts/run (check [^`]* --pdf ([^ `]+))`\n")));
  const std::string pdf = source + "/" + command[2].str();
  const bool wasThere = std::filesystem::exists(pdf);
  EXPECT_THAT(varnhost(command[1], "cd '" + source + "' &&"), Ends(0, "0: success"));
  EXPECT_THAT(readFile(pdf), testing::StartsWith("%PDF-"));
  EXPECT_EQ(run("git -C '" + source + "' status --porcelain -- '" + pdf + "'", output), 0);
  EXPECT_EQ(output.read("out"), "");
  if (!wasThere) std::filesystem::remove(pdf);
}

// A CI service may set CI to another value, or not at all.
TEST(ContinuousIntegration, LetsNoTestSkipItselfWhereverItRuns) {
  const test_support::TempDirectory tree;
  std::filesystem::create_directories(tree.file(".ci"));
  std::filesystem::create_directories(tree.file("scripts"));
  std::filesystem::copy_file(std::string(kSourceDirectory) + "/.ci/run", tree.file(".ci/run"));
  // Each step only notes what scripts/test goes by.
  for (const std::string script : {"scripts/lint", "scripts/test"}) {
    tree.write(script, "#!/bin/sh\necho \"$0 $* CI=$CI\" >>'" + tree.file("steps") + "'\n");
    std::filesystem::permissions(tree.file(script), std::filesystem::perms::owner_all);
  }
  for (const std::string before : {"env -u CI", "CI=1", "CI=false"}) {
    std::filesystem::remove(tree.file("steps"));
    EXPECT_EQ(run(before + " '" + tree.file(".ci/run") + "'", tree), 0) << before;
    EXPECT_EQ(tree.read("steps"),
              "scripts/lint  CI=true\n"
              "scripts/test  CI=true\n"
              "scripts/test sanitize CI=true\n"
              "scripts/test thread CI=true\n")
        << before;
  }
}

// The code is the plug-in's answer; the host's own refusals, usage errors and a command that the
// system cannot load end without one, and the README names each, and how it ends.
TEST_F(Readme, NamesTheRefusalsThatEndWithoutACode) {
  // As a reader sees it, where a line may break anywhere between two words.
  std::string readme = readFile(std::string(kSourceDirectory) + "/README.md");
  std::ranges::replace(readme, '\n', ' ');
  directory.write("empty.so", "");
  std::filesystem::create_directory(directory.file("directory.so"));
  // Found by the loader before the one that the command was built with.
  std::filesystem::create_directory(directory.file("broken"));
  directory.write("broken/libvarnapi.so", "");
  const std::string refused = "varnhost: ";
  const std::string usage = "Run with --help for more information.\n";
  const std::string notLoaded = TOBRIX_VARNHOST ": error while loading shared libraries: ";
  // As the README shows it; as it is run; how it ends, and what it names.
  const Table<std::string, std::string, int, std::string, std::string> cases = {
      {"`--plugin /bin/ls info`", "", "--plugin /bin/ls info", 2, refused, "/bin/ls"},
      {"missing", "", "--plugin missing.so info", 2, refused, "missing.so"},
      {"empty", "", "--plugin empty.so info", 2, refused, "empty.so"},
      {"directory)", "", "--plugin directory.so info", 2, refused, "directory.so"},
      {"`schema nosuch.xsd`", "", "schema nosuch.xsd", 2, refused, "nosuch.xsd"},
      {"`check FILE --takeover --pdf FILE`", "", "check valid.xml --takeover --pdf out.pdf", 2,
       refused, "TobrixDueWym"},
      {"`check` without a file", "", "check", 2, usage, "FILE"},
      {"`--frob`", "", "check valid.xml --frob", 2, usage, "--frob"},
      {"missing or broken", "LD_LIBRARY_PATH=broken", "info", 127, notLoaded,
       "broken/libvarnapi.so"},
  };
  for (const auto& [shown, before, arguments, status, lastLine, named] : cases) {
    EXPECT_THAT(readme, HasSubstr(shown)) << arguments;
    const Outcome outcome = varnhost(arguments, before);
    EXPECT_THAT(outcome, Ends(status, lastLine)) << arguments;
    EXPECT_THAT(outcome.err, HasSubstr(named)) << arguments;
    EXPECT_THAT(outcome.err, Not(ContainsRegex("(^|\n)6[0-9]{8}: "))) << arguments;
  }
  for (const std::string ending : {"and with 2;", "ends with 127"}) {
    EXPECT_THAT(readme, HasSubstr(ending));
  }
}

// A user who finds a file beside an output after a crash looks it up by the name that the README
// gives it, in which NAME stands for the output's name, and DIGITS and XXXXXX for what is drawn.
TEST_F(Readme, NamesTheFilesThatAKilledCommandLeavesAsTheyAre) {
  if (!canTrace()) GTEST_SKIP() << "strace cannot run here";
  const std::string readme = readFile(std::string(kSourceDirectory) + "/README.md");
  const std::set<std::string> named =
      namesIn(readme, std::regex(R"(`(\.?NAME\.varn-[A-Za-z0-9.-]+)`)"));
  ASSERT_FALSE(named.empty());
  const auto isNamed = [&named](const std::string& file, const std::string& output) {
    return std::ranges::any_of(named, [&](const std::string& name) {
      std::string pattern = std::regex_replace(name, std::regex(R"(\.)"), R"(\.)");
      pattern = std::regex_replace(pattern, std::regex("NAME"),
                                   std::regex_replace(output, std::regex(R"(\.)"), R"(\.)"));
      pattern = std::regex_replace(pattern, std::regex("DIGITS"), R"(\d+)");
      pattern = std::regex_replace(pattern, std::regex("XXXXXX"), R"(\w{6})");
      return std::regex_match(file, std::regex(pattern));
    });
  };
  // Killed once the first output has taken its place, and while a file is written in place.
  const Table<bool> cases = {
      {"inject=renameat2:signal=SIGKILL:when=1", false},
      {"inject=pwrite64:signal=SIGKILL:when=1", true},
  };
  for (const auto& [injection, inPlace] : cases) {
    for (const std::string& other : otherFiles()) std::filesystem::remove(directory.file(other));
    directory.write("w.xml", "old declaration");
    directory.write("p.pdf", "old print");
    if (inPlace)
      std::filesystem::create_hard_link(directory.file("w.xml"), directory.file("w.link"));
    varnhost("check valid.xml --write w.xml --pdf p.pdf",
             underStrace("-o /dev/null -e " + injection));
    std::set<std::string> left = otherFiles();
    for (const char* output : {"w.xml", "p.pdf", "w.link"}) left.erase(output);
    EXPECT_FALSE(left.empty()) << injection;
    for (const std::string& file : left) {
      const std::string output = file.find("p.pdf") != std::string::npos ? "p.pdf" : "w.xml";
      EXPECT_TRUE(isNamed(file, output)) << injection << ": " << file;
    }
  }
}

}  // namespace
}  // namespace varn::host
