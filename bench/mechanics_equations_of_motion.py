#!/usr/bin/env python3
"""Runs bench/mechanics_equations_of_motion beside SymPy's LagrangesMethod on the same n-link
pendulum (n = 2, 3, 4), compares the accelerations at the benchmark's state and prints the
ratio of the median times.

The pendulum: joint k at the sum of (cos q_i, sin q_i) for i <= k, a unit mass at every
joint, gravity 9.80665 along -y. The SymPy side builds the Lagrangian, forms the equations
and solves them for the accelerations (LagrangesMethod.rhs), with its cache cleared before
each repetition; the state is q = 0.3, 0.7, 1.1, 1.9 (the first n) with zero velocities.
Our side is MechanicsSystem::Evaluate on the same figure, whose accelerations are solved in
the same pass. The ten-mass linkage of the same benchmark is printed as it runs.

Usage: bench/mechanics_equations_of_motion.py [path to the benchmark] [repetitions]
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
from sympy.physics.mechanics import (LagrangesMethod, Lagrangian, Particle, Point, ReferenceFrame,
                                     dynamicsymbols)

ANGLES = [0.3, 0.7, 1.1, 1.9]
GRAVITY = sympy.Float(9.80665)


def pendulum_accelerations(n):
    q = dynamicsymbols(f"q0:{n}")
    frame = ReferenceFrame("N")
    origin = Point("O")
    origin.set_vel(frame, 0)
    joint = origin
    particles = []
    for k in range(n):
        joint = joint.locatenew(f"P{k}", sympy.cos(q[k]) * frame.x + sympy.sin(q[k]) * frame.y)
        joint.set_vel(frame, joint.pos_from(origin).dt(frame))
        particle = Particle(f"m{k}", joint, 1)
        particle.potential_energy = GRAVITY * joint.pos_from(origin).dot(frame.y)
        particles.append(particle)
    method = LagrangesMethod(Lagrangian(frame, *particles), q)
    method.form_lagranges_equations()
    return q, method.rhs()[n:]


def sympy_side(n, repetitions):
    seconds = []
    for _ in range(repetitions):
        clear_cache()
        start = time.perf_counter()
        q, accelerations = pendulum_accelerations(n)
        seconds.append(time.perf_counter() - start)
    state = [(qi.diff(), 0) for qi in q] + list(zip(q, ANGLES))
    values = [float(a.subs(state).evalf()) for a in accelerations]
    return seconds, values


def our_side(binary, repetitions):
    result = subprocess.run([binary, f"--benchmark_repetitions={repetitions}", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    runs = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("run_type") == "iteration":
            runs.setdefault(run["run_name"], []).append(run)
    return {name: ([r["real_time"] * scale[r["time_unit"]] for r in rs], rs[0]) for name, rs in runs.items()}


def summary(seconds):
    return f"median {statistics.median(seconds) * 1e3:9.2f} ms  (min {min(seconds) * 1e3:.2f}, max {max(seconds) * 1e3:.2f})"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench",
                                                                  "mechanics_equations_of_motion")
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    ours = our_side(binary, repetitions)
    seconds, run = ours["Linkage10"]
    print(f"Linkage10  {summary(seconds)}  acceleration nodes {run['acceleration_nodes']:.0f}  "
          f"equation nodes {run['equation_nodes']:.0f}  acceleration {run['a0']:.6g}")
    for n in (2, 3, 4):
        seconds, run = ours[f"Pendulum/{n}"]
        reference, values = sympy_side(n, repetitions)
        mine = [run[f"a{k}"] for k in range(n)]
        difference = max(abs(a - b) for a, b in zip(mine, values))
        print(f"Pendulum/{n} ours  {summary(seconds)}  acceleration nodes {run['acceleration_nodes']:.0f}")
        print(f"Pendulum/{n} sympy {summary(reference)}")
        print(f"  accelerations ours {', '.join(f'{v:.9g}' for v in mine)}")
        print(f"  accelerations sympy {', '.join(f'{v:.9g}' for v in values)}  (largest difference {difference:.2e})")
        print(f"  SymPy takes {statistics.median(reference) / statistics.median(seconds):.1f} times as long "
              f"as ours (goal: at least 10)")


if __name__ == "__main__":
    main()
