#pragma once

// The symbolic twin of the circ at three distances. After the numeric step has placed the
// target on its recorded branch, ComputeCircle sorts the three givens by kind (circ or line)
// and by how the figure ties them together, and hands them to the one closed-form algorithm
// that fits: three lines; two lines and a circ (the touching chain when the circ touches
// both lines and the target touches all three); a line and two circs (the tangent at a point
// of the line, the touching chain, or the general case); three circs (the circle through
// three points, the circle touching three touching circles, or the general case). Each
// given enters as its symbolic centre, circle or line, the offset its constraint implies
// (SymConstruction::EdgeOffset) and its contact sign (edge_radius_coefficient). An
// algorithm that meets a degenerate configuration reports it through the failure flag and
// the step invalidates; a configuration no algorithm tests gives non-finite values.

#include "engine/constructions/CircThreeDistances.h"
#include "engine/constructions/SymTwin.h"

class SymCircle;

class SymConstructCDDD : public SymTwin<construct_c_d_d_d>
{
public:
    SymConstructCDDD(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* first, edge* second,
                     edge* third)
        : SymTwin(symbolicAlgorithms, targetObject, first, second, third)
    {
    }

    // Writes the target's circle into `out`; nonzero when the symbolic construction failed
    // (a degenerate configuration, or a given or the target without its symbolic holder).
    int ComputeCircle(SymCircle& out);

    // --- what the driver reads of the graph; givens and constraints by index 1 to 3 ---
    // A point lies on the target circle through the constraint.
    bool IsPointOnTarget(const edge& e) const;
    // The givens touch each other in a ring and the target touches all three.
    bool AllMutuallyTouching() const;
    // The circ given touches both line givens and the target touches all three givens.
    bool CircTouchesBothLines(int circ, int lineA, int lineB) const;
    // A point on the target (through one constraint) lies on a circle that touches the
    // target (through the other); the pair is taken in either order.
    bool PointOnTouchingCirc(int x, int y) const;
    bool HasPointOnTouchingCirc() const;
    // An incidence joins the two givens.
    bool HasIncidence(int a, int b) const;
    // Circs a and b on the target and line k touching it with a or b on it: the circle
    // touching the line at that point through the other; nonzero when `out` was written.
    int TryTwoPointsAndTangentLine(int a, int b, int k, SymCircle& out, int& fail);

protected:
    bool ComputeSymbolic() override;

private:
    const KRGObject& Known(int i) const;
    const edge& EdgeAt(int i) const;
    // The circle through the three points on the target, by a chord and its inscribed angle
    // where the context knows them.
    SymCircle ThroughThreePoints();
};
