#!/usr/bin/env python3
"""Reference times from SymPy for the benchmark cases that the algebra library linked into the
C++ benchmarks has no counterpart for: implicitizing the dense curves of degree 10 and 14
(bench/simplify_implicitize), the simplifications of bench/simplify_large_inputs and the closed
form of the sum of k^100. Prints the median of a few runs per case, in milliseconds, in the
same form as the C++ benchmarks' medians, so the two can be read side by side:

    taskset -c N python3 bench/sympy_reference.py [--repetitions 5] [--timeout 60]

A case that does not finish within the timeout prints "timeout" instead of a time.
"""
import argparse
import signal
import statistics
import time

import sympy


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout()


def coefficient_of(k, salt):
    # The same small, signed, never zero coefficients as bench/simplify_implicitize.cpp.
    c = (k * 7 + salt) % 11 - 5
    return 3 if c == 0 else c


def dense_curve(degree):
    t, x, y = sympy.symbols("t X Y")
    px = sum(coefficient_of(k, 3) * t**k for k in range(degree + 1))
    py = sum(coefficient_of(k, 8) * t**k for k in range(degree + 1))
    return lambda: sympy.expand(sympy.resultant(px - x, py - y, t))


def simplify_of(text):
    expression = sympy.sympify(text)
    return lambda: sympy.simplify(expression)


def power_sum(m):
    k, n = sympy.symbols("k n", integer=True, positive=True)
    return lambda: sympy.summation(k**m, (k, 1, n))


CASES = [
    ("dense_curve/10", dense_curve(10)),
    ("dense_curve/14", dense_curve(14)),
    ("simplify/sine", simplify_of("sin(a+b+c+d+e+f+g+h)")),
    ("simplify/cosine", simplify_of("cos(a+b+c+d+e+f+g+h)")),
    ("power_sum_100", power_sum(100)),
    ("expand_power_2000", lambda: sympy.expand((sympy.Symbol("a") + sympy.Symbol("b")) ** 2000)),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--timeout", type=int, default=60)
    arguments = parser.parse_args()
    signal.signal(signal.SIGALRM, on_alarm)
    print("SymPy %s reference, median of %d runs" % (sympy.__version__, arguments.repetitions))
    for name, run in CASES:
        times = []
        try:
            for _ in range(arguments.repetitions):
                sympy.core.cache.clear_cache()
                signal.alarm(arguments.timeout)
                start = time.perf_counter()
                run()
                times.append((time.perf_counter() - start) * 1000.0)
                signal.alarm(0)
        except Timeout:
            print("%-24s timeout (%d s)" % (name, arguments.timeout))
            continue
        print("%-24s %10.3f ms" % (name, statistics.median(times)))


if __name__ == "__main__":
    main()
