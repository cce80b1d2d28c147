// The test-suite runner on documents built through the measurement edits and saved by the
// document writer with their results, reopened through the real document manager and
// templates with their drawing views; the real background evaluations recompute them. The
// wait's steps do not sleep: a step lets the evaluations finish (or, where a test holds them,
// only counts). Log lines are checked by their form, their stamps by a pattern.

#include "app/shell/DocumentTemplates.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/ToolRunner.h"
#include "regression/ktTestSuite.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace file_ktTestSuiteTest
{
namespace fs = std::filesystem;
using tooltesting::ReadTextFile;
using tooltesting::TemporaryFolder;
using tooltesting::WriteTextFile;

wxString PathText(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

// Whether a result of the document in front still waits for its worker. Reading the results
// collects the workers that have ended.
// Whether any result of the figure (the document in front when none is given) is not in one of
// the states.
bool AnyResultOutside(std::initializer_list<int> states, ktDoc* figure = nullptr)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!figure && manager)
        figure = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
    if (!figure)
        return false;
    ktResultMap measurements, expressions;
    figure->CollectResultsByName(measurements, expressions);
    for (const ktResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results)
            if (std::find(states.begin(), states.end(), result.status) == states.end())
                return true;
    return false;
}

bool AnyResultPending()
{
    return AnyResultOutside({ktResultStatus::None, ktResultStatus::Complete});
}

// Each step lets the evaluations of the document in front end (within a deadline) or, where
// the test holds them, lets a worker just started reach its body, where it is counted as
// running: the program's one-second step gives it that time. The steps are counted.
class SteppingWaiter : public ktTestSuite::Waiter
{
public:
    void Step() override
    {
        ++steps;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto waiting = [this] {
            return letFinish ? AnyResultPending() || ktBackgroundEvaluate::GetRunningCount() > 0
                             : AnyResultPending() && ktBackgroundEvaluate::GetRunningCount() == 0;
        };
        while (waiting() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
    }
    int steps = 0;
    bool letFinish = true;
};

// The log's lines without their stamps; a line whose stamp is not "YYYY-MM-DD HH:MM:SS " or
// that does not end CR LF is kept whole behind "BAD: ".
std::vector<std::string> LogLines(const fs::path& log)
{
    const std::string text = ReadTextFile(log);
    static const std::regex stamped(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*)$)");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::smatch match;
        if (end == std::string::npos || !std::regex_match(line, match, stamped))
            lines.push_back("BAD: " + line);
        else
            lines.push_back(match[1]);
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::string Suite(const std::string& suiteAttributes, const std::string& tests)
{
    return "<suite><test_suite " + suiteAttributes + ">" + tests + "</test_suite></suite>";
}

std::string TestElement(const std::string& file, const std::string& name, const std::string& timeout = "")
{
    return "<test file=\"" + file + "\" name=\"" + name + "\"" + (timeout.empty() ? "" : " timeout=\"" + timeout + "\"") +
           "/>";
}

class TestSuiteTest : public testing::Test
{
protected:
    TestSuiteTest() : frame(new TestViewFrame), modes(frame->log)
    {
        InstallXMLDOMReader();
        ktDoc::ForgetDefaults();
        InitDefaultDisplayProperties();
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
        manager.SetMaxDocsOpen(100);
        RegisterDocumentTemplates(manager, false);
        startFolder = wxGetCwd();
    }
    ~TestSuiteTest() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        RegisterFileWriter(nullptr);
        RegisterFileReader(nullptr);
        RegisterSnapshotIO(nullptr);
        delete frame;
        FreeDefaultDisplayProperties();
        ktDoc::ForgetDefaults();
        wxSetWorkingDirectory(startFolder);
    }

    // Lets the figure's evaluations start and end, and their answers reach the items.
    static void Settle(ktDoc* figure)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do
        {
            wxTheApp->ProcessPendingEvents();
            std::this_thread::yield();
        } while (AnyResultOutside({ktResultStatus::Complete}, figure) && std::chrono::steady_clock::now() < end);
        ASSERT_FALSE(AnyResultOutside({ktResultStatus::Complete}, figure)) << "the figure's results did not arrive";
    }

    ktDoc* NewFigure()
    {
        return dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
    }

    // Evaluated as the view's refresh evaluates it, saved through the writer with its results,
    // then closed.
    void SaveAndClose(ktDoc* figure, const fs::path& path)
    {
        figure->Recompute(false);
        Settle(figure);
        ASSERT_TRUE(figure->OnSaveDocument(PathText(path)));
        figure->DeleteAllViews();
        wxTheApp->ProcessPendingEvents();
    }

    // Two points and their distance in exact mode, evaluated: its stored result reproduces.
    // With a stored value, the measurement carries that value as its result until recomputed.
    void DistanceFigure(const fs::path& path, double bx, double by, const SymExpression* stored = nullptr)
    {
        ktDoc* figure = NewFigure();
        ASSERT_NE(figure, nullptr);
        const auto a = figure->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        const auto b = figure->AddPoint(s_point(bx, by), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b);
        ASSERT_FALSE(figure->AddDistanceMeasure(a, b, ktValueMode::Symbolic, stored, nullptr, stored == nullptr).expired());
        SaveAndClose(figure, path);
    }

    std::size_t OpenDocuments() const { return manager.GetDocumentsVector().size(); }

    TemporaryFolder folder;
    ktDocIO io;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    SteppingWaiter waiter;
    wxString startFolder;
};

// --- whole suites ---

// A document whose stored results reproduce writes its test line only, after one step for a
// time-out of 0; the earlier working folder is back afterwards.
TEST_F(TestSuiteTest, AReproducedDocumentLogsThreeLinesAfterOneStep)
{
    DistanceFigure(folder.Path() / "ok.pz", 3, 4);
    WriteTextFile(folder.Path() / "suite.xml",
                  Suite("name=\"S\" logfile=\"log.txt\" mode=\"write\"", TestElement("ok.pz", "t1", "0")));
    {
        ktTestSuite runner(&waiter);
        EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
        EXPECT_TRUE(runner.Problem().empty());
    }
    EXPECT_EQ(LogLines(folder.Path() / "log.txt"),
              (std::vector<std::string>{"Test suite \"S\" started", "\tTest \"t1\" (ok.pz)", "Test suite ended"}));
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_EQ(wxGetCwd(), startFolder);
    EXPECT_EQ(OpenDocuments(), 0u);
}

// A fixture folder: one document reproduces, one was saved with a distance of 5 that its
// figure no longer gives, one is missing, one lies outside the suite's folder, one is no
// figure at all. Relative paths are
// found beside the suite file whatever the working folder is; the recomputed documents are
// saved into the output folder by their file names and every document is closed.
TEST_F(TestSuiteTest, AChangedDistanceIsLoggedWithBothValuesAndRecomputedDocumentsAreSaved)
{
    const fs::path suiteFolder = folder.Path() / "suite";
    fs::create_directories(suiteFolder / "figures");
    fs::create_directories(folder.Path() / "elsewhere");
    DistanceFigure(suiteFolder / "figures" / "ok.pz", 3, 4);
    const SymExpression five(SymScalar(5));
    DistanceFigure(suiteFolder / "figures" / "changed.pz", 6, 0, &five);
    DistanceFigure(folder.Path() / "outside.pz", 3, 4);
    WriteTextFile(suiteFolder / "figures" / "broken.pz", "not a figure");
    WriteTextFile(suiteFolder / "log.txt", "an old line\r\n");
    WriteTextFile(suiteFolder / "suite.xml",
                  Suite("name=\"Fixture\" logfile=\"log.txt\" mode=\"w\" outdir=\"out\"",
                        TestElement("figures/ok.pz", "reproduces") + TestElement("figures/changed.pz", "changed", "5") +
                            TestElement("figures/missing.pz", "missing") + TestElement("../outside.pz", "outside") +
                            TestElement("figures/broken.pz", "broken")));
    fs::create_directories(suiteFolder / "out");
    ASSERT_TRUE(wxSetWorkingDirectory(PathText(folder.Path() / "elsewhere")));
    const wxString before = wxGetCwd();
    {
        ktTestSuite runner(&waiter);
        EXPECT_TRUE(runner.Run(PathText(suiteFolder / "suite.xml")));
        EXPECT_EQ(wxGetCwd(), before);
    }
    EXPECT_EQ(wxGetCwd(), before);
    EXPECT_EQ(LogLines(suiteFolder / "log.txt"),
              (std::vector<std::string>{
                  "Test suite \"Fixture\" started",
                  "\tTest \"reproduces\" (figures/ok.pz)",
                  "\tTest \"changed\" (figures/changed.pz)",
                  "\t\tERROR: [Distance measure] Scalar expression mismatch",
                  "\t\t\tOld: 5",
                  // The exact distance of two free points is the figure's own distance variable.
                  "\t\t\tNew: d[0]",
                  "\tTest \"missing\" (figures/missing.pz)",
                  "\tTest \"outside\" (../outside.pz)",
                  "\t\tERROR: the test file's path leaves the test suite's folder; it was not run",
                  // What the document would show in a box goes into the log.
                  "\tTest \"broken\" (figures/broken.pz)",
                  "\t\tERROR: Sorry, could not open this file.",
                  "Test suite ended",
              }));
    EXPECT_TRUE(fs::exists(suiteFolder / "out" / "ok.pz"));
    EXPECT_TRUE(fs::exists(suiteFolder / "out" / "changed.pz"));
    EXPECT_FALSE(fs::exists(suiteFolder / "out" / "outside.pz"));
    EXPECT_EQ(OpenDocuments(), 0u);

    // The saved copy holds the recomputed distance: run again, it reproduces.
    WriteTextFile(suiteFolder / "again.xml", Suite("logfile=\"again.txt\"", TestElement("out/changed.pz", "copy", "5")));
    ktTestSuite again(&waiter);
    EXPECT_TRUE(again.Run(PathText(suiteFolder / "again.xml")));
    EXPECT_EQ(LogLines(suiteFolder / "again.txt"),
              (std::vector<std::string>{"Test suite \"\" started", "\tTest \"copy\" (out/changed.pz)",
                                        "Test suite ended"}));
}

// A measurement still being evaluated when the time-out runs out against its stored complete
// result: a status mismatch. A time-out that is no number waits up to 60 steps, "0" one.
TEST_F(TestSuiteTest, AnEvaluationStillRunningAtTheTimeOutIsAStatusMismatch)
{
    // Saved with its value given, not refined: the recompute starts a worker on it.
    const SymExpression five(SymScalar(5));
    DistanceFigure(folder.Path() / "slow.pz", 3, 4, &five);
    struct Case
    {
        const char* timeout;
        int steps;
    };
    for (const Case& test : {Case{"abc", 60}, Case{"0", 1}, Case{"3", 3}, Case{"-2", 60}, Case{"4294967296", 60}})
    {
        SCOPED_TRACE(test.timeout);
        WriteTextFile(folder.Path() / "suite.xml",
                      Suite("logfile=\"log.txt\" mode=\"write\"", TestElement("slow.pz", "slow", test.timeout)));
        SteppingWaiter held;
        held.letFinish = false;
        {
            ControllableRefinement refinement;
            refinement.BlockAt(0);
            ktTestSuite runner(&held);
            EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
        }
        EXPECT_EQ(held.steps, test.steps);
        const std::vector<std::string> lines = LogLines(folder.Path() / "log.txt");
        ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[2], "\t\tERROR: [Distance measure] Status mismatch");
        EXPECT_EQ(lines[3], "\t\t\tOld: Complete");
        EXPECT_TRUE(lines[4] == "\t\t\tNew: Pending" || lines[4] == "\t\t\tNew: Partial") << lines[4];
    }
}

// An output folder written without its separator takes the same one; a save that fails there
// is a log line, not a box that holds up the run.
TEST_F(TestSuiteTest, AFailedSaveIntoTheOutputFolderIsLogged)
{
    DistanceFigure(folder.Path() / "ok.pz", 3, 4);
    WriteTextFile(folder.Path() / "suite.xml",
                  Suite("logfile=\"log.txt\" outdir=\"not made\"", TestElement("ok.pz", "t", "0")));
    ktTestSuite runner(&waiter);
    EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
    const std::vector<std::string> lines = LogLines(folder.Path() / "log.txt");
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2].rfind("\t\tERROR: ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("not made/ok.pz"), std::string::npos) << lines[2];
    EXPECT_FALSE(fs::exists(folder.Path() / "not made"));
    EXPECT_EQ(OpenDocuments(), 0u);
}

// A point's coordinates saved as (1,2) while its figure places it elsewhere: the difference is
// logged under the kind's name with both points written "(x,y)".
TEST_F(TestSuiteTest, AChangedCoordinateMeasureIsLoggedWithBothPoints)
{
    ktDoc* figure = NewFigure();
    ASSERT_NE(figure, nullptr);
    const auto point = figure->AddPoint(s_point(4, 7), KRReal(0.0)).lock();
    ASSERT_TRUE(point);
    const SymExpression stored(SymPoint(SymScalar(1), SymScalar(2)));
    ASSERT_FALSE(figure->AddCoordinateMeasure(point, ktValueMode::Symbolic, &stored, nullptr, false).expired());
    SaveAndClose(figure, folder.Path() / "point.pz");
    WriteTextFile(folder.Path() / "suite.xml", Suite("logfile=\"log.txt\"", TestElement("point.pz", "p", "5")));
    ktTestSuite runner(&waiter);
    EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
    const std::vector<std::string> lines = LogLines(folder.Path() / "log.txt");
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2].rfind("\t\tERROR: [Coorindate measure] Vector expression ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "\t\t\tOld: (1,2)");
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(\t\t\tNew: \(.+,.+\))"))) << lines[4];
}

// An engine failure inside one test ends that test: its document is closed and the next test
// runs.
TEST_F(TestSuiteTest, AnEngineFailureEndsOnlyItsOwnTest)
{
    DistanceFigure(folder.Path() / "a.pz", 3, 4);
    DistanceFigure(folder.Path() / "b.pz", 3, 4);
    WriteTextFile(folder.Path() / "suite.xml",
                  Suite("logfile=\"log.txt\"", TestElement("a.pz", "fails", "0") + TestElement("b.pz", "runs", "0")));
    struct FailingOnce : SteppingWaiter
    {
        void Step() override
        {
            SteppingWaiter::Step();
            if (steps == 1)
                throw AlgebraException("the expansion grew too large");
        }
    } failing;
    ktTestSuite runner(&failing);
    EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
    EXPECT_EQ(LogLines(folder.Path() / "log.txt"),
              (std::vector<std::string>{"Test suite \"\" started", "\tTest \"fails\" (a.pz)",
                                        "\t\tERROR: the test stopped: the expansion grew too large",
                                        "\tTest \"runs\" (b.pz)", "Test suite ended"}));
    EXPECT_EQ(failing.steps, 2);
    EXPECT_EQ(OpenDocuments(), 0u);
    EXPECT_EQ(wxGetCwd(), startFolder);
}

// "W" is not "w": it appends; "write" empties the old log at its first line.
TEST_F(TestSuiteTest, OnlyWAndWriteEmptyTheOldLog)
{
    for (const char* mode : {"W", "write", "append"})
    {
        SCOPED_TRACE(mode);
        WriteTextFile(folder.Path() / "log.txt", "2000-01-01 00:00:00 old\r\n");
        WriteTextFile(folder.Path() / "suite.xml",
                      Suite(std::string("name=\"S\" logfile=\"log.txt\" mode=\"") + mode + "\"", ""));
        ktTestSuite runner(&waiter);
        EXPECT_TRUE(runner.Run(PathText(folder.Path() / "suite.xml")));
        const std::vector<std::string> lines = LogLines(folder.Path() / "log.txt");
        const bool emptied = std::string(mode) == "write";
        ASSERT_EQ(lines.size(), emptied ? 2u : 3u);
        EXPECT_EQ(lines[emptied ? 0 : 1], "Test suite \"S\" started");
        if (!emptied)
            EXPECT_EQ(lines[0], "old");
    }
}

// A missing path or a folder runs nothing and logs nothing; a malformed suite file says why in
// the log it named before the fault and in the runner's problem; a log path that climbs out
// of the suite's folder writes no log and says so.
TEST_F(TestSuiteTest, UnusableSuiteFilesAreRefusedOrReportedNeverStopped)
{
    {
        ktTestSuite runner(&waiter);
        EXPECT_FALSE(runner.Run(PathText(folder.Path() / "none.xml")));
        EXPECT_FALSE(runner.Run(PathText(folder.Path())));
        EXPECT_FALSE(runner.Run(""));
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));

    WriteTextFile(folder.Path() / "broken.xml",
                  "<suite><test_suite name=\"B\" logfile=\"log.txt\"><test file=\"x.pz\" name=\"t\"/><test </suite>");
    {
        ktTestSuite runner(&waiter);
        EXPECT_TRUE(runner.Run(PathText(folder.Path() / "broken.xml")));
        EXPECT_NE(runner.Problem().find("could not be read"), wxString::npos) << runner.Problem();
    }
    const std::vector<std::string> lines = LogLines(folder.Path() / "log.txt");
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Test suite \"B\" started");
    EXPECT_EQ(lines[1], "\tTest \"t\" (x.pz)");
    EXPECT_EQ(lines[2].rfind("The test suite file \"", 0), 0u) << lines[2];

    WriteTextFile(folder.Path() / "escape.xml", Suite("logfile=\"../escaped.txt\"", ""));
    ktTestSuite runner(&waiter);
    EXPECT_TRUE(runner.Run(PathText(folder.Path() / "escape.xml")));
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "escaped.txt"));
    EXPECT_NE(runner.Problem().find("leaves"), wxString::npos) << runner.Problem();
}

// --- the comparison ---

ktResult Scalar(double value, int status = ktResultStatus::Complete)
{
    return ktResult(ktValue(SymExpression(SymScalar(value)), 0), status);
}

ktResult Point(double x, double y)
{
    return ktResult(ktValue(SymExpression(SymPoint(SymScalar(x), SymScalar(y))), 0), ktResultStatus::Complete);
}

ktResult Vector(double x, double y)
{
    return ktResult(ktValue(SymExpression(SymVector(SymScalar(x), SymScalar(y))), 0), ktResultStatus::Complete);
}

// A result that claims a state yet holds no expression.
ktResult Empty(int status = ktResultStatus::Complete)
{
    return ktResult(ktValue(), status);
}

TEST(TestSuiteComparison, EachDifferenceIsNamedWithTheStoredSideAsOld)
{
    using Visitor = ktTestSuite::TestSuiteVisitor;
    struct Case
    {
        const char* what;
        ktResult stored;
        ktResult current;
        bool equal;
        const char* error;
        const char* oldText;
        const char* newText;
    };
    const Case cases[] = {
        {"same scalar", Scalar(5), Scalar(5), true, "", "5", "5"},
        {"scalar 5 against 6", Scalar(5), Scalar(6), false, "Scalar expression mismatch", "5", "6"},
        {"below 1e-6", Scalar(5), Scalar(5 + 4e-7), true, "", nullptr, nullptr},
        {"0.001 apart", Scalar(5), Scalar(5.001), false, "Scalar expression mismatch", "5", "5.001"},
        {"point y differs", Point(1, 2), Point(1, 3), false, "Vector expression y mismatch", "(1,2)", "(1,3)"},
        {"point x differs, y not looked at", Point(1, 2), Point(4, 5), false, "Vector expression x mismatch", "(1,2)",
         "(4,5)"},
        {"scalar stored, vector computed", Scalar(5), Vector(5, 0), false, "Expression type mismatch", nullptr,
         nullptr},
        {"vector against point", Vector(1, 2), Point(1, 2), false, "Expression type mismatch", "(1,2)", "(1,2)"},
        {"pending at the time-out", Scalar(5), Scalar(5, ktResultStatus::Pending), false, "Status mismatch",
         "Complete", "Pending"},
        {"two None results", Scalar(5, ktResultStatus::None), Scalar(7, ktResultStatus::None), true, "", nullptr,
         nullptr},
        {"two empty expressions", Empty(), Empty(), true, "", "", ""},
        {"empty against an expression", Empty(), Scalar(1), false, "Expression type mismatch", "", "1"},
        {"expression against empty", Scalar(1), Empty(), false, "Expression type mismatch", "1", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        wxString error, oldText, newText;
        EXPECT_EQ(Visitor::CompareResults(test.current, test.stored, error, oldText, newText), test.equal);
        EXPECT_EQ(error, test.error);
        if (test.oldText)
            EXPECT_EQ(oldText, test.oldText);
        if (test.newText)
            EXPECT_EQ(newText, test.newText);
    }
    EXPECT_EQ(Visitor::StatusName(ktResultStatus::Partial), "Partial");
    EXPECT_EQ(Visitor::StatusName(9), "");
}

// An item the store pass never saw: "Missing result", with no old or new line.
TEST(TestSuiteComparison, AMissingResultIsLoggedWithoutOldOrNew)
{
    TemporaryFolder folder;
    ktTestSuite runner;
    ASSERT_TRUE(runner.OpenLog(PathText(folder.Path() / "log.txt"), false));
    ktTestSuite::TestSuiteVisitor visitor(&runner);
    visitor.SetMode(1);
    wxString error, oldText, newText;
    EXPECT_FALSE(visitor.CompareWithStored(std::weak_ptr<ktItem>(), Scalar(1), error, oldText, newText, false));
    EXPECT_EQ(error, "Missing result");
    visitor.LogError("Distance measure", error, oldText, newText);
    EXPECT_EQ(LogLines(folder.Path() / "log.txt"),
              std::vector<std::string>{"\t\tERROR: [Distance measure] Missing result"});
}

} // namespace file_ktTestSuiteTest
