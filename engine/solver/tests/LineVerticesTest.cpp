#include "EngineTestDoubles.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_LineVerticesTest {

namespace {

class LineVertices : public RecordingEngineTest<>
{
protected:
    // Every circ and line step targets the object whose finder made it.
    std::string Find(gobject* object)
    {
        const std::string kind = FindStep(factory, object);
        if (!kind.empty() && kind != "null")
        {
            EXPECT_EQ(factory.target, object) << kind;
        }
        return kind;
    }
};

TEST_F(LineVertices, LineFinderRows)
{
    auto* line = Add(new gline(s_line(0, 2, 2)));
    EXPECT_EQ(Find(line), "null");

    auto* other = Add(new gline(s_line(1, 0, 0)));
    auto* angle = Add(new gangle(other, line, 0.5));
    EXPECT_EQ(Find(line), "l_a");

    gpoint* p = FreePoint(3, 3);
    auto* distance = Add(new gdistance(p, line, 1.0));
    EXPECT_EQ(Find(line), "l_a_d");
    ASSERT_EQ(factory.edges.size(), 2u);
    EXPECT_EQ(factory.edges[0], angle) << "the angle edge first";
    EXPECT_EQ(factory.edges[1], distance);

    Add(new gdistance(FreePoint(4, 4), line, 1.0));
    Add(new gdistance(FreePoint(5, 4), line, 1.0));
    EXPECT_EQ(Find(line), "") << "over-constrained";
}

TEST_F(LineVertices, ParallelDistanceAndSegments)
{
    auto* line = Add(new gline(s_line(0, 1, 0)));
    auto* other = Add(new gline(s_line(0, 1, -2)));
    Add(new gdistance(other, line, 2.0));
    EXPECT_EQ(Find(line), "l_parallel_d");

    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 1);
    auto* segment = Add(new gsegment(a, b));
    EXPECT_EQ(Find(segment), "l_d_d");
    ASSERT_EQ(factory.edges.size(), 2u);
    EXPECT_TRUE(factory.edges[0] == segment->first_end_edge() || factory.edges[0] == segment->second_end_edge());
    EXPECT_EQ(a->segment_to(b), segment);
    EXPECT_EQ(b->segment_to(a), segment);
    EXPECT_EQ(a->segment_to(a), nullptr);
}

TEST_F(LineVertices, CommonEndsAndPoints)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 0);
    gpoint* c = FreePoint(0, 1);
    gpoint* d = FreePoint(5, 5);
    auto* ab = Add(new gsegment(a, b));
    auto* ca = Add(new gsegment(c, a));
    auto* cd = Add(new gsegment(c, d));
    EXPECT_EQ(ab->common_end(ca), a);
    EXPECT_EQ(ab->common_end(cd), nullptr);
    EXPECT_EQ(ab->common_end(ab), a);
    EXPECT_EQ(ab->common_point(ca), a);
    EXPECT_EQ(ab->common_point(cd), nullptr);
    EXPECT_FALSE(ab->may_use(a));
    EXPECT_TRUE(ab->may_use(c));
    EXPECT_TRUE(ab->coincides_with(a));
}

// Only a plain segment's own ends count; a vector over the same two points has none, and a
// point elsewhere, the segment itself or no object is not an end.
TEST_F(LineVertices, EndPointsOfAPlainSegmentOnly)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    gpoint* c = FreePoint(0, 3);
    auto* ab = Add(new gsegment(a, b));
    auto* vector = Add(new gvector(a, b));
    struct Case
    {
        const char* name;
        const gsegment* segment;
        const gobject* object;
        bool expected;
    };
    const Case cases[] = {
        {"first end", ab, a, true},
        {"second end", ab, b, true},
        {"another point", ab, c, false},
        {"the segment itself", ab, ab, false},
        {"no object", ab, nullptr, false},
        {"a vector's first end", vector, a, false},
        {"a vector's second end", vector, b, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.segment->has_end_point(k.object), k.expected);
    }
}

TEST_F(LineVertices, PointsHeldByFirmLineEquations)
{
    gpoint* p = FreePoint(0, 0);
    auto* l1 = Add(new gline(s_line(1, 0, 0)));
    auto* l2 = Add(new gline(s_line(0, 1, 0)));
    Add(new gincidence(p, l1));
    Add(new gincidence(p, l2));
    Add(new gline_equation(l1, 1, 0, 0));
    EXPECT_TRUE(l1->has_firm_equation());
    EXPECT_FALSE(p->held_by_line_equations()) << "one firm line";
    Add(new gline_equation(l2, 0, 1, 0));
    EXPECT_TRUE(p->held_by_line_equations());
    EXPECT_FALSE(p->held_by_coordinates());
    Add(new gcoordinates(p, 0.0, 0.0));
    EXPECT_TRUE(p->held_by_coordinates());
}

TEST_F(LineVertices, APointOnTwoFirmLinesCountsAsAnAnchor)
{
    gpoint* p = FreePoint(0, 0);
    auto* l1 = Add(new gline(s_line(1, 0, 0)));
    auto* l2 = Add(new gline(s_line(0, 1, 0)));
    Add(new gincidence(p, l1));
    Add(new gincidence(p, l2));
    Add(new gline_equation(l1, 1, 0, 0));
    int anchors = 0;
    int dimensions = 0;
    engine.count_anchors(anchors, dimensions);
    const int withOneFirmLine = anchors;
    Add(new gline_equation(l2, 0, 1, 0));
    // The second firm equation counts once, and the point it pins once more.
    EXPECT_EQ(engine.count_anchors(anchors, dimensions), p);
    EXPECT_EQ(anchors, withOneFirmLine + 2);
}

TEST_F(LineVertices, SegmentUpdatesFollowTheSecondEnd)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    auto* segment = Add(new gsegment(a, b));
    EXPECT_TRUE(segment->is_updated());
    b->set_view_flag(view_flag::Updated, false);
    EXPECT_FALSE(segment->is_updated());
    a->set_view_flag(view_flag::Updated, false);
    b->set_view_flag(view_flag::Updated, true);
    EXPECT_TRUE(segment->is_updated()) << "the first end does not count";
}

TEST_F(LineVertices, DeletingASegmentDeletesItsEndsUnlessUsed)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    auto* segment = Add(new gsegment(a, b));
    auto* kept = Add(new gsegment(b, FreePoint(3, 3)));
    engine.mark_deleted(segment);
    EXPECT_TRUE(segment->is_deleted());
    EXPECT_TRUE(a->is_deleted());
    EXPECT_FALSE(b->is_deleted()) << "another segment still uses it";
    EXPECT_FALSE(kept->is_deleted());
}

TEST(LineValues, ProjectionsAndParameters)
{
    KRGObject a(new gpoint(s_point(1, 1)));
    KRGObject b(new gpoint(s_point(3, 1)));
    KRGObject hold(new gsegment(a.Get(), b.Get()));
    auto& segment = static_cast<gsegment&>(*hold.Get());
    KRReal t;
    int status = 0;
    s_point foot = segment.project_point(s_point(4, 5), t, status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(foot.x.value, 4.0, 1e-12) << "not clamped to the segment";
    EXPECT_NEAR(foot.y.value, 1.0, 1e-12);
    EXPECT_NEAR(t.value, 1.5, 1e-12);
    const s_point half = segment.point_at_parameter(KRReal(0.5));
    EXPECT_NEAR(half.x.value, 2.0, 1e-12);
    EXPECT_NEAR(segment.representative_point().x.value, 2.0, 1e-12);
    EXPECT_EQ(segment.direction_vector().x.value, 2.0);

    KRGObject c(new gpoint(s_point(1, 1)));
    KRGObject degenerate(new gsegment(a.Get(), c.Get()));
    static_cast<gsegment&>(*degenerate.Get()).project_point(s_point(4, 5), t, status);
    EXPECT_EQ(t.value, 0.0) << "coincident ends";

    // The line y = 2, normalised from (0, 2, -4).
    KRGObject holdLine(new gline(s_line(0, 2, -4)));
    auto& line = static_cast<gline&>(*holdLine.Get());
    EXPECT_NEAR(line.line().normal.y.value, 1.0, 1e-12);
    foot = line.project_point(s_point(5, 7), t, status);
    EXPECT_NEAR(foot.x.value, 5.0, 1e-12);
    EXPECT_NEAR(foot.y.value, 2.0, 1e-12);
    const s_point again = line.point_at_parameter(t);
    EXPECT_NEAR(again.x.value, 5.0, 1e-12);
    EXPECT_TRUE(line.extend_region(s_region(0, 0, 1, 3)));
    EXPECT_FALSE(line.extend_region(s_region(0, 3, 1, 4)));
}

TEST_F(LineVertices, AfterExecutionKeepsSegmentEndsInTheLinesOrder)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    auto* segment = Add(new gsegment(a, b));
    engine.after_execution();
    EXPECT_EQ(segment->first_end(), a);
    segment->SetLine(segment->line().opposite());
    engine.after_execution();
    EXPECT_EQ(segment->first_end(), b) << "the line was turned over";
}

TEST_F(LineVertices, ImagesAndCounterparts)
{
    auto* t = Add(new gtranslation(s_vector(0, 1)));
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(1, 0);
    auto* v = Add(new gvector(a, b));
    v->set_name(KRName(L"v"));
    auto* image = dynamic_cast<gvector*>(v->make_image(&engine, t, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->first_end()->point().y.value, 1.0);
    EXPECT_EQ(image->name.AsString(), v->name.Primed().AsString());

    auto* line = Add(new gline(s_line(0, 1, 0)));
    auto* lineImage = line->make_image(&engine, t, nullptr);
    ASSERT_NE(lineImage, nullptr);
    EXPECT_NEAR(lineImage->line().c.value, -1.0, 1e-12);
    EXPECT_EQ(engine.image_of(t, line), lineImage);

    gob_list target;
    auto* copy = dynamic_cast<gvector*>(v->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->first_end(), a->counterpart_);
}

} // namespace

}  // namespace file_LineVerticesTest
