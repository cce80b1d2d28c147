#pragma once

// The engine categories (gobject::ce_type) and construction categories
// (gobject::construction_type) of the constraint graph's classes. The engine category orders
// every incidence list and the engine's ready queue, ascending, so it fixes in which order a
// vertex's construction finder meets its edges and in which order ready vertices are
// planned. The construction category groups vertices that share construction steps; it
// equals the engine category unless a class says otherwise.

namespace engine_category {

// Every class without a category of its own (and the variable-expression dependency edge,
// which therefore sorts before every other edge).
constexpr int Other = 0;
// Vertices.
constexpr int Congruence = 3;
constexpr int Dilatation = 8;
constexpr int Rotation = 9;
constexpr int LineLike = 11;
constexpr int Circle = 12;
constexpr int Conic = 13;
constexpr int Point = 14;
constexpr int Ngon = 16;
constexpr int Intersection = 18;
// Edges.
constexpr int Concentric = 22;
// A circ at a conic's centre, at an end of its first axis.
constexpr int ConicCentre = 23;
constexpr int ConicAxis = 24;
constexpr int EllipseTangency = 25;
// Incidence, tangency and distance share one category.
constexpr int Distance = 26;
constexpr int Angle = 27;
constexpr int Direction = 28;
constexpr int Dependency = 29;
constexpr int Image = 30;
constexpr int TransformDefinition = 31;
constexpr int Radius = 32;
// An object whose value its definition edge carries.
constexpr int ObjectDefinition = 33;
constexpr int VectorDifference = 34;
constexpr int OnCurve = 35;
constexpr int Animation = 36;
constexpr int NgonCenter = 38;
constexpr int NgonPoint = 39;
constexpr int NgonSide = 40;
constexpr int ConicFocus = 41;
constexpr int Coordinates = 42;
// The line, circle and ellipse equations and the symbolic equation edges.
constexpr int Equation = 43;
constexpr int SameDirection = 44;
constexpr int CurveApproximationPoint = 46;
constexpr int Count = 47;
constexpr int DirectionBetweenPoints = 49;

} // namespace engine_category

namespace construction_category {

constexpr int Congruence = 3;
// Perpendicular bisector, angle bisector, midpoint, proportional point, curve tangent.
constexpr int Derived = 4;
// The circ family: circles and points share their construction steps.
constexpr int Circ = 12;
constexpr int CurveApproximation = 17;
constexpr int Intersection = 18;
constexpr int CurvilinearPolygon = 19;
constexpr int NullObject = 20;

} // namespace construction_category
