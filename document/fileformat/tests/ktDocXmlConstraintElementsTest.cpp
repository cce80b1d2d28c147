// The constraint elements without a value in the document text: figures constrained through
// the edits go through the round trip and, solved again after reading, still satisfy their
// constraints (measured from the points' places, not from the constraints); hand-made texts
// show the group elements, the quadrant bits, contact points and references that fail.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktMultiConstraintBase.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphObject.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocXmlConstraintElementsTest
{
using namespace reader_testing;

struct Place
{
    double x;
    double y;
};

Place PlaceOf(const std::shared_ptr<ktItem>& item)
{
    s_point place(KRReal(1e9), KRReal(1e9));
    if (item)
        item->GetLocation(place);
    return {place.x.value, place.y.value};
}

double Distance(Place a, Place b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The unit direction from a to b.
Place Direction(Place a, Place b)
{
    const double length = Distance(a, b);
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

double Dot(Place u, Place v) { return u.x * v.x + u.y * v.y; }
double Cross(Place u, Place v) { return u.x * v.y - u.y * v.x; }

// The distance of p from the line through a and b.
double DistanceFromLine(Place p, Place a, Place b)
{
    return std::fabs(Cross(Direction(a, b), {p.x - a.x, p.y - a.y}));
}

// A figure built in the order its text stores it: points, then lines and circles, then the
// constraints. The checks read the solved figure of another document through the same
// storage positions.
class Figure
{
public:
    explicit Figure(ktDoc& document) : document_(document) {}

    int Point(double x, double y) { return Add(document_.AddPoint(s_point(x, y), KRReal(0.0))); }
    int Segment(int a, int b) { return Add(document_.AddLineSegment(items_[a], items_[b])); }
    int Circle(int centre, int rim) { return Add(document_.AddCircle(items_[centre], items_[rim])); }
    int Line(double a, double b, double c)
    {
        return Add(document_.AddLineInfinite(s_line(KRReal(a), KRReal(b), KRReal(c)), {}));
    }
    int Add(const std::weak_ptr<ktItem>& item)
    {
        EXPECT_FALSE(item.expired());
        items_.push_back(item);
        return static_cast<int>(items_.size()) - 1;
    }
    const std::weak_ptr<ktItem>& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    ktDoc& Document() { return document_; }

    // The item of another document at the storage position this figure's item has.
    std::shared_ptr<ktItem> In(ktDoc& other, int i) const
    {
        const auto mine = document_.GetItemSet()->GetItems();
        const auto theirs = other.GetItemSet()->GetItems();
        const auto item = items_[static_cast<std::size_t>(i)].lock();
        for (std::size_t k = 0; k < mine.size() && k < theirs.size(); ++k)
            if (mine[k] == item)
                return theirs[k];
        return nullptr;
    }

private:
    ktDoc& document_;
    std::vector<std::weak_ptr<ktItem>> items_;
};

class ConstraintRoundTrip : public FigureRoundTrip
{
};

TEST_F(ConstraintRoundTrip, SolvedAgainAfterReadingEveryConstraintStillHolds)
{
    struct Case
    {
        const char* name;
        // Builds the figure in D1 and answers the constraint's position in it.
        std::function<int(Figure&)> build;
        // Checks the solved figure of a document; the figure names the items.
        std::function<void(const Figure&, ktDoc&)> check;
    };
    const auto at = [](const Figure& f, ktDoc& d, int i) { return PlaceOf(f.In(d, i)); };
    const Case cases[] = {
        {"midpoint",
         [](Figure& f) {
             const int a = f.Point(0, 0);
             const int b = f.Point(4, 2);
             const int m = f.Point(1, 3);
             return f.Add(f.Document().AddMidpointConstraint(f[a], f[b], f[m]));
         },
         [&at](const Figure& f, ktDoc& d) {
             const Place a = at(f, d, 0);
             const Place b = at(f, d, 1);
             const Place m = at(f, d, 2);
             EXPECT_NEAR(m.x, (a.x + b.x) / 2, 1e-9);
             EXPECT_NEAR(m.y, (a.y + b.y) / 2, 1e-9);
         }},
        {"perpendicular bisector",
         [](Figure& f) {
             const int a = f.Point(0, 0);
             const int b = f.Point(6, 0);
             const int line = f.Line(1, 0.25, -2.5);
             return f.Add(f.Document().AddPerpendicularBisectorConstraint(f[a], f[b], f[line]));
         },
         [&at](const Figure& f, ktDoc& d) {
             const Place a = at(f, d, 0);
             const Place b = at(f, d, 1);
             const auto* line = dynamic_cast<ktLine*>(f.In(d, 2).get());
             ASSERT_TRUE(line);
             const s_line value = line->GetLineValue();
             const Place normal{value.normal.x.value, value.normal.y.value};
             const double length = std::hypot(normal.x, normal.y);
             // Through the middle of a and b, across the direction from a to b.
             const Place middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
             EXPECT_NEAR((Dot(normal, middle) + value.c.value) / length, 0.0, 1e-9);
             EXPECT_NEAR(std::fabs(Cross({normal.x / length, normal.y / length}, Direction(a, b))), 0.0, 1e-9);
         }},
        {"incidence",
         [](Figure& f) {
             const int o = f.Point(0, 0);
             const int rim = f.Point(3, 0);
             const int p = f.Point(1, 1);
             const int circle = f.Circle(o, rim);
             (void)p;
             return f.Add(f.Document().AddIncidence(f[2], f[circle]));
         },
         [&at](const Figure& f, ktDoc& d) {
             EXPECT_NEAR(Distance(at(f, d, 0), at(f, d, 2)), Distance(at(f, d, 0), at(f, d, 1)), 1e-9);
         }},
        {"tangency of a segment and a circle",
         [](Figure& f) {
             const int o = f.Point(0, 0);
             const int rim = f.Point(2, 0);
             const int p = f.Point(-3, 3);
             const int q = f.Point(3, 4);
             const int circle = f.Circle(o, rim);
             const int segment = f.Segment(p, q);
             return f.Add(f.Document().AddTangency(f[segment], f[circle], {}));
         },
         [&at](const Figure& f, ktDoc& d) {
             EXPECT_NEAR(DistanceFromLine(at(f, d, 0), at(f, d, 2), at(f, d, 3)), Distance(at(f, d, 0), at(f, d, 1)),
                         1e-9);
         }},
        {"tangency of two circles",
         [](Figure& f) {
             const int o1 = f.Point(0, 0);
             const int r1 = f.Point(1, 0);
             const int o2 = f.Point(5, 0);
             const int r2 = f.Point(6.5, 0);
             const int first = f.Circle(o1, r1);
             const int second = f.Circle(o2, r2);
             return f.Add(f.Document().AddTangency(f[first], f[second], {}));
         },
         [&at](const Figure& f, ktDoc& d) {
             const double r1 = Distance(at(f, d, 0), at(f, d, 1));
             const double r2 = Distance(at(f, d, 2), at(f, d, 3));
             const double centres = Distance(at(f, d, 0), at(f, d, 2));
             EXPECT_TRUE(std::fabs(centres - (r1 + r2)) < 1e-9 || std::fabs(centres - std::fabs(r1 - r2)) < 1e-9)
                 << centres << " " << r1 << " " << r2;
         }},
        {"perpendicular",
         [](Figure& f) {
             const int a = f.Point(0, 0);
             const int b = f.Point(4, 1);
             const int c = f.Point(1, 2);
             const int e = f.Point(2, 5);
             const int first = f.Segment(a, b);
             const int second = f.Segment(c, e);
             return f.Add(f.Document().AddPerpendicularConstraint(f[first], f[second]));
         },
         [&at](const Figure& f, ktDoc& d) {
             EXPECT_NEAR(Dot(Direction(at(f, d, 0), at(f, d, 1)), Direction(at(f, d, 2), at(f, d, 3))), 0.0, 1e-9);
         }},
        {"angle bisector",
         [](Figure& f) {
             const int a = f.Point(0, 0);
             const int b = f.Point(4, 0);
             const int c = f.Point(0, 4);
             const int first = f.Segment(a, b);
             const int second = f.Segment(a, c);
             const int bisector = f.Line(1, -0.5, 0.25);
             vnAngleQuadrant quadrant;
             return f.Add(f.Document().AddAngleBisectorConstraint(f[first], f[second], f[bisector], quadrant));
         },
         [&at](const Figure& f, ktDoc& d) {
             const Place a = at(f, d, 0);
             const Place u = Direction(a, at(f, d, 1));
             const Place v = Direction(a, at(f, d, 2));
             const auto* line = dynamic_cast<ktLine*>(f.In(d, 5).get());
             ASSERT_TRUE(line);
             const s_line value = line->GetLineValue();
             const double length = std::hypot(value.normal.x.value, value.normal.y.value);
             const Place w{value.normal.y.value / length, -value.normal.x.value / length};
             // The bisector makes equal angles with both lines and passes through their meeting.
             EXPECT_NEAR(std::fabs(Dot(u, w)), std::fabs(Dot(v, w)), 1e-9);
             EXPECT_NEAR((value.normal.x.value * a.x + value.normal.y.value * a.y + value.c.value) / length, 0.0, 1e-9);
         }},
        {"congruence of three segments",
         [](Figure& f) {
             for (int i = 0; i < 6; ++i)
                 f.Point(i * 2.0, i % 2 == 0 ? 0.0 : 1.0 + i);
             const int s1 = f.Segment(0, 1);
             const int s2 = f.Segment(2, 3);
             const int s3 = f.Segment(4, 5);
             return f.Add(f.Document().AddCongruenceConstraint(f[s1], f[s2], f[s3], false));
         },
         [&at](const Figure& f, ktDoc& d) {
             const double first = Distance(at(f, d, 0), at(f, d, 1));
             EXPECT_NEAR(Distance(at(f, d, 2), at(f, d, 3)), first, 1e-9);
             EXPECT_NEAR(Distance(at(f, d, 4), at(f, d, 5)), first, 1e-9);
         }},
        {"parallel lines",
         [](Figure& f) {
             for (int i = 0; i < 6; ++i)
                 f.Point(i * 2.0, i % 2 == 0 ? 0.0 : 1.0 + i);
             const int s1 = f.Segment(0, 1);
             const int s2 = f.Segment(2, 3);
             const int s3 = f.Segment(4, 5);
             return f.Add(f.Document().AddParallelConstraint(f[s1], f[s2], f[s3], false));
         },
         [&at](const Figure& f, ktDoc& d) {
             const Place first = Direction(at(f, d, 0), at(f, d, 1));
             EXPECT_NEAR(Cross(Direction(at(f, d, 2), at(f, d, 3)), first), 0.0, 1e-9);
             EXPECT_NEAR(Cross(Direction(at(f, d, 4), at(f, d, 5)), first), 0.0, 1e-9);
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(*document);
        const int constraint = test.build(figure);
        ASSERT_FALSE(figure[constraint].expired());
        document->ResolveConstraints();
        test.check(figure, *document);

        const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
        ASSERT_TRUE(trip.d2 && trip.d3);
        ExpectSameItems(*document, *trip.d2);
        ExpectSameItems(*trip.d2, *trip.d3);
        EXPECT_EQ(Narrowed(trip.t1), Narrowed(trip.t2));
        EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
        const auto read = figure.In(*trip.d2, constraint);
        ASSERT_TRUE(read);
        EXPECT_EQ(DynamicType(read).name(), DynamicType(figure[constraint].lock()).name());
        // Solved again, the read figure keeps every constraint.
        trip.d2->ResolveConstraints();
        test.check(figure, *trip.d2);
    }
}

TEST_F(ConstraintRoundTrip, AGroupKeepsItsMarkAndItsDrawOrder)
{
    Figure f(*document);
    for (int i = 0; i < 4; ++i)
        f.Point(i * 3.0, i % 2 == 0 ? 0.0 : 2.0 + i);
    const int s1 = f.Segment(0, 1);
    const int s2 = f.Segment(2, 3);
    const int congruent = f.Add(document->AddCongruenceConstraint(f[s1], f[s2], false));
    ASSERT_FALSE(f[congruent].expired());
    dynamic_cast<ktMultiConstraintBase*>(f[congruent].lock().get())->index = 4;
    document->MoveItemInDrawOrder(f[congruent].lock(), 0, 1);
    f[congruent].lock()->GetDisplayProperties().SetLineColour(wxColour(1, 2, 3));

    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2 && trip.d3);
    ExpectSameItems(*document, *trip.d2);
    ExpectSameItems(*trip.d2, *trip.d3);
    EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
    EXPECT_EQ(dynamic_cast<ktMultiConstraintBase*>(f.In(*trip.d2, congruent).get())->index, 4);
}

TEST_F(ConstraintRoundTrip, ABisectorKeepsItsQuadrantAndTheDerivedConstraintsTheirDrawOrder)
{
    Figure f(*document);
    const int apex = f.Point(0, -10);
    const int east = f.Point(5, -10);
    const int north = f.Point(0, -6);
    const int first = f.Point(10, 10);
    const int second = f.Point(14, 12);
    const int middle = f.Point(20, 20);
    const int b1 = f.Segment(apex, east);
    const int b2 = f.Segment(apex, north);
    const int b3 = f.Line(1, -0.5, 0.25);
    vnAngleQuadrant quadrant;
    quadrant.firstForward = false;
    quadrant.secondForward = true;
    const int bisector = f.Add(document->AddAngleBisectorConstraint(f[b1], f[b2], f[b3], quadrant));
    const int midpoint = f.Add(document->AddMidpointConstraint(f[first], f[second], f[middle]));
    ASSERT_FALSE(f[bisector].expired());
    ASSERT_FALSE(f[midpoint].expired());
    // Both drawn first, out of their making order.
    document->MoveItemInDrawOrder(f[bisector].lock(), 0, 1);
    document->MoveItemInDrawOrder(f[midpoint].lock(), 0, 1);

    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2 && trip.d3);
    ExpectSameItems(*document, *trip.d2);
    ExpectSameItems(*trip.d2, *trip.d3);
    EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
    const auto* original = dynamic_cast<const gangle_bisector*>(f[bisector].lock()->GetEngineObject().Get());
    const auto* copy = dynamic_cast<const gangle_bisector*>(f.In(*trip.d2, bisector)->GetEngineObject().Get());
    ASSERT_TRUE(original && copy);
    EXPECT_EQ(copy->selector1, original->selector1);
    EXPECT_EQ(copy->selector2, original->selector2);
    const std::string text = Narrowed(trip.t1);
    EXPECT_NE(text.find("\" draw_index=\"", text.find("<midpoint_constraint")), std::string::npos);
}

// --- hand-made texts ---

class ConstraintElements : public ReaderFramework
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
    std::unique_ptr<ktDocXmlParser> reader;
};

// Three segments on six points, ids 11 to 13.
const std::string kSegments = "<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"3\" y=\"0\"/>\n"
                              "<point id=\"3\" x=\"0\" y=\"2\"/><point id=\"4\" x=\"4\" y=\"3\"/>\n"
                              "<point id=\"5\" x=\"1\" y=\"5\"/><point id=\"6\" x=\"2\" y=\"9\"/>\n"
                              "<line_segment id=\"11\" pt1=\"1\" pt2=\"2\"/>\n"
                              "<line_segment id=\"12\" pt1=\"3\" pt2=\"4\"/>\n"
                              "<line_segment id=\"13\" pt1=\"5\" pt2=\"6\"/>\n";

TEST_F(ConstraintElements, GroupsJoinConsecutiveMembersAndTakeTheirMark)
{
    struct Case
    {
        const char* element;
        int members;  // of the one group made; 0 for none
        int mark;
    };
    const Case cases[] = {
        {"<congruence_constraint id=\"20\" index=\"3\"><child id=\"11\"/></congruence_constraint>", 0, 0},
        {"<congruence_constraint id=\"20\" index=\"3\"/>", 0, 0},
        {"<congruence_constraint id=\"20\" index=\"3\"><child id=\"11\"/><child id=\"12\"/><child id=\"13\"/>"
         "</congruence_constraint>",
         3, 3},
        {"<congruence_constraint id=\"20\"><child id=\"11\"/><child id=\"12\"/></congruence_constraint>", 2, -1},
        {"<congruence_constraint id=\"20\" index=\"x\"><child id=\"13\"/><child id=\"11\"/></congruence_constraint>", 2,
         -1},
        {"<parallel_constraint id=\"20\" index=\"7\"><parent id=\"11\"/><parent id=\"12\"/><parent id=\"13\"/>"
         "</parallel_constraint>",
         3, 7},
        {"<parallel_constraint id=\"20\" index=\"1\"><child id=\"11\"/><child id=\"99\"/><child id=\"13\"/>"
         "</parallel_constraint>",
         0, 0},
        {"<parallel_constraint id=\"20\" index=\"1\"><child id=\"11\"/><child id=\"12\"/><child id=\"99\"/>"
         "</parallel_constraint>",
         0, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.element);
        document = FreshDocument();
        ASSERT_TRUE(Read(kSegments + test.element + "\n"));
        const auto groups = All<ktMultiConstraintBase>();
        const auto group = std::dynamic_pointer_cast<ktMultiConstraintBase>(ById("20"));
        if (test.members == 0)
        {
            EXPECT_FALSE(group);
            continue;
        }
        ASSERT_TRUE(group);
        ASSERT_EQ(groups.size(), 1u);
        std::vector<KRGObject> members;
        group->CollectObjects(members, false);
        EXPECT_EQ(static_cast<int>(members.size()), test.members);
        EXPECT_EQ(group->index, test.mark);
    }
    // A member in the middle that does not resolve leaves the pairs around it apart.
    document = FreshDocument();
    ASSERT_TRUE(Read(kSegments + "<parallel_constraint id=\"20\"><child id=\"11\"/><child id=\"12\"/>"
                                 "<child id=\"99\"/><child id=\"12\"/><child id=\"13\"/></parallel_constraint>\n"));
    const auto groups = All<ktParallelConstraint>();
    ASSERT_EQ(groups.size(), 1u);
    std::vector<KRGObject> members;
    groups[0]->CollectObjects(members, false);
    EXPECT_EQ(members.size(), 3u);
    EXPECT_EQ(ById("20"), groups[0]);
}

TEST_F(ConstraintElements, TheQuadrantBitsAreTheSidesOfTheTwoLines)
{
    const std::string lines = "<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"0\"/>\n"
                              "<point id=\"3\" x=\"1\" y=\"4\"/><point id=\"4\" x=\"3\" y=\"2\"/>\n"
                              "<line_segment id=\"11\" pt1=\"1\" pt2=\"2\"/><line_segment id=\"12\" pt1=\"1\" pt2=\"3\"/>\n"
                              "<line_segment id=\"13\" pt1=\"1\" pt2=\"4\"/>\n";
    struct Case
    {
        const char* quadrant;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {"quadrant=\"3\"", true, true},   {"quadrant=\"2\"", false, true}, {"quadrant=\"1\"", true, false},
        {"quadrant=\"0\"", false, false}, {"", true, true},                {"quadrant=\"two\"", true, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.quadrant);
        document = FreshDocument();
        ASSERT_TRUE(Read(lines + "<angle_bisector_constraint id=\"20\" index=\"-1\" line1=\"11\" line2=\"12\" "
                                 "bisector=\"13\" " +
                         test.quadrant + "/>\n"));
        const auto bisector = std::dynamic_pointer_cast<ktAngleBisectorConstraint>(ById("20"));
        ASSERT_TRUE(bisector);
        vnAngleQuadrant expected;
        expected.firstForward = test.first;
        expected.secondForward = test.second;
        // The engine's selectors are the sides the flags give for the two lines, in order.
        int side1 = 0;
        int side2 = 0;
        expected.GetLineSides(ById("11")->GetEngineObject()->line(), ById("12")->GetEngineObject()->line(), &side1,
                              &side2);
        const auto* object = dynamic_cast<const gangle_bisector*>(bisector->GetEngineObject().Get());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->selector1, side1);
        EXPECT_EQ(object->selector2, side2);
    }
}

TEST_F(ConstraintElements, ReferencesThatFailBuildNothingAndWhatNamesThemNeither)
{
    ASSERT_TRUE(Read(kSegments + "<point id=\"7\" x=\"9\" y=\"9\"/><point id=\"8\" x=\"9\" y=\"12\"/>\n"
                                 "<circle id=\"14\" center=\"7\" radius=\"8\"/>\n"
                                 "<perpendicular id=\"20\" line1=\"11\" line2=\"77\"/>\n"
                                 "<perpendicular id=\"21\" line1=\"11\" line2=\"1\"/>\n"
                                 "<midpoint_constraint id=\"22\" pt1=\"1\" pt2=\"2\"/>\n"
                                 "<perpendicular_bisector_constraint id=\"23\" pt1=\"1\" pt2=\"2\" bisector=\"\"/>\n"
                                 "<angle_bisector_constraint id=\"24\" line1=\"11\" line2=\"12\" bisector=\"1\"/>\n"
                                 "<tangency id=\"25\" object1=\"11\" object2=\"12\"/>\n"
                                 "<incidence id=\"26\" point=\"404\" curve=\"14\"/>\n"
                                 "<congruence_constraint id=\"27\"><child id=\"26\"/><child id=\"11\"/>"
                                 "</congruence_constraint>\n"
                                 "<tangency id=\"28\" object1=\"13\" object2=\"14\" point=\"0\"/>\n"
                                 "<tangency id=\"29\" object1=\"13\" object2=\"14\" point=\"5\"/>\n"));
    for (const char* id : {"20", "21", "22", "23", "24", "25", "26", "27"})
        EXPECT_FALSE(ById(id)) << id;
    // A contact point of 0 names none: the tangency is built without one; the second element
    // names the same two curves and is answered by the first.
    const auto tangency = std::dynamic_pointer_cast<ktTangency>(ById("28"));
    ASSERT_TRUE(tangency);
    EXPECT_FALSE(tangency->GetTangentPoint());
    EXPECT_EQ(ById("29"), tangency);
    EXPECT_EQ(All<ktTangency>().size(), 1u);
    EXPECT_TRUE(All<ktPerpendicularConstraint>().empty());
    EXPECT_TRUE(All<ktMultiConstraintBase>().empty());
}

TEST_F(ConstraintElements, AMidpointConstraintOfAnOlderTextIsFiledUnderItsCategory)
{
    ASSERT_TRUE(Read("<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"2\"/><point id=\"3\" x=\"1\" y=\"1\"/>\n"
                     "<midpoint_constraint id=\"10\" index=\"3\" pt1=\"1\" pt2=\"2\" midpoint=\"3\"/>\n"
                     "<point id=\"4\" x=\"5\" y=\"5\"/><point id=\"5\" x=\"7\" y=\"5\"/><point id=\"6\" x=\"0\" y=\"9\"/>\n"
                     "<midpoint_constraint id=\"11\" index=\"7\" draw_index=\"2\" pt1=\"4\" pt2=\"5\" midpoint=\"6\"/>\n"));
    const auto older = ById("10");
    const auto newer = ById("11");
    ASSERT_TRUE(std::dynamic_pointer_cast<ktMidpointConstraint>(older));
    ASSERT_TRUE(std::dynamic_pointer_cast<ktMidpointConstraint>(newer));
    EXPECT_EQ(reader->GetDrawIndex(older), -older->GetCategory());
    EXPECT_EQ(reader->GetDrawIndex(newer), 2);
}
} // namespace file_ktDocXmlConstraintElementsTest
