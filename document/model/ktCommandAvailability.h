#pragma once

// The tests behind the view's construction, constraint, calculation, annotation and mechanics
// commands: each names one bit of the document's availability set (ktDoc::GetCommandAvailability),
// set when the current selection allows the command's item and that item does not exist yet.
// Several commands share a test: the symbolic and real forms of a calculation, the slope and
// direction forms, the three annotations on two lines. The numbers are part of the view's
// command table and never change; the gaps are tests no command reads.

#include <array>
#include <cstdint>

namespace ktCommandTest {
enum : int
{
    AngleAnnotation = 0, // also the angle congruence and perpendicular annotations
    AngleBisector = 1,
    AngleConstraint = 3,
    AngleMeasure = 4,
    AreaMeasure = 5,
    CircleRadiusAnnotation = 7,
    CircleRadiusConstraint = 8,
    CircleRadiusMeasure = 9,
    CongruenceAnnotation = 10,
    CongruenceConstraint = 11,
    CoordinateAnnotation = 12,
    CoordinateConstraint = 13,
    CoordinateMeasure = 14,
    Dilation = 15,
    DirectionAnnotation = 16, // and the slope annotation
    DirectionConstraint = 17, // and the slope constraint
    DirectionMeasure = 18,    // and the slope measures
    DistanceAnnotation = 19,
    DistanceConstraint = 20,
    DistanceMeasure = 21,
    Envelope = 22,
    EquationConstraint = 23,
    EquationMeasure = 24, // implicit and parametric
    ExpressionAnnotation = 26, // never set by the document
    IncidenceConstraint = 27,
    Intersection = 28,
    Locus = 32,
    AppliedForce = 34, // never set by the document
    AppliedTorque = 35,
    Mass = 36,
    Moment = 37,
    SpringDamperActuator = 38,
    VelocityAcceleration = 39,
    Midpoint = 41,
    Parallel = 43,
    ParallelAnnotation = 44,
    ParallelConstraint = 45,
    PerimeterMeasure = 46,
    PerpendicularConstraint = 47,
    PerpendicularBisector = 48,
    Perpendicular = 50,
    PointProportionalConstraint = 53,
    Polygon = 54,
    Reflection = 57,
    Rotation = 58,
    TangencyConstraint = 59,
    TangentToCurve = 60,
    Translation = 62,
    VectorCoefficientAnnotation = 64,
    VectorCoefficientConstraint = 65,
    VectorCoefficientMeasure = 66,
};

// Tests 0 to Count - 1 exist.
inline constexpr int Count = 67;
// The word of the set that holds the stale flag.
inline constexpr int StaleWord = 3;

// Whether the set has the test's bit. A test outside 0 to Count - 1 is a programming error:
// the program stops with a message rather than answer for a bit that does not exist.
bool IsAvailable(const std::array<std::uint32_t, 4>& words, int test);
// Sets the test's bit (the same refusal).
void SetAvailable(std::array<std::uint32_t, 4>& words, int test);
} // namespace ktCommandTest
