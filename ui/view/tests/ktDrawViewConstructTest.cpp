// The construction handlers of the view on a real document in the shown test frame: the area
// under an arc of y = x^2 built as one step and undone as one, the free-constraint switch
// following the constraints' state, the mechanics entries following the selection (never in a
// graph document), and the view following a transformation of the whole model so that the
// figure stays where the user sees it.
//
// Expected values by hand: the feet of the arc's ends (1, 1) and (2, 4) on the x-axis are
// (1, 0) and (2, 0); a model map p -> 2p + (1, 0) sends (1, 0) to (3, 0), which must then
// show where (1, 0) showed before, and halves the geometry scale.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ModelTesting.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktZoom.h"

#include <wx/cmdproc.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_ktDrawViewConstructTest
{
using view_document_testing::ViewDocumentTest;

// The document file format as start-up registers it for undo steps, so that an undo brings
// the whole figure back as it was.
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO())
    {
        InstallXMLDOMReader();
        RegisterSnapshotIO(&io_);
    }
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

struct EntryState
{
    bool enabled;
    bool checked;
};

class ConstructTest : public ViewDocumentTest
{
protected:
    void SetUp() override { ASSERT_NE(NewView(), nullptr); }
    // The graph's results are worked out in the background: the figure closes and its jobs
    // finish here, so that none is still running when the next test counts its own.
    void TearDown() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        EXPECT_TRUE(PumpUntil([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Command(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }

    EntryState State(const char* command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        return {event.GetSetEnabled() && event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
    }

    // The history begins afresh at the figure as it stands.
    void Settle()
    {
        document->ResolveConstraints();
        document->ClearUndoHistory();
        ktDocEditGuard start(document, "Start");
    }

    template <class Item>
    std::vector<std::shared_ptr<Item>> Find()
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const std::weak_ptr<ktItem>& item : Items())
            if (auto held = std::dynamic_pointer_cast<Item>(item.lock()); held && typeid(*held) == typeid(Item))
                found.push_back(held);
        return found;
    }

    bool HasPointAt(double x, double y)
    {
        for (const auto& point : Find<ktPoint>())
        {
            s_point place;
            if (point->GetLocation(place) && std::abs(place.x.value - x) < 1e-6 && std::abs(place.y.value - y) < 1e-6)
                return true;
        }
        return false;
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    void Undo()
    {
        wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
        manager.ProcessEvent(undo);
    }

    // The graph of y = x^2 and its arc from (1, 1) to (2, 4), its ends points on the graph (the
    // end one left out, an empty handle, with withoutEnd). No
    // tool of the program draws an arc on a graph yet (the document's arc edit takes circles
    // and conics), so the arc is put together here as that edit puts one together.
    std::shared_ptr<ktItem> ParabolaArc(std::shared_ptr<ktCartesianFunction>* graph = nullptr, bool withoutEnd = false)
    {
        const SymScalar x = algebra_building::Var(L"x");
        const auto function =
            std::dynamic_pointer_cast<ktCartesianFunction>(document->AddFunction(x, x * x, SymScalar(), 0, KRReal(0.0),
                                                                                 KRReal(0.0)).lock());
        Corvane* engine = document->GetEngine();
        if (!function || !engine)
            return nullptr;
        if (graph)
            *graph = function;
        ktDocEditGuard bracket(document, "Arc");
        ktDocResolveConstraints update(document);
        const auto start = AddPoint(1, 1);
        const auto end = AddPoint(2, 4);
        document->AddIncidence(start, function);
        document->AddIncidence(end, function);
        bool added = false;
        const KRGObject curve = engine->AddArc(function->GetEngineObject(), added);
        if (!curve || !added)
            return nullptr;
        engine->AddCurveApproximationPoint(start->GetEngineObject(), curve, 0);
        engine->AddCurveApproximationPoint(end->GetEngineObject(), curve, 1);
        auto arc = std::make_shared<ktArc>(curve, function, start, withoutEnd ? nullptr : end);
        document->GetItemSet()->Add(arc);
        bracket.unchanged = 0;
        return arc;
    }

    RealSnapshots realSnapshots;
};

TEST_F(ConstructTest, TheAreaUnderAnArcIsBuiltDownToTheAxisAsOneStepAndUndoneAsOne)
{
    const auto arc = ParabolaArc();
    ASSERT_TRUE(arc);
    ASSERT_TRUE(HasPointAt(1, 1) && HasPointAt(2, 4)) << "the arc's ends lie on the graph";
    Settle();
    const std::size_t steps = History();
    const std::size_t items = Items().size();
    Select({arc});
    ASSERT_TRUE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);

    Command("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_EQ(Find<ktLineInfinite>().size(), 1u);
    EXPECT_EQ(Find<ktLineSegment>().size(), 3u);
    EXPECT_EQ(Find<ktPerpendicularConstraint>().size(), 2u);
    const auto polygons = Find<ktPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_TRUE(HasPointAt(1, 0));
    EXPECT_TRUE(HasPointAt(2, 0));
    // Selected alone, and drawn first, beneath everything.
    const auto selected = document->GetSelectionList();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].lock(), polygons[0]);
    EXPECT_EQ(Items().front().lock(), polygons[0]);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Construct Area Under Arc");

    // Everything the command made goes in one undo. (The file format does not yet keep an arc
    // on a graph, so the undone state comes back without the arc itself.)
    Undo();
    EXPECT_LE(Items().size(), items);
    EXPECT_TRUE(Find<ktPolygon>().empty());
    EXPECT_TRUE(Find<ktLineInfinite>().empty());
    EXPECT_TRUE(Find<ktLineSegment>().empty());
    EXPECT_TRUE(Find<ktPerpendicularConstraint>().empty());
    EXPECT_FALSE(HasPointAt(1, 0) || HasPointAt(2, 0));
    EXPECT_TRUE(HasPointAt(1, 1) && HasPointAt(2, 4));
}

TEST_F(ConstructTest, TheAreaUnderAnArcWantsOneArcOfAnOrdinaryGraph)
{
    std::shared_ptr<ktCartesianFunction> graph;
    const auto arc = ParabolaArc(&graph);
    ASSERT_TRUE(arc && graph);
    const auto point = AddPoint(5, 5);
    Select({});
    EXPECT_FALSE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);
    Select({point});
    EXPECT_FALSE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);
    Select({arc, point});
    EXPECT_FALSE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);
    // The arc of a transformed copy: its image need not be a graph over the axis.
    graph->transformedCopy = true;
    Select({arc});
    EXPECT_FALSE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);
    const std::size_t items = Items().size();
    Command("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_EQ(Items().size(), items);
}

// The overview's rule over the command's: a command that built nothing records no step.
TEST_F(ConstructTest, AnArcWithoutAnEndPointItemBuildsNothingAndRecordsNoStep)
{
    const auto arc = ParabolaArc(nullptr, true);
    ASSERT_TRUE(arc);
    Settle();
    const std::size_t steps = History();
    const std::size_t items = Items().size();
    Select({arc});
    EXPECT_TRUE(State("CONSTRUCT_AREA_UNDER_ARC").enabled);
    Command("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_EQ(Items().size(), items);
    EXPECT_EQ(History(), steps);
}

TEST_F(ConstructTest, TheFreeConstraintSwitchFollowsTheSelectedConstraintsState)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 0);
    const auto distance =
        document->AddDistanceConstraint(a, b, ktValue(SymExpression(algebra_building::Real(3.0)), 0)).lock();
    ASSERT_TRUE(distance);
    Settle();

    Select({a});
    EXPECT_FALSE(State("EDIT_FREE_CONSTRAINT").enabled);
    EXPECT_FALSE(State("EDIT_UNFREE_CONSTRAINT").enabled);

    // Held: it can be freed, and nothing is checked.
    Select({distance});
    EXPECT_TRUE(State("EDIT_FREE_CONSTRAINT").enabled);
    EXPECT_FALSE(State("EDIT_FREE_CONSTRAINT").checked);
    EXPECT_FALSE(State("EDIT_UNFREE_CONSTRAINT").enabled);

    // Freed: the switch shows checked, and unfreeing is offered.
    Command("EDIT_FREE_CONSTRAINT");
    Select({distance});
    EXPECT_TRUE(State("EDIT_FREE_CONSTRAINT").enabled);
    EXPECT_TRUE(State("EDIT_FREE_CONSTRAINT").checked);
    EXPECT_TRUE(State("EDIT_UNFREE_CONSTRAINT").enabled);

    // The switch again holds it once more.
    Command("EDIT_FREE_CONSTRAINT");
    Select({distance});
    EXPECT_FALSE(State("EDIT_FREE_CONSTRAINT").checked);
    EXPECT_FALSE(State("EDIT_UNFREE_CONSTRAINT").enabled);
}

TEST_F(ConstructTest, TheMechanicsEntriesFollowTheSelectionAndNeverShowInAGraphDocument)
{
    const auto p = AddPoint(0, 0);
    const auto q = AddPoint(3, 0);
    const auto segment = document->AddLineSegment(p, q).lock();
    const auto distance =
        document->AddDistanceConstraint(p, q, ktValue(SymExpression(algebra_building::Real(3.0)), 0)).lock();
    ASSERT_TRUE(segment && distance);
    Settle();
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<ktItem>> selection;
        const char* command;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", {}, "MECHANICS_MASS", false},
        {"nothing", {}, "MECHANICS_APPLIED_FORCE", false},
        {"a point", {p}, "MECHANICS_MASS", true},
        {"a point", {p}, "MECHANICS_APPLIED_FORCE", true},
        {"a point", {p}, "MECHANICS_FRICTION", true},
        {"a point", {p}, "MECHANICS_MOMENT", false},
        {"a point", {p}, "MECHANICS_SPRING", false},
        {"a segment", {segment}, "MECHANICS_MOMENT", true},
        {"a segment", {segment}, "MECHANICS_APPLIED_TORQUE", true},
        {"a segment", {segment}, "MECHANICS_MASS", false},
        {"two points", {p, q}, "MECHANICS_SPRING", true},
        {"two points", {p, q}, "MECHANICS_SPRING_DAMPER_ACTUATOR", true},
        {"two points", {p, q}, "MECHANICS_VELOCITY_ACCELERATION", false},
        {"a length constraint", {distance}, "MECHANICS_VELOCITY_ACCELERATION", true},
        {"a length constraint", {distance}, "MECHANICS_RESULTANT_ACCELERATION_REAL", true},
        {"a length constraint", {distance}, "MECHANICS_REACTION_FORCE_SYMBOLIC", true},
        {"a length constraint", {distance}, "MECHANICS_MASS", false},
        {"a point", {p}, "MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " on " + c.what);
        document->ClearSelection();
        for (const auto& item : c.selection)
            item->SetSelected(true);
        EXPECT_EQ(State(c.command).enabled, c.enabled);
    }

    // A graph document offers no mechanics, whatever is selected.
    document->documentKind = 1;
    Select({p});
    EXPECT_FALSE(State("MECHANICS_MASS").enabled);
    EXPECT_FALSE(State("MECHANICS_APPLIED_FORCE").enabled);
}

TEST_F(ConstructTest, AModelTransformMovesTheViewSoThatTheFigureStaysOnTheScreen)
{
    ktZoom* zoom = view->GetZoom();
    const double scale = zoom->GetModelScaleX();
    const s_point before = zoom->WorldToView(s_point(1.0, 0.0));

    // p -> 2p + (1, 0); its inverse p -> p / 2 - (0.5, 0).
    const transform map(s_vector(2.0, 0.0), s_vector(0.0, 2.0), s_vector(1.0, 0.0), s_vector(0.5, 0.0),
                        s_vector(0.0, 0.5), s_vector(-0.5, 0.0));
    ktDocTransformRecord record{KRReal(2.0), s_vector(1.0, 0.0), map};
    ktDocTransformEvent event(ktEVT_GEOMETRY_TRANSFORMED, record);
    view->ProcessEvent(event);

    EXPECT_NEAR(zoom->GetModelScaleX(), scale / 2, 1e-12);
    const s_point after = zoom->WorldToView(s_point(3.0, 0.0));
    EXPECT_NEAR(after.x.value, before.x.value, 1e-9);
    EXPECT_NEAR(after.y.value, before.y.value, 1e-9);

    // A singular map, or a broken scale, leaves the view alone.
    for (const double broken : {0.0, std::nan("")})
    {
        SCOPED_TRACE(broken);
        ktDocTransformRecord ignored{KRReal(broken), s_vector(5.0, 5.0), map};
        ktDocTransformEvent ignoredEvent(ktEVT_GEOMETRY_TRANSFORMED, ignored);
        view->ProcessEvent(ignoredEvent);
        EXPECT_NEAR(zoom->GetModelScaleX(), scale / 2, 1e-12);
        EXPECT_NEAR(zoom->WorldToView(s_point(3.0, 0.0)).x.value, before.x.value, 1e-9);
    }
}
} // namespace file_ktDrawViewConstructTest
