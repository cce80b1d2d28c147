// The undo history's snapshots through the real writer and reader: each committed edit one
// packed whole-document state, Undo and Redo moving between states of their own document, and a
// state that cannot be read leaving the document as it was.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktVariable.h"
#include "document/model/ktVariableContainer.h"
#include "document/testing/ModelTesting.h"
#include "document/testing/RecordingLog.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableEngine.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktDocSnapshotsTest
{
using namespace reader_testing;

class SnapshotFramework : public ReaderFramework
{
protected:
    void SetUp() override
    {
        // In place of the framework's snapshots that keep nothing.
        RegisterSnapshotIO(&io);
    }
    void TearDown() override { RegisterSnapshotIO(&snapshots); }

    static std::size_t CommandCount(ktDoc* document) { return document->GetCommandProcessor()->GetCommands().size(); }
    static wxString CurrentName(ktDoc* document)
    {
        const wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    static std::weak_ptr<ktItem> Point(ktDoc* document, double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0));
    }

    // The text read whole into a fresh document of the figure's title and file and written
    // again, so that the numbers the writer gives items follow one order.
    std::string Canonical(const std::string& text)
    {
        ktDoc* fresh = NewDocument();
        EXPECT_NE(fresh, nullptr);
        if (!fresh)
            return std::string();
        fresh->SetTitle("figure");
        fresh->SetFilename("figure.pz", false);
        ktDocXmlCommand state(fresh, true, "State");
        std::uint8_t* bytes = state.Allocate(text.size());
        EXPECT_NE(bytes, nullptr);
        std::memcpy(bytes, text.data(), text.size());
        EXPECT_TRUE(io.ParseSnapshot(*fresh, state));
        fresh->Recompute(false);
        return WriteDocumentBytes(*fresh);
    }

    ktDocIO io;
};

// The figure, edit by edit, each edit a committed step of its own.
std::vector<std::function<void(ktDoc*)>> FigureEdits()
{
    return {
        [](ktDoc* d) { d->AddPoint(s_point(0.0, 0.0), KRReal(0.0)); },
        [](ktDoc* d) { d->AddPoint(s_point(5.0, 0.0), KRReal(0.0)); },
        [](ktDoc* d) { d->AddPoint(s_point(0.0, 5.0), KRReal(0.0)); },
        [](ktDoc* d) { d->AddPoint(s_point(-3.0, 4.0), KRReal(0.0)); },
        [](ktDoc* d) {
            const auto items = d->GetItemSet()->GetItems();
            d->AddCircle(items[0], items[2]);
        },
        [](ktDoc* d) {
            const auto items = d->GetItemSet()->GetItems();
            d->AddLineSegment(items[0], items[6]);
        },
        [](ktDoc* d) {
            const auto items = d->GetItemSet()->GetItems();
            d->AddEllipse(items[0], items[2], items[4]);
        },
        [](ktDoc* d) {
            const auto items = d->GetItemSet()->GetItems();
            std::weak_ptr<ktItem> start = items[4];
            std::weak_ptr<ktItem> end = items[6];
            d->AddArc(items[8], KRReal(0.0), KRReal(0.0), false, start, end);
        },
    };
}

TEST_F(SnapshotFramework, EachCommittedEditIsOnePackedStateOfTheWholeDocument)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const std::size_t base = CommandCount(document);
    ASSERT_FALSE(Point(document, 1.0, 2.0).expired());
    EXPECT_EQ(CommandCount(document), base + 1);
    auto* command = dynamic_cast<ktDocXmlCommand*>(document->GetCommandProcessor()->GetCurrentCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetName(), "Add Point");
    EXPECT_TRUE(command->HasPacked());
    EXPECT_FALSE(command->HasPlain());
    // The packed state inflates to exactly the text the writer gives for the document now.
    const std::string text = WriteDocumentBytes(*document);
    ASSERT_EQ(command->GetPlainLength(), text.size());
    const std::uint8_t* plain = command->GetPlainData();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::memcmp(plain, text.data(), text.size()), 0);
    command->ReleasePlain();
    EXPECT_FALSE(command->HasPlain());
    EXPECT_LT(command->GetPackedLength(), command->GetPlainLength());
}

TEST_F(SnapshotFramework, UndoAndRedoMoveBetweenTheStatesOfTheFigure)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const std::vector<std::function<void(ktDoc*)>> edits = FigureEdits();
    // The text of each state, the empty document first.
    std::vector<std::string> states{WriteDocumentBytes(*document)};
    for (const auto& edit : edits)
    {
        edit(document);
        states.push_back(WriteDocumentBytes(*document));
    }
    ASSERT_EQ(Items(document).size(), 4u * 2 + 4 + 2); // points with labels, four items, two incidences
    const std::size_t commands = CommandCount(document);
    wxCommandProcessor* processor = document->GetCommandProcessor();

    for (std::size_t step = edits.size(); step-- > 0;)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(processor->CanUndo());
        ASSERT_TRUE(processor->Undo());
        EXPECT_EQ(WriteDocumentBytes(*document), states[step]);
    }
    EXPECT_FALSE(processor->CanUndo());
    EXPECT_TRUE(Items(document).empty());
    for (std::size_t step = 1; step <= edits.size(); ++step)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(processor->CanRedo());
        ASSERT_TRUE(processor->Redo());
        EXPECT_EQ(WriteDocumentBytes(*document), states[step]);
    }
    // Restoring added no step.
    EXPECT_EQ(CommandCount(document), commands);

    // The figure after Undo and Redo matches the figure made afresh, item by item.
    ktDoc* fresh = FreshDocument();
    ASSERT_NE(fresh, nullptr);
    for (const auto& edit : edits)
        edit(fresh);
    ExpectSameItems(*fresh, *document);
}

TEST_F(SnapshotFramework, AnEditAfterUndoDropsTheRedoStep)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(Point(document, 1.0, 1.0).expired());
    ASSERT_FALSE(Point(document, 2.0, 2.0).expired());
    const std::size_t commands = CommandCount(document);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_TRUE(processor->Undo());
    ASSERT_TRUE(processor->CanRedo());
    ASSERT_FALSE(Point(document, 3.0, 3.0).expired());
    EXPECT_FALSE(processor->CanRedo());
    EXPECT_EQ(CommandCount(document), commands);
    std::vector<double> xs;
    for (const auto& item : Items(document))
        if (dynamic_cast<ktPoint*>(item.get()))
        {
            s_point place;
            item->GetLocation(place);
            xs.push_back(place.x.value);
        }
    EXPECT_EQ(xs, (std::vector<double>{1.0, 3.0}));
}

TEST_F(SnapshotFramework, TheDocumentIsDirtyExactlyAwayFromTheSavedState)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    processor->ClearCommands();
    EXPECT_FALSE(processor->IsDirty()) << "no state yet";
    ASSERT_FALSE(Point(document, 1.0, 1.0).expired());
    EXPECT_TRUE(processor->IsDirty());
    processor->MarkAsSaved();
    EXPECT_FALSE(processor->IsDirty());
    ASSERT_FALSE(Point(document, 2.0, 2.0).expired());
    EXPECT_TRUE(processor->IsDirty());
    ASSERT_TRUE(processor->Undo());
    EXPECT_FALSE(processor->IsDirty());
    ASSERT_TRUE(processor->Redo());
    EXPECT_TRUE(processor->IsDirty());
}

// A command holding a state the reader cannot take: not XML, or a document cut short.
class DamagedCommand : public ktDocXmlCommand
{
public:
    DamagedCommand(ktDoc* document, const wxString& text) : ktDocXmlCommand(document, true, "Damaged")
    {
        SetText(text);
    }
};

TEST_F(SnapshotFramework, AStateThatCannotBeReadLeavesTheDocumentAsItWas)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(Point(document, 1.0, 2.0).expired());
    ASSERT_FALSE(Point(document, 3.0, 4.0).expired());
    const std::string before = WriteDocumentBytes(*document);
    const std::size_t commands = CommandCount(document);
    for (const char* text : {"this is no document", "<kt><document type=\"geometry\"><point id=\"1\" x=\"0\"",
                             "<kt><document><point id=\"1\" x=\"0\" y=\"0\"/></kt>"})
    {
        SCOPED_TRACE(text);
        DamagedCommand damaged(document, text);
        ASSERT_TRUE(damaged.HoldsState());
        RecordingLog log;
        EXPECT_FALSE(damaged.Restore());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], "The document state \"Damaged\" is damaged and cannot be restored.");
        EXPECT_EQ(WriteDocumentBytes(*document), before);
        EXPECT_EQ(CommandCount(document), commands);
    }
}

// A view of the document that keeps settings of its own in the text and cannot write them.
class UnwritableView : public wxView, public ktViewSettingsIO
{
public:
    void OnDraw(wxDC*) override {}
    bool WriteViewSettings(wxXmlOutputStream&, bool) override { return false; }
    bool ReadViewSettings(const char*, std::size_t) override { return true; }
    bool ReadViewSettings(const wxString&) override { return true; }
};

// Parts of a document that cannot be written, each added to a document of two points: the
// text would not be the whole document. Every item kind has its writer; a view's own settings
// can still fail.
struct UnwritableCase
{
    const char* name;
    std::function<void(ktDoc*, const std::weak_ptr<ktItem>&, const std::weak_ptr<ktItem>&)> add;
};

std::vector<UnwritableCase> UnwritableCases()
{
    return {
        {"a view that cannot write its settings",
         [](ktDoc* d, const std::weak_ptr<ktItem>&, const std::weak_ptr<ktItem>&) {
             auto* view = new UnwritableView;
             view->SetDocument(d);
         }},
    };
}

// The UTF-16LE text as ASCII: every other byte.
// The writer's answer for the document, and the text it made on the way.
bool WriteWith(ktDocIO& io, ktDoc& document, bool withSettings, std::string* bytes = nullptr)
{
    wxMemoryOutputStream memory;
    bool ok = false;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        ok = io.WriteDocument(document, stream, false, withSettings, false, true);
    }
    if (bytes)
    {
        bytes->assign(memory.GetSize(), '\0');
        memory.CopyTo(bytes->data(), bytes->size());
    }
    return ok;
}

TEST_F(SnapshotFramework, ADocumentWithAPartThatCannotBeWrittenIsNeitherWrittenNorSnapshot)
{
    for (const UnwritableCase& unwritable : UnwritableCases())
    {
        SCOPED_TRACE(unwritable.name);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        const auto p = Point(document, 1.0, 5.0);
        const auto q = Point(document, 4.0, 9.0);
        ASSERT_TRUE(WriteWith(io, *document, false));
        {
            RecordingLog quiet;
            unwritable.add(document, p, q);
        }
        EXPECT_FALSE(WriteWith(io, *document, false));
        ktDocXmlCommand command(document, true, "Probe");
        EXPECT_FALSE(io.WriteSnapshot(*document, command));
        EXPECT_FALSE(command.HoldsState());
    }
}

// Variables have their writer: a document that holds one is saved, snapshot and undone to.
TEST_F(SnapshotFramework, ADocumentWithVariablesIsSavedSnapshotAndUndoneTo)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(Point(document, 1.0, 5.0).expired());
    // y = k x: the graph holds the variable k.
    const SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    const SymScalar gain(std::wstring(L"k"), KRReal(2.5), false);
    ASSERT_FALSE(
        document->AddFunction(x, algebra_building::Product({gain, x}), SymScalar(), 0, KRReal(0.0), KRReal(0.0))
            .expired());
    ASSERT_NE(document->GetEngine(), nullptr);
    document->GetEngine()->Variables().FindOrCreateVariableVertex(gain);
    document->GetVariableContainer().Refresh();
    ASSERT_EQ(document->GetVariableContainer().Count(), 1);
    std::string bytes;
    ASSERT_TRUE(WriteWith(io, *document, false, &bytes));
    EXPECT_NE(Narrowed(bytes).find("<variable name=\"k\" value=\"2.5000000000\""), std::string::npos);

    // The steps after it are recorded and undone. The graph holds no engine variable of its own,
    // so the variable does not come back with the state: only the items of the figure keep one.
    ASSERT_FALSE(Point(document, 2.0, 6.0).expired());
    ASSERT_FALSE(Point(document, 3.0, 7.0).expired());
    const std::size_t items = Items(document).size();
    ASSERT_TRUE(document->GetCommandProcessor()->CanUndo());
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_LT(Items(document).size(), items);
    EXPECT_TRUE(document->GetCommandProcessor()->CanRedo());
}

// ---------------------------------------------------------------------------------------
// Names of transformation images

// The segment AB (A at the origin, B at (2, 0)) and its four images: in the mirror x = -3,
// about C by a quarter turn, from D by a factor of 2, along the vector EF.
struct ImagedSegment
{
    ktDoc* document;
    std::shared_ptr<ktItem> a, b, ab, mirror;
    std::vector<std::shared_ptr<ktItem>> transforms;

    explicit ImagedSegment(ktDoc* on) : document(on)
    {
        const auto point = [on](double x, double y) { return on->AddPoint(s_point(x, y), KRReal(0.0)).lock(); };
        a = point(0, 0);
        b = point(2, 0);
        ab = on->AddLineSegment(a, b).lock();
        mirror = on->AddLineInfinite(s_line(s_vector(1, 0), s_point(-3, 0)), {}).lock();
        const auto c = point(0, 3), d = point(4, 4), e = point(5, -2), f = point(6, -1);
        const auto ef = on->AddVector(e, f).lock();
        const auto scalar = [](double v) { return ktValue(SymExpression(algebra_building::Real(v)), 0); };
        // One step, as the transformation tools take it.
        ktDocEditGuard step(on, "Transform Items");
        step.unchanged = 0;
        transforms = {on->AddReflection({ab}, mirror).lock(), on->AddRotation({ab}, c, scalar(1.5707963267948966)).lock(),
                      on->AddDilation({ab}, d, scalar(2)).lock(), on->AddTranslation({ab}, ef).lock()};
        on->ResolveConstraints();
    }
    // Every point's name, in the item set's order.
    std::vector<std::wstring> PointNames() const
    {
        std::vector<std::wstring> names;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktPoint*>(item.get()) && item->GetEngineObject())
                names.push_back(item->GetEngineObject()->name.AsString());
        return names;
    }
    // Every point by its name, where it stands.
    std::map<std::wstring, std::pair<double, double>> Points() const
    {
        std::map<std::wstring, std::pair<double, double>> points;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktPoint*>(item.get()) && item->GetEngineObject())
                points[item->GetEngineObject()->name.AsString()] = {item->GetPosition().x.value,
                                                                     item->GetPosition().y.value};
        return points;
    }
};

ktValue Length(double value)
{
    return ktValue(SymExpression(algebra_building::Real(value)), 0);
}

TEST_F(SnapshotFramework, FourImagesOfOneSegmentTakeNamesOfTheirOwn)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const ImagedSegment figure(document);
    const std::vector<std::wstring> names = figure.PointNames();
    ASSERT_EQ(names.size(), 6u + 8u);
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), names.size()) << "no name twice";
    // The first images take the sources' names primed.
    EXPECT_EQ(std::count(names.begin(), names.end(), L"A'"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"B'"), 1);
}

// A distance on the reflected segment over-determines the figure once AB is fixed: the
// refused edit rolls back and leaves the document as it was, every name included, and Undo
// then brings back the names of the step before.
TEST_F(SnapshotFramework, ARefusedConstraintLeavesEveryNameAsItWas)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const ImagedSegment figure(document);
    const std::vector<std::wstring> drawn = figure.PointNames();
    ASSERT_FALSE(document->AddDistanceConstraint(figure.a, figure.b, Length(3)).expired());
    EXPECT_EQ(figure.PointNames(), drawn);
    const auto constrained = figure.Points();
    const std::size_t items = Items(document).size();

    auto* reflection = dynamic_cast<ktTransform*>(figure.transforms[0].get());
    ASSERT_NE(reflection, nullptr);
    ASSERT_GE(reflection->GetCopies().size(), 2u);
    document->AddDistanceConstraint(reflection->GetCopies()[0].item, reflection->GetCopies()[1].item, Length(4));
    auto refused = document->TakeConflictReport();
    ASSERT_NE(refused, nullptr);
    refused->bracket->MarkRollback();
    refused.reset();
    // Read back from the step's opening state: each point under its own name, where it stood.
    EXPECT_EQ(figure.PointNames(), drawn);
    const auto restored = figure.Points();
    ASSERT_EQ(restored.size(), constrained.size());
    for (const auto& [name, place] : constrained)
    {
        const auto found = restored.find(name);
        ASSERT_NE(found, restored.end()) << testing::PrintToString(name);
        EXPECT_NEAR(found->second.first, place.first, 1e-9);
        EXPECT_NEAR(found->second.second, place.second, 1e-9);
    }
    EXPECT_EQ(Items(document).size(), items);

    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(figure.PointNames(), drawn);
}

// Removing the end A of the segment AB that four transformations imaged: A, AB and their
// images go; B stays, with its four images and the four transformations that make them.
TEST_F(SnapshotFramework, RemovingAnEndOfAnImagedSegmentKeepsTheOtherEndAndItsImages)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const ImagedSegment figure(document);
    std::vector<std::weak_ptr<ktItem>> gone{figure.a, figure.ab}, kept{figure.b};
    for (const auto& transform : figure.transforms)
    {
        auto* map = dynamic_cast<ktTransform*>(transform.get());
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetCopies().size(), 3u);
        gone.push_back(map->GetCopies()[0].item);
        kept.push_back(map->GetCopies()[1].item);
        gone.push_back(map->GetCopies()[2].item);
        kept.push_back(transform);
    }
    const std::size_t points = figure.PointNames().size();
    document->ClearSelection();
    figure.a->SetSelected(true);
    document->MarkSelectionStale();
    document->RemoveSelectedItems();

    for (std::size_t k = 0; k < gone.size(); ++k)
    {
        const auto item = gone[k].lock();
        EXPECT_TRUE(!item || !document->GetItemSet()->GetSharedHandle(item.get())) << "gone " << k;
    }
    for (std::size_t k = 0; k < kept.size(); ++k)
    {
        const auto item = kept[k].lock();
        ASSERT_TRUE(item) << "kept " << k;
        EXPECT_TRUE(document->GetItemSet()->GetSharedHandle(item.get())) << "kept " << k;
        EXPECT_TRUE(item->GetEngineObject()) << "kept " << k;
    }
    EXPECT_EQ(figure.PointNames().size(), points - 5);
    // The images of B still follow it: in the mirror x = -3, B (2, 0) stands at (-8, 0).
    document->ResolveConstraints();
    const auto mirrored = kept[1].lock();
    ASSERT_TRUE(mirrored);
    EXPECT_NEAR(mirrored->GetPosition().x.value, -8.0, 1e-9);
}

// A snapshot leaves the settings sections out; a file asks for them and gets them.
TEST_F(SnapshotFramework, TheSettingsSectionsAreWrittenOnlyWhenAsked)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(Point(document, 1.0, 2.0).expired());
    document->SetHeaderText("On every page");
    for (const bool withSettings : {false, true})
    {
        SCOPED_TRACE(withSettings);
        std::string bytes;
        EXPECT_TRUE(WriteWith(io, *document, withSettings, &bytes));
        const wxString text(bytes.data(), wxMBConvUTF16LE(), bytes.size());
        for (const char* section : {"<settings ", "<page_settings", "<applet_settings", "<html_settings"})
            EXPECT_EQ(text.Contains(section), withSettings) << section;
        EXPECT_TRUE(text.Contains("<document_header"));
    }
}

// The page texts are part of each state: Undo and Redo bring back the texts of their step,
// and a step without texts has none.
TEST_F(SnapshotFramework, UndoAndRedoBringBackThePageTextsOfTheirStep)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    document->SetHeaderText("First header");
    document->SetFooterText("First footer");
    ASSERT_FALSE(Point(document, 1.0, 2.0).expired());
    document->SetHeaderText("");
    document->SetFooterText("");
    ASSERT_FALSE(Point(document, 3.0, 4.0).expired());

    wxCommandProcessor* history = document->GetCommandProcessor();
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(document->GetHeaderText(), "First header");
    EXPECT_EQ(document->GetFooterText(), "First footer");
    ASSERT_TRUE(history->Redo());
    EXPECT_TRUE(document->GetHeaderText().empty());
    EXPECT_TRUE(document->GetFooterText().empty());
}

// An edit the history cannot record stands, and the user is told once. The history is
// emptied: undoing to a state kept before would throw the unrecorded edits away unseen.
TEST_F(SnapshotFramework, AnEditOnADocumentThatCannotBeWrittenStandsAndEmptiesTheHistoryOnce)
{
    for (const UnwritableCase& unwritable : UnwritableCases())
    {
        SCOPED_TRACE(unwritable.name);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        const auto p = Point(document, 1.0, 5.0);
        const auto q = Point(document, 4.0, 9.0);
        ASSERT_GT(CommandCount(document), 0u);

        RecordingLog log;
        unwritable.add(document, p, q);
        const std::size_t items = Items(document).size();
        const auto r = Point(document, -3.0, 4.0);
        ASSERT_FALSE(r.expired());
        const auto s = Point(document, 6.0, -2.0);
        ASSERT_FALSE(s.expired());

        EXPECT_EQ(CommandCount(document), 0u);
        EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_TRUE(log.messages[0].StartsWith("The step \""));
        EXPECT_TRUE(log.messages[0].EndsWith("could not be recorded for undo: the document could not be written."));
        // Both new points and their labels joined; nothing else came or went.
        EXPECT_EQ(Items(document).size(), items + 4);
        EXPECT_FALSE(p.expired());
        EXPECT_FALSE(q.expired());
    }
}

// A cell of a big figure: four points with their labels, a chain of three segments, a circle
// about the third point through the fourth, a distance of 2 fixed between the first two and,
// when asked, the distance of the second and third measured (a result worked out in the
// background, whose bookkeeping differs from one writing to the next).
struct Cell
{
    std::vector<std::weak_ptr<ktItem>> points;
};

Cell AddCell(ktDoc* document, double x0, bool measured = false)
{
    Cell cell;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.0, 0.0}, {2.0, 0.0}, {3.0, 1.5}, {4.0, 2.0}})
        cell.points.push_back(document->AddPoint(s_point(x0 + x, y), KRReal(0.0)));
    for (int k = 0; k < 3; ++k)
        document->AddLineSegment(cell.points[k], cell.points[k + 1]);
    document->AddCircle(cell.points[2], cell.points[3]);
    document->AddDistanceConstraint(cell.points[0], cell.points[1], ktValue(SymExpression(algebra_building::Real(2.0)), 0));
    if (measured)
        document->AddDistanceMeasure(cell.points[1], cell.points[2], ktValueMode::Symbolic, nullptr, nullptr, false);
    return cell;
}

// A drag of part of the figure, as the selection mode makes one: the items selected, then
// moved by the vector in one step.
struct DragCase
{
    const char* name;
    std::function<std::vector<std::weak_ptr<ktItem>>(ktDoc*, const std::vector<Cell>&)> selected;
    s_vector move;
};

std::vector<DragCase> DragCases()
{
    return {
        {"the free point of a circle's rim",
         [](ktDoc*, const std::vector<Cell>& cells) { return std::vector<std::weak_ptr<ktItem>>{cells[1].points[3]}; },
         s_vector(0.5, 0.25)},
        {"an end of the fixed distance",
         [](ktDoc*, const std::vector<Cell>& cells) { return std::vector<std::weak_ptr<ktItem>>{cells[0].points[0]}; },
         s_vector(-0.25, 0.75)},
        {"the whole figure",
         [](ktDoc* d, const std::vector<Cell>&) {
             std::vector<std::weak_ptr<ktItem>> all;
             for (const auto& item : d->GetItemSet()->GetItems())
                 all.push_back(item);
             return all;
         },
         s_vector(1.0, -2.0)},
    };
}

// The general road: every state read back whole.
class WholeReadingIO : public ktDocIO
{
public:
    bool RestoreChanges(ktDoc&, ktDocXmlCommand&) override { return false; }
};

// What a drag and its Undo, Redo and Undo again leave: the texts, the selection after each
// and whether the items the figure was made with are still its items.
struct DragRun
{
    std::vector<std::string> texts;
    std::vector<std::size_t> selected;
    bool sameItems = false;
};

DragRun RunDrag(ktDoc* document, const DragCase& drag)
{
    DragRun run;
    document->SetTitle("figure");
    document->SetFilename("figure.pz", false);
    std::vector<Cell> cells;
    for (int k = 0; k < 3; ++k)
        cells.push_back(AddCell(document, 7.0 * k));
    const std::vector<std::shared_ptr<ktItem>> items = document->GetItemSet()->GetItems();
    document->SetSelection(drag.selected(document, cells), true, true);
    const s_point from(1.0, 1.0);
    document->DragSelection(from, from + drag.move, from, from + drag.move);
    run.texts.push_back(WriteDocumentBytes(*document));
    wxCommandProcessor* processor = document->GetCommandProcessor();
    for (bool undo : {true, false, true})
    {
        if (!(undo ? processor->Undo() : processor->Redo()))
            return run;
        run.texts.push_back(WriteDocumentBytes(*document));
        run.selected.push_back(document->GetSelectionCount());
    }
    run.sameItems = document->GetItemSet()->GetItems() == items;
    return run;
}

// The fast road equals the general road: Undo and Redo of a drag give the states that reading
// each state whole gives (each text read whole into a fresh document and written again, so
// that the numbers the writer gives items follow one order), with nothing selected; the items
// stay, since only points moved.
TEST_F(SnapshotFramework, UndoAndRedoOfADragGiveTheStatesAWholeReadingGives)
{
    WholeReadingIO whole;
    for (const DragCase& drag : DragCases())
    {
        SCOPED_TRACE(drag.name);
        RegisterSnapshotIO(&io);
        const DragRun fast = RunDrag(FreshDocument(), drag);
        RegisterSnapshotIO(&whole);
        const DragRun general = RunDrag(FreshDocument(), drag);
        RegisterSnapshotIO(&io);
        ASSERT_EQ(fast.texts.size(), 4u);
        ASSERT_EQ(general.texts.size(), 4u);
        for (std::size_t k = 0; k < fast.texts.size(); ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_TRUE(Canonical(fast.texts[k]) == Canonical(general.texts[k]));
        }
        EXPECT_TRUE(Canonical(fast.texts[1]) != Canonical(fast.texts[2])) << "the drag moved something";
        EXPECT_TRUE(Canonical(fast.texts[1]) == Canonical(fast.texts[3]));
        EXPECT_EQ(fast.selected, (std::vector<std::size_t>{0, 0, 0}));
        EXPECT_EQ(fast.selected, general.selected);
        EXPECT_TRUE(fast.sameItems) << "only points moved: the items stay";
        EXPECT_FALSE(general.sameItems);
    }
}

// A measured distance is worked out again where its points now stand: Undo of a drag of a
// measured point keeps the items and brings back the figure and the distance it measured.
TEST_F(SnapshotFramework, UndoOfADragOfAMeasuredPointBringsBackItsDistance)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const Cell cell = AddCell(document, 0.0, true);
    const std::vector<std::shared_ptr<ktItem>> items = Items(document);
    document->SetSelection({cell.points[2]}, true, true);
    const s_point from(0.0, 0.0);
    document->DragSelection(from, from + s_vector(0.5, 0.5), from, from);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(Items(document) == items);
    const double xs[] = {0.0, 2.0, 3.0, 4.0};
    const double ys[] = {0.0, 0.0, 1.5, 2.0};
    for (std::size_t k = 0; k < cell.points.size(); ++k)
    {
        SCOPED_TRACE(k);
        const auto point = cell.points[k].lock();
        ASSERT_NE(point, nullptr);
        s_point place;
        point->GetLocation(place);
        EXPECT_NEAR(place.x.value, xs[k], 1e-9);
        EXPECT_NEAR(place.y.value, ys[k], 1e-9);
    }
    EXPECT_FALSE(document->AreResultsStale());
}

// The document's text as a string, and the value element of each measured distance (the
// "symscalar" named "value" inside a "distance_measure", whole) in order.
wxString TextOfBytes(const std::string& bytes)
{
    wxMBConvUTF16LE utf16;
    return wxString(bytes.data(), utf16, bytes.size());
}

std::vector<wxString> MeasuredValues(const wxString& text)
{
    std::vector<wxString> values;
    for (std::size_t at = text.find("<distance_measure"); at != wxString::npos;
         at = text.find("<distance_measure", at + 1))
    {
        const std::size_t end = text.find("</distance_measure>", at);
        const std::size_t value = text.find("<symscalar name=\"value\"", at);
        if (end == wxString::npos || value == wxString::npos || value > end)
            continue;
        values.push_back(text.substr(value, text.find("</symscalar>", value) + 12 - value));
    }
    return values;
}

// A cell with its distance measured, its value worked out.
Cell MeasuredCell(ktDoc* document)
{
    const Cell cell = AddCell(document, 0.0, true);
    document->UpdateSymbolicResults(true);
    EXPECT_TRUE(PumpUntil([document] { return !MeasuredValues(TextOfBytes(WriteDocumentBytes(*document))).empty(); }));
    return cell;
}

// A text written only to compare states leaves out the measurement's value and nothing else;
// the snapshot, read back later, keeps it.
TEST_F(SnapshotFramework, ATextForComparingStatesLeavesOutOnlyTheValuesOfResults)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    MeasuredCell(document);
    const wxString full = TextOfBytes(WriteDocumentBytes(*document));
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        ASSERT_TRUE(io.WriteDocument(*document, stream, false, false, false, true, false));
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    const wxString compared = TextOfBytes(bytes);

    const std::vector<wxString> values = MeasuredValues(full);
    ASSERT_EQ(values.size(), 1u) << "a distance has no form in degrees";
    EXPECT_TRUE(MeasuredValues(compared).empty());
    // Without the value's lines, with their indentation and line feeds, the texts are one.
    wxString stripped = full;
    const std::size_t at = stripped.find(values[0]);
    ASSERT_NE(at, wxString::npos);
    const std::size_t lineStart = stripped.rfind('\n', at) + 1;
    const std::size_t lineEnd = stripped.find('\n', at + values[0].size());
    ASSERT_NE(lineEnd, wxString::npos);
    stripped.erase(lineStart, lineEnd + 1 - lineStart);
    EXPECT_TRUE(stripped == compared);
}

// Undo of a drag of a measured point, on the road that moves the points in place, gives back
// the distance the figure had before the drag: sqrt(1 + 1.5^2) between (2, 0) and (3, 1.5).
TEST_F(SnapshotFramework, UndoOfADragOfAMeasuredPointGivesBackTheDistanceItHad)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const Cell cell = MeasuredCell(document);
    const std::vector<std::shared_ptr<ktItem>> items = Items(document);
    const std::vector<wxString> before = MeasuredValues(TextOfBytes(WriteDocumentBytes(*document)));
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(before[0].find("1.80277563773199"), wxString::npos) << before[0];
    document->SetSelection({cell.points[2]}, true, true);
    const s_point from(0.0, 0.0);
    document->DragSelection(from, from + s_vector(0.5, 0.5), from, from);
    document->UpdateSymbolicResults(true);
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<wxString> dragged = MeasuredValues(TextOfBytes(WriteDocumentBytes(*document)));
        return !dragged.empty() && dragged != before;
    })) << "the drag changed the distance";
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(Items(document) == items) << "only a point moved: the items stay";
    // The value is worked out again, as after any refresh.
    document->UpdateSymbolicResults(true);
    EXPECT_TRUE(PumpUntil([&] { return MeasuredValues(TextOfBytes(WriteDocumentBytes(*document))) == before; }));
}

// The state shown may hold changes that recorded no step: the comparison is with the state
// written afresh, so Undo brings back the point from where it stands now.
TEST_F(SnapshotFramework, UndoAfterAMoveThatRecordedNoStepStillRestoresThePoint)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const Cell cell = AddCell(document, 0.0);
    document->SetSelection({cell.points[3]}, true, true);
    const s_point from(0.0, 0.0);
    document->DragSelection(from, from + s_vector(1.0, 1.0), from, from);
    // A second move inside a bracket that records nothing.
    {
        ktDocEditGuard bracket(document, "Unrecorded");
        document->SetSelection({cell.points[3]}, true, true);
        document->DragSelection(from, from + s_vector(0.5, 0.0), from, from);
    }
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    s_point place;
    const auto point = cell.points[3].lock();
    ASSERT_NE(point, nullptr) << "only a point moved: the items stay";
    point->GetLocation(place);
    EXPECT_NEAR(place.x.value, 4.0, 1e-9);
    EXPECT_NEAR(place.y.value, 2.0, 1e-9);
}

// Undo finds the points to move from the state the history holds for what is shown. A change
// that recorded no step is not in it: a point it moved, and the step undone did not, is still
// brought back, with everything else, as reading the earlier state whole brings it back.
TEST_F(SnapshotFramework, UndoAfterAnUnrecordedMoveOfAnotherPointBringsBackBothPoints)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    document->SetTitle("figure");
    document->SetFilename("figure.pz", false);
    std::vector<Cell> cells;
    for (int k = 0; k < 2; ++k)
        cells.push_back(AddCell(document, 7.0 * k));
    const std::string before = Canonical(WriteDocumentBytes(*document));
    const s_point from(0.0, 0.0);
    document->SetSelection({cells[0].points[3]}, true, true);
    document->DragSelection(from, from + s_vector(1.0, 1.0), from, from);
    {
        ktDocEditGuard bracket(document, "Unrecorded");
        document->SetSelection({cells[1].points[3]}, true, true);
        document->DragSelection(from, from + s_vector(0.5, -0.5), from, from);
    }
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(Canonical(WriteDocumentBytes(*document)) == before);
    // Every point where the figure was made it, the two rim points at (4, 2) and (11, 2).
    std::vector<std::pair<double, double>> places;
    for (const std::shared_ptr<ktItem>& item : Items(document))
        if (dynamic_cast<ktPoint*>(item.get()))
        {
            s_point place;
            item->GetLocation(place);
            places.emplace_back(place.x.value, place.y.value);
        }
    std::sort(places.begin(), places.end());
    const std::vector<std::pair<double, double>> made = {{0.0, 0.0},  {2.0, 0.0}, {3.0, 1.5},  {4.0, 2.0},
                                                         {7.0, 0.0}, {9.0, 0.0}, {10.0, 1.5}, {11.0, 2.0}};
    ASSERT_EQ(places.size(), made.size());
    for (std::size_t k = 0; k < made.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(places[k].first, made[k].first, 1e-9);
        EXPECT_NEAR(places[k].second, made[k].second, 1e-9);
    }
}

} // namespace file_ktDocSnapshotsTest
