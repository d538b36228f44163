#!/usr/bin/python3
"""Writes nnls_cases.txt: non-negative least-squares problems with the
solutions of scipy.optimize.nnls (Debian python3-scipy) as the oracle.

Format, whitespace-separated: the number of cases, then per case a name, m, n,
A (m x n, column by column), b (m), scipy's x (n) and its residual norm.
Run: /usr/bin/python3 nnls_make_cases.py
"""
import numpy as np
from scipy.optimize import nnls

rng = np.random.default_rng(7101)


def case(m, n):
    return rng.standard_normal((m, n)), rng.standard_normal(m) * 2.0


def positive_solution(m, n):
    a = rng.random((m, n))
    return a, a @ rng.uniform(0.5, 2.0, n)


cases = [
    ("tall", *case(20, 8)),
    ("tall_many", *case(60, 30)),
    ("square", *case(12, 12)),
    ("wide", *case(6, 15)),
    ("all_positive", *positive_solution(25, 10)),
]

# A column repeated as a multiple of another: the solver keeps one of them.
a, b = case(15, 6)
a[:, 4] = 3.0 * a[:, 1]
cases.append(("dependent_column", a, b))


def put(out, values):
    out.write(" ".join(repr(float(v)) for v in values) + "\n")


with open("nnls_cases.txt", "w") as out:
    out.write(f"{len(cases)}\n")
    for name, a, b in cases:
        m, n = a.shape
        x, rnorm = nnls(a, b)
        out.write(f"{name} {m} {n}\n")
        put(out, a.flatten(order="F"))
        put(out, b)
        put(out, x)
        put(out, [rnorm])
