#!/usr/bin/env python3
"""Runs bench/mechanics_generalized_forces beside the same computation in SymPy and prints
the ratio of the median times.

The SymPy side builds the same 50 force objects over the same four angles, with the
intermediate variables written out (c_i = cos(q_i), s_i = sin(q_i)), and asks, object by
object, for the same generalized forces and mass-matrix terms in the same order: for a point
mass m at r, W . dr/dq_j (the weight, plus the inertial force of a position that does not
move in time) and dr/dq_i . (-m dr/dq_j); for a spring between two points, -6 (d - 2) dd/dq_j.
SymPy's cache is cleared before each repetition, since our side keeps none between calls.

Usage: bench/mechanics_generalized_forces.py [path to the benchmark] [repetitions]
SymPy (python3-sympy) is needed for the benchmarks only.
"""
import json
import os
import statistics
import subprocess
import sys
import time

import sympy
from sympy.core.cache import clear_cache

COORDINATES = 4
OBJECTS = 50
ANGLES = [0.3, 0.7, 1.1, 1.9]


def arm(k, i):
    return 2 + (k + 2 * i) % 7


def terms():
    q = sympy.symbols("q0:4")
    t = sympy.Symbol("t")
    c = [sympy.cos(qi) for qi in q]
    s = [sympy.sin(qi) for qi in q]
    points = [(sum(arm(k, i) * c[i] for i in range(COORDINATES)),
               sum(arm(k, i) * s[i] for i in range(COORDINATES))) for k in range(OBJECTS)]
    g = sympy.Float(9.81)
    weight_factor = sympy.sin(sympy.pi / 2)
    out = []
    for k in range(OBJECTS):
        if k % 2 == 0:
            m = sympy.Integer(1 + k)
            x, y = points[k]
            force = (0 - m * sympy.diff(x, t, 2), -m * g * weight_factor - m * sympy.diff(y, t, 2))
            for j in range(COORDINATES):
                out.append(force[0] * sympy.diff(x, q[j]) + force[1] * sympy.diff(y, q[j]))
                for i in range(COORDINATES):
                    out.append(sympy.diff(x, q[i]) * (-m * sympy.diff(x, q[j]))
                               + sympy.diff(y, q[i]) * (-m * sympy.diff(y, q[j])))
        else:
            (x1, y1), (x2, y2) = points[k], points[k - 1]
            d = sympy.sqrt((x1 - x2) ** 2 + (y1 - y2) ** 2)
            force = -6 * (d - 2)
            for j in range(COORDINATES):
                out.append(force * sympy.diff(d, q[j]))
                out.extend(sympy.Integer(0) for _ in range(COORDINATES))
    return q, out


def sympy_side(repetitions):
    seconds = []
    for _ in range(repetitions):
        clear_cache()
        start = time.perf_counter()
        q, out = terms()
        seconds.append(time.perf_counter() - start)
    values = dict(zip(q, ANGLES))
    nodes = sum(sum(1 for _ in sympy.preorder_traversal(e)) for e in out)
    value_sum = sum(float(e.evalf(subs=values)) for e in out)
    return statistics.median(seconds), min(seconds), max(seconds), nodes, value_sum


def our_side(binary, repetitions):
    result = subprocess.run([binary, f"--benchmark_repetitions={repetitions}", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True)
    runs = [b for b in json.loads(result.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    seconds = [b["real_time"] * scale[b["time_unit"]] for b in runs]
    return statistics.median(seconds), min(seconds), max(seconds), runs[0]["nodes"], runs[0]["value_sum"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench",
                                                                  "mechanics_generalized_forces")
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    ours = our_side(binary, repetitions)
    reference = sympy_side(repetitions)
    for name, (median, low, high, nodes, value_sum) in (("ours", ours), ("sympy", reference)):
        print(f"{name:6} median {median * 1e3:9.2f} ms  (min {low * 1e3:.2f}, max {high * 1e3:.2f})  "
              f"nodes {nodes:.0f}  value sum {value_sum:.6g}")
    print(f"SymPy takes {reference[0] / ours[0]:.1f} times as long as ours (goal: at least 10)")


if __name__ == "__main__":
    main()
