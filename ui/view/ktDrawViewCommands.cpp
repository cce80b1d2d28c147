// The members of ktDrawView that know the commands' availability tests and which commands a
// graph document switches off.

#include "ui/view/ktDrawView.h"

#include <wx/xrc/xmlres.h>

#include <algorithm>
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
    {"CREATE_ANGLE_ANNOTATION", 0},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", 0},
    {"CREATE_PERPENDICULAR_ANNOTATION", 0},
    {"CONSTRUCT_ANGLE_BISECTOR", 1},
    {"CONSTRAIN_ANGLE", 3},
    {"CALC_ANGLE_SYMBOLIC", 4},
    {"CALC_ANGLE_REAL", 4},
    {"CALC_AREA_SYMBOLIC", 5},
    {"CALC_AREA_REAL", 5},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", 7},
    {"CONSTRAIN_CIRCLE_RADIUS", 8},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", 9},
    {"CALC_CIRCLE_RADIUS_REAL", 9},
    {"CREATE_CONGRUENCE_ANNOTATION", 10},
    {"CONSTRAIN_CONGRUENCE", 11},
    {"CREATE_COORDINATE_ANNOTATION", 12},
    {"CONSTRAIN_COORDINATE", 13},
    {"CALC_COORDINATE_SYMBOLIC", 14},
    {"CALC_COORDINATE_REAL", 14},
    {"CONSTRUCT_DILATION", 15},
    {"CREATE_DIRECTION_ANNOTATION", 16},
    {"CREATE_SLOPE_ANNOTATION", 16},
    {"CONSTRAIN_SLOPE", 17},
    {"CONSTRAIN_DIRECTION", 17},
    {"CALC_DIRECTION_SYMBOLIC", 18},
    {"CALC_DIRECTION_REAL", 18},
    {"CALC_SLOPE_SYMBOLIC", 18},
    {"CALC_SLOPE_REAL", 18},
    {"CREATE_DISTANCE_ANNOTATION", 19},
    {"CONSTRAIN_DISTANCE", 20},
    {"CALC_DISTANCE_SYMBOLIC", 21},
    {"CALC_DISTANCE_REAL", 21},
    {"DRAW_ENVELOPE", 22},
    {"CONSTRAIN_EQUATION_IMPLICIT", 23},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", 24},
    {"CALC_EQUATION_IMPLICIT_REAL", 24},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", 24},
    {"CALC_EQUATION_PARAMETRIC_REAL", 24},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", 26},
    {"CONSTRAIN_INCIDENCE", 27},
    {"CONSTRUCT_INTERSECTION", 28},
    {"DRAW_LOCUS", 32},
    {"MECHANICS_APPLIED_FORCE", 34},
    {"MECHANICS_APPLIED_TORQUE", 35},
    {"MECHANICS_MASS", 36},
    {"MECHANICS_MOMENT", 37},
    {"MECHANICS_SPRING_DAMPER_ACTUATOR", 38},
    {"MECHANICS_VELOCITY_ACCELERATION", 39},
    {"CONSTRUCT_MIDPOINT", 41},
    {"CONSTRUCT_PARALLEL", 43},
    {"CREATE_PARALLEL_ANNOTATION", 44},
    {"CONSTRAIN_PARALLEL", 45},
    {"CALC_PERIMETER_SYMBOLIC", 46},
    {"CALC_PERIMETER_REAL", 46},
    {"CONSTRAIN_PERPENDICULAR", 47},
    {"CONSTRUCT_PERP_BISECTOR", 48},
    {"CONSTRUCT_PERPENDICULAR", 50},
    {"CONSTRAIN_POINT_PROPORTIONAL", 53},
    {"CONSTRUCT_POLYGON", 54},
    {"CONSTRUCT_REFLECTION", 57},
    {"CONSTRUCT_ROTATION", 58},
    {"CONSTRAIN_TANGENCY", 59},
    {"CONSTRUCT_TANGENT_TO_CURVE", 60},
    {"CONSTRUCT_TRANSLATION", 62},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", 64},
    {"CONSTRAIN_VECTOR_COEFFICIENT", 65},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 66},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", 66},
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

bool ktDrawView::IsAllowedInGraphDocument(const wxString& command)
{
    return IsAllowedInGraphDocument(wxXmlResource::GetXRCID(command));
}

bool ktDrawView::IsAllowedInGraphDocument(int commandId)
{
    return GraphExcludedIds().count(commandId) == 0;
}
