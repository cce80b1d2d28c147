// Document files and the clipboard through the real reader and writer: the container chosen
// by the name (plain XML, zlib, gzip), damaged and oversized files refused with nothing
// changed, the converted copy, the angle-mode question, the history after opening, saving
// through a file beside the target, and copy and paste through the "XML" bytes.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktFileAngleMode.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/items/ktEquation.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktFileReplace.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/RecordingDocHost.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace file_ktDocFilesTest
{
using namespace reader_testing;

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
}

// zlib's one-call form, as the program's own files are made.
std::string ZlibPacked(const std::string& text)
{
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string packed(length, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &length,
                       reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size())),
              Z_OK);
    packed.resize(length);
    return packed;
}

// A gzip member (window bits 31), as a general-purpose compressor makes one.
std::string GzipPacked(const std::string& text)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A view of the document that keeps settings of its own in the text; it can be told to fail.
class SettingsView : public wxView, public ktViewSettingsIO
{
public:
    void OnDraw(wxDC*) override {}
    bool WriteViewSettings(wxXmlOutputStream&, bool) override { return !failWriting; }
    bool ReadViewSettings(const char* buffer, std::size_t length) override
    {
        readBytes.assign(buffer, length);
        return true;
    }
    bool ReadViewSettings(const wxString&) override { return true; }

    bool failWriting = false;
    std::string readBytes;
};

// Answers the angle-mode question from a script and counts the questions.
class ScriptedAsker : public ktAngleModeAsker
{
public:
    ScriptedAsker() { RegisterAngleModeAsker(this); }
    ScriptedAsker(const ScriptedAsker&) = delete;
    ScriptedAsker& operator=(const ScriptedAsker&) = delete;
    ~ScriptedAsker() override { RegisterAngleModeAsker(nullptr); }
    ktAngleModeAnswer Ask(int fileMode, int programMode, bool) override
    {
        asked.emplace_back(fileMode, programMode);
        return answer;
    }
    ktAngleModeAnswer answer;
    std::vector<std::pair<int, int>> asked;
};

class RecordingAngleHost : public RecordingDocHost
{
public:
    void SyncAngleModeChoice(int mode) override { shownModes.push_back(mode); }
    std::vector<int> shownModes;
};

// The names in a folder, to see that no stray file is left.
std::set<wxString> FolderNames(const wxString& folder)
{
    std::set<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

class DocumentFiles : public DocumentFramework
{
protected:
    static void SetUpTestSuite() { InstallXMLDOMReader(); }

    DocumentFiles()
    {
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
        folder = wxFileName::CreateTempFileName("plimsy-files");
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder, 0700);
        // The program's default settings, as start-up makes them: the angle mode lives there.
        InitDefaultDisplayProperties();
        SetDefaultAngleMode(0);
        ktDocIO::ResolveFileAngleModeDialog::ForgetSettings();
    }
    ~DocumentFiles() override
    {
        CloseAll();
        SetConvertOnLoad(false);
        FreeDefaultDisplayProperties();
        ktDocIO::ResolveFileAngleModeDialog::ForgetSettings();
        RegisterFileWriter(nullptr);
        RegisterFileReader(nullptr);
        RegisterSnapshotIO(nullptr);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    wxString Path(const wxString& name) const { return folder + "/" + name; }

    // A fresh document whose history holds its first state, as the program makes one.
    ktDoc* Fresh()
    {
        ktDoc* document = NewDocument();
        if (document)
        {
            ktDocEditGuard bracket(document, "Start");
            (void)bracket;
        }
        return document;
    }

    std::weak_ptr<ktItem> Point(ktDoc* document, double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0));
    }

    // A figure of kinds the file format writes whole: points, a segment, an infinite line, a
    // circle, an ellipse with an arc on it, a midpoint constraint, a distance with its exact
    // value and a real expression.
    ktDoc* Figure()
    {
        ktDoc* document = Fresh();
        if (!document)
            return nullptr;
        const auto a = Point(document, 0, 0);
        const auto b = Point(document, 4, 2);
        const auto m = Point(document, 1, 3);
        const auto rim = Point(document, 5, 0);
        const auto f1 = Point(document, -3, 0);
        const auto f2 = Point(document, 3, 0);
        const auto on = Point(document, 0, 4);
        std::weak_ptr<ktItem> start = Point(document, -5, 0);
        std::weak_ptr<ktItem> end = Point(document, 0, -4);
        EXPECT_FALSE(document->AddLineSegment(a, b).expired());
        EXPECT_FALSE(document->AddLineInfinite(s_line(KRReal(3.0), KRReal(-4.0), KRReal(2.5)), {}).expired());
        EXPECT_FALSE(document->AddCircle(a, rim).expired());
        const auto ellipse = document->AddEllipse(f1, f2, on);
        EXPECT_FALSE(ellipse.expired());
        EXPECT_FALSE(document->AddArc(ellipse, KRReal(0.0), KRReal(0.0), false, start, end).expired());
        EXPECT_FALSE(document->AddMidpointConstraint(a, b, m).expired());
        const SymExpression five{SymScalar(5)};
        EXPECT_FALSE(document->AddDistanceMeasure(a, rim, ktValueMode::Symbolic, &five, nullptr, false).expired());
        EXPECT_FALSE(document
                         ->AddExpression(s_point(-1.0, 2.0), KRMUIObject(std::wstring(L"cos(0)+1/4")), ktValueMode::Real,
                                         nullptr, nullptr, 0)
                         .expired());
        return document;
    }

    static std::size_t Count(ktDoc* document) { return document->GetItemSet()->GetCount(); }

    // Opens the file as the document manager does, in a new document of the template.
    ktDoc* Open(const wxString& path)
    {
        ktDoc* document = NewDocument();
        if (!document)
            return nullptr;
        if (!document->OnOpenDocument(path))
            return nullptr;
        return document;
    }

    // The text a file holds: the whole document with its settings, UTF-16LE.
    std::string FileText(ktDoc& document) { return WriteDocumentBytes(document, nullptr, true); }

    ktDocIO io;
    wxString folder;
    RecordingNotifier notifier;
};

TEST_F(DocumentFiles, TheContainerFollowsTheNameAndBothHeadersOpen)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    const std::string text = FileText(*figure);
    struct Case
    {
        const char* name;
        std::function<std::string(const std::string&)> pack;
    };
    const Case cases[] = {
        {"plain.xml", [](const std::string& t) { return t; }},
        {"F.XML", [](const std::string& t) { return t; }},
        {"zlib.pz", ZlibPacked},
        {"gzip.pz", GzipPacked},
        {"a.xml.pz", ZlibPacked},
        {"no-extension", ZlibPacked},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.pack(text));
        ktDoc* read = Open(Path(c.name));
        ASSERT_NE(read, nullptr);
        ExpectSameItems(*figure, *read);
        EXPECT_EQ(read->GetTitle(), c.name);
        EXPECT_EQ(read->GetFilename(), Path(c.name));
        // Reading the variables into the engine marks a document modified: an opened one is not.
        EXPECT_FALSE(read->IsModified());
    }
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DocumentFiles, ADamagedOrOversizedFileIsRefusedAndTheDocumentKeepsWhatItHad)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    const std::string text = FileText(*figure);
    const std::string packed = ZlibPacked(text);
    std::string wrongCheck = GzipPacked(text);
    // The gzip trailer: CRC-32, then the length.
    wrongCheck[wrongCheck.size() - 8] ^= 0x5a;
    const std::string beyondCap(ktDocIO::GetMaxTextBytes() + 1, '\0');
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut.pz", packed.substr(0, packed.size() / 2)},
        {"wrong-check.pz", wrongCheck},
        {"plain-inside.pz", text},
        {"empty.pz", ""},
        {"empty.xml", ""},
        {"cut-text.xml", text.substr(0, text.size() / 2)},
        {"zeros.pz", ZlibPacked(beyondCap)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.bytes);
        ktDoc* document = Fresh();
        ASSERT_NE(document, nullptr);
        Point(document, 7, 7);
        document->Modify(false);
        const std::size_t before = Count(document);
        notifier.messages.clear();
        EXPECT_FALSE(document->OnOpenDocument(Path(c.name)));
        EXPECT_EQ(Count(document), before);
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].message, "Sorry, could not open this file.");
    }
    ktDoc* document = Fresh();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->OnOpenDocument(Path("missing.pz")));
    EXPECT_FALSE(document->OnOpenDocument(folder));
}

TEST_F(DocumentFiles, ConvertingWritesTheInflatedTextBesideAndNeverOverwrites)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    const std::string text = FileText(*figure);
    WriteBytes(Path("p.pz"), ZlibPacked(text));
    WriteBytes(Path("q.pz"), GzipPacked(text));
    WriteBytes(Path("q.pz.xml"), "kept");
    WriteBytes(Path("r.xml"), text);
    SetConvertOnLoad(true);

    ktDoc* p = Open(Path("p.pz"));
    ASSERT_NE(p, nullptr);
    ExpectSameItems(*figure, *p);
    EXPECT_EQ(ReadBytes(Path("p.pz.xml")), text);
    // The copy is the document itself: it opens as plain XML.
    ktDoc* copy = Open(Path("p.pz.xml"));
    ASSERT_NE(copy, nullptr);
    ExpectSameItems(*figure, *copy);

    ASSERT_NE(Open(Path("q.pz")), nullptr);
    EXPECT_EQ(ReadBytes(Path("q.pz.xml")), "kept");
    ASSERT_NE(Open(Path("r.xml")), nullptr);
    EXPECT_FALSE(wxFileName::FileExists(Path("r.xml.xml")));
    EXPECT_EQ(FolderNames(folder),
              (std::set<wxString>{"p.pz", "p.pz.xml", "q.pz", "q.pz.xml", "r.xml"}));
}

TEST_F(DocumentFiles, AWorkbookMembersTemporaryCopyTakesTheEntrysNameAndLeavesNoCopy)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    const std::string text = FileText(*figure);
    SetConvertOnLoad(true);
    struct Case
    {
        const char* entry;
        std::string bytes;
    };
    const Case cases[] = {{"figures/plain.xml", text}, {"figures/packed.pz", ZlibPacked(text)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        WriteBytes(Path("plimsy-member1234"), c.bytes);
        ktDoc* read = nullptr;
        {
            ktMemberOpenScope member(c.entry);
            read = Open(Path("plimsy-member1234"));
        }
        ASSERT_NE(read, nullptr);
        ExpectSameItems(*figure, *read);
        EXPECT_EQ(read->GetTitle(), wxFileName(c.entry).GetFullName());
        wxRemoveFile(Path("plimsy-member1234"));
        EXPECT_TRUE(FolderNames(folder).empty());
    }
    EXPECT_TRUE(GetOpeningMemberName().empty());
}

TEST_F(DocumentFiles, AFileInAnotherAngleModeAsksOnceAndTheAnswerIsKept)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    SetDefaultAngleMode(1);
    WriteBytes(Path("degrees.pz"), ZlibPacked(FileText(*figure)));
    SetDefaultAngleMode(0);
    WriteBytes(Path("radians.pz"), ZlibPacked(FileText(*figure)));
    // Without default settings: no mode to settle.
    WriteBytes(Path("bare.pz"), ZlibPacked(WriteDocumentBytes(*figure, nullptr, false)));

    ScriptedAsker asker;
    RecordingAngleHost host;
    bool accepted = true;
    // The same mode as the program's is accepted silently; none found leaves the flag.
    EXPECT_TRUE(io.LoadFile(*figure, Path("radians.pz"), true, accepted));
    EXPECT_TRUE(accepted);
    accepted = false;
    EXPECT_TRUE(io.LoadFile(*figure, Path("bare.pz"), true, accepted));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(asker.asked.empty());

    // Kept: the program stays in radians and the file's values count as not taken.
    asker.answer = {true, false, false};
    accepted = true;
    EXPECT_TRUE(io.LoadFile(*figure, Path("degrees.pz"), true, accepted));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0], std::make_pair(1, 0));
    ASSERT_NE(Open(Path("degrees.pz")), nullptr);
    EXPECT_EQ(asker.asked.size(), 2u);

    // Adopted, always: the program's mode and the frame's control change, the choice is
    // stored, and the next differing file is settled without a question.
    asker.answer = {true, true, true};
    accepted = false;
    EXPECT_TRUE(io.LoadFile(*figure, Path("degrees.pz"), true, accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
    EXPECT_EQ(host.shownModes, std::vector<int>{1});
    EXPECT_EQ(asker.asked.size(), 3u);
    bool stored = false;
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    EXPECT_TRUE(wxConfigBase::Get(false)->Read("/Settings/ResolveFileAngleModeDialog.DontAskAgain", &stored));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(
        wxConfigBase::Get(false)->Read("/Settings/ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode", &stored));
    EXPECT_TRUE(stored);

    accepted = false;
    EXPECT_TRUE(io.LoadFile(*figure, Path("radians.pz"), true, accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
    EXPECT_EQ(asker.asked.size(), 3u);

    // A later run reads the stored answers and asks nothing either.
    ktDocIO::ResolveFileAngleModeDialog::ForgetSettings();
    EXPECT_TRUE(io.LoadFile(*figure, Path("degrees.pz"), true, accepted));
    EXPECT_EQ(asker.asked.size(), 3u);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
}

TEST_F(DocumentFiles, ACancelledQuestionKeepsTheProgramsMode)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    SetDefaultAngleMode(1);
    WriteBytes(Path("degrees.xml"), FileText(*figure));
    SetDefaultAngleMode(0);
    ScriptedAsker asker;
    bool accepted = true;
    EXPECT_TRUE(io.LoadFile(*figure, Path("degrees.xml"), false, accepted));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
    // Nothing was confirmed: the next file asks again.
    EXPECT_TRUE(io.LoadFile(*figure, Path("degrees.xml"), false, accepted));
    EXPECT_EQ(asker.asked.size(), 2u);
}

// The question as the program asks it: the layout of the resource folder, loaded once, its
// labels naming the file's mode and the program's, the remembered choice preselected; a
// layout without one of its four controls is never shown.
TEST_F(DocumentFiles, TheQuestionsLayoutNamesBothModesAndAnswersWhatWasChosen)
{
    wxXmlResourceEx* previous = wxXmlResourceEx::Set(new wxXmlResourceEx());
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    resource->InitAllHandlers();
    ASSERT_TRUE(resource->Load(PLIMSY_TEST_DATA "/../../../res/kt_resolve_file_angle_mode_dialog.xrc"));
    SetDefaultAngleMode(0);
    {
        ktDocIO::ResolveFileAngleModeDialog dialog(1);
        ASSERT_TRUE(dialog.LoadLayout(nullptr, true));
        EXPECT_EQ(dialog.explanation->GetLabel(), "This file was saved using Degrees, but the program is using Radians.");
        EXPECT_EQ(dialog.keepRadio->GetLabel(), "Keep using Radians");
        EXPECT_EQ(dialog.changeRadio->GetLabel(), "Change to Degrees");
        EXPECT_TRUE(dialog.changeRadio->GetValue());
        EXPECT_FALSE(dialog.keepRadio->GetValue());
        EXPECT_FALSE(dialog.alwaysCheck->GetValue());
        dialog.alwaysCheck->SetValue(true);
        dialog.CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
        const ktAngleModeAnswer answer = dialog.ShowAndAnswer();
        EXPECT_TRUE(answer.confirmed);
        EXPECT_TRUE(answer.changeToFileMode);
        EXPECT_TRUE(answer.alwaysDoThis);
    }
    {
        ktDocIO::ResolveFileAngleModeDialog dialog(1);
        ASSERT_TRUE(dialog.LoadLayout(nullptr, false));
        EXPECT_TRUE(dialog.keepRadio->GetValue());
        dialog.CallAfter([&dialog] { dialog.EndModal(wxID_CANCEL); });
        EXPECT_FALSE(dialog.ShowAndAnswer().confirmed);
    }
    // The same layout without its check box.
    std::string layout = ReadBytes(PLIMSY_TEST_DATA "/../../../res/kt_resolve_file_angle_mode_dialog.xrc");
    const std::size_t box = layout.find("name=\"CAM_ALWAYS_DO_THIS\"");
    ASSERT_NE(box, std::string::npos);
    layout.replace(box, std::string("name=\"CAM_ALWAYS_DO_THIS\"").size(), "name=\"SOMETHING_ELSE\"");
    WriteBytes(Path("partial.xrc"), layout);
    delete wxXmlResourceEx::Set(new wxXmlResourceEx());
    wxXmlResourceEx::Get()->InitAllHandlers();
    ASSERT_TRUE(wxXmlResourceEx::Get()->Load(Path("partial.xrc")));
    {
        ktDocIO::ResolveFileAngleModeDialog dialog(1);
        EXPECT_FALSE(dialog.LoadLayout(nullptr, false));
    }
    delete wxXmlResourceEx::Set(previous);
}

// A file written under another line-equation style than the program's: the equation
// measurements that follow the default are derived again, one with a style of its own is not.
TEST_F(DocumentFiles, AnotherLineEquationStyleMarksTheEquationsThatFollowTheDefault)
{
    ktDoc* figure = Fresh();
    ASSERT_NE(figure, nullptr);
    const auto a = Point(figure, 0, 0);
    const auto b = Point(figure, 4, 2);
    const auto c = Point(figure, -1, 3);
    const auto ab = figure->AddLineSegment(a, b);
    const auto bc = figure->AddLineSegment(b, c);
    ASSERT_FALSE(ab.expired() || bc.expired());
    const auto following = figure->AddEquationMeasure(ab, ktEquationForm::Implicit, ktValueMode::Real, nullptr,
                                                      nullptr, 0, false);
    const auto own = figure->AddEquationMeasure(bc, ktEquationForm::Implicit, ktValueMode::Real, nullptr, nullptr,
                                                0, false);
    ASSERT_FALSE(following.expired() || own.expired());
    own.lock()->GetDisplayProperties().SetLineEquationStyle(1);
    WriteBytes(Path("same.pz"), ZlibPacked(FileText(*figure)));
    const int programStyle = ktDisplayProperties().GetLineEquationStyle(DisplayKind::Calculation);
    ktDisplayProperties::SetDefaultLineEquationStyle(programStyle == 0 ? 1 : 0, DisplayKind::Calculation);
    WriteBytes(Path("other.pz"), ZlibPacked(FileText(*figure)));
    ktDisplayProperties::SetDefaultLineEquationStyle(programStyle, DisplayKind::Calculation);

    const auto marks = [this](const char* name) {
        std::vector<bool> marked;
        ktDoc* read = Fresh();
        bool accepted = true;
        EXPECT_TRUE(io.LoadFile(*read, Path(name), true, accepted));
        EXPECT_TRUE(io.ParseDocument(*read, Path(name), true));
        for (const auto& item : read->GetItemSet()->GetItems())
            if (const auto* equation = dynamic_cast<const ktEquationMeasure*>(item.get()))
                marked.push_back(equation->IsMarkedForRecompute());
        return marked;
    };
    EXPECT_EQ(marks("same.pz"), (std::vector<bool>{false, false}));
    EXPECT_EQ(marks("other.pz"), (std::vector<bool>{true, false}));
}

TEST_F(DocumentFiles, AfterOpeningUndoWaitsForTheFirstEditAndThenRestoresTheLoadedFigure)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    WriteBytes(Path("figure.pz"), ZlibPacked(FileText(*figure)));
    ktDoc* read = Open(Path("figure.pz"));
    ASSERT_NE(read, nullptr);
    wxCommandProcessor* history = read->GetCommandProcessor();
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(read->IsModified());

    const std::size_t loaded = Count(read);
    EXPECT_EQ(loaded, Count(figure));
    // A point comes with its label.
    ASSERT_FALSE(Point(read, 9, 9).expired());
    const std::size_t edited = Count(read);
    EXPECT_GT(edited, loaded);
    EXPECT_TRUE(history->CanUndo());
    EXPECT_TRUE(read->IsModified());
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(Count(read), loaded);
    ExpectSameItems(*figure, *read);
    EXPECT_FALSE(history->CanUndo());
    // Back at the state the file holds, the figure has nothing left to save.
    EXPECT_FALSE(read->IsModified());
    ASSERT_TRUE(history->Redo());
    EXPECT_EQ(Count(read), edited);
    EXPECT_TRUE(read->IsModified());

    // Saved with the edit, the saved state moves there: Undo leaves something to save again.
    ASSERT_TRUE(read->OnSaveDocument(Path("edited.pz")));
    EXPECT_FALSE(read->IsModified());
    ASSERT_TRUE(history->Undo());
    EXPECT_TRUE(read->IsModified());
    ASSERT_TRUE(history->Redo());
    EXPECT_FALSE(read->IsModified());
}

// The open shows the figure before its state is written for undo: the first step waits, with
// no state, until the view is idle or the first edit begins, and then holds exactly the figure
// as read, which Undo brings back.
TEST_F(DocumentFiles, TheLoadedStateIsWrittenWhenFirstNeededAndIsTheFigureAsRead)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    WriteBytes(Path("figure.pz"), ZlibPacked(FileText(*figure)));
    for (const bool idleFirst : {true, false})
    {
        SCOPED_TRACE(idleFirst ? "idle, then an edit" : "an edit at once");
        ktDoc* read = Open(Path("figure.pz"));
        ASSERT_NE(read, nullptr);
        wxCommandProcessor* history = read->GetCommandProcessor();
        ASSERT_EQ(history->GetCommands().GetCount(), 1u);
        auto* loaded = dynamic_cast<ktDocXmlCommand*>(history->GetCurrentCommand());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetName(), "Load File");
        EXPECT_TRUE(loaded->IsPendingWrite());
        EXPECT_FALSE(loaded->HoldsState());
        EXPECT_FALSE(loaded->Do()) << "a state not written yet is never restored";
        const std::string asRead = WriteDocumentBytes(*read);

        if (idleFirst)
        {
            read->WritePendingState();
            EXPECT_FALSE(loaded->IsPendingWrite());
            ASSERT_TRUE(loaded->HoldsState());
        }
        ASSERT_FALSE(Point(read, 9, 9).expired());
        EXPECT_FALSE(loaded->IsPendingWrite());
        ASSERT_TRUE(loaded->HoldsState());
        ASSERT_EQ(loaded->GetPlainLength(), asRead.size());
        const std::uint8_t* plain = loaded->GetPlainData();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(std::memcmp(plain, asRead.data(), asRead.size()), 0);
        loaded->ReleasePlain();
        EXPECT_EQ(history->GetCommands().GetCount(), 2u);

        ASSERT_TRUE(history->Undo());
        EXPECT_EQ(WriteDocumentBytes(*read), asRead);
        ExpectSameItems(*figure, *read);
        EXPECT_FALSE(read->IsModified());
    }
}

TEST_F(DocumentFiles, ASavedFigureOpensAgainAsItWasSaved)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    for (const char* name : {"saved.pz", "saved.xml"})
    {
        SCOPED_TRACE(name);
        figure->Modify(true);
        ASSERT_TRUE(figure->OnSaveDocument(Path(name)));
        EXPECT_FALSE(figure->IsModified());
        EXPECT_TRUE(figure->GetDocumentSaved());
        EXPECT_EQ(figure->GetFilename(), Path(name));
        EXPECT_EQ(figure->GetTitle(), name);
        const std::string bytes = ReadBytes(Path(name));
        // The container by the name: a zlib header (0x78), or the UTF-16LE declaration.
        if (wxString(name).EndsWith(".pz"))
            EXPECT_EQ(static_cast<unsigned char>(bytes.at(0)), 0x78);
        else
        {
            EXPECT_EQ(bytes.substr(0, 4), std::string("<\0?\0", 4));
            // Saved as a new name after "saved.pz": the document element carries the name it
            // was saved under, not the one it had before.
            std::string narrow;
            for (std::size_t i = 0; i < bytes.size(); i += 2)
                narrow += bytes[i];
            EXPECT_NE(narrow.find("name=\"saved.xml\""), std::string::npos) << narrow.substr(0, 300);
            EXPECT_NE(narrow.find("title=\"saved.xml\""), std::string::npos) << narrow.substr(0, 300);
            EXPECT_EQ(narrow.find("saved.pz"), std::string::npos);
        }
        ktDoc* read = Open(Path(name));
        ASSERT_NE(read, nullptr);
        ExpectSameItems(*figure, *read);
        // The same figure saved again from what was read gives the same text.
        EXPECT_EQ(Narrowed(FileText(*read)).substr(0, 200).find("<kt"),
                  Narrowed(FileText(*figure)).substr(0, 200).find("<kt"));
    }
    EXPECT_EQ(FolderNames(folder), (std::set<wxString>{"saved.pz", "saved.xml"}));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DocumentFiles, ASaveThatFailsKeepsTheOldFileAndTheFigureModified)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    const std::string old = "the old file";
    WriteBytes(Path("kept.pz"), old);
    // A part of the document that cannot be written: here a view's own settings.
    auto* view = new SettingsView;
    view->SetDocument(figure);
    view->failWriting = true;
    figure->Modify(true);
    EXPECT_FALSE(figure->OnSaveDocument(Path("kept.pz")));
    EXPECT_EQ(ReadBytes(Path("kept.pz")), old);
    EXPECT_TRUE(figure->IsModified());
    EXPECT_NE(figure->GetFilename(), Path("kept.pz"));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].message.Find("kept.pz"), wxNOT_FOUND);
    EXPECT_EQ(notifier.messages[0].style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);

    // A folder that is not there.
    view->failWriting = false;
    EXPECT_FALSE(figure->OnSaveDocument(Path("no-folder/figure.pz")));
    EXPECT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(FolderNames(folder), std::set<wxString>{"kept.pz"});

    // A folder that refuses new files (the super-user writes anywhere).
    if (geteuid() != 0)
    {
        const wxString locked = Path("locked");
        wxFileName::Mkdir(locked, 0700);
        WriteBytes(locked + "/figure.pz", old);
        ASSERT_EQ(chmod(locked.fn_str(), 0500), 0);
        EXPECT_FALSE(figure->OnSaveDocument(locked + "/figure.pz"));
        chmod(locked.fn_str(), 0700);
        EXPECT_EQ(ReadBytes(locked + "/figure.pz"), old);
        EXPECT_EQ(FolderNames(locked), std::set<wxString>{"figure.pz"});
    }
    view->SetDocument(nullptr);
    figure->RemoveView(view);
    delete view;
}

TEST(FileReplacing, AWriterOrStreamFailingMidwayLeavesTheOldFileAndNoStrayFile)
{
    const wxString folder = wxFileName::CreateTempFileName("plimsy-replace");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    const wxString target = folder + "/target.pz";
    WriteBytes(target, "old bytes");
    struct Case
    {
        const char* name;
        std::function<bool(wxOutputStream&)> write;
    };
    const Case cases[] = {
        {"answers false after half", [](wxOutputStream& s) { s.Write("new", 3); return false; }},
        {"throws after half", [](wxOutputStream& s) -> bool { s.Write("new", 3); throw std::bad_alloc(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString message;
        EXPECT_FALSE(WriteFileReplacing(target, c.write, true, message));
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(ReadBytes(target), "old bytes");
        EXPECT_EQ(FolderNames(folder), std::set<wxString>{"target.pz"});
    }
    wxString message;
    const auto whole = [](wxOutputStream& s) { s.Write("new bytes", 9); return s.LastWrite() == 9; };
    // Without overwriting an existing file is kept.
    EXPECT_FALSE(WriteFileReplacing(target, whole, false, message));
    EXPECT_EQ(ReadBytes(target), "old bytes");
    EXPECT_TRUE(WriteFileReplacing(target, whole, true, message));
    EXPECT_EQ(ReadBytes(target), "new bytes");
    EXPECT_TRUE(WriteFileReplacing(folder + "/fresh", whole, false, message));
    EXPECT_EQ(FolderNames(folder), (std::set<wxString>{"target.pz", "fresh"}));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// A save through a symbolic link replaces the file it leads to and keeps the link; a file
// with a second name, or with an owner or group of its own, stays one file with them.
TEST(FileReplacing, LinksNamesOwnerAndGroupOfTheTargetAreKept)
{
    const wxString base = wxFileName::CreateTempFileName("plimsy-links");
    wxRemoveFile(base);
    const std::filesystem::path root(base.utf8_string());
    const auto whole = [](wxOutputStream& s) { s.Write("new bytes", 9); return s.LastWrite() == 9; };
    // Every name under the folder, links as links: a stray file shows as a name too many.
    const auto names = [&root] {
        std::set<std::string> all;
        std::vector<std::filesystem::path> folders{root};
        while (!folders.empty())
        {
            const std::filesystem::path folder = folders.back();
            folders.pop_back();
            for (const auto& entry : std::filesystem::directory_iterator(folder))
            {
                all.insert(entry.path().lexically_relative(root).string());
                if (std::filesystem::is_directory(entry.symlink_status()))
                    folders.push_back(entry.path());
            }
        }
        return all;
    };
    const auto isLink = [&root](const char* name) { return std::filesystem::is_symlink(root / name); };
    const auto in = [&root](const char* name) { return wxString::FromUTF8((root / name).string()); };
    struct Case
    {
        const char* name;
        std::function<void()> make;     // makes the files; the save goes to "saved"
        const char* changed;            // the file that must hold the new bytes
        std::vector<const char*> links; // names that must still be symbolic links
        const char* twin;               // a name that must still be the same file as `changed`
    };
    const Case cases[] = {
        {"a link in the same folder", [&] {
             WriteBytes(in("real.pz"), "old bytes");
             std::filesystem::create_symlink("real.pz", root / "saved");
         },
         "real.pz", {"saved"}, nullptr},
        {"a chain of links, one into a sub-folder", [&] {
             WriteBytes(in("sub/real.pz"), "old bytes");
             std::filesystem::create_symlink("real.pz", root / "sub/step");
             std::filesystem::create_symlink(root / "sub/step", root / "saved");
         },
         "sub/real.pz", {"saved", "sub/step"}, nullptr},
        {"a link to a file not there yet", [&] { std::filesystem::create_symlink("sub/fresh.pz", root / "saved"); },
         "sub/fresh.pz", {"saved"}, nullptr},
        {"a file with a second name", [&] {
             WriteBytes(in("saved"), "old bytes, longer than the new ones");
             std::filesystem::create_hard_link(root / "saved", root / "twin");
         },
         "saved", {}, "twin"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(root / "sub");
        c.make();
        std::set<std::string> expected = names();
        expected.insert(c.changed);
        wxString message;
        EXPECT_TRUE(WriteFileReplacing(in("saved"), whole, true, message)) << message;
        EXPECT_EQ(ReadBytes(in(c.changed)), "new bytes");
        for (const char* link : c.links)
            EXPECT_TRUE(isLink(link)) << link;
        if (c.twin)
        {
            EXPECT_EQ(ReadBytes(in(c.twin)), "new bytes");
            EXPECT_TRUE(std::filesystem::equivalent(root / c.twin, root / c.changed));
        }
        EXPECT_EQ(names(), expected);
        std::filesystem::remove_all(root);
    }

    // A loop of links is refused and left as it was.
    std::filesystem::create_directories(root);
    std::filesystem::create_symlink("loop-b", root / "loop-a");
    std::filesystem::create_symlink("loop-a", root / "loop-b");
    wxString message;
    EXPECT_FALSE(WriteFileReplacing(in("loop-a"), whole, true, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(names(), (std::set<std::string>{"loop-a", "loop-b"}));

    // Owner and group stay: given back to the new file where this process may, else written in
    // place. Only the super-user can make a file owned by others to try it on.
    if (geteuid() == 0)
    {
        WriteBytes(in("owned"), "old bytes");
        ASSERT_EQ(::chown(in("owned").fn_str(), 1, 1), 0);
        ASSERT_EQ(::chmod(in("owned").fn_str(), 0640), 0);
        EXPECT_TRUE(WriteFileReplacing(in("owned"), whole, true, message)) << message;
        EXPECT_EQ(ReadBytes(in("owned")), "new bytes");
        struct stat after{};
        ASSERT_EQ(::stat(in("owned").fn_str(), &after), 0);
        EXPECT_EQ(after.st_uid, 1u);
        EXPECT_EQ(after.st_gid, 1u);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
    }
    std::filesystem::remove_all(root);
}

TEST_F(DocumentFiles, AFullCopyPastedIntoAnEmptyDocumentMatchesTheFigure)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    figure->SelectItems();
    wxCustomDataObject data(GetDocumentClipboardFormat());
    ASSERT_TRUE(io.WriteClipboard(*figure, data));
    EXPECT_EQ(data.GetFormat().GetId(), "XML");
    ASSERT_GT(data.GetSize(), 0u);

    ktDoc* pasted = Fresh();
    ASSERT_NE(pasted, nullptr);
    wxString message;
    ASSERT_TRUE(io.PasteXml(*pasted, data, message, true));
    EXPECT_TRUE(message.empty());
    ExpectSameItems(*figure, *pasted);
    // One step: Undo takes the whole paste back.
    ASSERT_TRUE(pasted->GetCommandProcessor()->CanUndo());
    ASSERT_TRUE(pasted->GetCommandProcessor()->Undo());
    EXPECT_EQ(Count(pasted), 0u);
}

// One copy and paste between two documents through the display's clipboard, as the copy and
// paste commands go: the bytes leave under the "XML" format and come back whole.
TEST_F(DocumentFiles, ACopyGoesThroughTheClipboardToAnotherDocument)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    figure->SelectItems();
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        auto* data = new wxCustomDataObject(GetDocumentClipboardFormat());
        ASSERT_TRUE(io.WriteClipboard(*figure, *data));
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }
    ktDoc* pasted = Fresh();
    ASSERT_NE(pasted, nullptr);
    wxCustomDataObject received(GetDocumentClipboardFormat());
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        ASSERT_TRUE(wxTheClipboard->IsSupported(GetDocumentClipboardFormat()));
        ASSERT_TRUE(wxTheClipboard->GetData(received));
    }
    wxString message;
    ASSERT_TRUE(io.PasteXml(*pasted, received, message, true));
    ExpectSameItems(*figure, *pasted);
    wxTheClipboard->Clear();
}

TEST_F(DocumentFiles, PastesThatCannotBeReadChangeNothing)
{
    ktDoc* figure = Figure();
    ASSERT_NE(figure, nullptr);
    figure->SelectItems();
    wxCustomDataObject whole(GetDocumentClipboardFormat());
    ASSERT_TRUE(io.WriteClipboard(*figure, whole));
    const std::string text(static_cast<const char*>(whole.GetData()), whole.GetSize());
    std::string graph = text;
    const std::string geometryType("t\0y\0p\0e\0=\0\"\0g\0e\0o\0m\0e\0t\0r\0y\0", 28);
    const std::string graphType("t\0y\0p\0e\0=\0\"\0g\0r\0a\0p\0h\0", 22);
    const std::size_t at = graph.find(geometryType);
    ASSERT_NE(at, std::string::npos);
    graph.replace(at, geometryType.size(), graphType);

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut halfway", text.substr(0, text.size() / 2 & ~std::size_t{1}), "Parse error"},
        {"odd byte count", text.substr(0, 101), "Parse error"},
        {"UTF-8 bytes", "<kt><document type=\"geometry\"><point", "Parse error"},
        {"graph into geometry", graph, "Copy and paste between geometry and graph documents is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* target = Fresh();
        ASSERT_NE(target, nullptr);
        Point(target, 1, 1);
        const std::size_t before = Count(target);
        const std::size_t steps = target->GetCommandProcessor()->GetCommands().GetCount();
        wxCustomDataObject data(GetDocumentClipboardFormat());
        data.SetData(c.bytes.size(), c.bytes.data());
        wxString message;
        EXPECT_FALSE(io.PasteXml(*target, data, message, true));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Count(target), before);
        EXPECT_EQ(target->GetCommandProcessor()->GetCommands().GetCount(), steps);
    }
    // Nothing to read: no message.
    ktDoc* target = Fresh();
    ASSERT_NE(target, nullptr);
    wxCustomDataObject empty(GetDocumentClipboardFormat());
    wxString message = "untouched";
    EXPECT_FALSE(io.PasteXml(*target, empty, message, true));
    EXPECT_EQ(message, "untouched");

    // A graph document's text makes an empty document a graph document.
    wxCustomDataObject graphData(GetDocumentClipboardFormat());
    graphData.SetData(graph.size(), graph.data());
    ASSERT_TRUE(io.PasteXml(*target, graphData, message, true));
    EXPECT_EQ(target->documentKind, 1);
}
} // namespace file_ktDocFilesTest
