// The polygon, n-gon, curve-approximation and label elements in the document text: the round
// trip of figures made through the edits, the vertex lists the writer writes, hand-made texts
// with the older polygon form, unknown piece types, polygons along an n-gon's sides, stored
// indices that do not fit their vertex lists, and labels whose parents are wrong.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "engine/core/SymExpression.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocXmlShapeElementsTest
{
using namespace reader_testing;
using namespace algebra_building;

// How often the element's start tag occurs in the text.
int CountElements(const std::string& bytes, const std::string& element)
{
    const std::string text = Narrowed(bytes);
    const std::string tag = "<" + element + " ";
    int count = 0;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        ++count;
    return count;
}

template <class T>
std::vector<std::shared_ptr<T>> AllOf(ktDoc* document)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& item : document->GetItemSet()->GetItems())
        if (auto typed = std::dynamic_pointer_cast<T>(item))
            found.push_back(typed);
    return found;
}

// The number of items of each class, by the class's name.
std::map<std::string, int> ClassCounts(ktDoc* document)
{
    std::map<std::string, int> counts;
    for (const auto& item : document->GetItemSet()->GetItems())
        ++counts[DynamicType(item).name()];
    return counts;
}

int SideCount(const ktPolygon& polygon)
{
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygon.GetEngineObject().Get());
    return engine ? static_cast<int>(engine->sides.Count()) : -1;
}

// The engine's kinds of the polygon's sides, in order: 0 straight, 1 along a curve, 2 along an
// n-gon.
std::vector<int> SideKinds(const ktPolygon& polygon)
{
    std::vector<int> kinds;
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygon.GetEngineObject().Get());
    if (!engine)
        return kinds;
    gob_list_iterator walk(engine->sides);
    while (gobject* side = walk.next())
        kinds.push_back(dynamic_cast<SymGNgonPolygonSegment*>(side)                  ? 2
                        : dynamic_cast<SymGCurveApproximationPolygonSegment*>(side) ? 1
                                                                                    : 0);
    return kinds;
}

// A regular n-gon and curve approximations made by the edits do not come back in the same
// storage order (the reader rebuilds their vertices first, in the points' pass), so the first
// document is compared class by class; from the first reading on, the harness's item-by-item
// match and the byte-equal texts hold.
class ShapeRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
        if (!trip.d2 || !trip.d3)
        {
            ADD_FAILURE() << "no document read";
            return trip;
        }
        EXPECT_EQ(ClassCounts(document), ClassCounts(trip.d2));
        ExpectSameItems(*trip.d2, *trip.d3);
        EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
        return trip;
    }

    // The n-gon's vertex point items, in vertex order, through its engine object.
    std::vector<std::weak_ptr<ktItem>> NgonVertices(ktDoc* owner, const ktNgon& ngon)
    {
        std::vector<std::weak_ptr<ktItem>> items;
        if (const auto* engine = dynamic_cast<const SymGNgon*>(ngon.GetEngineObject().Get()))
            for (gobject* vertex : engine->CollectVertices())
                items.push_back(owner->FindItemForObject(KRGObject(vertex), false));
        return items;
    }
};

TEST_F(ShapeRoundTrip, NgonsApproximationsAndPolygonsComeBackWithTheirVertexLists)
{
    const auto centre = Point(0, 0);
    const auto vertex = Point(2, 0);
    ASSERT_FALSE(document->AddNgon(centre, vertex, 5).expired());
    const auto circle = document->AddCircle(Point(10, 0), Point(12, 0));
    ASSERT_FALSE(document->AddCurveApproximation(circle, KRReal(0.0), KRReal(1.0), Int(5), Point(12, 0), Point(8, 0))
                     .expired());
    const auto loop = Point(10, 2);
    ASSERT_FALSE(document->AddCurveApproximation(circle, KRReal(0.0), KRReal(1.0), Int(5), loop, loop).expired());
    const auto a = Point(0, 5), b = Point(1, 5), c = Point(0, 6);
    const auto triangle = document->AddPolygon(
        std::vector<KRGObject>{a.lock()->GetEngineObject(), b.lock()->GetEngineObject(), c.lock()->GetEngineObject()},
        {a, b, c});
    ASSERT_FALSE(triangle.expired());

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    // A regular pentagon has its five vertices; the open approximation with samples 0 to 4
    // lists them and its end point, the closed one the five samples alone.
    EXPECT_EQ(CountElements(trip.t1, "ngon_item"), 5);
    const std::string text = Narrowed(trip.t1);
    EXPECT_NE(text.find("max_vertex=\"4\""), std::string::npos);
    EXPECT_EQ(CountElements(trip.t1, "curve_approximation_item"), 6 + 5);
    EXPECT_EQ(CountElements(trip.t1, "polygon_segment"), 3);

    const auto ngons = AllOf<ktNgon>(trip.d2);
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(ngons[0]->GetCount().Node()->NumericValue().value, 5.0);
    const auto approximations = AllOf<ktCurveApproximation>(trip.d2);
    ASSERT_EQ(approximations.size(), 2u);
    EXPECT_NE(approximations[0]->IsClosed(), approximations[1]->IsClosed());
    const auto polygons = AllOf<ktPolygon>(trip.d2);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(SideCount(*polygons[0]), 3);
    // The engine polygon's area: the right triangle with legs 1 and 1.
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygons[0]->GetEngineObject().Get());
    ASSERT_TRUE(engine);
    EXPECT_NEAR(engine->area().value, 0.5, 1e-9);
}

TEST_F(ShapeRoundTrip, CountsThatAreExpressionsComeBackAsExpressions)
{
    const auto ngon = document->AddNgon(Point(0, 0), Point(2, 0), 5);
    ASSERT_FALSE(ngon.expired());
    document->SetNgonValue(ngon, SymExpression(Var(L"n", 6.0)), false);
    const auto circle = document->AddCircle(Point(10, 0), Point(12, 0));
    const auto approximation =
        document->AddCurveApproximation(circle, KRReal(0.0), KRReal(1.0), Int(4), Point(12, 0), Point(8, 0));
    ASSERT_FALSE(approximation.expired());
    document->SetCurveApproximationValue(approximation, SymExpression(Var(L"m", 7.0)), false);
    ktItemLock<ktNgon> made(ngon);
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->IsCountSymbolic());

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    for (ktDoc* read : {trip.d2, trip.d3})
    {
        const auto ngons = AllOf<ktNgon>(read);
        const auto approximations = AllOf<ktCurveApproximation>(read);
        ASSERT_EQ(ngons.size(), 1u);
        ASSERT_EQ(approximations.size(), 1u);
        EXPECT_TRUE(ngons[0]->IsCountSymbolic());
        EXPECT_EQ(ngons[0]->GetCountText(), L"n");
        EXPECT_TRUE(approximations[0]->IsCountSymbolic());
        EXPECT_EQ(approximations[0]->GetCountText(), L"m");
    }
}

TEST_F(ShapeRoundTrip, ACurveApproximationAndAnNgonKeepTheirDrawingOrder)
{
    const auto circle = document->AddCircle(Point(10, 0), Point(12, 0));
    const auto approximation =
        document->AddCurveApproximation(circle, KRReal(0.0), KRReal(1.0), Int(4), Point(12, 0), Point(8, 0));
    const auto ngon = document->AddNgon(Point(0, 0), Point(1, 0), 4);
    ASSERT_FALSE(approximation.expired());
    ASSERT_FALSE(ngon.expired());
    // Both sent behind everything else.
    document->MoveItemInDrawOrder(approximation.lock(), 0, 0);
    document->MoveItemInDrawOrder(ngon.lock(), 0, 0);
    std::map<std::shared_ptr<ktItem>, int> before;
    document->GetDrawOrderIndices(before);

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    std::map<std::shared_ptr<ktItem>, int> after;
    trip.d2->GetDrawOrderIndices(after);
    const auto readApproximation = AllOf<ktCurveApproximation>(trip.d2);
    const auto readNgon = AllOf<ktNgon>(trip.d2);
    ASSERT_EQ(readApproximation.size(), 1u);
    ASSERT_EQ(readNgon.size(), 1u);
    EXPECT_EQ(after[readApproximation[0]], before[approximation.lock()]);
    EXPECT_EQ(after[readNgon[0]], before[ngon.lock()]);
}

TEST_F(ShapeRoundTrip, APolygonAlongEverySideOfAnNgonIsItsPolygonAndOneAlongSomeIsNot)
{
    struct Case
    {
        const char* what;
        int sidesAlong;
        bool linked;
    };
    const Case cases[] = {{"all five sides", 5, true}, {"three sides and a straight one back", 3, false}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        const auto ngon = document->AddNgon(Point(0, 0), Point(2, 0), 5);
        ktItemLock<ktNgon> made(ngon);
        ASSERT_TRUE(made);
        const std::vector<std::weak_ptr<ktItem>> vertices = NgonVertices(document, *made.Get());
        ASSERT_EQ(vertices.size(), 5u);
        std::vector<ktDoc::PolygonEdge> edges;
        for (int i = 0; i < each.sidesAlong; ++i)
            edges.push_back({vertices[i], vertices[(i + 1) % 5], ngon, 2});
        if (each.sidesAlong < 5)
            edges.push_back({vertices[each.sidesAlong], vertices[0], {}, 0});
        ASSERT_FALSE(document->AddPolygon(edges, {}).expired());

        const RoundTrip trip = Check();
        ASSERT_TRUE(trip.d2);
        EXPECT_EQ(CountElements(trip.t1, "polygon_segment"), static_cast<int>(edges.size()));
        EXPECT_NE(Narrowed(trip.t1).find("type=\"ngon\""), std::string::npos);
        const auto readNgon = AllOf<ktNgon>(trip.d2);
        const auto readPolygon = AllOf<ktPolygon>(trip.d2);
        ASSERT_EQ(readNgon.size(), 1u);
        ASSERT_EQ(readPolygon.size(), 1u);
        EXPECT_EQ(SideKinds(*readPolygon[0]).size(), edges.size());
        EXPECT_EQ(readNgon[0]->polygon.lock() == readPolygon[0], each.linked);
    }
}

TEST_F(ShapeRoundTrip, APolygonOfArcsComesBackAlongItsArcs)
{
    // A disc of radius 2 bounded by its four quarter arcs.
    const auto circle = document->AddCircle(Point(0, 0), Point(2, 0));
    std::vector<ktDoc::PolygonEdge> edges;
    std::weak_ptr<ktItem> first;
    std::weak_ptr<ktItem> start;
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        std::weak_ptr<ktItem> end = quarter == 3 ? first : std::weak_ptr<ktItem>();
        const auto arc = document->AddArc(circle, KRReal(quarter * std::numbers::pi / 2),
                                          KRReal((quarter + 1) * std::numbers::pi / 2), false, start, end);
        ASSERT_FALSE(arc.expired());
        if (quarter == 0)
            first = start;
        edges.push_back({start, end, arc, 1});
        start = end;
    }
    ASSERT_FALSE(document->AddPolygon(edges, {}).expired());

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    EXPECT_EQ(CountElements(trip.t1, "polygon_segment"), 4);
    const std::string text = Narrowed(trip.t1);
    int arcs = 0;
    for (std::size_t at = text.find("type=\"arc\""); at != std::string::npos; at = text.find("type=\"arc\"", at + 1))
        ++arcs;
    EXPECT_EQ(arcs, 4);
    const auto polygons = AllOf<ktPolygon>(trip.d2);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(SideKinds(*polygons[0]), (std::vector<int>{1, 1, 1, 1}));
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygons[0]->GetEngineObject().Get());
    ASSERT_TRUE(engine);
    // Once solved, the disc's own area, 4 pi, not the inscribed square's 8.
    trip.d2->ResolveConstraints();
    EXPECT_NEAR(engine->area().value, 4 * std::numbers::pi, 1e-6);
}

// --- hand-made texts ---

class ShapeText : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items)
    {
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        return ReadText(document, *reader, DocumentText(items));
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
};

// A unit square's corners, ids 1 to 4 counter-clockwise from the origin.
const std::string kSquare = Point("1", "", 0, 0) + Point("2", "", 1, 0) + Point("3", "", 1, 1) + Point("4", "", 0, 1);

std::string Piece(const std::string& first, const std::string& second, const std::string& type)
{
    return "<polygon_segment pt1=\"" + first + "\" pt2=\"" + second + "\" segment_object=\"0\" type=\"" + type +
           "\"/>";
}

TEST_F(ShapeText, APolygonOfParentsAloneIsBuiltThroughItsVertices)
{
    ASSERT_TRUE(Read(kSquare + "<polygon id=\"9\" draw_index=\"0\"><parent id=\"1\"/><parent id=\"2\"/>"
                               "<parent id=\"3\"/></polygon>\n"));
    const auto polygons = AllOf<ktPolygon>(document);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(SideCount(*polygons[0]), 3);
    EXPECT_EQ(reader->FindItem("9").lock(), polygons[0]);
}

TEST_F(ShapeText, APolygonWithBothKindsOfChildrenTakesItsBoundaryPiecesOnly)
{
    ASSERT_TRUE(Read(kSquare + "<polygon id=\"9\" draw_index=\"0\"><parent id=\"1\"/><parent id=\"2\"/>"
                               "<parent id=\"3\"/>" +
                     Piece("1", "2", "segment") + Piece("2", "3", "segment") + Piece("3", "4", "segment") +
                     Piece("4", "1", "segment") + "</polygon>\n"));
    const auto polygons = AllOf<ktPolygon>(document);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(SideCount(*polygons[0]), 4);
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygons[0]->GetEngineObject().Get());
    ASSERT_TRUE(engine);
    EXPECT_NEAR(engine->area().value, 1.0, 1e-9);
}

TEST_F(ShapeText, APieceOfAnyWordButCurveArcOrNgonIsStraight)
{
    for (const char* type : {"segment", "", "bogus", "SEGMENT"})
    {
        SCOPED_TRACE(type);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(Read(kSquare + "<polygon id=\"9\" draw_index=\"0\">" + Piece("1", "2", type) +
                         Piece("2", "3", type) + Piece("3", "4", type) + Piece("4", "1", type) + "</polygon>\n"));
        const auto polygons = AllOf<ktPolygon>(document);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(SideKinds(*polygons[0]), (std::vector<int>{0, 0, 0, 0}));
    }
}

// The n-gon text the writer makes of a square about the origin through (1, 0), with its
// vertices 2, 5, 6, 7.
std::string SquareNgon(const std::string& state, const std::string& items)
{
    return Point("1", "", 0, 0) + Point("2", "", 1, 0) + Point("5", "", 0, -1) + Point("6", "", -1, 0) +
           Point("7", "", 0, 1) + "<ngon id=\"9\" index=\"-1\" center_pt=\"1\" radius_pt=\"2\" " + state +
           " x=\"0.5\" y=\"0.5\" draw_index=\"0\"><symscalar name=\"sides\" evaluate=\"1\"><![CDATA[<math><cn>4</cn>"
           "</math>]]></symscalar>" +
           items + "</ngon>\n";
}

const std::string kFourVertices = "<ngon_item id=\"2\" type=\"point\"/><ngon_item id=\"5\" type=\"point\"/>"
                                  "<ngon_item id=\"6\" type=\"point\"/><ngon_item id=\"7\" type=\"point\"/>";

TEST_F(ShapeText, StoredIndicesMustFitTheVertexListOrNoNgonIsBuilt)
{
    struct Case
    {
        const char* what;
        std::string state;
        std::string items;
        bool built;
    };
    const Case cases[] = {
        {"as written", "max_index=\"3\" max_vertex=\"3\" last_seg_exists=\"1\"", kFourVertices, true},
        {"the largest int", "max_index=\"3\" max_vertex=\"2147483647\" last_seg_exists=\"1\"", kFourVertices, false},
        {"one vertex more than listed", "max_index=\"4\" max_vertex=\"4\" last_seg_exists=\"1\"", kFourVertices,
         false},
        {"a realised index above the last vertex", "max_index=\"5\" max_vertex=\"3\" last_seg_exists=\"1\"",
         kFourVertices, false},
        {"negative", "max_index=\"-1\" max_vertex=\"3\" last_seg_exists=\"1\"", kFourVertices, false},
        {"vertices without indices", "", kFourVertices, false},
        {"neither: made anew", "", "", true},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(Read(SquareNgon(each.state, each.items)));
        EXPECT_EQ(AllOf<ktNgon>(document).size(), each.built ? 1u : 0u);
        EXPECT_EQ(reader->FindItem("9").expired(), !each.built);
    }
}

TEST_F(ShapeText, AnNgonCountedByAVariableWithoutAValueYetKeepsItsVariable)
{
    ASSERT_TRUE(Read(Point("1", "", 0, 0) + Point("2", "", 1, 0) +
                     "<ngon id=\"9\" center_pt=\"1\" radius_pt=\"2\" x=\"0\" y=\"0\" draw_index=\"0\">"
                     "<symscalar name=\"sides\" evaluate=\"1\"><![CDATA[<math><ci>q</ci></math>]]></symscalar>"
                     "</ngon>\n"));
    const auto ngons = AllOf<ktNgon>(document);
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(ngons[0]->GetCountText(), L"q");
}

TEST_F(ShapeText, AnNgonWithoutItsSidesValueBuildsNothing)
{
    ASSERT_TRUE(Read(Point("1", "", 0, 0) + Point("2", "", 1, 0) +
                     "<ngon id=\"9\" center_pt=\"1\" radius_pt=\"2\" x=\"0\" y=\"0\" draw_index=\"0\"/>\n"));
    EXPECT_TRUE(AllOf<ktNgon>(document).empty());
}

TEST_F(ShapeText, ACurveApproximationWhoseIndicesDoNotFitItsListBuildsNothing)
{
    const std::string circle = Point("1", "", 0, 0) + Point("2", "", 1, 0) +
                               "<circle id=\"3\" draw_index=\"0\" index=\"-1\" center=\"1\" radius=\"2\"/>\n";
    const std::string count = "<symscalar name=\"n\" evaluate=\"1\"><![CDATA[<math><cn>3</cn></math>]]></symscalar>";
    const std::string items = "<curve_approximation_item id=\"2\" type=\"point\"/>"
                              "<curve_approximation_item id=\"2\" type=\"point\"/>";
    for (const std::string state : {"max_index=\"0\" max_vertex=\"2147483647\"", "max_index=\"0\" max_vertex=\"5\"",
                                    "max_index=\"1\" max_vertex=\"0\"", ""})
    {
        SCOPED_TRACE(state);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(Read(circle + "<curve_approximation id=\"9\" curve=\"3\" closed=\"1\" " + state +
                         " indeterminate_seg=\"0\" x=\"0\" y=\"0\" draw_index=\"0\">" + count + items +
                         "</curve_approximation>\n"));
        EXPECT_TRUE(AllOf<ktCurveApproximation>(document).empty());
    }
}

TEST_F(ShapeText, ALabelWithoutExactlyOneReadParentChangesNoLabel)
{
    struct Case
    {
        const char* what;
        std::string parents;
    };
    const Case cases[] = {
        {"no parent", ""},
        {"a parent never read", "<parent id=\"77\"/>"},
        {"two parents", "<parent id=\"1\"/><parent id=\"2\"/>"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(Read(Point("1", "", 0, 0) + Point("2", "", 3, 0)));
        std::vector<s_point> before;
        for (const auto& label : AllOf<ktLabel>(document))
            before.push_back(label->GetAttachmentPoint(1));
        ASSERT_EQ(before.size(), 2u);
        ASSERT_TRUE(Read("<label attach_mode=\"constant_distance\" x=\"40\" y=\"50\" draw_index=\"0\">" +
                         each.parents + "<text_properties text_colour=\"ff0000\"/></label>\n"));
        const auto labels = AllOf<ktLabel>(document);
        ASSERT_EQ(labels.size(), 2u);
        for (std::size_t i = 0; i < labels.size(); ++i)
        {
            EXPECT_EQ(labels[i]->GetAttachmentPoint(1).x.value, before[i].x.value);
            EXPECT_EQ(labels[i]->GetAttachmentPoint(1).y.value, before[i].y.value);
        }
    }
}
} // namespace file_ktDocXmlShapeElementsTest
