#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>

#include <wx/xrc/xmlres.h>

namespace file_ktDrawViewServicesTest {

TEST(DrawViewCommands, TheGraphDocumentListSwitchesOffExactlyItsCommands)
{
    // The list as the view's structure names it, one by one.
    const char* const excluded[] = {
        "DRAW_LOCUS", "DRAW_ENVELOPE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE",
        "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE", "DRAW_POLYGON_MODE", "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE",
        "DRAW_HYPERBOLA_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE", "CONSTRAIN_TANGENCY", "CONSTRAIN_PERPENDICULAR",
        "CONSTRAIN_INCIDENCE", "CONSTRAIN_DIRECTION", "CONSTRAIN_DISTANCE", "CONSTRAIN_CONGRUENCE",
        "CONSTRAIN_COORDINATE", "CONSTRAIN_ANGLE", "CONSTRAIN_CIRCLE_RADIUS", "CONSTRAIN_EQUATION_IMPLICIT",
        "CONSTRAIN_SLOPE", "CONSTRAIN_PARALLEL", "CONSTRAIN_POINT_PROPORTIONAL", "CONSTRAIN_VECTOR_COEFFICIENT",
        "CONSTRUCT_ANGLE_BISECTOR", "CONSTRUCT_DILATION", "CONSTRUCT_INTERSECTION", "CONSTRUCT_MIDPOINT",
        "CONSTRUCT_PARALLEL", "CONSTRUCT_PERP_BISECTOR", "CONSTRUCT_POLYGON", "CONSTRUCT_PERPENDICULAR",
        "CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_TANGENT_TO_CURVE", "CONSTRUCT_TRANSLATION",
        "CREATE_ANGLE_ANNOTATION", "CREATE_ANGLE_CONGRUENCE_ANNOTATION", "CREATE_CIRCLE_RADIUS_ANNOTATION",
        "CREATE_CONGRUENCE_ANNOTATION", "CREATE_COORDINATE_ANNOTATION", "CREATE_DIRECTION_ANNOTATION",
        "CREATE_DISTANCE_ANNOTATION", "CREATE_SLOPE_ANNOTATION", "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
        "CREATE_PERPENDICULAR_ANNOTATION", "CREATE_PARALLEL_ANNOTATION", "CALC_ANGLE_SYMBOLIC", "CALC_ANGLE_REAL",
        "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_CIRCLE_RADIUS_REAL", "CALC_DIRECTION_SYMBOLIC", "CALC_DIRECTION_REAL",
        "CALC_DISTANCE_SYMBOLIC", "CALC_DISTANCE_REAL", "CALC_SLOPE_SYMBOLIC", "CALC_SLOPE_REAL"};
    for (const char* command : excluded)
    {
        SCOPED_TRACE(command);
        EXPECT_FALSE(ktDrawView::IsAllowedInGraphDocument(command));
        EXPECT_FALSE(ktDrawView::IsAllowedInGraphDocument(wxXmlResource::GetXRCID(command)));
    }
    // Points, text, functions, arcs, selection, the area, coordinate, equation, perimeter and
    // vector-coefficient measurements stay; so does a construction the test table lacks, and
    // a command nobody knows.
    const char* const allowed[] = {"DRAW_POINT_MODE", "CALC_AREA_SYMBOLIC", "CALC_AREA_REAL", "CALC_COORDINATE_REAL",
                                   "CALC_EQUATION_IMPLICIT_REAL", "CALC_PERIMETER_REAL",
                                   "CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", "DRAW_TEXT_MODE", "DRAW_FUNCTION",
                                   "DRAW_ARC", "DRAW_EXPRESSION_ANNOTATION_MODE", "EDIT_SELECT_MODE",
                                   "CONSTRUCT_AREA_UNDER_ARC", "MECHANICS_MASS", "NO_SUCH_COMMAND"};
    for (const char* command : allowed)
    {
        SCOPED_TRACE(command);
        EXPECT_TRUE(ktDrawView::IsAllowedInGraphDocument(command));
    }
}

TEST(ViewColours, BlendingPaintsTheForegroundOverTheBackgroundAsOneOpaqueColour)
{
    const wxColour foreground(200, 100, 50, 77);
    const wxColour background(10, 20, 30, 255);
    struct Case
    {
        const char* name;
        unsigned char alpha;
        wxColour expected;
    };
    // Each channel f * a / 255 + b * (1 - a / 255), truncated: at 128 the red is
    // 200 * 0.50196 + 10 * 0.49804 = 105.4.
    const Case cases[] = {
        {"transparent gives the background, opaque", 0, wxColour(10, 20, 30, 255)},
        {"half", 128, wxColour(105, 60, 40, 255)},
        {"opaque gives the foreground with its own alpha", 255, wxColour(200, 100, 50, 77)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxColour blended = BlendColours(foreground, background, c.alpha);
        EXPECT_EQ(blended.GetRGBA(), c.expected.GetRGBA());
    }
}

TEST(ViewColours, CombiningAlphasMultipliesTheOpacities)
{
    struct Case
    {
        const char* name;
        wxColour colour;
        unsigned char alpha;
        unsigned char expected;
    };
    // An alpha a is a transparency of 100 - a / 255 * 100 (128: 49); the combined
    // transparency 100 - (100 - t2) * (100 - t1) / 100 is an alpha again (100 - t) * 255 / 100.
    const Case cases[] = {
        {"opaque with 128 keeps nearly 128", wxColour(255, 0, 0, 255), 128, 130},
        {"two half layers give three quarters transparency", wxColour(0, 0, 255, 128), 128, 68},
        {"fully transparent stays so", wxColour(0, 255, 0, 0), 255, 0},
        {"opaque with opaque", wxColour(1, 2, 3, 255), 255, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxColour combined = CombineAlpha(c.colour, c.alpha);
        EXPECT_EQ(combined.Alpha(), c.expected);
        EXPECT_EQ(combined.Red(), c.colour.Red());
        EXPECT_EQ(combined.Green(), c.colour.Green());
        EXPECT_EQ(combined.Blue(), c.colour.Blue());
    }
}

} // namespace file_ktDrawViewServicesTest
