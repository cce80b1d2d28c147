#pragma once

// The construction finders of the symbolic objects: the circs (points and circles), the
// straight objects (lines, segments, vectors) and the central conics. The planner asks a
// vertex for the step that builds it from its open constraints (GraphObject.h,
// find_construction); these answer with the symbolic steps, which compute the number and
// then the defining expressions, and create them themselves rather than through the
// registered construction_factory, which stays with the steps of the graph's own classes.
//
// Each finder reads the vertex's constraint count, its fixed and held anchor bits and its
// open incident edges in incidence order (ascending engine category), and tries the rows
// of its family in order: the first row whose conditions hold answers true. With create
// false nothing is allocated, and the answer is the same as with create true. A step that
// cannot be allocated leaves `step` null while the answer stays true. The finders keep no
// state: the planner may ask the same vertex any number of times.
//
// A central conic skips its first open edge when that is an image edge (an image conic's
// image edges carry no freedom) and reads the edges after it; the skipped edge goes to the
// two focus steps that rebuild an image conic from its source. The symbolic conic's kind
// (2 a parabola) comes from the caller, which holds the symbolic conic.

class construction;
class gbasic_geomobj;
class gcentral_conic;
class gobject;
class SymGeometryAlgorithms;

// Points and circles: counts 0 to 3.
bool FindSymCircConstruction(gbasic_geomobj& vertex, SymGeometryAlgorithms* algorithms, construction*& step,
                             bool create);
// Lines, segments and vectors: counts 0 to 2.
bool FindSymStraightConstruction(gbasic_geomobj& vertex, SymGeometryAlgorithms* algorithms, construction*& step,
                                 bool create);
// Curves given by expressions (parametric curves and their kin): count 0 a null construction,
// count 2 with an image edge first the transformation image; with `withEquation`, count 1
// with a parametric-equation edge first the function-equation step.
bool FindSymParametricCurveConstruction(gobject& curve, SymGeometryAlgorithms* algorithms, bool withEquation,
                                        construction*& step, bool create);
// Function graphs: count 0, nothing left to place it, the function-equation step without an
// equation (the graph keeps the expression it was made with); count 1 with a
// function-equation edge first, the function-equation step; count 2 with an image edge first,
// the transformation image, which from the source's side only a translation or a dilatation
// can invert. A polar graph (`polar`) answers counts 0 and 1 only.
bool FindSymFunctionGraphConstruction(gobject& graph, SymGeometryAlgorithms* algorithms, bool polar,
                                      construction*& step, bool create);
// Loci and envelopes: count 2 with a dependency edge into the curve first, the locus step;
// count 4 the same with an image edge next.
bool FindSymLocusConstruction(gobject& curve, SymGeometryAlgorithms* algorithms, construction*& step, bool create);
// Central conics: counts 0 to 5.
bool FindSymCentralConicConstruction(gcentral_conic& conic, SymGeometryAlgorithms* algorithms, int symbolicKind,
                                     construction*& step, bool create);
