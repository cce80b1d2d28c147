"""The values LuaAppletWriterTest expects after each drag, computed apart from the app.

A segment from P (0, 0) to Q (4, 2): the handle's parameter is the projection's fraction
t = ((x, y) . (Q - P)) / |Q - P|^2, kept in [0, 1]; the point is (4t, 2t).
A circle of centre (1, 1) and radius 2: t is the angle of (x - 1, y - 1), folded onto the range
(inside it as it is, outside a range shorter than a turn the nearer end, measured round the
circle); the point is (1 + 2 cos t, 1 + 2 sin t).
Both are printed "%.12g".
"""
import sympy as sp


def segment(x, y):
    t = sp.Rational(sp.nsimplify(x) * 4 + sp.nsimplify(y) * 2, 20)
    t = min(max(t, 0), 1)
    return t, 4 * t


def circle(x, y, low, high):
    # The program compares with the range's ends as it writes them, "%f".
    low, high = (sp.Float("%f" % float(sp.N(end, 30)), 30) for end in (low, high))
    angle = sp.atan2(sp.nsimplify(y) - 1, sp.nsimplify(x) - 1)
    candidates = [angle + 2 * sp.pi * k for k in (-1, 0, 1)]
    inside = [a for a in candidates if low <= a <= high]
    if inside:
        t = inside[0]
    else:
        def gap(end):
            return min(abs(sp.N(a - end)) for a in candidates)
        t = low if gap(low) <= gap(high) else high
    return t, 1 + 2 * sp.cos(t)


def show(t, x):
    return "%.12g" % float(sp.N(t, 30)), "%.12g" % float(sp.N(x, 30))


for drag in [(2, 1), (1, 3), (10, 5), (-3, 0)]:
    print("segment", drag, show(*segment(*drag)))
for drag in [(1, 5), (-3, 1), (1, -3)]:
    print("quarter", drag, show(*circle(*drag, 0, sp.pi / 2)))
for angle in [-0.2, -0.7]:
    x, y = 1 + 2 * sp.cos(sp.Float(angle, 30)), 1 + 2 * sp.sin(sp.Float(angle, 30))
    t, px = circle(x, y, sp.Rational(-1, 2), 2 * sp.pi - 1)
    print("negative start", angle, show(t, px))
