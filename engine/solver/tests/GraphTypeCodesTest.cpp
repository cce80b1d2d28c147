#include "GraphTestObjects.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace file_GraphTypeCodesTest {

namespace {

TEST(GraphTypeCodes, EdgeClassesAnswerTheirCodeAndCategory)
{
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    struct Case
    {
        const char* name;
        KRGObject edgeObject;
        int typeCode;
        int ceType;
    };
    const Case cases[] = {
        {"incidence", KRGObject(new gincidence(a.Get(), b.Get())), 40, 26},
        {"tangency", KRGObject(new gtangency(a.Get(), b.Get())), 41, 26},
        {"distance", KRGObject(new gdistance(a.Get(), b.Get(), 1.0)), 42, 26},
        {"angle", KRGObject(new gangle()), 51, 27},
        {"direction", KRGObject(new gdirection(a.Get(), 1.0, 0.0, 0)), 52, 28},
        {"radius", KRGObject(new gradius(a.Get(), 1.0)), 54, 32},
        {"concentric", KRGObject(new gconcentric(a.Get(), b.Get())), 55, 22},
        {"conic focus", KRGObject(new gconic_focus(a.Get(), b.Get(), 0)), 60, 41},
        {"dependency", KRGObject(new gdependency(a.Get(), b.Get())), 68, 29},
        {"vector difference", KRGObject(new gvector_difference(a.Get(), b.Get(), 0.0, 0.0)), 70, 34},
        {"on curve", KRGObject(new gon_curve(a.Get(), b.Get())), 71, 35},
        {"count", KRGObject(new gcount(a.Get(), 1)), 75, 47},
        {"animation", KRGObject(new ganimation(a.Get(), b.Get(), 0.0, 0.0, 1.0)), 76, 36},
        {"coordinates", KRGObject(new gcoordinates(a.Get(), 0.0, 0.0)), 82, 42},
        {"line equation", KRGObject(new gline_equation(a.Get(), 1.0, 0.0, 0.0)), 83, 43},
        {"circle equation", KRGObject(new gcircle_equation(a.Get(), 0.0, 0.0, 1.0)), 84, 43},
        {"ellipse equation", KRGObject(new gellipse_equation(a.Get(), 1.0, 1.0, 0.0, 0.0, 0.0, -1.0)), 85, 43},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edgeObject->type_code(), c.typeCode);
        EXPECT_EQ(c.edgeObject->ce_type(), c.ceType);
        EXPECT_EQ(c.edgeObject->construction_type(), c.ceType);
        EXPECT_TRUE(c.edgeObject->is_edge());
    }
}

TEST(GraphTypeCodes, BaseClassesAnswerZero)
{
    KRGObject object(new gobject());
    KRGObject basic(new gbasic_geomobj());
    KRGObject plainEdge(new edge());
    for (const KRGObject* o : {&object, &basic, &plainEdge})
    {
        EXPECT_EQ((*o)->type_code(), 0);
        EXPECT_EQ((*o)->ce_type(), 0);
        EXPECT_EQ((*o)->construction_type(), 0);
    }
}

// The codes are shared by classes in many layers: none of a graph class may collide with
// a code given to another class, except the documented shared ones.
TEST(GraphTypeCodes, CodesOfDistinctClassesDoNotCollide)
{
    const int codes[] = {
        graph_type::gellipse,
        graph_type::gbasic_circle,
        graph_type::gcircle,
        graph_type::gpoint,
        graph_type::gline,
        graph_type::gcurvilinear_polygon,
        graph_type::gsegment,
        graph_type::gvector,
        graph_type::gexpression,
        graph_type::gcentral_conic,
        graph_type::gcurve_approximation,
        graph_type::gtransform,
        graph_type::gtranslation,
        graph_type::greflection,
        graph_type::grotation,
        graph_type::gdilatation,
        graph_type::gpolygon_segment,
        graph_type::gnull_gobject,
        graph_type::gcongruence3,
        graph_type::gcongruence4,
        graph_type::gperpendicular_bisector,
        graph_type::gintersection,
        graph_type::gangle_bisector,
        graph_type::gmidpoint,
        graph_type::gcurve_tangent,
        graph_type::gngon,
        graph_type::gvariable,
        graph_type::gproportionalpoint,
        graph_type::AESegment,
        graph_type::AELine,
        graph_type::AEIsosceles,
        graph_type::AEBisector,
        graph_type::gincidence,
        graph_type::gtangency,
        graph_type::gdistance,
        graph_type::gangle,
        graph_type::gdirection,
        graph_type::gradius,
        graph_type::gconcentric,
        graph_type::gellipse_tangency,
        graph_type::gconic_focus,
        graph_type::gimage,
        graph_type::gtransform_definition,
        graph_type::gdependency,
        graph_type::gvector_difference,
        graph_type::gon_curve,
        graph_type::gcount,
        graph_type::ganimation,
        graph_type::gngon_center,
        graph_type::gngon_point,
        graph_type::gngon_side,
        graph_type::gcoordinates,
        graph_type::gline_equation,
        graph_type::gcircle_equation,
        graph_type::gellipse_equation,
        graph_type::gcurve_approximation_point,
        graph_type::AESameDirection,
        graph_type::SymGFunction,
        graph_type::SymGPolarFunction,
        graph_type::SymGLocus,
        graph_type::SymGEnvelope,
        graph_type::SymGCircleEnvelope,
        graph_type::SymGParametricCurve,
        graph_type::SymGDraggableParametricCurve,
        graph_type::SymGCurveApproximationPolygonSegment,
        graph_type::SymGNgonPolygonSegment,
        graph_type::SymFunctionEquation,
        graph_type::SymParametricEquations,
        graph_type::SymDirectionBetweenPoints
    };
    std::set<int> seen;
    for (int code : codes)
    {
        EXPECT_TRUE(seen.insert(code).second) << code;
        EXPECT_TRUE(code < graph_type::MechanicsFirst || code > graph_type::MechanicsLast) << code;
    }
    EXPECT_EQ(graph_type::gcentral_transform, graph_type::gtransform);
    EXPECT_EQ(graph_type::SymGAbstractLocus, graph_type::SymGParametricCurve);
    EXPECT_FALSE(seen.count(graph_type::UnassignedLineCode));
}

} // namespace

}  // namespace file_GraphTypeCodesTest
