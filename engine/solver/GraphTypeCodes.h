#pragma once

// The type codes of the constraint graph's classes (gobject::type_code). The document layer,
// the typed views of KRGObject, the rewriting rules and the construction finders all switch
// on them, so each code is given out once, here, including the codes of the symbolic-only
// and mechanics classes that live in higher layers. A symbolic twin answers the code of its
// graph class. The numbers are part of the document format: never renumber.
//
// Codes 1, 3, 8, 10, 12, 13, 15, 17, 20, 21, 34, 35, 43, 46 to 50, 53, 56 to 58, 67, 69,
// 72, 74, 86, 94 and 97 to 99 belong to no class (KRGObject::as_line still accepts 12).

namespace graph_type {

// Classes that add no code of their own: gobject, vertex, edge, gbasic_geomobj, gcurve,
// gSymScalar, AEVertex, variable_expression_dependency and SymGAbstractParametricCurve.
constexpr int gobject = 0;
constexpr int vertex = 0;
constexpr int edge = 0;
constexpr int gbasic_geomobj = 0;
constexpr int gcurve = 0;
constexpr int gSymScalar = 0;
constexpr int AEVertex = 0;
constexpr int variable_expression_dependency = 0;
constexpr int SymGAbstractParametricCurve = 0;

// Vertices.
constexpr int gellipse = 2;
constexpr int gbasic_circle = 4;
constexpr int gcircle = 5;
constexpr int gpoint = 6;
constexpr int gline = 7;
constexpr int gcurvilinear_polygon = 9;
constexpr int gsegment = 11;
constexpr int gvector = 14;
constexpr int gexpression = 16;
constexpr int gcentral_conic = 27;
constexpr int gcurve_approximation = 28;
constexpr int gtransform = 29;
constexpr int gcentral_transform = 29;
constexpr int gtranslation = 30;
constexpr int greflection = 31;
constexpr int grotation = 32;
constexpr int gdilatation = 33;
constexpr int gpolygon_segment = 36;
constexpr int gnull_gobject = 39;
constexpr int gcongruence3 = 44;
constexpr int gcongruence4 = 45;
constexpr int gperpendicular_bisector = 63;
constexpr int gintersection = 64;
constexpr int gangle_bisector = 65;
constexpr int gmidpoint = 66;
constexpr int gcurve_tangent = 73;
constexpr int gngon = 77;
constexpr int gvariable = 81;
constexpr int gproportionalpoint = 89;
constexpr int AESegment = 91;
constexpr int AELine = 92;
constexpr int AEIsosceles = 93;
constexpr int AEBisector = 95;

// Edges.
constexpr int gincidence = 40;
constexpr int gtangency = 41;
constexpr int gdistance = 42;
constexpr int gangle = 51;
constexpr int gdirection = 52;
constexpr int gradius = 54;
constexpr int gconcentric = 55;
constexpr int gellipse_tangency = 59;
constexpr int gconic_focus = 60;
constexpr int gimage = 61;
constexpr int gtransform_definition = 62;
constexpr int gdependency = 68;
constexpr int gvector_difference = 70;
constexpr int gon_curve = 71;
constexpr int gcount = 75;
constexpr int ganimation = 76;
constexpr int gngon_center = 78;
constexpr int gngon_point = 79;
constexpr int gngon_side = 80;
constexpr int gcoordinates = 82;
constexpr int gline_equation = 83;
constexpr int gcircle_equation = 84;
constexpr int gellipse_equation = 85;
constexpr int gcurve_approximation_point = 90;
constexpr int AESameDirection = 96;

// Symbolic-only classes (the symbolic objects' layer).
constexpr int SymGFunction = 18;
constexpr int SymGPolarFunction = 19;
constexpr int SymGLocus = 22;
constexpr int SymGEnvelope = 23;
constexpr int SymGCircleEnvelope = 24;
constexpr int SymGParametricCurve = 25;
constexpr int SymGAbstractLocus = 25;
constexpr int SymGDraggableParametricCurve = 26;
constexpr int SymGCurveApproximationPolygonSegment = 37;
constexpr int SymGNgonPolygonSegment = 38;
constexpr int SymFunctionEquation = 87;
constexpr int SymParametricEquations = 88;
constexpr int SymDirectionBetweenPoints = 128;

// The mechanics objects take the codes from MechanicsFirst to MechanicsLast.
constexpr int MechanicsFirst = 100;
constexpr int MechanicsLast = 126;

// Belongs to no class, yet KRGObject::as_line accepts it.
constexpr int UnassignedLineCode = 12;

// The value codes of geom_value are the codes of the basic classes whose value they hold.
constexpr int CircleValue = gcircle;
constexpr int PointValue = gpoint;
constexpr int LineValue = gline;
constexpr int VectorValue = gvector;

} // namespace graph_type
