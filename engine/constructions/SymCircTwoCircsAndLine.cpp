// The member of SymGeometryAlgorithms that places a circ at given distances from two circs
// and a line. Each circ condition |X - P_i| = rho_i + s_i*R is quadratic in (x, y, R); the
// difference of the two squared conditions is linear, and so is the line's, which leaves the
// second circ's condition to the shared solver of two linear equations and one circle. Of
// its candidates the one on the figure's side is taken, by the cached values only.

#include "engine/constructions/SymCircCandidates.h"
#include "engine/core/Builders.h"
#include "engine/core/SymVector3D.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

SymCircle SymGeometryAlgorithms::CircAtDistancesFromTwoCircsAndLine(SymPoint P1, SymScalar rho1, int s1, SymPoint P2,
                                                                    SymScalar rho2, int s2, SymLine line, SymScalar d,
                                                                    int radiusFlag, int sL, int w, int* fail,
                                                                    int strict)
{
    // The difference of the circ conditions; its R^2 terms cancel for signs of one magnitude.
    const SymScalar two(2);
    const SymVector v = P2 - P1;
    const SymVector sum = P2 + P1;
    const SymVector3D circs(two * (P2.GetX() - P1.GetX()), two * (P2.GetY() - P1.GetY()),
                            two * (SymScalar(s2) * rho2 - SymScalar(s1) * rho1));
    const SymScalar circsSide = StepContextOf(context).IntroduceAngleVariable(
        (rho1 - rho2) * (rho1 + rho2) + (v.GetX() * sum.GetX() + v.GetY() * sum.GetY()), 0);

    SymVector3D lineRow(SymScalar(0), SymScalar(0), SymScalar(0));
    SymScalar lineSide(0);
    LineDistanceEquation(line, d, radiusFlag, sL, &lineRow, &lineSide);

    int noFlag = 0;
    int& failed = fail ? *fail : noFlag;
    SymVector3D X1(SymScalar(0), SymScalar(0), SymScalar(0)), X2(SymScalar(0), SymScalar(0), SymScalar(0));
    const int count = SolveLinearPairWithCircle(circs, circsSide, lineRow, lineSide,
                                                SymVector3D(P2.GetX(), P2.GetY(), -rho2), SymScalar(0), s2, X1, X2,
                                                failed, strict != 0);
    // Only the count and the radii decide; whatever the solver reported is overwritten.
    failed = 0;
    const SymVector3D* chosen = ChooseCircCandidate(count, X1, X2, w, [&] {
        return SideOfLine(P1, P2, SymPoint(X1.GetCoordinate(0), X1.GetCoordinate(1)));
    });
    if (!chosen)
    {
        failed = 1;
        return SymCircle();
    }
    return SymCircle(*chosen);
}
