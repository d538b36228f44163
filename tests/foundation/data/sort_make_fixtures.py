#!/usr/bin/python3
"""Generates sort_heap_cases.txt and sort_hunt_cases.txt.

Oracles: numpy (python3-numpy) gives the sorted values (np.sort), the k-th
smallest value (np.partition) and the table brackets (np.searchsorted). The
tie order of the index heap sort is the one of the textbook index heap sort,
transcribed below 1-based from its published steps, so the C++ port is checked
against an independent transcription.

Run from this folder with the Debian python: /usr/bin/python3 sort_make_fixtures.py
"""
import numpy as np


def heap_index(a):
    """Index heap sort, 1-based as published; returns 0-based indices."""
    n = len(a)
    idx = list(range(1, n + 1))
    if n < 2:
        return [i - 1 for i in idx]
    A = lambda k: a[k - 1]
    l = n // 2 + 1
    ir = n
    while True:
        if l > 1:
            l -= 1
            t = idx[l - 1]
        else:
            t = idx[ir - 1]
            idx[ir - 1] = idx[0]
            ir -= 1
            if ir == 1:
                idx[0] = t
                break
        q = A(t)
        i = l
        j = l + l
        while j <= ir:
            if j < ir and A(idx[j - 1]) < A(idx[j]):
                j += 1
            if q < A(idx[j - 1]):
                idx[i - 1] = idx[j - 1]
                i = j
                j += j
            else:
                j = ir + 1
        idx[i - 1] = t
    return [i - 1 for i in idx]


def main():
    rng = np.random.default_rng(20260101)
    with open("sort_heap_cases.txt", "w") as f:
        f.write("# n, values (float32), heap index order (0-based), sorted values, k, k-th smallest\n")
        sizes = [2, 3, 4, 5, 7, 8, 16, 31, 64, 100, 257]
        for n in sizes:
            for ties in (2, 5, 1000):
                a = rng.integers(0, ties, size=n).astype(np.float32) * np.float32(0.5)
                idx = heap_index(list(a))
                k = int(rng.integers(0, n))
                f.write(f"case {n}\n")
                f.write("a " + " ".join(repr(float(v)) for v in a) + "\n")
                f.write("idx " + " ".join(str(i) for i in idx) + "\n")
                f.write("sorted " + " ".join(repr(float(v)) for v in np.sort(a)) + "\n")
                f.write(f"kth {k} {float(np.partition(a, k)[k])!r}\n")
    with open("sort_hunt_cases.txt", "w") as f:
        f.write("# ascending table, then x and its bracket (0-based; -1 before the first entry)\n")
        for n in (2, 3, 10, 50):
            xx = np.cumsum(rng.uniform(0.1, 2.0, size=n)).astype(np.float32)
            f.write(f"table {n}\n")
            f.write("xx " + " ".join(repr(float(v)) for v in xx) + "\n")
            probes = np.concatenate([xx, rng.uniform(xx[0] - 1, xx[-1] + 1, size=20).astype(np.float32)])
            for x in probes:
                jlo = int(np.searchsorted(xx, x, side="right")) - 1
                f.write(f"x {float(x)!r} {jlo}\n")


if __name__ == "__main__":
    main()
