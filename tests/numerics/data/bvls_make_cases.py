#!/usr/bin/python3
"""Writes bvls_cases.txt: bounded least-squares problems with the solutions of
scipy.optimize.lsq_linear(method='bvls') (Debian python3-scipy) as the oracle.

Format, whitespace-separated: the number of cases, then per case a name, m, n,
A (m x n, column by column), b (m), bl (n), bu (n), scipy's x (n) and its
residual norm |A x - b|. Run: /usr/bin/python3 bvls_make_cases.py
"""
import numpy as np
from scipy.optimize import lsq_linear

rng = np.random.default_rng(20240611)


def dplus_like(m, n):
    # Columns like the D+ system: a constant column for ln rho rows and smooth
    # log-ratio columns; the first variable is bounded by +-500, the rest by 0..1.
    w = np.logspace(0, 4, m // 2)
    lam = np.concatenate(([0.0], np.logspace(-1, 5.5, n - 1)))
    a = np.zeros((m, n))
    half = m // 2
    a[:half, 0] = 1.0
    for j in range(1, n):
        lo, hi = lam[j - 1], lam[j]
        a[:half, j] = -np.log((lo * lo + w * w) / (hi * hi + w * w))
        a[half:, j] = -np.arctan(w * (hi - lo) / (lo * hi + w * w))
    x_true = np.concatenate(([3.0], (rng.random(n - 1) > 0.5).astype(float)))
    b = a @ x_true + 0.01 * rng.standard_normal(m)
    bl = np.concatenate(([-500.0], np.zeros(n - 1)))
    bu = np.concatenate(([500.0], np.ones(n - 1)))
    return a, b, bl, bu


def random_case(m, n, lo, hi):
    a = rng.standard_normal((m, n))
    b = rng.standard_normal(m) * 3.0
    return a, b, np.full(n, lo), np.full(n, hi)


cases = [
    ("tall_unit_box", *random_case(30, 10, 0.0, 1.0)),
    ("tall_symmetric_box", *random_case(40, 25, -0.5, 0.5)),
    ("wide_unit_box", *random_case(8, 20, 0.0, 1.0)),
    ("square_mixed", *random_case(15, 15, -1.0, 2.0)),
    ("dplus_small", *dplus_like(40, 30)),
    ("dplus_wide", *dplus_like(40, 90)),
]

# Bounds of different widths per variable.
a, b, _, _ = random_case(25, 12, 0.0, 1.0)
bl = rng.uniform(-1.0, 0.0, 12)
bu = bl + rng.uniform(0.1, 2.0, 12)
cases.append(("varied_bounds", a, b, bl, bu))


def put(out, values):
    out.write(" ".join(repr(float(v)) for v in values) + "\n")


with open("bvls_cases.txt", "w") as out:
    out.write(f"{len(cases)}\n")
    for name, a, b, bl, bu in cases:
        m, n = a.shape
        res = lsq_linear(a, b, bounds=(bl, bu), method="bvls", tol=1e-14, max_iter=10000)
        x = np.clip(res.x, bl, bu)
        out.write(f"{name} {m} {n}\n")
        put(out, a.flatten(order="F"))
        put(out, b)
        put(out, bl)
        put(out, bu)
        put(out, x)
        put(out, [np.linalg.norm(a @ x - b)])
