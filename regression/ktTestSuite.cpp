#include "regression/ktTestSuite.h"

#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Registration.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/simplify/Pipelines.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace file_ktTestSuite
{
constexpr unsigned kDefaultTimeout = 60;

class SleepingWaiter : public ktTestSuite::Waiter
{
public:
    void Step() override { std::this_thread::sleep_for(std::chrono::seconds(1)); }
};

SleepingWaiter& TheSleepingWaiter()
{
    static SleepingWaiter waiter;
    return waiter;
}

// 60 unless the whole text is an unsigned decimal that fits 32 bits.
unsigned ReadTimeout(const wxString& text)
{
    const std::string digits = text.utf8_string();
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end)
        return kDefaultTimeout;
    return value;
}

// Puts the working folder back when the run ends, however it ends.
class WorkingFolderGuard
{
public:
    explicit WorkingFolderGuard(const wxString& folder) : folder_(folder) {}
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;
    ~WorkingFolderGuard()
    {
        if (!folder_.empty())
            wxSetWorkingDirectory(folder_);
    }

private:
    wxString folder_;
};

// While a test runs, what the document would tell the user in a message box (a file that
// cannot be read, a save that failed) goes into the log instead, so that no box holds up the
// run. A question gets the answer that changes nothing.
class LoggingNotifier : public ktUserNotifier
{
public:
    explicit LoggingNotifier(ktTestSuite& runner) : runner_(runner), previous_(Registration<ktUserNotifier>::Get())
    {
        RegisterUserNotifier(this);
    }
    LoggingNotifier(const LoggingNotifier&) = delete;
    LoggingNotifier& operator=(const LoggingNotifier&) = delete;
    ~LoggingNotifier() override { RegisterUserNotifier(previous_); }

    int ShowMessage(const wxString& message, const wxString&, long style) override
    {
        runner_.Log("\t\tERROR: " + message);
        if (style & wxCANCEL)
            return wxCANCEL;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    void BeginBusy() override
    {
        if (previous_)
            previous_->BeginBusy();
    }
    void EndBusy() override
    {
        if (previous_)
            previous_->EndBusy();
    }

private:
    ktTestSuite& runner_;
    ktUserNotifier* previous_;
};

int KindOf(const SymExpression& expression)
{
    return expression.IsEmpty() ? SymKind::Empty : expression.Object()->Kind();
}

bool IsVectorKind(int kind)
{
    return kind == SymKind::Vector || kind == SymKind::Point;
}

wxString PairText(const SymExpression& expression)
{
    const SymVector vector = expression.Object()->AsVector();
    return "(" + wxString(vector.GetX().AsString(6)) + "," + wxString(vector.GetY().AsString(6)) + ")";
}

// The stored and recomputed results' texts take six significant digits.
constexpr int kNumberFormat = 6;
} // namespace file_ktTestSuite

using namespace file_ktTestSuite;

// ---------------------------------------------------------------------------------------
// The suite file's handlers

class ktTestSuite::TXH_Base : public ktXMLHandler
{
public:
    explicit TXH_Base(ktTestSuite* owner) : owner_(owner) {}

protected:
    ktTestSuite* owner_;
};

class ktTestSuite::TXH_TestSuite : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        owner_->StartSuite(attributes["name"], attributes["logfile"], attributes["mode"], attributes["outdir"]);
    }
    void EndElement(const wxString&, wxString) override { owner_->EndSuite(); }
};

class ktTestSuite::TXH_Test : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        owner_->StartTest(attributes["file"], attributes["name"], attributes["timeout"]);
    }
};

// ---------------------------------------------------------------------------------------
// The runner

ktTestSuite::ktTestSuite(Waiter* waiter)
    : waiter_(waiter ? waiter : &TheSleepingWaiter()), startFolder_(wxGetCwd())
{
}

ktTestSuite::~ktTestSuite()
{
    if (!startFolder_.empty())
        wxSetWorkingDirectory(startFolder_);
}

void ktTestSuite::RegisterHandlers()
{
    if (handlersRegistered_)
        return;
    reader_.AddHandler("test_suite", std::make_shared<TXH_TestSuite>(this));
    reader_.AddHandler("test", std::make_shared<TXH_Test>(this));
    handlersRegistered_ = true;
}

bool ktTestSuite::Run(const wxString& path)
{
    problem_.clear();
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    RegisterHandlers();
    wxFileName suite(path);
    suite.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    suiteFolder_ = suite.GetPath();
    const WorkingFolderGuard restore(startFolder_);
    {
        const wxLogNull quiet;
        wxSetWorkingDirectory(suiteFolder_);
    }
    if (!reader_.ParseFile(suite.GetFullPath()))
    {
        problem_ = wxString::Format("The test suite file \"%s\" could not be read: %s", suite.GetFullPath(),
                                    reader_.ErrorMessage());
        if (!logPath_.empty())
            Log(problem_);
        CloseLog();
    }
    return true;
}

bool ktTestSuite::ResolveSuitePath(const wxString& written, wxString& absolute)
{
    wxFileName name(written);
    if (name.IsAbsolute())
    {
        name.Normalize(wxPATH_NORM_DOTS);
        absolute = name.GetFullPath();
        return true;
    }
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, suiteFolder_);
    absolute = name.GetFullPath();
    const wxString separator = wxFileName::GetPathSeparator();
    const wxString inside = suiteFolder_.EndsWith(separator) ? suiteFolder_ : suiteFolder_ + separator;
    if (absolute.StartsWith(inside) || absolute == suiteFolder_)
        return true;
    absolute.clear();
    return false;
}

void ktTestSuite::StartSuite(const wxString& name, const wxString& logFile, const wxString& mode,
                             const wxString& outDir)
{
    const bool append = mode != "w" && mode != "write";
    wxString logPath;
    if (!logFile.empty() && !ResolveSuitePath(logFile, logPath))
        problem_ = wxString::Format("The log path \"%s\" leaves the test suite's folder; no log is written.", logFile);
    OpenLog(logPath, append);
    wxString output;
    if (!outDir.empty() && !ResolveSuitePath(outDir, output))
        Log(wxString::Format("\tThe output folder \"%s\" leaves the test suite's folder; nothing is saved.", outDir));
    SetOutputDir(output);
    Log(wxString::Format("Test suite \"%s\" started", name));
}

void ktTestSuite::EndSuite()
{
    Log("Test suite ended");
    CloseLog();
}

void ktTestSuite::StartTest(const wxString& file, const wxString& name, const wxString& timeout)
{
    const unsigned seconds = ReadTimeout(timeout);
    Log(wxString::Format("\tTest \"%s\" (%s)", name, file));
    if (file.empty())
        return;
    wxString path;
    if (!ResolveSuitePath(file, path))
    {
        Log("\t\tERROR: the test file's path leaves the test suite's folder; it was not run");
        return;
    }
    RunTest(path, seconds);
}

bool ktTestSuite::RunTest(const wxString& path, unsigned timeout)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return false;
    // The manager would hand back a document the user has open, and closing it after the test
    // would throw away the user's changes.
    if (manager->FindDocumentByPath(path))
    {
        Log("\t\tERROR: the document is open in the program; it was not tested");
        return false;
    }
    const LoggingNotifier toLog(*this);
    wxDocument* document = manager->CreateDocument(path, wxDOC_SILENT);
    if (!document)
        return false;
    bool ran = false;
    try
    {
        ran = RunOpenedTest(*document, timeout);
        if (!outputDir_.empty())
            SaveToOutput(*document, path);
    }
    catch (const AlgebraException& problem)
    {
        Log(wxString::Format("\t\tERROR: the test stopped: %s", problem.what()));
        ran = false;
    }
    catch (const std::exception& problem)
    {
        Log(wxString::Format("\t\tERROR: the test stopped: %s", problem.what()));
        ran = false;
    }
    catch (...)
    {
        Log("\t\tERROR: the test stopped");
        ran = false;
    }
    document->Modify(false);
    const wxDocVector open = manager->GetDocumentsVector();
    if (std::find(open.begin(), open.end(), document) != open.end())
    {
        // The last view's removal deletes the document; one without views is closed directly.
        if (document->GetViewsVector().empty())
            manager->CloseDocument(document, true);
        else
            document->DeleteAllViews();
    }
    return ran;
}

bool ktTestSuite::RunOpenedTest(wxDocument& document, unsigned timeout)
{
    auto* figure = dynamic_cast<ktDoc*>(&document);
    if (!figure)
        return false;
    TestSuiteVisitor visitor(this);
    figure->VisitItems(visitor, false);
    figure->Recompute(true);
    unsigned steps = 0;
    do
    {
        waiter_->Step();
        ++steps;
    } while (ktBackgroundEvaluate::GetRunningCount() > 0 && steps < timeout);
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    visitor.SetMode(1);
    figure->VisitItems(visitor, false);
    return true;
}

// A save that fails says so through the notifier, into the log.
void ktTestSuite::SaveToOutput(wxDocument& document, const wxString& testPath)
{
    document.OnSaveDocument(outputDir_ + wxFileName(testPath).GetFullName());
}

// ---------------------------------------------------------------------------------------
// The log

bool ktTestSuite::OpenLog(const wxString& path, bool append)
{
    logPath_ = path;
    logOpen_ = false;
    logEmptyFirst_ = false;
    if (path.empty() || wxDirExists(path))
        return false;
    const wxLogNull quiet;
    wxFFile file(path, "ab");
    if (!file.IsOpened())
        return false;
    logOpen_ = true;
    logEmptyFirst_ = !append;
    return true;
}

void ktTestSuite::CloseLog()
{
    if (!logOpen_)
        return;
    if (logEmptyFirst_)
    {
        const wxLogNull quiet;
        wxFFile emptied(logPath_, "wb");
        logEmptyFirst_ = false;
    }
    logOpen_ = false;
}

void ktTestSuite::Log(const wxString& message)
{
    if (!logOpen_ && !OpenLog(logPath_, true))
        return;
    const wxDateTime now = wxDateTime::Now();
    const wxString line =
        wxString::Format("%s %s %s", now.Format("%Y-%m-%d"), now.Format("%H:%M:%S"), message) + "\r\n";
    {
        const wxLogNull quiet;
        wxFFile file(logPath_, logEmptyFirst_ ? "wb" : "ab");
        if (file.IsOpened())
        {
            const wxScopedCharBuffer bytes = line.utf8_str();
            file.Write(bytes.data(), bytes.length());
        }
    }
    logEmptyFirst_ = false;
    CloseLog();
}

void ktTestSuite::SetOutputDir(const wxString& folder)
{
    outputDir_ = folder;
    const wxString separator = wxFileName::GetPathSeparator();
    if (!outputDir_.empty() && !outputDir_.EndsWith(separator))
        outputDir_ += separator;
}

// ---------------------------------------------------------------------------------------
// The visitor

ktTestSuite::TestSuiteVisitor::TestSuiteVisitor(ktTestSuite* runner) : runner_(runner) {}

void ktTestSuite::TestSuiteVisitor::SetMode(int mode)
{
    mode_ = mode;
    if (mode == 0)
    {
        first_.clear();
        second_.clear();
    }
}

void ktTestSuite::TestSuiteVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Angle measure");
}

void ktTestSuite::TestSuiteVisitor::VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Area measure");
}

void ktTestSuite::TestSuiteVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Circle radius measure");
}

void ktTestSuite::TestSuiteVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    // The log's readers search for this spelling.
    Take(item, handle, "Coorindate measure");
}

void ktTestSuite::TestSuiteVisitor::VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Direction measure");
}

void ktTestSuite::TestSuiteVisitor::VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Distance measure");
}

void ktTestSuite::TestSuiteVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Expression");
}

void ktTestSuite::TestSuiteVisitor::VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Perimeter measure");
}

void ktTestSuite::TestSuiteVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    Take(item, handle, "Vector Coefficient measure");
}

// A line's equation is compared by its two parts, so that a difference says which one.
void ktTestSuite::TestSuiteVisitor::VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    ktResult result;
    static_cast<const ktItemSymbolicResult&>(item).GetValue(result);
    ktResult x = result;
    ktResult y = result;
    const SymExpression whole = result.currentValue.GetExpression(0);
    if (IsVectorKind(KindOf(whole)))
    {
        const SymVector parts = whole.Object()->AsVector();
        x.currentValue = ktValue(SymExpression(parts.GetX()), 0);
        y.currentValue = ktValue(SymExpression(parts.GetY()), 0);
    }
    TakePart(handle, x, "Equation X measure", false);
    TakePart(handle, y, "Equation Y measure", true);
}

void ktTestSuite::TestSuiteVisitor::Take(const ktItemSymbolicResult& item, const std::weak_ptr<ktItem>& handle,
                                         const wxString& kind)
{
    ktResult result;
    item.GetValue(result);
    TakePart(handle, result, kind, false);
}

void ktTestSuite::TestSuiteVisitor::TakePart(const std::weak_ptr<ktItem>& handle, const ktResult& result,
                                             const wxString& kind, bool second)
{
    if (mode_ == 0)
    {
        StoreResult(handle, result, second);
        return;
    }
    wxString error, oldText, newText;
    if (!CompareWithStored(handle, result, error, oldText, newText, second))
        LogError(kind, error, oldText, newText);
}

void ktTestSuite::TestSuiteVisitor::StoreResult(const std::weak_ptr<ktItem>& item, const ktResult& result, bool second)
{
    if (const std::shared_ptr<ktItem> alive = item.lock())
        (second ? second_ : first_)[alive.get()] = result;
}

bool ktTestSuite::TestSuiteVisitor::CompareWithStored(const std::weak_ptr<ktItem>& item, const ktResult& result,
                                                      wxString& error, wxString& oldText, wxString& newText,
                                                      bool second)
{
    const std::map<const ktItem*, ktResult>& table = second ? second_ : first_;
    const std::shared_ptr<ktItem> alive = item.lock();
    const auto stored = alive ? table.find(alive.get()) : table.end();
    if (stored == table.end())
    {
        error += "Missing result";
        return false;
    }
    return CompareResults(result, ktResult(stored->second), error, oldText, newText);
}

// A result that is not "None" yet holds no expression compares as an empty kind of its own:
// two empty ones are equal, an empty one against an expression is a type mismatch.
bool ktTestSuite::TestSuiteVisitor::CompareResults(const ktResult& current, const ktResult& stored, wxString& error,
                                                   wxString& oldText, wxString& newText)
{
    if (current.status != stored.status)
    {
        error += "Status mismatch";
        oldText = StatusName(stored.status);
        newText = StatusName(current.status);
        return false;
    }
    if (current.status == ktResultStatus::None)
        return true;
    const SymExpression before = stored.currentValue.GetExpression(0);
    const SymExpression now = current.currentValue.GetExpression(0);
    const int beforeKind = KindOf(before);
    const int nowKind = KindOf(now);
    if (IsVectorKind(beforeKind) && IsVectorKind(nowKind))
    {
        oldText = PairText(before);
        newText = PairText(now);
    }
    else
    {
        oldText = before.AsString(kNumberFormat);
        newText = now.AsString(kNumberFormat);
    }
    if (beforeKind != nowKind)
    {
        error += "Expression type mismatch";
        return false;
    }
    SimplifyExpressionComparison comparison;
    if (beforeKind == SymKind::Empty)
        return true;
    if (beforeKind == SymKind::Scalar)
    {
        const bool equal = comparison.AreEqual(before.Object()->AsScalar(), now.Object()->AsScalar());
        if (!equal)
            error += "Scalar expression mismatch";
        return equal;
    }
    if (IsVectorKind(beforeKind))
    {
        const SymVector oldVector = before.Object()->AsVector();
        const SymVector newVector = now.Object()->AsVector();
        if (!comparison.AreEqual(oldVector.GetX(), newVector.GetX()))
        {
            error += "Vector expression x mismatch";
            return false;
        }
        const bool equal = comparison.AreEqual(oldVector.GetY(), newVector.GetY());
        if (!equal)
            error += "Vector expression y mismatch";
        return equal;
    }
    error += "Unknown expression type";
    return false;
}

wxString ktTestSuite::TestSuiteVisitor::StatusName(int status)
{
    switch (status)
    {
    case ktResultStatus::None:
        return "None";
    case ktResultStatus::Pending:
        return "Pending";
    case ktResultStatus::Partial:
        return "Partial";
    case ktResultStatus::Complete:
        return "Complete";
    default:
        return wxString();
    }
}

void ktTestSuite::TestSuiteVisitor::LogError(const wxString& kind, const wxString& error, const wxString& oldText,
                                             const wxString& newText)
{
    if (!runner_)
        return;
    runner_->Log(wxString::Format("\t\tERROR: [%s] %s", kind, error));
    if (!oldText.empty())
        runner_->Log(wxString::Format("\t\t\tOld: %s", oldText));
    if (!newText.empty())
        runner_->Log(wxString::Format("\t\t\tNew: %s", newText));
}
