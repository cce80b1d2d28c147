// The members of ktDrawView that know the commands' availability tests and which commands a
// graph document switches off.

#include "document/model/ktCommandAvailability.h"
#include "ui/view/ktDrawView.h"

#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace
{
struct CommandTest
{
    const char* command;
    int test;
};

// Each command and the bit of the document's availability set that says whether it applies
// to the selection (ktDoc::GetCommandAvailability); several commands share a test.
constexpr CommandTest kCommandTests[] = {
    {"CREATE_ANGLE_ANNOTATION", ktCommandTest::AngleAnnotation},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", ktCommandTest::AngleAnnotation},
    {"CREATE_PERPENDICULAR_ANNOTATION", ktCommandTest::AngleAnnotation},
    {"CONSTRUCT_ANGLE_BISECTOR", ktCommandTest::AngleBisector},
    {"CONSTRAIN_ANGLE", ktCommandTest::AngleConstraint},
    {"CALC_ANGLE_SYMBOLIC", ktCommandTest::AngleMeasure},
    {"CALC_ANGLE_REAL", ktCommandTest::AngleMeasure},
    {"CALC_AREA_SYMBOLIC", ktCommandTest::AreaMeasure},
    {"CALC_AREA_REAL", ktCommandTest::AreaMeasure},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", ktCommandTest::CircleRadiusAnnotation},
    {"CONSTRAIN_CIRCLE_RADIUS", ktCommandTest::CircleRadiusConstraint},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", ktCommandTest::CircleRadiusMeasure},
    {"CALC_CIRCLE_RADIUS_REAL", ktCommandTest::CircleRadiusMeasure},
    {"CREATE_CONGRUENCE_ANNOTATION", ktCommandTest::CongruenceAnnotation},
    {"CONSTRAIN_CONGRUENCE", ktCommandTest::CongruenceConstraint},
    {"CREATE_COORDINATE_ANNOTATION", ktCommandTest::CoordinateAnnotation},
    {"CONSTRAIN_COORDINATE", ktCommandTest::CoordinateConstraint},
    {"CALC_COORDINATE_SYMBOLIC", ktCommandTest::CoordinateMeasure},
    {"CALC_COORDINATE_REAL", ktCommandTest::CoordinateMeasure},
    {"CONSTRUCT_DILATION", ktCommandTest::Dilation},
    {"CREATE_DIRECTION_ANNOTATION", ktCommandTest::DirectionAnnotation},
    {"CREATE_SLOPE_ANNOTATION", ktCommandTest::DirectionAnnotation},
    {"CONSTRAIN_SLOPE", ktCommandTest::DirectionConstraint},
    {"CONSTRAIN_DIRECTION", ktCommandTest::DirectionConstraint},
    {"CALC_DIRECTION_SYMBOLIC", ktCommandTest::DirectionMeasure},
    {"CALC_DIRECTION_REAL", ktCommandTest::DirectionMeasure},
    {"CALC_SLOPE_SYMBOLIC", ktCommandTest::DirectionMeasure},
    {"CALC_SLOPE_REAL", ktCommandTest::DirectionMeasure},
    {"CREATE_DISTANCE_ANNOTATION", ktCommandTest::DistanceAnnotation},
    {"CONSTRAIN_DISTANCE", ktCommandTest::DistanceConstraint},
    {"CALC_DISTANCE_SYMBOLIC", ktCommandTest::DistanceMeasure},
    {"CALC_DISTANCE_REAL", ktCommandTest::DistanceMeasure},
    {"DRAW_ENVELOPE", ktCommandTest::Envelope},
    {"CONSTRAIN_EQUATION_IMPLICIT", ktCommandTest::EquationConstraint},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", ktCommandTest::EquationMeasure},
    {"CALC_EQUATION_IMPLICIT_REAL", ktCommandTest::EquationMeasure},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", ktCommandTest::EquationMeasure},
    {"CALC_EQUATION_PARAMETRIC_REAL", ktCommandTest::EquationMeasure},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", ktCommandTest::ExpressionAnnotation},
    {"CONSTRAIN_INCIDENCE", ktCommandTest::IncidenceConstraint},
    {"CONSTRUCT_INTERSECTION", ktCommandTest::Intersection},
    {"DRAW_LOCUS", ktCommandTest::Locus},
    {"MECHANICS_APPLIED_FORCE", ktCommandTest::AppliedForce},
    {"MECHANICS_APPLIED_TORQUE", ktCommandTest::AppliedTorque},
    {"MECHANICS_MASS", ktCommandTest::Mass},
    {"MECHANICS_MOMENT", ktCommandTest::Moment},
    {"MECHANICS_SPRING_DAMPER_ACTUATOR", ktCommandTest::SpringDamperActuator},
    {"MECHANICS_VELOCITY_ACCELERATION", ktCommandTest::VelocityAcceleration},
    {"CONSTRUCT_MIDPOINT", ktCommandTest::Midpoint},
    {"CONSTRUCT_PARALLEL", ktCommandTest::Parallel},
    {"CREATE_PARALLEL_ANNOTATION", ktCommandTest::ParallelAnnotation},
    {"CONSTRAIN_PARALLEL", ktCommandTest::ParallelConstraint},
    {"CALC_PERIMETER_SYMBOLIC", ktCommandTest::PerimeterMeasure},
    {"CALC_PERIMETER_REAL", ktCommandTest::PerimeterMeasure},
    {"CONSTRAIN_PERPENDICULAR", ktCommandTest::PerpendicularConstraint},
    {"CONSTRUCT_PERP_BISECTOR", ktCommandTest::PerpendicularBisector},
    {"CONSTRUCT_PERPENDICULAR", ktCommandTest::Perpendicular},
    {"CONSTRAIN_POINT_PROPORTIONAL", ktCommandTest::PointProportionalConstraint},
    {"CONSTRUCT_POLYGON", ktCommandTest::Polygon},
    {"CONSTRUCT_REFLECTION", ktCommandTest::Reflection},
    {"CONSTRUCT_ROTATION", ktCommandTest::Rotation},
    {"CONSTRAIN_TANGENCY", ktCommandTest::TangencyConstraint},
    {"CONSTRUCT_TANGENT_TO_CURVE", ktCommandTest::TangentToCurve},
    {"CONSTRUCT_TRANSLATION", ktCommandTest::Translation},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", ktCommandTest::VectorCoefficientAnnotation},
    {"CONSTRAIN_VECTOR_COEFFICIENT", ktCommandTest::VectorCoefficientConstraint},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", ktCommandTest::VectorCoefficientMeasure},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", ktCommandTest::VectorCoefficientMeasure},
};

// The tools of a graph document's excluded vocabulary; with them go every constraint,
// construction and annotation command of the test table and the measurements below.
constexpr const char* kGraphExcludedTools[] = {
    "DRAW_LOCUS",        "DRAW_ENVELOPE",     "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE",
    "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE",    "DRAW_POLYGON_MODE",
    "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_PLOT_MODE",
    "DRAW_TABLE_MODE",
};
constexpr const char* kGraphExcludedMeasurements[] = {
    "CALC_ANGLE_SYMBOLIC",     "CALC_ANGLE_REAL",     "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_CIRCLE_RADIUS_REAL",
    "CALC_DIRECTION_SYMBOLIC", "CALC_DIRECTION_REAL", "CALC_DISTANCE_SYMBOLIC",      "CALC_DISTANCE_REAL",
    "CALC_SLOPE_SYMBOLIC",     "CALC_SLOPE_REAL",
};

bool StartsWith(const wxString& text, const char* prefix)
{
    return text.StartsWith(prefix);
}

// The numeric identifiers of the excluded commands, made once: identifiers are registered
// for the whole run, so the same name always gives the same number.
const std::set<int>& GraphExcludedIds()
{
    static const std::set<int> ids = [] {
        std::set<int> made;
        for (const char* command : kGraphExcludedTools)
            made.insert(wxXmlResource::GetXRCID(command));
        for (const char* command : kGraphExcludedMeasurements)
            made.insert(wxXmlResource::GetXRCID(command));
        for (const CommandTest& row : kCommandTests)
        {
            const wxString command(row.command);
            if (StartsWith(command, "CONSTRAIN_") || StartsWith(command, "CONSTRUCT_") ||
                StartsWith(command, "CREATE_"))
                made.insert(wxXmlResource::GetXRCID(command));
        }
        return made;
    }();
    return ids;
}
} // namespace

void ktDrawView::InitCommandTests()
{
    m_commandTests.clear();
    for (const CommandTest& row : kCommandTests)
        m_commandTests[wxXmlResource::GetXRCID(row.command)] = row.test;
}

int ktDrawView::GetCommandTest(const wxString& command) const
{
    return GetCommandTest(wxXmlResource::GetXRCID(command));
}

int ktDrawView::GetCommandTest(int commandId) const
{
    const auto found = m_commandTests.find(commandId);
    return found == m_commandTests.end() ? -1 : found->second;
}

bool ktDrawView::HasCommandTest(const char* command)
{
    for (const CommandTest& row : kCommandTests)
        if (command && std::strcmp(row.command, command) == 0)
            return true;
    return false;
}

bool ktDrawView::IsAllowedInGraphDocument(const wxString& command)
{
    return IsAllowedInGraphDocument(wxXmlResource::GetXRCID(command));
}

bool ktDrawView::IsAllowedInGraphDocument(int commandId)
{
    return GraphExcludedIds().count(commandId) == 0;
}
