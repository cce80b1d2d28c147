// The members of SymGeometryAlgorithms that turn a distance from a line into a linear
// condition on a circ's centre and radius, and solve three such conditions: the circ at given
// distances from three lines. The rows keep the lines' normals as they are (not of unit
// length) and carry |n| on both sides instead, so that no square root enters unless a normal
// has one; the determinant is named once and the three numerators divide by that name.

#include "engine/algebra/SymMatrix.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

void SymGeometryAlgorithms::LineDistanceEquation(const SymLine& L, const SymScalar& d, int radiusFlag, int side,
                                                 SymVector3D* coefficients, SymScalar* rhs)
{
    const SymVector n = L.GetNormal();
    const SymScalar m = n.Length();
    SymVector3D row(n.GetX(), n.GetY(), SymScalar(-side) * m);
    if (radiusFlag == 0)
        row.SetZ(SymScalar(0));
    if (coefficients)
        *coefficients = row;
    if (rhs)
        *rhs = (SymScalar(side) * d) * m - L.GetC();
}

SymVector3D SymGeometryAlgorithms::SolveLinear3x3(const SymVector3D& n1, const SymScalar& h1, const SymVector3D& n2,
                                                  const SymScalar& h2, const SymVector3D& n3, const SymScalar& h3)
{
    const SymVector3D* rows[] = {&n1, &n2, &n3};
    const SymScalar* sides[] = {&h1, &h2, &h3};
    DenseMatrix A(3, 3);
    DenseMatrix B(3, 1);
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            A.Set(i, j, rows[i]->GetCoordinate(j));
        B.Set(i, 0, *sides[i]);
    }
    SymScalar determinant = A.Determinant();
    if (context)
        determinant = context->IntroduceAngleVariable(determinant, 0);
    SymScalar x[3];
    for (int j = 0; j < 3; ++j)
        x[j] = ColumnReplacedMatrix(A, j, B, 0).Determinant() / determinant;
    return SymVector3D(x[0], x[1], x[2]);
}

SymCircle SymGeometryAlgorithms::CircAtDistancesFromThreeLines(const SymLine& L1, const SymScalar& d1, int flag1,
                                                               int s1, const SymLine& L2, const SymScalar& d2,
                                                               int flag2, int s2, const SymLine& L3,
                                                               const SymScalar& d3, int flag3, int s3, int* /*fail*/)
{
    SymVector3D n1(0, 0, 0), n2(0, 0, 0), n3(0, 0, 0);
    SymScalar h1, h2, h3;
    LineDistanceEquation(L1, d1, flag1, s1, &n1, &h1);
    LineDistanceEquation(L2, d2, flag2, s2, &n2, &h2);
    LineDistanceEquation(L3, d3, flag3, s3, &n3, &h3);
    return SymCircle(SolveLinear3x3(n1, h1, n2, h2, n3, h3));
}
