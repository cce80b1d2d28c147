#include "engine/solver/GraphTypeSets.h"

#include <gtest/gtest.h>

namespace file_GraphTypeSetsTest {

namespace {

// Each set against the codes that tell the alike sets apart.
TEST(GraphTypeSets, EachSetHoldsItsCodesAndNoOther)
{
    struct Case
    {
        const char* name;
        int code;
        bool straight, lineHandle, anyCircle, centreThroughCircle, symbolicCurve;
    };
    const Case cases[] = {
        {"line", graph_type::gline, true, true, false, false, false},
        {"segment", graph_type::gsegment, true, true, false, false, false},
        {"vector", graph_type::gvector, true, true, false, false, false},
        {"unassigned line code", graph_type::UnassignedLineCode, false, true, false, false, false},
        {"perpendicular bisector", graph_type::gperpendicular_bisector, false, false, false, false, false},
        {"basic circle", graph_type::gbasic_circle, false, false, true, false, false},
        {"circle about a centre", graph_type::gcircle, false, false, true, true, false},
        {"ellipse", graph_type::gellipse, false, false, false, false, false},
        {"central conic", graph_type::gcentral_conic, false, false, false, false, false},
        {"function graph", graph_type::SymGFunction, false, false, false, false, true},
        {"polar graph", graph_type::SymGPolarFunction, false, false, false, false, true},
        {"locus", graph_type::SymGLocus, false, false, false, false, true},
        {"envelope", graph_type::SymGEnvelope, false, false, false, false, true},
        {"circle envelope", graph_type::SymGCircleEnvelope, false, false, false, false, true},
        {"parametric curve", graph_type::SymGParametricCurve, false, false, false, false, true},
        {"draggable curve", graph_type::SymGDraggableParametricCurve, false, false, false, false, true},
        {"point", graph_type::gpoint, false, false, false, false, false},
        {"a code of no class", 1, false, false, false, false, false},
        {"the code between polar graphs and loci", 20, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graph_type::IsStraightCode(c.code), c.straight);
        EXPECT_EQ(graph_type::IsLineHandleCode(c.code), c.lineHandle);
        EXPECT_EQ(graph_type::IsAnyCircleCode(c.code), c.anyCircle);
        EXPECT_EQ(graph_type::IsCentreThroughCircleCode(c.code), c.centreThroughCircle);
        EXPECT_EQ(graph_type::IsSymbolicCurveCode(c.code), c.symbolicCurve);
    }
}

} // namespace

} // namespace file_GraphTypeSetsTest
