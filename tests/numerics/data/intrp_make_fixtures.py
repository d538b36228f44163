#!/usr/bin/python3
"""Generates intrp_cases.txt for the table-interpolation tests.

Oracles (Debian python3-numpy, python3-scipy): numpy.interp for the linear
interpolation inside the table; scipy.interpolate.CubicHermiteSpline with the
slopes of numpy.gradient (second-order three-point slopes inside, one-sided
differences at the ends) for the cubic with tension 0; the same spline with
central half-differences (ends flat-clamped) for the equal-interval cubic;
numpy.polyfit for the polynomial coefficients.

Run from this folder with the Debian python: /usr/bin/python3 intrp_make_fixtures.py
"""
import numpy as np
from scipy.interpolate import CubicHermiteSpline


def main():
    rng = np.random.default_rng(105)
    with open("intrp_cases.txt", "w") as f:
        f.write("# table: x, y; probe: xi linear cubic (values inside the table only)\n")
        for n in (3, 4, 6, 12):
            x = np.cumsum(rng.uniform(0.2, 1.5, size=n)).astype(np.float32).astype(np.float64)
            y = rng.uniform(-5, 5, size=n).astype(np.float32).astype(np.float64)
            f.write(f"table {n}\n")
            f.write("x " + " ".join(repr(v) for v in x) + "\n")
            f.write("y " + " ".join(repr(v) for v in y) + "\n")
            spline = CubicHermiteSpline(x, y, np.gradient(y, x, edge_order=1))
            for xi in rng.uniform(x[0], x[-1], size=15).astype(np.float32).astype(np.float64):
                f.write(f"probe {xi!r} {float(np.interp(xi, x, y))!r} {float(spline(xi))!r}\n")
        f.write("# equal-interval table: x0 dx, y; probe: xi cubic\n")
        for n in (3, 5, 9):
            x0, dx = -1.5, 0.75
            y = rng.uniform(-5, 5, size=n).astype(np.float32).astype(np.float64)
            x = x0 + dx * np.arange(n)
            yp = np.concatenate([[y[0]], y, [y[-1]]])
            slopes = 0.5 * (yp[2:] - yp[:-2]) / dx
            spline = CubicHermiteSpline(x, y, slopes)
            f.write(f"dxtable {n} {x0!r} {dx!r}\n")
            f.write("y " + " ".join(repr(v) for v in y) + "\n")
            for xi in rng.uniform(x[0], x[-1], size=10).astype(np.float32).astype(np.float64):
                f.write(f"probe {xi!r} {float(spline(xi))!r}\n")
        f.write("# polynomial: x, y, coefficients from the constant term up\n")
        for n in (1, 2, 4, 6):
            x = np.sort(rng.uniform(-2, 2, size=n)).astype(np.float32).astype(np.float64)
            y = rng.uniform(-3, 3, size=n).astype(np.float32).astype(np.float64)
            c = np.polyfit(x, y, n - 1)[::-1]
            f.write(f"poly {n}\n")
            f.write("x " + " ".join(repr(v) for v in x) + "\n")
            f.write("y " + " ".join(repr(v) for v in y) + "\n")
            f.write("c " + " ".join(repr(float(v)) for v in c) + "\n")


if __name__ == "__main__":
    main()
