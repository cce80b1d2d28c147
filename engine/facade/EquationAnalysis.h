#pragma once

// Reading a typed equation in X and Y as a line, a circle or a conic: the analysis behind the
// facade's equation constraints and behind the validators of the editing modes, which ask the
// same questions before anything is added.
//
// An equation is an equation node (left = right, read as left - right = 0) or any other
// expression, read as expression = 0. It is expanded and collected one variable at a time, X
// first; a coefficient that still holds a variable it should not, a degree too high, or an
// expansion beyond the engine's term limit (AlgebraException, which typed input can easily
// reach) answers false: not a line, circle or conic. A cancellation passes through.
//
// The record lives for one analysis: the two plane variables and the algorithms object the
// resulting conic is built with.

#include "engine/core/SymScalar.h"

class SymCircle;
class SymEllipse;
class SymGeometryAlgorithms;
class SymLine;

struct EquationAnalysis
{
    explicit EquationAnalysis(SymGeometryAlgorithms* conicAlgorithms);

    SymScalar X;
    SymScalar Y;
    SymGeometryAlgorithms* algorithms;
};

// Left minus right for an equation node; any other expression itself.
SymScalar EquationSides(const EquationAnalysis& analysis, SymScalar expression);
// a X + b Y + c.
bool LinearCoefficients(const EquationAnalysis& analysis, SymScalar expression, SymScalar& a, SymScalar& b,
                        SymScalar& c);
// A X^2 + B X Y + C Y^2 + D X + E Y + F, of at most second degree with some X in it; a
// missing power gives the integer 0.
bool QuadraticCoefficients(const EquationAnalysis& analysis, SymScalar expression, SymScalar& A, SymScalar& B,
                           SymScalar& C, SymScalar& D, SymScalar& E, SymScalar& F);
// The line with normal (a, b) and constant c; false when a and b are both zero.
bool LineFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymLine& line);
// X^2 + Y^2 + D X + E Y + F = 0 after dividing by A: no XY term, equal X^2 and Y^2
// coefficients, and A not the number 0.
bool CircleFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymCircle& circle);
// The general conic (A, C, B/2, D/2, E/2, F) in the conic's coefficient order; false unless
// the equation is of second degree.
bool ConicFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymEllipse& conic);
