"""Reference values of the simulation tests (SimulationAppTest.cpp), computed with SymPy in
exact rational arithmetic, independently of the app's runtime.

Run: python3 simulation_reference.py
"""
import sympy as sp

h = sp.Rational(1, 10)
steps = 10


def rk4(f, t, y, h):
    """One classical fourth-order step of the system y' = f(t, y)."""
    k1 = f(t, y)
    k2 = f(t + h / 2, [a + h / 2 * b for a, b in zip(y, k1)])
    k3 = f(t + h / 2, [a + h / 2 * b for a, b in zip(y, k2)])
    k4 = f(t + h, [a + h * b for a, b in zip(y, k3)])
    return [a + h / 6 * (p + 2 * q + 2 * r + s) for a, p, q, r, s in zip(y, k1, k2, k3, k4)]


def run(f, y):
    t = sp.Integer(0)
    for _ in range(steps):
        y = rk4(f, t, y, h)
        t += h
    return y


# A free point falling from y = 2 under a constant -981/100: the fourth-order step is exact for
# a quadratic, so the result is the closed form y0 - g t^2 / 2 at t = 1.
g = sp.Rational(981, 100)
y, vy = run(lambda t, s: [s[1], -g], [sp.Integer(2), sp.Integer(0)])
assert y == 2 - g / 2 and vy == -g
print("fall y", sp.N(y, 17), "vy", sp.N(vy, 17))

# A free coordinate on a unit spring, x'' = -x from x = 1 at rest: ten steps of the method
# (not the exact cos 1, which it approaches to about 1e-6).
x, vx = run(lambda t, s: [s[1], -s[0]], [sp.Integer(1), sp.Integer(0)])
print("spring x", sp.N(x, 17), "vx", sp.N(vx, 17))
print("  exact", sp.N(sp.cos(1), 17), sp.N(-sp.sin(1), 17))

# A motor turning an angle shown in degrees at 1 rad/s: its rate is 180/pi degrees a second.
a, w = run(lambda t, s: [180 * s[1] / sp.pi, 0], [sp.Integer(0), sp.Integer(1)])
print("motor a", sp.N(a, 17), "w", sp.N(w, 17))
