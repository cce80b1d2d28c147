// Points, straight lines, vectors, circles, conics and arcs in the document text: reading
// written texts (names, places, coefficients, references that fail, kinds that build nothing,
// hostile values), and the round trip of figures made through the document's edits, among
// them a conic that is degenerate while written.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericConic.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/VariableArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlPointElementsTest
{
using namespace reader_testing;

std::wstring NameOf(const std::shared_ptr<ktItem>& item)
{
    const KRGObject object = item ? item->GetEngineObject() : KRGObject();
    return object ? object->name.AsString() : std::wstring();
}

s_point PlaceOf(const std::shared_ptr<ktItem>& item)
{
    s_point place(KRReal(1e9), KRReal(1e9));
    if (item)
        item->GetLocation(place);
    return place;
}

// The line's normal scaled to length 1, and its constant scaled alike.
struct UnitLine
{
    double a;
    double b;
    double c;
};

UnitLine Normalised(const s_line& line)
{
    const double length = std::hypot(line.normal.x.value, line.normal.y.value);
    return {line.normal.x.value / length, line.normal.y.value / length, line.c.value / length};
}

class PointElements : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        before = Items(document).size();
    }

    // Reads the items into the fixture's document; the reader stays for its id map.
    bool Read(const std::string& items)
    {
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        return ReadText(document, *reader, DocumentText(items));
    }
    std::shared_ptr<ktItem> ById(const char* id) const { return reader->FindItem(id).lock(); }

    template <class T>
    std::vector<std::shared_ptr<T>> All() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Items(document))
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    ktDoc* document = nullptr;
    std::size_t before = 0;
    std::unique_ptr<ktDocXmlParser> reader;
};

TEST_F(PointElements, APointTakesItsPlaceAndItsNameUnlessTheNameIsTaken)
{
    // A variable of the document holds the name "x": objects and variables share one set of
    // names, so no point may take it.
    document->GetEngine()->Variables().FindOrCreateVariableVertex(SymScalar(std::wstring(L"x"), KRReal(2.0), false));
    document->GetVariableContainer().Refresh();
    ASSERT_EQ(document->GetVariableContainer().GetEntries().count(L"x"), 1u);
    ASSERT_TRUE(Read("<point name=\"P\" id=\"1\" index=\"-1\" x=\"1.5000000000\" y=\"-2.0000000000\" draw_index=\"-1\"/>\n"
                     "<point name=\"P\" id=\"2\" x=\"3\" y=\"4\"/>\n"
                     "<point name=\"x\" id=\"3\" x=\"5\" y=\"6\"/>\n"
                     "<point name=\"\" id=\"4\" x=\"7\" y=\"8\"/>\n"
                     "<point id=\"5\" x=\"9\" y=\"10\"/>\n"));
    struct Case
    {
        const char* id;
        double x;
        double y;
        bool named;
    };
    const Case cases[] = {
        {"1", 1.5, -2.0, true}, {"2", 3.0, 4.0, false}, {"3", 5.0, 6.0, false},
        {"4", 7.0, 8.0, false}, {"5", 9.0, 10.0, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        const auto point = ById(test.id);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktPoint>(point));
        EXPECT_DOUBLE_EQ(PlaceOf(point).x.value, test.x);
        EXPECT_DOUBLE_EQ(PlaceOf(point).y.value, test.y);
        const std::wstring name = NameOf(point);
        EXPECT_FALSE(name.empty());
        if (test.named)
            EXPECT_EQ(name, L"P");
        else
            EXPECT_TRUE(name != L"P" && name != L"x") << name;
    }
    EXPECT_EQ(All<ktPoint>().size(), 5u);
}

TEST_F(PointElements, APointWithoutAWholePositionStandsAtTheOrigin)
{
    ASSERT_TRUE(Read("<point id=\"1\" y=\"7\"/>\n"
                     "<point id=\"2\" x=\"abc\" y=\"1\"/>\n"
                     "<point id=\"3\" x=\"1e999\" y=\"2\"/>\n"
                     "<point id=\"4\" x=\"nan\" y=\"inf\"/>\n"
                     "<point id=\"5\" x=\"1e308\" y=\"-1e308\"/>\n"));
    for (const char* id : {"1", "2", "3", "4"})
    {
        SCOPED_TRACE(id);
        const auto point = ById(id);
        ASSERT_TRUE(point);
        EXPECT_EQ(PlaceOf(point).x.value, 0.0);
        EXPECT_EQ(PlaceOf(point).y.value, 0.0);
    }
    // The points at the origin are four points: tolerance 0 takes none of them again.
    EXPECT_EQ(All<ktPoint>().size(), 5u);
    const auto far = ById("5");
    ASSERT_TRUE(far);
    EXPECT_EQ(PlaceOf(far).x.value, 1e308);
    EXPECT_EQ(PlaceOf(far).y.value, -1e308);
}

TEST_F(PointElements, APointAtTheVeryPlaceOfAHiddenOneIsASecondPoint)
{
    ASSERT_TRUE(Read("<point id=\"1\" x=\"2\" y=\"3\"><visible_properties visible=\"0\"/></point>\n"
                     "<point id=\"2\" x=\"2\" y=\"3\"/>\n"));
    const auto hidden = ById("1");
    const auto shown = ById("2");
    ASSERT_TRUE(hidden && shown);
    EXPECT_NE(hidden, shown);
    EXPECT_FALSE(hidden->GetDisplayProperties().GetVisible(hidden->GetDisplayKind()));
    EXPECT_TRUE(shown->GetDisplayProperties().GetVisible(shown->GetDisplayKind()));
}

TEST_F(PointElements, InfiniteLinesReadEachCoefficientOnItsOwn)
{
    struct Case
    {
        const char* attributes;
        bool built;
        UnitLine line;
    };
    const double r = 1.0 / std::sqrt(2.0);
    const Case cases[] = {
        {"", true, {1.0, 0.0, 0.0}},
        {"a=\"0\" b=\"2\" c=\"-4\"", true, {0.0, 1.0, -2.0}},
        {"a=\"1\" b=\"1\" c=\"2\"", true, {r, r, 2.0 * r}},
        {"a=\"2\" b=\"x\" c=\"3\"", true, {1.0, 0.0, 1.5}},
        {"a=\"2\" b=\"1e999\" c=\"nan\"", true, {1.0, 0.0, 0.0}},
        {"a=\"0\" b=\"0\" c=\"1\"", false, {}},
        {"a=\"0\"", false, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(std::string("<line_infinite id=\"9\" ") + test.attributes + "/>\n"));
        const auto line = std::dynamic_pointer_cast<ktLineInfinite>(ById("9"));
        ASSERT_EQ(line != nullptr, test.built);
        if (!line)
            continue;
        const UnitLine value = Normalised(line->GetLineValue());
        EXPECT_NEAR(value.a, test.line.a, 1e-12);
        EXPECT_NEAR(value.b, test.line.b, 1e-12);
        EXPECT_NEAR(value.c, test.line.c, 1e-12);
    }
}

TEST_F(PointElements, AxesByTheirType)
{
    struct Case
    {
        const char* type;
        int axis;
        UnitLine line;
    };
    const Case cases[] = {
        {"type=\"0\"", 0, {0.0, 1.0, 0.0}},
        {"", 0, {0.0, 1.0, 0.0}},
        {"type=\"1\"", 1, {-1.0, 0.0, 0.0}},
        {"type=\"2\"", -1, {}},
        {"type=\"2147483647\"", -1, {}},
        {"type=\"one\"", -1, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        document = FreshDocument();
        ASSERT_TRUE(Read(std::string("<line_axis id=\"4\" ") + test.type + "/>\n"));
        const auto axis = std::dynamic_pointer_cast<ktLineAxis>(ById("4"));
        ASSERT_EQ(axis != nullptr, test.axis >= 0);
        if (!axis)
            continue;
        EXPECT_EQ(axis->axisIdentifier, test.axis);
        const UnitLine value = Normalised(axis->GetLineValue());
        EXPECT_NEAR(value.a, test.line.a, 1e-12);
        EXPECT_NEAR(value.b, test.line.b, 1e-12);
        EXPECT_NEAR(value.c, test.line.c, 1e-12);
    }
}

TEST_F(PointElements, SegmentsAndVectorsOnTheirPoints)
{
    ASSERT_TRUE(Read("<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"3\" y=\"4\"/>\n"
                     "<line_segment id=\"10\" pt1=\"1\" pt2=\"2\"/>\n"
                     "<line_segment id=\"11\" pt1=\"2\" pt2=\"1\"/>\n"
                     "<line_segment id=\"12\" pt1=\"1\" pt2=\"99\"/>\n"
                     "<circle id=\"13\" center=\"1\" radius=\"12\"/>\n"
                     "<vector id=\"14\" pt1=\"1\" pt2=\"2\"/>\n"
                     "<vector id=\"15\" pt1=\"1\" pt2=\"2\"/>\n"
                     "<vector id=\"16\" pt1=\"1\"/>\n"));
    const auto segment = ById("10");
    ASSERT_TRUE(std::dynamic_pointer_cast<ktLineSegment>(segment));
    EXPECT_EQ(ById("11"), segment);
    EXPECT_FALSE(ById("12"));
    EXPECT_FALSE(ById("13"));
    const auto vector = std::dynamic_pointer_cast<ktVector>(ById("14"));
    ASSERT_TRUE(vector);
    EXPECT_EQ(ById("15"), vector);
    EXPECT_TRUE(vector->HasEndPoints(ById("1")->GetEngineObject(), ById("2")->GetEngineObject()));
    EXPECT_FALSE(ById("16"));
    EXPECT_EQ(All<ktVector>().size(), 1u);
    EXPECT_EQ(All<ktLineSegment>().size(), 2u); // the segment and the vector
    EXPECT_TRUE(All<ktCircle>().empty());
}

TEST_F(PointElements, ConicsByTheKindTheyWereMadeAs)
{
    const std::string points = "<point id=\"1\" x=\"-3\" y=\"0\"/>\n<point id=\"2\" x=\"3\" y=\"0\"/>\n"
                               "<point id=\"3\" x=\"0\" y=\"4\"/>\n<point id=\"4\" x=\"0\" y=\"1\"/>\n";
    struct Case
    {
        const char* conic;
        int kind; // -1: nothing built
    };
    const Case cases[] = {
        {"type=\"0\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", 0},
        {"type=\"0\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\" vertex=\"4\"", 0},
        {"type=\"1\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", 1},
        {"type=\"2\" parabola_focus=\"4\" vertex=\"3\"", 2},
        {"type=\"2\" parabola_focus=\"4\" vertex=\"3\" focus0=\"1\" focus1=\"2\"", 2},
        {"type=\"2\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"type=\"0\" parabola_focus=\"4\" vertex=\"3\"", -1},
        {"type=\"3\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"type=\"4\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"type=\"5\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"type=\"2147483647\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"focus0=\"1\" focus1=\"2\" perimeter0=\"3\"", -1},
        {"type=\"0\" focus0=\"1\" focus1=\"2\" perimeter0=\"77\"", -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.conic);
        document = FreshDocument();
        ASSERT_TRUE(Read(points + "<conic id=\"20\" " + test.conic + "/>\n"));
        const auto conic = std::dynamic_pointer_cast<ktConic>(ById("20"));
        ASSERT_EQ(conic != nullptr, test.kind >= 0);
        EXPECT_EQ(All<ktConic>().size(), test.kind >= 0 ? 1u : 0u);
        if (!conic)
            continue;
        EXPECT_EQ(conic->GetStoredConicType(), test.kind);
        const auto object = [this](const char* id) { return ById(id)->GetEngineObject().Get(); };
        if (test.kind == 2)
            EXPECT_TRUE(conic->IsParabolaDefinedBy(object("4"), object("3")));
        else
            EXPECT_TRUE(conic->IsDefinedBy(object("1"), object("2"), object("3")));
    }
}

TEST_F(PointElements, ArcsNameTheirCurveWrittenEarlier)
{
    const std::string figure = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"5\" y=\"0\"/>\n"
                               "<point id=\"3\" x=\"0\" y=\"5\"/>\n<point id=\"4\" x=\"-3\" y=\"4\"/>\n"
                               "<point id=\"5\" x=\"0\" y=\"1\"/>\n"
                               "<circle id=\"6\" center=\"1\" radius=\"2\"/>\n"
                               "<conic id=\"7\" type=\"2\" parabola_focus=\"5\" vertex=\"1\"/>\n"
                               "<line_segment id=\"8\" pt1=\"1\" pt2=\"2\"/>\n";
    struct Case
    {
        const char* arc;
        const char* curve; // null: nothing built
    };
    const Case cases[] = {
        {"curve=\"6\" pt1=\"3\" pt2=\"4\"", "6"},
        {"curve=\"7\" pt1=\"3\" pt2=\"4\"", "7"},
        {"curve=\"6\" pt1=\"3\"", nullptr},
        {"curve=\"6\" pt1=\"3\" pt2=\"99\"", nullptr},
        {"curve=\"8\" pt1=\"3\" pt2=\"4\"", nullptr},
        {"curve=\"1\" pt1=\"3\" pt2=\"4\"", nullptr},
        {"curve=\"30\" pt1=\"3\" pt2=\"4\"", nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.arc);
        document = FreshDocument();
        ASSERT_TRUE(Read(figure + "<arc id=\"30\" " + test.arc + "/>\n"));
        const std::size_t points = All<ktPoint>().size();
        EXPECT_EQ(points, 5u) << "a refused arc makes no end points";
        const auto arc = std::dynamic_pointer_cast<ktArc>(ById("30"));
        ASSERT_EQ(arc != nullptr, test.curve != nullptr);
        if (!arc)
            continue;
        EXPECT_EQ(arc->GetFirstPoint().lock(), ById(test.curve));
        EXPECT_EQ(arc->GetSecondPoint().lock(), ById("3"));
        EXPECT_EQ(arc->GetThirdPoint().lock(), ById("4"));
    }
}

TEST_F(PointElements, ReferencesToTheWrongKindForwardOrToThemselvesBuildNothing)
{
    ASSERT_TRUE(Read("<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"1\" y=\"0\"/>\n"
                     "<line_segment id=\"3\" pt1=\"1\" pt2=\"2\"/>\n"
                     "<circle id=\"4\" center=\"3\" radius=\"2\"/>\n"
                     "<circle id=\"5\" center=\"1\" radius=\"6\"/>\n"
                     "<point id=\"6\" x=\"0\" y=\"2\"/>\n"
                     "<line_segment id=\"7\" pt1=\"7\" pt2=\"1\"/>\n"
                     "<vector id=\"8\" pt1=\"1\" pt2=\"1\"/>\n"
                     "<line_segment id=\"13\" pt1=\"2\" pt2=\"2\"/>\n"
                     "<conic id=\"9\" type=\"0\" focus0=\"3\" focus1=\"2\" perimeter0=\"6\"/>\n"
                     "<conic id=\"10\" type=\"2\" parabola_focus=\"\" vertex=\"1\"/>\n"
                     "<circle id=\"11\" center=\" 1\" radius=\"2\"/>\n"
                     "<arc id=\"12\" curve=\"12\" pt1=\"1\" pt2=\"2\"/>\n"));
    for (const char* id : {"4", "5", "7", "8", "9", "10", "11", "12", "13"})
        EXPECT_FALSE(ById(id)) << id;
    EXPECT_TRUE(All<ktCircle>().empty());
    EXPECT_TRUE(All<ktConic>().empty());
    EXPECT_TRUE(All<ktArc>().empty());
    EXPECT_EQ(All<ktLineSegment>().size(), 1u);
}

TEST_F(PointElements, APointReadWithoutAPlaceIsSolvedOntoItsCurveAfterTheRead)
{
    ASSERT_TRUE(Read("<point id=\"1\" x=\"1\" y=\"1\"/>\n<point id=\"2\" x=\"6\" y=\"1\"/>\n"
                     "<point id=\"3\"/>\n"
                     "<circle id=\"4\" center=\"1\" radius=\"2\"/>\n"
                     "<incidence id=\"5\" point=\"3\" curve=\"4\"/>\n"
                     "<incidence id=\"6\" point=\"3\" curve=\"4\"/>\n"));
    const auto point = ById("3");
    ASSERT_TRUE(point);
    ASSERT_TRUE(std::dynamic_pointer_cast<ktIncidence>(ById("5")));
    // Resolution waits for the end of the read; whoever reads (the file, the history, the
    // clipboard) solves the figure then.
    document->ResolveConstraints();
    EXPECT_EQ(ById("6"), ById("5"));
    const s_point place = PlaceOf(point);
    EXPECT_NEAR(std::hypot(place.x.value - 1.0, place.y.value - 1.0), 5.0, 1e-9);
}

TEST_F(PointElements, TheIncidencesOfAnArcOnAConicAreTheOnesItsElementsName)
{
    // The arc puts each end point on the parabola itself; the incidence elements written
    // after it name those incidences, and make no second one.
    ASSERT_TRUE(Read("<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"0\" y=\"1\"/>\n"
                     "<point id=\"3\" x=\"2\" y=\"1\"/>\n<point id=\"4\" x=\"-2\" y=\"1\"/>\n"
                     "<conic id=\"5\" type=\"2\" parabola_focus=\"2\" vertex=\"1\"/>\n"
                     "<arc id=\"6\" curve=\"5\" pt1=\"3\" pt2=\"4\"/>\n"
                     "<incidence id=\"7\" point=\"3\" curve=\"5\"/>\n"
                     "<incidence id=\"8\" point=\"4\" curve=\"5\"/>\n"
                     "<incidence id=\"9\" point=\"3\" curve=\"5\"/>\n"));
    ASSERT_TRUE(ById("6"));
    const auto first = std::dynamic_pointer_cast<ktIncidence>(ById("7"));
    const auto second = std::dynamic_pointer_cast<ktIncidence>(ById("8"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(ById("9"), first);
    EXPECT_EQ(first->GetPointObject().Get(), ById("3")->GetEngineObject().Get());
    EXPECT_EQ(second->GetCurveObject().Get(), ById("5")->GetEngineObject().Get());
    EXPECT_EQ(All<ktIncidence>().size(), 2u);
}

// --- round trips of figures made through the edits ---

class PointRoundTrip : public FigureRoundTrip
{
protected:
    // Writes, reads twice, and holds the harness's rules and what this family's items carry.
    RoundTrip Check()
    {
        RoundTrip trip;
        if (!RunChecked(trip))
            return trip;
        ExpectSameFigure(*document, *trip.d2);
        EXPECT_EQ(trip.t2, trip.t3);
        EXPECT_EQ(trip.t1, trip.t2);
        return trip;
    }

    // Names, places, line values, the items each item is built on, conic kinds, label places.
    static void ExpectSameFigure(ktDoc& first, ktDoc& second)
    {
        const auto firstItems = first.GetItemSet()->GetItems();
        const auto secondItems = second.GetItemSet()->GetItems();
        ASSERT_EQ(firstItems.size(), secondItems.size());
        // The position of an item in storage order, to compare references across documents.
        const auto positionOf = [](ktDoc& document, const std::weak_ptr<ktItem>& item) {
            const auto items = document.GetItemSet()->GetItems();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i] == item.lock())
                    return static_cast<int>(i);
            return -1;
        };
        const auto ownerPosition = [&](ktDoc& document, const gobject* object) {
            return object ? positionOf(document, document.FindItemForObject(KRGObject(const_cast<gobject*>(object)), false))
                          : -2;
        };
        for (std::size_t i = 0; i < firstItems.size(); ++i)
        {
            SCOPED_TRACE(i);
            const auto& a = firstItems[i];
            const auto& b = secondItems[i];
            if (dynamic_cast<ktPoint*>(a.get()))
            {
                EXPECT_EQ(NameOf(a), NameOf(b));
                EXPECT_NEAR(PlaceOf(a).x.value, PlaceOf(b).x.value, 1e-9);
                EXPECT_NEAR(PlaceOf(a).y.value, PlaceOf(b).y.value, 1e-9);
            }
            if (const auto* line = dynamic_cast<ktLine*>(a.get()))
            {
                const UnitLine u = Normalised(line->GetLineValue());
                const UnitLine v = Normalised(dynamic_cast<ktLine*>(b.get())->GetLineValue());
                EXPECT_NEAR(u.a, v.a, 1e-9);
                EXPECT_NEAR(u.b, v.b, 1e-9);
                EXPECT_NEAR(u.c, v.c, 1e-9);
                EXPECT_EQ(ownerPosition(first, line->GetFirstPointObject()),
                          ownerPosition(second, dynamic_cast<ktLine*>(b.get())->GetFirstPointObject()));
            }
            if (const auto* circle = dynamic_cast<ktCircle*>(a.get()))
            {
                const auto* other = dynamic_cast<ktCircle*>(b.get());
                EXPECT_EQ(ownerPosition(first, circle->GetCenterPoint()), ownerPosition(second, other->GetCenterPoint()));
                EXPECT_EQ(ownerPosition(first, circle->GetRadiusPoint()), ownerPosition(second, other->GetRadiusPoint()));
            }
            if (const auto* conic = dynamic_cast<ktConic*>(a.get()))
            {
                const auto* other = dynamic_cast<ktConic*>(b.get());
                EXPECT_EQ(conic->GetStoredConicType(), other->GetStoredConicType());
                EXPECT_EQ(conic->GetConicType(), other->GetConicType());
                EXPECT_EQ(ownerPosition(first, conic->GetFirstVertex()), ownerPosition(second, other->GetFirstVertex()));
                EXPECT_EQ(ownerPosition(first, conic->GetSecondVertex()), ownerPosition(second, other->GetSecondVertex()));
                EXPECT_EQ(ownerPosition(first, conic->GetThirdVertex()), ownerPosition(second, other->GetThirdVertex()));
            }
            if (const auto* arc = dynamic_cast<ktArc*>(a.get()))
            {
                const auto* other = dynamic_cast<ktArc*>(b.get());
                EXPECT_EQ(positionOf(first, arc->GetFirstPoint()), positionOf(second, other->GetFirstPoint()));
                EXPECT_EQ(positionOf(first, arc->GetSecondPoint()), positionOf(second, other->GetSecondPoint()));
                EXPECT_EQ(positionOf(first, arc->GetThirdPoint()), positionOf(second, other->GetThirdPoint()));
            }
            if (auto* label = dynamic_cast<ktLabel*>(a.get()))
            {
                auto* other = dynamic_cast<ktLabel*>(b.get());
                const s_point p = label->GetAttachmentPoint(1);
                const s_point q = other->GetAttachmentPoint(1);
                EXPECT_NEAR(p.x.value, q.x.value, 1e-9);
                EXPECT_NEAR(p.y.value, q.y.value, 1e-9);
                EXPECT_EQ(positionOf(first, label->GetParent(0)), positionOf(second, other->GetParent(0)));
            }
        }
    }
};

TEST_F(PointRoundTrip, PointsNamedHiddenAndStyled)
{
    const auto a = Point(1.25, -2.5);
    const auto b = Point(3, 4);
    const auto c = Point(1.25, -2.5); // the very place of a, hidden below
    const auto d = Point(1.0 / 3.0, 6.674e-11);
    ASSERT_FALSE(a.expired() || b.expired() || c.expired() || d.expired());
    // Names given in another order than made: b takes "A" once a has let it go.
    ASSERT_TRUE(document->RenameObject(a.lock()->GetEngineObject(), L"Q", false));
    ASSERT_TRUE(document->RenameObject(b.lock()->GetEngineObject(), L"A", false));
    ASSERT_TRUE(document->RenameObject(d.lock()->GetEngineObject(), L"Apex_1", false));
    document->SetItemsHidden(c, true);
    auto& record = b.lock()->GetDisplayProperties();
    record.SetPointColour(wxColour(0x12, 0x34, 0x56));
    record.SetPointSize(7);
    // A label moved away from where its point put it.
    const auto label = document->FindLabelForPoint(d).lock();
    ASSERT_TRUE(label);
    label->DragAttachment(s_point(4.5, 5.5), 1);
    label->GetDisplayProperties().SetTextColour(wxColour(0xaa, 0x00, 0x11));
    document->MoveItemInDrawOrder(a.lock(), 0, 1);

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    // The names read back on the points in the same order.
    std::vector<std::wstring> names;
    for (const auto& item : Items(trip.d2))
        if (dynamic_cast<ktPoint*>(item.get()))
            names.push_back(NameOf(item));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], L"Q");
    EXPECT_EQ(names[1], L"A");
    EXPECT_EQ(names[3], L"Apex_1");
}

TEST_F(PointRoundTrip, APointWithoutAFinitePlaceIsWrittenWithoutItAndReadAtTheOrigin)
{
    const auto lost = Point(1, 2);
    const auto kept = Point(3, 4);
    auto* engine = dynamic_cast<gbasic_geomobj*>(lost.lock()->GetEngineObject().Get());
    ASSERT_NE(engine, nullptr);
    engine->set_point(s_point(KRReal(std::numeric_limits<double>::quiet_NaN()), KRReal(2.0)));

    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2);
    // The text's characters are ASCII here: every other byte of the UTF-16LE text.
    std::string text;
    for (std::size_t i = 0; i < trip.t1.size(); i += 2)
        text.push_back(trip.t1[i]);
    EXPECT_NE(text.find("<point name=\"A\" id=\"1\" index=\"0\" y=\"2.0000000000\" draw_index="), std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    std::vector<std::shared_ptr<ktItem>> points;
    for (const auto& item : Items(trip.d2))
        if (dynamic_cast<ktPoint*>(item.get()))
            points.push_back(item);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(NameOf(points[0]), L"A");
    EXPECT_EQ(PlaceOf(points[0]).x.value, 0.0);
    EXPECT_EQ(PlaceOf(points[0]).y.value, 0.0);
    EXPECT_EQ(NameOf(points[1]), NameOf(kept.lock()));
    EXPECT_EQ(PlaceOf(points[1]).x.value, 3.0);
    EXPECT_EQ(PlaceOf(points[1]).y.value, 4.0);
}

TEST_F(PointRoundTrip, LinesVectorsAndAxes)
{
    // The text holds the points before every line, so a figure read back stores them first:
    // the axes are made after the points here, as the reader makes them.
    const auto a = Point(0, 0);
    const auto b = Point(4, 3);
    const auto c = Point(-2, 5);
    document->AddAxes();
    ASSERT_FALSE(document->AddLineSegment(a, b).expired());
    const auto vector = document->AddVector(b, c);
    ASSERT_FALSE(vector.expired());
    ASSERT_FALSE(document->AddLineInfinite(s_line(KRReal(3.0), KRReal(-4.0), KRReal(2.5)), {}).expired());
    vector.lock()->GetDisplayProperties().SetLineWidth(3);
    vector.lock()->GetDisplayProperties().SetLineColour(wxColour(0, 128, 0));
    std::weak_ptr<ktItem> xAxis;
    std::weak_ptr<ktItem> yAxis;
    document->GetAxes(xAxis, yAxis);
    ASSERT_FALSE(xAxis.expired() || yAxis.expired());
    yAxis.lock()->GetDisplayProperties().SetAxisSubdivisions(5);
    document->HideAxes(true);

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    std::weak_ptr<ktItem> readX;
    std::weak_ptr<ktItem> readY;
    trip.d2->GetAxes(readX, readY);
    ASSERT_TRUE(std::dynamic_pointer_cast<ktLineAxis>(readY.lock()));
    EXPECT_EQ(std::dynamic_pointer_cast<ktLineAxis>(readY.lock())->axisIdentifier, 1);
}

TEST_F(PointRoundTrip, CirclesConicsAndArcsOfEveryKind)
{
    // Every point first, the arcs' ends among them, as the text stores them.
    const auto o = Point(0, 0);
    const auto rim = Point(5, 0);
    const auto f1 = Point(-3, 0);
    const auto f2 = Point(3, 0);
    const auto on = Point(0, 4);
    const auto hyperbolaPoint = Point(2, 3);
    const auto focus = Point(0, -1);
    const auto vertex = Point(0, -3);
    std::weak_ptr<ktItem> circleStart = Point(3, 4);
    std::weak_ptr<ktItem> circleEnd = Point(-4, 3);
    std::weak_ptr<ktItem> ellipseStart = Point(-5, 0);
    std::weak_ptr<ktItem> ellipseEnd = Point(0, -4);
    std::weak_ptr<ktItem> parabolaStart = Point(4, -1);
    std::weak_ptr<ktItem> parabolaEnd = Point(-4, -1);
    const auto circle = document->AddCircle(o, rim);
    const auto ellipse = document->AddEllipse(f1, f2, on);
    const auto hyperbola = document->AddHyperbola(f1, f2, hyperbolaPoint);
    const auto parabola = document->AddParabola(focus, vertex);
    ASSERT_FALSE(circle.expired() || ellipse.expired() || hyperbola.expired() || parabola.expired());
    EXPECT_EQ(std::dynamic_pointer_cast<ktConic>(parabola.lock())->GetStoredConicType(), ktConicType::Parabola);
    ASSERT_FALSE(document->AddArc(circle, KRReal(0.0), KRReal(0.0), false, circleStart, circleEnd).expired());
    ASSERT_FALSE(document->AddArc(ellipse, KRReal(0.0), KRReal(0.0), false, ellipseStart, ellipseEnd).expired());
    ASSERT_FALSE(document->AddArc(parabola, KRReal(0.0), KRReal(0.0), false, parabolaStart, parabolaEnd).expired());
    document->SetItemsHidden(hyperbola, true);
    ellipse.lock()->GetDisplayProperties().SetLineStyle(wxPENSTYLE_DOT);
    circle.lock()->GetDisplayProperties().SetLineColour(wxColour(200, 10, 10));
    Check();
}

TEST_F(PointRoundTrip, AConicDegenerateWhileWrittenComesBack)
{
    const auto f1 = Point(0, 0);
    const auto f2 = Point(4, 0);
    const auto on = Point(2, 0);
    const auto other = Point(1, 3);
    const auto flat = std::dynamic_pointer_cast<ktConic>(document->AddEllipse(f1, f2, on).lock());
    ASSERT_TRUE(flat);
    ASSERT_FALSE(document->AddHyperbola(f1, f2, other).expired());
    // The point on the curve lies between the foci: the ellipse is flat, and a solver step
    // leaves such a conic as a pair of lines until its points move apart again.
    auto* engineConic = dynamic_cast<gcentral_conic*>(flat->GetEngineObject().Get());
    ASSERT_NE(engineConic, nullptr);
    s_ellipse value = engineConic->conic();
    value.kind = kind_line_pair;
    engineConic->set_conic(value);
    ASSERT_EQ(flat->GetConicType(), ktConicType::LinePair);
    ASSERT_EQ(flat->GetStoredConicType(), ktConicType::Ellipse);

    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2 && trip.d3);
    // The ellipse is built again on its three points; everything else is as it was.
    ASSERT_EQ(Items(trip.d2).size(), Items(document).size());
    std::vector<std::shared_ptr<ktConic>> conics;
    for (const auto& item : Items(trip.d2))
        if (auto conic = std::dynamic_pointer_cast<ktConic>(item))
            conics.push_back(conic);
    ASSERT_EQ(conics.size(), 2u);
    EXPECT_EQ(conics[0]->GetStoredConicType(), ktConicType::Ellipse);
    EXPECT_EQ(conics[1]->GetStoredConicType(), ktConicType::Hyperbola);
    const auto points = Items(trip.d2);
    EXPECT_TRUE(conics[0]->IsDefinedBy(points[0]->GetEngineObject().Get(), points[2]->GetEngineObject().Get(),
                                       points[4]->GetEngineObject().Get()));
    ExpectSameItems(*trip.d2, *trip.d3);
    ExpectSameFigure(*trip.d2, *trip.d3);
    EXPECT_EQ(trip.t2, trip.t3);
}
} // namespace file_ktDocXmlPointElementsTest
