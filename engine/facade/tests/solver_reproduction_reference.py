#!/usr/bin/env python3
"""The worked answers of the textbook figures in SolverReproductionTest.cpp, computed with
SymPy from the figures' own definitions (never from the engine):

    python3 engine/facade/tests/solver_reproduction_reference.py

Each figure prints its exact values and their numbers to 6 decimals, as the test's rows use
them.
"""
from sympy import (Point, Rational, Symbol, atan2, cos, nsimplify, pi, sin, solve, sqrt, tan,
                   acos, simplify)


def show(name, **values):
    print(name)
    for key, value in values.items():
        value = simplify(value)
        print(f"  {key} = {value} = {float(value):.6f}")


def heron(a, b, c):
    s = (a + b + c) / 2
    return sqrt(s * (s - a) * (s - b) * (s - c))


# Incircle, circumcircle and excircle of the triangle a, b, c = 5, 6, 7.
a, b, c = 5, 6, 7
s = Rational(a + b + c, 2)
area = heron(a, b, c)
r = area / s
R = Rational(a * b * c, 4) / area
show("incircle 5 6 7", r=r, AT=s - a, OI=sqrt(R * (R - 2 * r)), R=R,
     excircle_beyond_AB=area / (s - c), AT_excircle=s - b)
# The right triangle a, b = 3, 4 (right angle at C).
show("incircle and circumcircle of the right triangle 3 4 5", R=Rational(5, 2),
     r=Rational(3 + 4 - 5, 2))

# Isosceles trapezoid: bases 10 and 6, legs 5.
h = sqrt(5**2 - 2**2)
show("isosceles trapezoid 10 6 5 5", height=h, AC=sqrt(8**2 + h**2), angle_DAB=atan2(h, 2))

# Trapezoid from four sides: AB = 10, CD = 4, DA = 5, BC = 6 with AB parallel to CD: the
# triangle of sides 10 - 4, 5, 6 has the trapezoid's height.
h = 2 * heron(6, 5, 6) / 6
show("trapezoid 10 4 5 6", height=h, area=(10 + 4) * h / 2)

# Cyclic quadrilateral 4, 5, 6, 7 (AB, BC, CD, DA).
p, q, u, v = 4, 5, 6, 7
sc = Rational(p + q + u + v, 2)
K = sqrt((sc - p) * (sc - q) * (sc - u) * (sc - v))
AC = sqrt(Rational((p * u + q * v) * (p * v + q * u), p * q + u * v))
BD = sqrt(Rational((p * u + q * v) * (p * q + u * v), p * v + q * u))
show("cyclic quadrilateral 4 5 6 7", R=sqrt(Rational((p*q + u*v) * (p*u + q*v) * (p*v + q*u), 1)) / (4 * K),
     AC=AC, BD=BD, area=K)

# A circle touching the rays from V at 0 and at 1 rad, through P = (3, 1): its centre on the
# bisector at 1/2 rad, (rho / tan(1/2), rho).
rho = Symbol("rho", positive=True)
for root in sorted(solve((3 - rho / tan(Rational(1, 2)))**2 + (1 - rho)**2 - rho**2, rho),
                   key=lambda x: float(x)):
    show("circle touching two lines through (3, 1)", r=root, Cx=root / tan(Rational(1, 2)))

# Two circles of radii 2 and 3 resting on one line and touching each other.
show("two circles on a line", T1T2=2 * sqrt(2 * 3), O1O2=5)

# Both tangents from P at |OP| = 5 to the circle of radius 3.
show("tangents from a point", tangent=4, T1T2=2 * 3 * 4 / Rational(5), kite_area=2 * Rational(3 * 4, 2))

# A secant through P at angle 0.3 to PO: the crossings at t = 5 cos 0.3 -+ sqrt(9 - 25 sin^2 0.3)
# from P.
t = Symbol("t")
phi = Rational(3, 10)
near, far = sorted(solve(t**2 - 10 * t * cos(phi) + 16, t), key=lambda x: float(x))
show("secant at 0.3 from PO", near=near, far=far)

# The bisector of the angle alpha = 1.1 halves it.
show("bisector angle", DAC=Rational(11, 20))

# Mutually touching circles of radii r1, r2, r3: the centres' triangle has sides r1 + r2,
# r2 + r3, r3 + r1.
for r1, r2, r3 in [(2, 3, 4), (Rational(5, 2), Rational(7, 2), Rational(3, 2)), (3, 2, 5)]:
    A, B, C = r1 + r2, r2 + r3, r3 + r1
    show(f"mutually touching circles {r1} {r2} {r3}", area=heron(A, B, C), O1O3=C,
         angle_at_O1=acos((A**2 + C**2 - B**2) / (2 * A * C)))
