#pragma once

// The closed-form symbolic constructions. The symbolic values call the virtual operations
// below (virtual so that their tests can stand in for them); the construction steps call
// the others, which are declared here and defined with the steps (graph objects are only
// named here; the index at the end of this file says where each lives).
// The engine makes one object and keeps it for its lifetime; the conics and the symbolic
// steps hold a non-owning pointer to it.

#include "engine/core/SymScalar.h"
#include "engine/core/SymVector3D.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

#include <vector>

class SymbolicContextBase;
class SymCircle;
class SymEllipse;
class SymQuadraticForm;
class quadratic_form;
class s_ellipse;
class edge;
class gobject;

class SymGeometryAlgorithms
{
public:
    explicit SymGeometryAlgorithms(SymbolicContextBase* symbolicContext) : context(symbolicContext) {}
    SymGeometryAlgorithms(const SymGeometryAlgorithms&) = delete;
    SymGeometryAlgorithms& operator=(const SymGeometryAlgorithms&) = delete;
    virtual ~SymGeometryAlgorithms() = default;

    // The point where the two lines meet. Their normals' cross product is the determinant of
    // both coordinates, named once per call unless it is the number 0 or 1; parallel lines are
    // not tested for and give quotients by zero (non-finite values).
    virtual SymPoint IntersectLines(const SymLine& L1, const SymLine& L2);
    // The foot of the perpendicular from the point onto the line a*x + b*y + c = 0:
    // ((b*b*Px - a*b*Py - a*c)/q, (a*a*Py - a*b*Px - b*c)/q), q the normal's squared length.
    virtual SymPoint FootOfPerpendicular(const SymVector& P, const SymLine& L);
    // The points where the line a*x + b*y + c = 0 meets the conic of the form: the count
    // (0, 1 or 2); `fail` set to 1 (count 0, outputs untouched) when the line is degenerate.
    // The first point carries the root with +sqrt. A line that misses the conic is not
    // detected: its points hold the square root of a negative value.
    virtual int IntersectQuadraticFormLine(const SymQuadraticForm& form, const SymScalar& a, const SymScalar& b,
                                           const SymScalar& c, SymVector& P1, SymVector& P2, int& fail);
    // The kernel behind it: the n - 1 equations A*X = r in the n variables X (A has n - 1
    // rows of n entries, r n - 1 entries) met with the quadric (X, 1)^T M (X, 1) = 0, M of
    // n + 1 rows and columns. The equations are eliminated with complete pivoting chosen by
    // the entries' cached values; the variable of the last equation with the smallest
    // coefficient stays free, the solution line X = u*t + v goes into the quadric and its
    // quadratic is solved (not strictly). X1 and X2 take the solutions (n entries, in the
    // variables' order) whatever the count, which is answered. A pivot or diagonal entry below
    // 1e-12 in magnitude sets fail to 1 and answers 0 with X1 and X2 untouched, and so do
    // fewer than two variables or arrays of other sizes; nothing else is tested. Every factor
    // and back-substituted value is named through the context.
    int SolveLinearWithQuadric(int n, std::vector<std::vector<SymScalar>> A, std::vector<SymScalar> r,
                               std::vector<SymScalar>& X1, std::vector<SymScalar>& X2, int& fail,
                               std::vector<std::vector<SymScalar>> M);

    // --- conics through points or from foci (defined with the symbolic conic algorithms) ---
    // Conics through points are members of the pencil of two line pairs; the line values, the
    // pencil's weights and the six coefficients are named through the context, so that the
    // coefficients stay linear in size. Coefficients come in the conic's list order (x^2, y^2,
    // half xy, half x, half y, constant). Nothing is tested: collinear or coincident points
    // and coincident foci give vanishing or non-finite coefficients, never an error.

    // Normal (B - A) turned by +90 degrees, through A. The third line stands for a fallback
    // and is not used: coincident points give the zero normal.
    static SymLine LineThroughTwoPoints(const SymPoint& A, const SymPoint& B, const SymLine& fallback);
    // The six coefficients of the line pair L1*L2 = 0.
    static void LinePairCoefficients(const SymLine& L1, const SymLine& L2, SymScalar& c1, SymScalar& c2,
                                     SymScalar& c3, SymScalar& c4, SymScalar& c5, SymScalar& c6);
    // The member of the pencil of L1*L3 and L2*L4 through P.
    SymEllipse ConicThroughLineCrossingsAndPoint(const SymLine& L1, const SymLine& L2, const SymLine& L3,
                                                 const SymLine& L4, const SymPoint& P);
    // Through the corners of the quadrilateral P1 P2 P3 P4 and through P5.
    SymEllipse ConicThroughFivePoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3, const SymPoint& P4,
                                      const SymPoint& P5);
    // The member L1*L3 + T*(L2*L4) of the pencil, T a new free parameter valued so that the
    // member starts as the one nearest the numeric conic Q.
    SymEllipse ConicThroughLineCrossingsNearest(const SymLine& L1, const SymLine& L2, const SymLine& L3,
                                                const SymLine& L4, const quadratic_form& Q);
    // Through P1 to P4, with a free parameter starting nearest Q.
    SymEllipse ConicThroughFourPoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3, const SymPoint& P4,
                                      const quadratic_form& Q);
    // Centred at C through P1, P2, P3 and the mirror images of P1 and P2 in C. The numeric
    // conic is not used.
    SymEllipse CentralConicThroughThreePoints(const SymPoint& C, const SymPoint& P1, const SymPoint& P2,
                                              const SymPoint& P3, const s_ellipse& unused);
    // Centred at C through P1, P2 and their mirror images, the free parameter starting at
    // the member nearest E.
    SymEllipse CentralConicThroughTwoPoints(const SymPoint& C, const SymPoint& P1, const SymPoint& P2,
                                            const s_ellipse& E);
    // s the focal distance |F1 F2|, a the semi-axis along the focal axis; kind 0 an ellipse, 1
    // a hyperbola. Centre midway, first axis end towards F2, scalar a^2 - (s/2)^2.
    SymEllipse CentralConicFromFociAndSemiAxis(const SymPoint& F1, const SymPoint& F2, const SymScalar& s,
                                               const SymScalar& a, int kind);
    // d1, d2 the distances of a point of the curve from F1 and F2: a = (d1 + d2)/2, or
    // |d1 - d2|/2 for a hyperbola (hyperbola not 0), so that either focus may be the nearer.
    SymEllipse CentralConicFromFociAndPoint(const SymPoint& F1, const SymPoint& F2, const SymScalar& s,
                                            const SymScalar& d1, const SymScalar& d2, const SymPoint& unused,
                                            int hyperbola);
    // The parabola with focus A and vertex B.
    SymEllipse ParabolaFromTwoPoints(const SymPoint& A, const SymPoint& B);

    // --- circles touching chains of touching objects (defined with the tangent-circle
    // algorithms) ---
    // Each takes its branch from numeric tests on the givens' cached values and names its
    // roots and radii through the context. Nothing guards a negative radicand, a zero
    // curvature sum or a zero radius: the values follow the extended reals and nothing throws.

    // The neighbour of C (which touches both lines) in the chain of circles inscribed in the
    // angle of L1 and L2: the image of C under the homothety about the lines' crossing X,
    // centre k*c + (1 - k)*X, radius k*r, with the ratio below 1 when the target lies between
    // C and X as seen along side s, above 1 otherwise. Parallel lines (normals' cross product
    // below 1e-8): C moved by 2*s*r along L1. Sets fail to 0; it never fails.
    SymCircle CircleTangentToTwoLinesAndCircle(const SymCircle& C, const SymLine& L1, int s, const SymLine& L2,
                                               int& fail);
    // The circle touching L and, from outside, Ca and Cb, which touch L and each other: radius
    // 1/(1/ra + 1/rb + 2/sqrt(ra*rb)) on the circles' side of L. Fails (fail 1, the default
    // circle) unless both contact signs are 1 and both centres lie strictly on one side of L.
    SymCircle CircleTangentToTwoCirclesAndLine(const SymCircle& Ca, int ea, const SymCircle& Cb, int eb,
                                               const SymLine& L, int& fail);
    // The radii of the circles touching three mutually touching circles of radii r1, r2, r3
    // (curvature sums with the root of the pairwise curvature products): the one in the gap
    // between them, the one around all three, and, r1 enclosing the others, the two inside r1
    // (into first and second). Each writes first (and second), returning how many radii are
    // usable: 1, or for the enclosed case 2 unless the second is negative.
    int DescartesInnerRadius(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first, SymScalar* second);
    int DescartesEnclosedRadii(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first, SymScalar* second);
    int DescartesOuterRadius(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first, SymScalar* second);
    // The circle touching three mutually touching circles, t_i 1 where the target touches C_i
    // from outside (any other value is an inner contact): all outside, all inside, or one
    // given enclosing the target and the other two. Two inner contacts with one outer fail
    // (*fail 1, the default circle). The centre meets two circles about given centres on the
    // side of the third centre; with one enclosing given on its side, flipped by w = -1 (and
    // w = 1 takes the second enclosed radius when there are two), or, the centres collinear,
    // on the side of Q, the target's numeric centre.
    SymCircle CircleTangentToThreeTangentCircles(SymCircle C1, int t1, SymCircle C2, int t2, SymCircle C3, int t3,
                                                 int w, s_point Q, int* fail);
    // +1 when C lies left of the directed line from A to B or on it, -1 when right, by the
    // cached values.
    static int SideOfLine(const SymPoint& A, const SymPoint& B, const SymPoint& C);
    // The circ whose centre lies at rho_i + s_i*R from P_i (i = 1, 2) and at the line's
    // distance d (the radius counted when radiusFlag is set) on side sL: the difference of the
    // circ conditions and the line's equation, met with the second circ's condition. Of two
    // candidates of positive radius the one on side w of the line from P1 to P2 (+1 left, -1
    // right; the first for 0), else the only positive one; a single candidate unless its
    // radius is negative (0 is accepted). Otherwise *fail 1 and the unit circle at the origin.
    // strict goes to the solver; the callers pass 0.
    SymCircle CircAtDistancesFromTwoCircsAndLine(SymPoint P1, SymScalar rho1, int s1, SymPoint P2, SymScalar rho2,
                                                 int s2, SymLine line, SymScalar d, int radiusFlag, int sL, int w,
                                                 int* fail, int strict);
    // The circ whose centre lies at rho + s*R from P (s = 0: at rho, whatever R) and at the
    // lines' distances (radius flag f_i, side s_i as in LineDistanceEquation). When rho, d1
    // and d2 are the number 0 itself (not a value that evaluates to 0) and P lies on a line
    // (o1 or o2), the target touches that line at P: CircAtDistancesFromCircAndTwoLinesSpecial,
    // unless the lines are parallel. Otherwise the two line equations meet the circ's
    // condition. Of two candidates of positive radius the first unless SideOfIntersection
    // of the first times w is negative; the only positive one; a single candidate unless its
    // radius is negative. Otherwise *fail 1 and the unit circle at the origin. strict goes to
    // the solver; the callers pass 0.
    SymCircle CircAtDistancesFromCircAndTwoLines(SymPoint P, SymScalar rho, int s, SymLine L1, SymScalar d1, int f1,
                                                 int s1, bool o1, SymLine L2, SymScalar d2, int f2, int s2, bool o2,
                                                 int w, int* fail, int strict);
    // The circles touching La at P, their centres on the perpendicular to La at P: on the
    // bisectors of La (side sa, then -sa) and Lb (side sb) when the target touches Lb
    // (touchesLb), else both at that perpendicular's crossing with Lb; radii made positive
    // by their cached values. Lines whose raw normals' cross product is below 1e-6 in
    // magnitude set *fail to 1 and write nothing.
    void CircAtDistancesFromCircAndTwoLinesSpecial(SymPoint P, SymLine La, int sa, SymLine Lb, int sb,
                                                   bool touchesLb, SymCircle* first, SymCircle* second, int* fail);
    // -1 when Q lies behind P as seen from P towards the lines' crossing X ((X - P).(Q - P)
    // below 0 by its cached value), else +1.
    int SideOfIntersection(SymPoint P, SymLine L1, SymLine L2, SymPoint Q);

    // --- lines (defined with the symbolic line steps) ---
    // These build new expression graphs from their arguments' scalars; none evaluates,
    // simplifies or tests anything, and none changes its arguments. A distance is signed: for
    // a unit normal, ParallelLineAtDistance(L, d) is the line of the points at signed distance
    // d from L, and with -d a given point lies at signed distance d from the new line.

    // The line through P whose normal is L's normal turned by phi: phi = 0 gives the parallel
    // to L through P, pi/2 the perpendicular.
    static SymLine LineThroughPointAtAngle(const SymLine& L, const SymScalar& phi, const SymVector& P);
    // The line of the points equally far from both: normal P2 - P1 through their midpoint.
    // Two equal points give the normal (0, 0) and the constant 0.
    static SymLine PerpendicularBisector(const SymVector& P1, const SymVector& P2);
    // n.p + (c - d*|n|) = 0.
    static SymLine ParallelLineAtDistance(const SymLine& L, const SymScalar& d);
    // ParallelLineAtDistance(LineThroughPointAtAngle(L, r, P), -d).
    static SymLine LineAtAngleAndDistance(const SymLine& L, const SymScalar& r, const SymVector& P,
                                          const SymScalar& d);
    // The line of direction v (unit normal of v) through P, moved by -d.
    static SymLine LineWithDirectionAndDistance(const SymVector& v, const SymVector& P, const SymScalar& d);

    // Lines with one free variable of the context, valued so that the symbolic line starts as
    // the numeric one: k is the constant of the numeric line (unit normal) the step computed.
    // L's normal turned by r, with a new free distance valued |numeric normal| * k.
    SymLine LineAtAngleFreeOffset(const SymLine& L, const SymScalar& r, const KRReal& k);
    // Normal v turned by +90 degrees, with a new free distance valued |numeric normal| * k.
    SymLine LineWithDirectionFreeOffset(const SymVector& v, const KRReal& k);
    // Through P with the unit normal at a new free angle valued at the numeric normal's
    // direction angle.
    SymLine LineThroughPointFreeDirection(const SymVector& P, const s_line& numeric);
    // That line moved by -d, so that P lies at signed distance d from it.
    SymLine LineAtDistanceFreeDirection(const SymVector& P, const SymScalar& d, const s_line& numeric);

    // --- lines at two distances (defined with the symbolic line step at two distances) ---
    // The line through P1 and P2, its normal the direction turned by +90 degrees, the
    // direction P2 - P1 (P1 - P2 for orientation < 0): with use_angle the unit vector at the
    // angle t instead; else, with s_known, the normal divided by s (the points' distance)
    // and marked unit. The constant is named as a distance.
    SymLine OrientedLineThroughTwoPoints(const SymPoint& P1, const SymPoint& P2, int orientation, const SymScalar& s,
                                         bool s_known, const SymScalar& t, bool use_angle);
    // The line with the unit normal n at signed distance d1 from P1 and d2 from P2 (a common
    // tangent): n = -k*v + m*perp(v) with v = P2 - P1 and e = d1 - d2 for orientation 1,
    // else v = P1 - P2 and e = d2 - d1; w = v.v, k = e/w, m = sqrt(w - e^2)/w. No real line
    // gives the root of a negative value, never a failure: status is always 0.
    SymLine LineAtDistancesFromTwoPoints(const SymPoint& P1, const SymScalar& d1, const SymPoint& P2,
                                         const SymScalar& d2, int orientation, int& status);

    // --- points with one free parameter (defined with the symbolic line steps) ---
    // Each makes one new free variable of the context, valued from Q, the target's numeric
    // position, so that the symbolic point starts where Q is.
    // P + (r cos theta, r sin theta), theta a new free angle at Q's direction from P; the
    // angle is also stored into *angle unless it is null.
    SymPoint PointOnCircleAtFreeAngle(const SymVector& P, const SymScalar& r, const s_point& Q, SymScalar* angle);
    // ((-a*c + b*t)/N, (-a*t - b*c)/N), N = |n|^2, t a new free distance valued so that the point
    // is the foot of Q on L. In the context's point-on-line mode the context places the point.
    SymPoint PointOnLineAtFreeParameter(const SymLine& L, const s_point& Q);
    // PointOnLineAtFreeParameter on ParallelLineAtDistance(L, d).
    SymPoint PointAtDistanceFromLineFree(const SymLine& L, const SymScalar& d, const s_point& Q);

    // --- points at two distances (defined with the symbolic circ steps) ---
    // The caller has chosen the branch from the numbers (a negative sign the second solution,
    // else the first); these only build expressions, naming their square roots through the
    // context, and never test whether a real solution exists: the numeric step has. Those
    // with a `fail` flag set it to 0 and never to anything else. perp(v) is v turned by +90
    // degrees; a line's normal n need not be a unit vector.

    // A meeting point of the circles about P1 and P2 with radii r1 and r2, d = |P2 - P1|: the
    // chord's foot plus or minus a multiple of perp(P2 - P1). Coincident circles (|d| and
    // |r1 - r2| below 1e-8 by their cached values) give a point of the first at a new free
    // angle that points at Q, the target's numeric position.
    SymPoint IntersectCircles(const SymPoint& P1, const SymScalar& r1, const SymPoint& P2, const SymScalar& r2,
                              const SymScalar& d, int sign, int* fail, const s_point& Q);
    // A meeting point of the circle about P with radius r and the line, g the signed distance
    // of P from L: the foot of P plus or minus a multiple of perp(n).
    SymPoint IntersectCircleLine(const SymPoint& P, const SymScalar& r, const SymLine& L, const SymScalar& g,
                                 int sign, int* fail);
    // P - (d/|n|)*n: with d P's signed distance from L, the foot of P on L.
    static SymPoint OffsetAlongNormal(const SymPoint& P, const SymLine& L, const SymScalar& d);
    // The point where the circles touch, on the larger circle (by cached radius; the first on
    // a tie) towards the other's centre; no square root.
    static SymPoint TouchPointOfCircles(const SymCircle& C1, const SymCircle& C2);
    // The point at signed distance d1 from L1 and d2 from L2.
    SymPoint PointAtDistancesFromLines(const SymLine& L1, const SymScalar& d1, const SymLine& L2,
                                       const SymScalar& d2);
    // The point at distance r from P and signed distance d from L, g0 P's signed distance
    // from L.
    SymPoint PointAtDistancesFromPointAndLine(const SymPoint& P, const SymScalar& r, const SymLine& L,
                                              const SymScalar& d, const SymScalar& g0, int sign, int* fail);

    // --- two linear conditions and one circle condition over (x, y, r) ---
    // The circ problems at three distances: a row n = (a, b, c) and a right side h stand for
    // a*x + b*y + c*r = h over the centre (x, y) and the radius r. Every intermediate result
    // named below goes through the context (IntroduceAngleVariable, flag 0; none without a
    // context). Nothing is tested for degeneracy: parallel rows, a vanishing leading
    // coefficient that is not the exact 0 or a negative discriminant give expressions whose
    // values are not finite, which the callers' numeric tests reject. None of these sets the
    // failure flag.

    // The points X with N1.X = h1 and N2.X = h2, as X0 + t*D: D = N1 x N2 and X0 the point of
    // the line nearest the origin of (x, y, r) space; every coordinate and Gram entry named.
    void SolutionLineOfTwoEquations(const SymVector3D& N1, const SymScalar& h1, const SymVector3D& N2,
                                    const SymScalar& h2, SymVector3D& X0, SymVector3D& D);
    // The roots of a*t^2 + b*t + c = 0, answering their count (1 or 2); decisions read the
    // cached values. An exact 0 for a gives the linear root -c/b in both (0 when b is the
    // exact 0 too). |a| < 1e-8 gives -c/b alone when strict, else both roots as conditional
    // expressions that fall back to -c/b where a evaluates to 0. Strict with a discriminant
    // below 1e-8 in magnitude gives the double root -b/(2a) alone. Otherwise t1 carries +sqrt
    // and t2 -sqrt (sqrt named), whatever the values. A root not written is left as it was.
    int SolveQuadratic(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymScalar& t1, SymScalar& t2,
                       bool strict);
    // The solution line met with (x - p)^2 + (y - q)^2 = (r - s)^2 + w0^2 for the row
    // (p, q, s): X1 from the root t1, X2 from t2, both written whatever the count, which is
    // answered. With `fail` already set nothing is written and the answer is 0.
    int IntersectSolutionLineWithCone(const SymVector3D& N1, const SymScalar& h1, const SymVector3D& N2,
                                      const SymScalar& h2, const SymVector3D& circle, const SymScalar& w0,
                                      SymVector3D& X1, SymVector3D& X2, const int& fail, bool strict);
    // The same against (x - p)^2 + (y - q)^2 = rho^2, the radius free: the r of each solution
    // is the line's.
    int IntersectSolutionLineWithCircle(const SymVector3D& N1, const SymScalar& h1, const SymVector3D& N2,
                                        const SymScalar& h2, const SymVector& centre, const SymScalar& rho,
                                        SymVector3D& X1, SymVector3D& X2, const int& fail, bool strict);
    // The entry of the three-distance algorithms. The circle row (p, q, s) with e nonzero asks
    // (x - p)^2 + (y - q)^2 = (r - e*s)^2 (the cone); with e = 0 it asks the centre to lie at
    // sqrt(s^2 + w^2) from (p, q), whatever r is.
    int SolveLinearPairWithCircle(const SymVector3D& N1, const SymScalar& h1, const SymVector3D& N2,
                                  const SymScalar& h2, const SymVector3D& circle, const SymScalar& w, int e,
                                  SymVector3D& X1, SymVector3D& X2, const int& fail, bool strict);

    // --- circs at three distances and through points (defined with the symbolic circ steps) ---
    // The target circ is (x, y, r) as above. Nothing here tests for degeneracy unless it says
    // so: collinear points, parallel lines or a singular system give quotients by zero, whose
    // values are not finite (the callers' numeric tests reject them).

    // The row of the condition "the centre lies at signed distance side*(d + r) from the line
    // a*x + b*y + c = 0", both sides carrying |n| = |(a, b)|: (a, b, -side*|n|) and
    // side*d*|n| - c. The radius enters only with a nonzero radius flag (else the third
    // coefficient is the number 0). side +1 is the side the normal points to.
    static void LineDistanceEquation(const SymLine& L, const SymScalar& d, int radiusFlag, int side,
                                     SymVector3D* coefficients, SymScalar* rhs);
    // Three rows n_i.(x, y, r) = h_i by Cramer's rule, the determinant named once and divided
    // by without a test.
    SymVector3D SolveLinear3x3(const SymVector3D& n1, const SymScalar& h1, const SymVector3D& n2, const SymScalar& h2,
                               const SymVector3D& n3, const SymScalar& h3);
    // The circ at distance d_i from line i (radius flag and side per line as in
    // LineDistanceEquation), whatever the sign of its radius; `fail` is neither read nor
    // written.
    SymCircle CircAtDistancesFromThreeLines(const SymLine& L1, const SymScalar& d1, int flag1, int s1, const SymLine& L2,
                                            const SymScalar& d2, int flag2, int s2, const SymLine& L3,
                                            const SymScalar& d3, int flag3, int s3, int* fail);
    // The circ with |C - P_i| = |r + e_i*d_i|, e_i = -s_i (0 keeps the radius out: a point
    // target). Of two solutions with positive radius the branch chooses through the numeric
    // kernel's side test of the three-circ step, so that symbolic and numeric agree; a single
    // solution is taken when its radius is not negative. `fail` := 1, and the unit circle
    // answered, when no solution qualifies.
    SymCircle CircAtDistancesFromThreeCircs(const SymPoint& P1, const SymScalar& d1, int s1, const SymPoint& P2,
                                            const SymScalar& d2, int s2, const SymPoint& P3, const SymScalar& d3, int s3,
                                            int branch, int& fail, bool strict);
    // The circle through Q touching L at T (T on L): the crossing of T and Q's perpendicular
    // bisector with the perpendicular to L at T, the radius named as a distance. `fail` := 0;
    // Q on L gives non-finite values, never a failure.
    SymCircle CircleTangentToLineAtPoint(const SymPoint& T, const SymPoint& Q, const SymLine& L, int& fail);
    // The circle through the three points, its centre where two perpendicular bisectors
    // cross and its radius |d / (2 sin alpha)| from a chord d and the inscribed angle alpha
    // over it (radians; a multiple of pi more or less changes nothing).
    SymCircle CircleThroughThreePointsByChordAngle(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3,
                                                   const SymScalar& d, const SymScalar& alpha);
    // The circumscribed circle: radius the product of the sides over twice the double area.
    SymCircle CircleThroughThreePoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3);
    // Twice the triangle's area, negated when its cached value is negative (a
    // counter-clockwise triangle), so that its value is never below 0.
    static SymScalar TriangleDoubleArea(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3);

    // The context that makes free variables; a wiring fault (none) stops loudly.
    SymbolicContextBase& FreeVariableContext() const;

    // The symbolic distance between the centres of the edge's ends that the edge implies on
    // the side (+1 or -1, 0 when unknown), the same case for case as the numeric one, so that
    // expression and number describe one branch. By the ends' current kinds: two circs
    // (points are circs of radius 0) as CircCircCenterDistance; a circ and a line in either
    // order as CircLineCenterDistance with the circ first; two lines the edge's value,
    // negated unless the side is 0; anything else the number 0.
    SymScalar EdgeCenterDistance(const edge& e, int side);
    // With R1, R2 the symbolic radii of P and Q and D the edge's value: an incidence the
    // radius of P when P is a circle, else of Q; a tangency R1 + R2 outside (side < 1),
    // inside the larger radius (by cached value) minus the smaller; a distance (R1 + R2) + D
    // outside, (larger - smaller) - D inside; any other edge the number 0.
    SymScalar CircCircCenterDistance(const edge& e, const gobject& P, const gobject& Q, int side);
    // The signed distance of the circ's centre from the line, with R its radius and D the
    // edge's value: a tangency R, a distance D + R, each negated when side > 0; any other
    // edge D.
    SymScalar CircLineCenterDistance(const edge& e, const gobject& P, const gobject& line, int side);

    // --- bisectors (defined with the bisector steps) ---
    // The direction halfway between two vectors. Two polar vectors give the polar unit vector
    // at the mean of their angles, turned by pi when the angles' cached values lie more than
    // pi apart; any others are normalised (a unit vector is left alone) and added, so opposite
    // vectors give the zero vector, which callers rule out.
    static SymVector BisectorDirection(SymVector V1, SymVector V2);
    // The bisector of two oriented lines (an orientation -1 reverses that line's normal): its
    // normal is BisectorDirection of the two normals turned by +90 degrees, and it passes
    // through P when use_point is set, otherwise through the lines' crossing (IntersectLines).
    SymLine AngleBisectorLine(const SymLine& L1, int o1, const SymLine& L2, int o2, const SymPoint& P,
                              bool use_point);

    // The value named through the context (an angle-kind intermediate, flag 0), or the value
    // itself without a context.
    SymScalar NameValue(const SymScalar& value) const;

    // --- conic tangents and chords (defined with the conic tangency steps) ---
    // The conic is E1*x^2 + E2*y^2 + 2*E3*x*y + 2*E4*x + 2*E5*y + E6 = 0 (its coefficients in
    // list order, sign flag applied), a line a*x + b*y + c = 0 runs along (-b, a). Values are
    // named through the context; decisions read cached values with the strict tolerance 1e-8.
    // A failure sets `fail` to 1 (callers clear it first) and never throws.

    // E1*b^2 + E2*a^2 - 2*a*b*E3: the quadratic part along the line's direction; no mixed
    // term at all when E3 is the exact 0.
    SymScalar ConicDirectionQuadratic(const SymEllipse& E, const SymScalar& a, const SymScalar& b);
    // The midpoint of the chord the line cuts, p its ConicDirectionQuadratic.
    SymPoint ConicChordMidpoint(const SymEllipse& E, const SymLine& l, const SymScalar& p);
    // t with the chord's ends at midpoint +- t*(-b, a). Fails, answering 0, when the line misses
    // the conic or runs along an asymptotic direction (|p| < 1e-8), or when its value is not
    // finite.
    SymScalar ConicChordHalfParameter(const SymEllipse& E, const SymLine& l, const SymScalar& p, int& fail);
    // The two points where the line meets the conic; on a failure the outputs stay as they were.
    void IntersectLineConic(const SymEllipse& E, const SymLine& l, SymPoint& P1, SymPoint& P2, int& fail);
    // The tangent a*x + b*y + c = 0 with the given normal, r = ConicDirectionQuadratic(E, a, b)
    // and s = -det of the conic's matrix. A central conic has two, branch < 1 taking
    // (u - sqrt(r*s))/det2 and otherwise (u + sqrt(r*s))/det2; a parabola (or |E1*E2 - E3^2|
    // below 1e-8) has one. Fails with a negative r*s or a degenerate parabolic case; the line
    // is built either way.
    SymLine ConicTangentWithNormal(const SymEllipse& E, const SymScalar& a, const SymScalar& b, const SymScalar& r,
                                   const SymScalar& s, int branch, int& fail);

    // The engine's symbolic context, which names intermediate values; not owned, may be null.
    SymbolicContextBase* context;
};

// Where the members are defined. In engine/geometry: the virtual operations
// (SymGeometryAlgorithms.cpp) and the two linear conditions with a circle condition
// (SymLinearPairWithCircle.cpp). The rest live with the construction steps that use them, in
// engine/constructions (listed as a deliberate exception in layering/definition-homes.txt):
//   BisectorSteps.cpp               AngleBisectorLine BisectorDirection
//   SymCenterDistances.cpp          CircCircCenterDistance CircLineCenterDistance EdgeCenterDistance
//   SymCircCircAndTwoLines.cpp      CircAtDistancesFromCircAndTwoLines(Special) SideOfIntersection
//   SymCircIntersections.cpp        IntersectCircleLine IntersectCircles OffsetAlongNormal
//                                   PointAtDistancesFromLines PointAtDistancesFromPointAndLine
//                                   TouchPointOfCircles
//   SymCircThreeCircs.cpp           CircAtDistancesFromThreeCircs
//   SymCircThreeLines.cpp           CircAtDistancesFromThreeLines LineDistanceEquation SolveLinear3x3
//   SymCircTwoCircsAndLine.cpp      CircAtDistancesFromTwoCircsAndLine
//   SymCirclesThroughPoints.cpp     CircleTangentToLineAtPoint CircleThroughThreePoints(ByChordAngle)
//                                   TriangleDoubleArea
//   SymConicAlgorithms.cpp          CentralConicFromFociAndPoint CentralConicFromFociAndSemiAxis
//                                   CentralConicThroughThreePoints CentralConicThroughTwoPoints
//                                   ConicThroughFivePoints ConicThroughFourPoints
//                                   ConicThroughLineCrossingsAndPoint ConicThroughLineCrossingsNearest
//                                   LinePairCoefficients LineThroughTwoPoints ParabolaFromTwoPoints
//   SymConicTangentAlgorithms.cpp   ConicChordHalfParameter ConicChordMidpoint ConicDirectionQuadratic
//                                   ConicTangentWithNormal IntersectLineConic
//   SymFreeParameterPoints.cpp      PointAtDistanceFromLineFree PointOnCircleAtFreeAngle
//                                   PointOnLineAtFreeParameter
//   SymLineAlgorithms.cpp           LineAtAngleAndDistance LineAtAngleFreeOffset
//                                   LineAtDistanceFreeDirection LineThroughPointAtAngle
//                                   LineThroughPointFreeDirection LineWithDirectionAndDistance
//                                   LineWithDirectionFreeOffset ParallelLineAtDistance
//                                   PerpendicularBisector
//   SymLineTwoDistances.cpp         LineAtDistancesFromTwoPoints OrientedLineThroughTwoPoints
//   SymTangentCircles.cpp           CircleTangentToThreeTangentCircles CircleTangentToTwoCirclesAndLine
//                                   CircleTangentToTwoLinesAndCircle DescartesEnclosedRadii
//                                   DescartesInnerRadius DescartesOuterRadius SideOfLine
