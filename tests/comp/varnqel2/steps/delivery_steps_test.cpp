/*
 * Checks how processing steps turn data into a ResultCode, what they log and how far they get. The
 * tests hand a step to the fixture's run, runOn or runOnData, then compare the returned code with
 * the lines and progress that the host recorded. The expectations count on those records holding
 * the latest run alone, so logs are checked before the next run. Scripted steps with fixed answers
 * probe the chains, the block loop and the adapter, and after them come the concrete checks and
 * enrichments. The print check works on a fake file system object, except for its lock test, which
 * needs a real file.
 */
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "comp/varnqel2/steps/composite.h"
#include "comp/varnqel2/steps/delivery_checks.h"
#include "comp/varnqel2/steps/delivery_enrichments.h"
#include "comp/varnqel2/steps/step_adapters.h"
#include "support/step_fixture.h"
#include "support/table.h"
#include "support/temp_directory.h"

namespace varn::qel2 {
namespace {

using enum ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kWrongData[] =
    "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

/// Logs the ticket at trace level and answers the code that `codeFor` gives for it.
template <class Daten>
class ScriptedStep : public IStep<const RequestOptions, Daten> {
 public:
  explicit ScriptedStep(std::map<std::string, ResultCode> codeFor) : codeFor_(std::move(codeFor)) {}

  ResultCode run(const RequestOptions&, Daten& daten, const VerarbeitungsKontext&,
                 VorgangsErgebnis&) const override {
    // The trace line is how the tests count the steps that ran and see in which order the blocks
    // came.
    logTrace(daten.getNutzdatenTicket());
    // A ticket that the map does not list makes at() throw std::out_of_range, so a block that the
    // test did not foresee cannot pass for a result.
    return codeFor_.at(daten.getNutzdatenTicket());
  }

 private:
  std::map<std::string, ResultCode> codeFor_;
};

template <class Daten = QELDaten>
auto scripted(std::map<std::string, ResultCode> codeFor) {
  return std::make_unique<ScriptedStep<Daten>>(std::move(codeFor));
}

using StepFramework = test_support::StepFixture;

// Hints and errors let the chain go on, and the worse of them wins whatever the order; another
// failure ends the chain and replaces what was found so far. With errors, invalid recipient,
// errors, the third step never runs, so two trace lines are expected.
TEST_F(StepFramework, CombinesCodesAndStopsAtTheFirstFailure) {
  struct Case {
    std::vector<ResultCode> codes;
    ResultCode combined;
    std::size_t stepsRun;
  };
  for (const auto& [codes, combined, stepsRun] : std::vector<Case>{
           {{}, kOk, 0},
           {{kOk, kHintsFound, kOk}, kHintsFound, 3},
           {{kHintsFound, kOk, kErrorsFound}, kErrorsFound, 3},
           {{kErrorsFound, kHintsFound, kOk}, kErrorsFound, 3},
           {{kErrorsFound, kInvalidRecipient, kErrorsFound}, kInvalidRecipient, 2},
           {{kHintsFound, kInternalError, kOk}, kInternalError, 2},
       }) {
    NutzdatenProcessingSteps steps("Kette");
    // The script knows only T1, the ticket of the block that run uses when it is given none.
    for (const ResultCode code : codes) steps.add(scripted({{"T1", code}}));
    EXPECT_EQ(run(steps), combined);
    EXPECT_EQ(host.linesAt(LogLevel::kTrace).size(), stepsRun);
    // The two lines come as a pair even when the chain is empty or stops early.
    EXPECT_THAT(host.linesAt(LogLevel::kDebug),
                ElementsAre("Beginne Verarbeitung von Kette", "Beende Verarbeitung von Kette"));
  }
  // The chain stops before it could combine two such failures, so this rule, that the earlier one
  // stays, is checked directly.
  EXPECT_EQ(combineResultCodes(kInvalidRecipient, kInternalError), kInvalidRecipient);
}

TEST_F(StepFramework, OnlyANamelessBlockChainRunsSilently) {
  // Neither chain here holds a step, so whatever is logged comes from the chain itself.
  run(NutzdatenProcessingSteps(""));
  EXPECT_THAT(host.lines, IsEmpty());
  run(ErklProcessingSteps(""));
  EXPECT_EQ(host.lines.size(), 2U);
}

TEST_F(StepFramework, LoopsOverTheBlocksAndAlwaysCompletesItsProgress) {
  using Report = test_support::ProgressReport;
  constexpr ProgressStage kStage = ProgressStage::kProcessing;
  const LoopNutzdaten loop(scripted({{"a", kErrorsFound}, {"b", kOk}, {"c", kUnexpectedData}}));

  EXPECT_EQ(runOn({"a", "b"}, loop), kErrorsFound);
  // Errors in "a" do not end the loop but the code of "c" does, so "b" is never reached and leaves
  // no trace line.
  EXPECT_EQ(runOn({"a", "c", "b"}, loop), kUnexpectedData);
  EXPECT_THAT(host.linesAt(LogLevel::kTrace), ElementsAre("a", "c"));
  // The progress jumps from 1 to 3 of 3: a loop that breaks off at the second block still reports
  // its end.
  EXPECT_THAT(host.progress,
              ElementsAre(Report{kStage, 0, 3}, Report{kStage, 1, 3}, Report{kStage, 3, 3}));
  EXPECT_EQ(runOn({}, loop), kOk);
  // For no blocks the start and the end fall together in one report of 0 of 0.
  EXPECT_THAT(host.progress, ElementsAre(Report{kStage, 0, 0}));
  EXPECT_EQ(runOnData(nullptr, loop), kUnexpectedData);
  EXPECT_THAT(errorLog(), ElementsAre(kWrongData));
}

TEST_F(StepFramework, RunsDeclarationStepsOnDeclarationsOnly) {
  const ErklProcessingStepAdapter adapter(scripted<QELErklDaten>({{"T1", kHintsFound}}));
  EXPECT_EQ(run(adapter), kHintsFound);
  QELDaten block("");
  // A plain QELDaten is no QELErklDaten. The script never answers kUnexpectedData, so this code
  // comes from the adapter.
  EXPECT_EQ(run(adapter, block), kUnexpectedData);
  EXPECT_THAT(errorLog(), ElementsAre("Inkonsistenter Zustand: Es liegen keine "
                                      "Erklaerungssteuerdaten zur Validierung vor"));
}

using DeliveryChecks = test_support::StepFixture;

TEST_F(DeliveryChecks, DemandOneBlockAndDistinctTickets) {
  const NoSammeldatenAllowed single;
  const CheckNutzdatenTickets tickets;
  // Both checks treat missing data alike: an empty list is an internal error, null is unexpected
  // data.
  for (const IProcessingStep* step : std::vector<const IProcessingStep*>{&single, &tickets}) {
    EXPECT_EQ(runOn({"a"}, *step), kOk);
    EXPECT_EQ(runOn({}, *step), kInternalError);
    EXPECT_THAT(errorLog(), ElementsAre("Interner Fehler: Es liegen keine Nutzdaten vor"));
    EXPECT_EQ(runOnData(nullptr, *step), kUnexpectedData);
  }
  EXPECT_EQ(runOn({"a", "b"}, single), kSeveralNutzdatenblocks);
  EXPECT_EQ(runOn({"a", "b"}, tickets), kOk);
  EXPECT_EQ(runOn({"", ""}, tickets), kDuplicateTicket);
  // Read from the front, "b" is the first ticket to come a second time, so it alone is named
  // although "a" repeats too.
  EXPECT_EQ(runOn({"a", "b", "b", "a"}, tickets), kDuplicateTicket);
  EXPECT_THAT(errorLog(), ElementsAre("Nutzdatenticket b kommt mehrfach vor"));
}

// Gives the step a file system object that touches no disk: it answers from the flags below and
// notes each create and remove in calls.
class PrintWriteAccess : public test_support::StepFixture {
 protected:
  class File : public IFileSystemObject {
   public:
    explicit File(PrintWriteAccess& test) : test_(test) {}

    void setPath(std::string_view path) override { path_ = path; }
    std::string getFullPath() const override { return path_; }
    std::optional<std::string> readFile() const override { return std::nullopt; }
    bool createFile() override { return record("create "); }
    bool remove(bool recursive) override { return record(recursive ? "remove all " : "remove "); }
    bool checkAccess(AccessMode mode) const override {
      // Existence has a flag of its own; every other access mode is answered by permitted.
      return mode == AccessMode::kExists ? test_.exists : test_.permitted;
    }

   private:
    bool record(const std::string& call) {
      // The call is noted before the answer, so refused attempts show up too.
      test_.calls.push_back(call + path_);
      return test_.permitted;
    }

    PrintWriteAccess& test_;
    std::string path_;
  };

  PrintWriteAccess() {
    options = {.pdfName = "out/erkl.pdf", .druck = true};
    // Each File keeps a reference to this fixture and so must not outlive the test.
    host.makeFileSystemObject = [this] { return std::make_unique<File>(*this); };
  }

  CheckPrintWriteAccess step;
  // The files read both flags at the time of the call, so a test can change them between runs.
  bool exists = false;
  bool permitted = true;
  // Only ever appended to, so it covers all runs of a test so far.
  Texts calls;
};

TEST_F(PrintWriteAccess, TriesToCreateEachMissingFileAndLeavesNone) {
  EXPECT_EQ(runOn({"1", "2"}, step), kOk);
  // With several blocks the ticket goes into each name, as out/erkl.pdf becomes erkl_1.pdf for
  // ticket 1. The object gets the path with backslashes, while the messages keep the name as the
  // options give it.
  EXPECT_THAT(calls, ElementsAre(R"(create out\erkl_1.pdf)", R"(remove out\erkl_1.pdf)",
                                 R"(create out\erkl_2.pdf)", R"(remove out\erkl_2.pdf)"));
  permitted = false;
  EXPECT_EQ(runOn({"1"}, step), kPdfNotWritable);
  EXPECT_THAT(errorLog(),
              ElementsAre("PDF-Datei fuer Ausdruck kann nicht angelegt werden: out/erkl.pdf"));
}

TEST_F(PrintWriteAccess, RefusesAnExistingFileThatIsProtectedOrHeld) {
  const test_support::TempDirectory directory;
  options.pdfName = directory.write("erkl.pdf", "earlier print");
  exists = true;
  EXPECT_EQ(runOn({"1"}, step), kOk);

  // A flock lock belongs to the open file description, so this descriptor conflicts with one that
  // the step opens, even within one process.
  const int holder = open(options.pdfName.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_SH), 0);
  EXPECT_EQ(runOn({"1"}, step), kPdfNotWritable);
  EXPECT_THAT(errorLog(), ElementsAre(options.pdfName + ": locked by another process",
                                      "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " +
                                          options.pdfName));
  // Closing releases the lock, so the next refusal can only come from the missing permission.
  close(holder);

  permitted = false;
  EXPECT_EQ(runOn({"1"}, step), kPdfNotWritable);
  // Holds for all the runs above: a file that exists is neither created nor removed as a trial,
  // and its content stays.
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(directory.read("erkl.pdf"), "earlier print");
}

TEST_F(PrintWriteAccess, NeedsANameAndAFileSystemButOnlyForAPrint) {
  // With two blocks the ticket would become part of the file name. This one yields no name, and no
  // file is tried for the other block either.
  EXPECT_EQ(runOn({"../../x", "2"}, step), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"));
  EXPECT_THAT(calls, IsEmpty());

  host.missingObjects = {FactoryId::kFileSystemObject};
  EXPECT_EQ(runOn({"1"}, step), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Dateisystemobjekt kann nicht instanziiert werden"));
  // The object is still missing as well, but the factory is looked for first and so is the one
  // reported.
  host.missingFactories = {FactoryId::kFileSystemObject};
  EXPECT_EQ(runOn({"1"}, step), kInternalError);
  EXPECT_THAT(errorLog(),
              ElementsAre("Factory fuer Dateisystemobjekt kann nicht instanziiert werden"));
  // The factory is missing here too, yet the code is that for null data, so the data is looked at
  // first.
  EXPECT_EQ(runOnData(nullptr, step), kUnexpectedData);

  options.druck = false;
  // Without a print the step succeeds before it looks at the data.
  EXPECT_EQ(runOnData(nullptr, step), kOk);
}

using DeliveryEnrichments = test_support::StepFixture;

TEST_F(DeliveryEnrichments, AddressTheDeliveryToAFederalState) {
  // Under the id "F" the first two characters give the state, 28 for 2801, with surrounding white
  // space ignored. Characters that are no number give state 0 rather than a failure. Any other id,
  // even "F " with a blank, passes the recipient on unchanged.
  for (const auto& [id, empfaenger, expected] : test_support::Table<std::string, std::string>{
           {"F", "2801", "Land 28 Text 0"},
           {"F", "\n 2801 ", "Land 28 Text 0"},
           {"F", "x801", "Land 0 Text 0"},
           {"F ", "2801", "2801"},
           {"L", " BY", " BY"},
       }) {
    erklaerung.setEmpfaengerId(id);
    erklaerung.setEmpfaenger(empfaenger);
    EXPECT_EQ(runOn({"a"}, AnreichernEmpfaenger()), kOk);
    EXPECT_EQ(request->getOptions().getEmpfaenger(), expected);
    EXPECT_EQ(request->getOptions().getEmpfaengerId(), "L");
  }
}

TEST_F(DeliveryEnrichments, FailWithoutADeclaration) {
  EXPECT_EQ(runOn({}, AnreichernEmpfaenger()), kInternalError);
  // Null gives the same code as an empty list here, unlike in the checks above.
  EXPECT_EQ(runOnData(nullptr, AnreichernEmpfaenger()), kInternalError);
  EXPECT_THAT(errorLog(), ElementsAre("Es liegen keine Nutzdaten vor"));
  EXPECT_EQ(request->getOptions().getEmpfaengerId(), "");
}

}  // namespace
}  // namespace varn::qel2
