#pragma once

// The program's own regression harness for its measurements. A suite file lists stored
// documents; each is opened through the application's document manager as a user would open
// it, the results its measurement and expression items carry are remembered, the document is
// recomputed, the runner waits for the background evaluations and compares every recomputed
// result with the stored one. Every test and every difference goes into a time-stamped log
// file, the run's only report; a recomputed document can be saved into an output folder.
//
// Suite file (read through the hardened SAX layer):
//     <suite>
//       <test_suite name="S" logfile="log.txt" mode="write" outdir="out">
//         <test file="figure.pz" name="t1" timeout="5"/>
//       </test_suite>
//     </suite>
// "mode" "w" or "write" (exactly) empties an earlier log, anything else appends; "timeout" is
// the most whole seconds to wait, 60 unless it reads as an unsigned 32-bit decimal.
//
// Paths come from the suite file, which anyone may have written. A relative log, output or
// test path is taken inside the suite file's folder and refused, with a log line, when it
// climbs out of it; an absolute path is used as written, as the file format intends. A
// document saved into the output folder takes only the test path's file name.
//
// Log lines are "YYYY-MM-DD HH:MM:SS message" in local time, UTF-8, ending CR LF. Each line is
// appended to the file as it is written, so a run that stops leaves every line before it.
//
// Main thread only: the run blocks it, waiting in steps (one second each in the program) while
// background evaluations run. Nothing holds a run up: what a tested document would show in a
// message box goes into the log, and a throw out of one test ends that test only. A document
// the user has open is not tested, so that closing it cannot throw the user's changes away.
// The working folder is the suite file's during the run and the earlier one again afterwards,
// on every path.

#include "document/evaluation/ktResult.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/items/ktItemVisitor.h"

#include <wx/string.h>

#include <map>
#include <memory>

class ktItem;
class ktItemSymbolicResult;
class wxDocument;

class ktTestSuite
{
public:
    // One step of the wait for the background evaluations. The program's step sleeps one
    // second; a test's steps without sleeping.
    class Waiter
    {
    public:
        virtual ~Waiter() = default;
        virtual void Step() = 0;
    };

    // The waiter, when given, must outlive the runner; without one each step sleeps a second.
    explicit ktTestSuite(Waiter* waiter = nullptr);
    ktTestSuite(const ktTestSuite&) = delete;
    ktTestSuite& operator=(const ktTestSuite&) = delete;
    ~ktTestSuite();

    // False, logging nothing, when no regular file is at the path; otherwise true, whatever the
    // tests found. A suite file that cannot be read or parsed says why in its log when it named
    // one before the fault, and in Problem in any case.
    bool Run(const wxString& path);
    // Why the last run's suite file could not be read whole; empty when it could.
    const wxString& Problem() const { return problem_; }

    // One document: opened, stored, recomputed, compared, saved when an output folder is set,
    // closed without a prompt. True when it opened as a figure document and both passes ran.
    bool RunTest(const wxString& path, unsigned timeout);

    // Remembers the path; in write mode (append false) the file is emptied by the next line or
    // by CloseLog. Whether the log can be written: the file exists or was created.
    bool OpenLog(const wxString& path, bool append);
    void CloseLog();
    // Appends the stamped line; dropped when no log can be opened at the remembered path.
    void Log(const wxString& message);
    // Empty: nothing is saved. Otherwise always kept with a trailing separator.
    void SetOutputDir(const wxString& folder);

    class TXH_Base;
    class TXH_TestSuite;
    class TXH_Test;
    class TestSuiteVisitor;

private:
    void RegisterHandlers();
    // The suite's path made absolute: relative ones inside the suite file's folder. False, with
    // a log line naming it, for a relative path that leaves the folder.
    bool ResolveSuitePath(const wxString& written, wxString& absolute);
    void StartSuite(const wxString& name, const wxString& logFile, const wxString& mode, const wxString& outDir);
    void EndSuite();
    void StartTest(const wxString& file, const wxString& name, const wxString& timeout);
    // The body of RunTest, which turns what it throws into a log line.
    bool RunOpenedTest(wxDocument& document, unsigned timeout);
    void SaveToOutput(wxDocument& document, const wxString& testPath);

    Waiter* waiter_;
    wxString startFolder_;
    wxString suiteFolder_;
    ktXMLParser reader_;
    bool handlersRegistered_ = false;

    wxString logPath_;
    bool logOpen_ = false;
    // Write mode: the file is emptied before the next line goes in.
    bool logEmptyFirst_ = false;
    wxString outputDir_;
    wxString problem_;
};

// Store mode keeps every compared item's result; compare mode checks the items' results
// against what was kept and logs each difference through the runner.
class ktTestSuite::TestSuiteVisitor : public ktItemVisitor
{
public:
    explicit TestSuiteVisitor(ktTestSuite* runner);

    // 0 stores (and forgets what was stored); anything else compares.
    void SetMode(int mode);

    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    // The item's entry (in the second table for second) becomes a copy of the result, while
    // the item lives.
    void StoreResult(const std::weak_ptr<ktItem>& item, const ktResult& result, bool second);
    // "Missing result" without an entry for the item; otherwise CompareResults. True: equal.
    bool CompareWithStored(const std::weak_ptr<ktItem>& item, const ktResult& result, wxString& error,
                           wxString& oldText, wxString& newText, bool second);
    // Appends the reason to error and writes both sides (old the stored one) when they differ.
    static bool CompareResults(const ktResult& current, const ktResult& stored, wxString& error, wxString& oldText,
                               wxString& newText);
    static wxString StatusName(int status);
    void LogError(const wxString& kind, const wxString& error, const wxString& oldText, const wxString& newText);

private:
    // Stores or compares one item's result under its kind name.
    void Take(const ktItemSymbolicResult& item, const std::weak_ptr<ktItem>& handle, const wxString& kind);
    void TakePart(const std::weak_ptr<ktItem>& handle, const ktResult& result, const wxString& kind, bool second);

    int mode_ = 0;
    ktTestSuite* runner_;
    std::map<const ktItem*, ktResult> first_;
    std::map<const ktItem*, ktResult> second_;
};
