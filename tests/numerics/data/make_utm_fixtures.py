#!/usr/bin/env python3
"""Writes the UTM and datum-shift fixtures from PROJ's cs2cs and cct (Debian proj-bin).

    python3 tests/numerics/data/make_utm_fixtures.py

utm_tm_grid.csv   datum,zone,lon,lat,easting,northing: exact transverse Mercator
                  (PROJ's +proj=utm) on the ellipsoid of the datum, with a and b
                  as the program's ellipsoid table gives them; a negative zone is
                  the southern hemisphere (+south).
utm_datum_shift.csv  from,to,lon,lat,h,lon_out,lat_out,h_out: three-parameter
                  geocentric shifts between datums of the program's table, run
                  through PROJ's cct as a pipeline: geodetic to Earth-centred on
                  the source ellipsoid (a and inverse flattening), a translation
                  by the difference of the two datums' shifts to WGS 84, back to
                  geodetic on the target ellipsoid.
"""
import csv
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent.parent

# Ellipsoid rows of the program's table: a, b, 1/f.
ELLIPSOIDS = {
    1: (6377563.396, 6356256.909237285, 299.3249646),
    5: (6377397.155, 6356078.962818188, 299.1528128),
    6: (6378206.4, 6356583.8, 294.9786982139058),
    7: (6378249.145, 6356514.869549776, 293.465),
    9: (6377276.345, 6356075.41314024, 300.8017),
    19: (6378388.0, 6356911.946127946, 297.0),
    20: (6378245.0, 6356863.018773047, 298.3),
    21: (6378137.0, 6356752.314140356, 298.257222101),
    24: (6378137.0, 6356752.314245179, 298.257223563),
}


def datums():
    with (ROOT / "data" / "datums.csv").open(newline="") as f:
        return {int(r["row"]): r for r in csv.DictReader(f)}


def cs2cs(src, dst, points):
    text = "".join(" ".join(repr(v) for v in p) + "\n" for p in points)
    out = subprocess.run(["cs2cs", "-f", "%.10f", *src.split(), "+to", *dst.split()], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [[float(v) for v in line.split()] for line in out.splitlines()]


def tm_grid(table):
    rows = []
    for datum in (1, 129, 54, 215):
        a, b, _ = ELLIPSOIDS[int(table[datum]["ellipsoid"])]
        for zone in (1, 11, 32, 34, 60):
            for south in (False, True):
                lats = (-80.0, -60.0, -33.5, -10.0, -0.5) if south else (0.0, 10.0, 30.0, 45.0, 60.0, 75.0, 84.0)
                cm = 6 * zone - 183
                pts = [(cm + dl, lat) for lat in lats for dl in (-6.0, -4.5, -3.0, -1.5, -0.25, 0.0, 1.0, 3.0, 6.0)
                       if abs(cm + dl) <= 180.0]
                utm = f"+proj=utm +zone={zone} {'+south ' if south else ''}+a={a!r} +b={b!r}"
                res = cs2cs(f"+proj=longlat +a={a!r} +b={b!r}", utm, pts)
                for (lon, lat), (e, n, _) in zip(pts, res):
                    rows.append((datum, -zone if south else zone, lon, lat, e, n))
    return rows


def ellipsoid_args(table, row):
    a, _, rf = ELLIPSOIDS[int(table[row]["ellipsoid"])]
    return f"+a={a!r} +rf={rf!r}"


def shift_pipeline(table, src, dst):
    t = [int(table[src][k]) - int(table[dst][k]) for k in ("dx", "dy", "dz")]
    return ("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
            f"+step +proj=cart {ellipsoid_args(table, src)} "
            f"+step +proj=helmert +x={t[0]} +y={t[1]} +z={t[2]} "
            f"+step +inv +proj=cart {ellipsoid_args(table, dst)} "
            "+step +proj=unitconvert +xy_in=rad +xy_out=deg")


def cct(pipeline, points):
    text = "".join(" ".join(repr(v) for v in p) + " 0\n" for p in points)
    out = subprocess.run(["cct", "-d", "10", *pipeline.split()], input=text, capture_output=True, text=True,
                         check=True).stdout
    return [[float(v) for v in line.split()[:3]] for line in out.splitlines()]


def shifts(table):
    cases = {
        (129, 1): [(-100.0, 40.0, 0.0), (-75.5, 25.25, 120.0), (-122.3, 47.6, -15.0)],
        (54, 1): [(10.0, 50.0, 0.0), (25.0, 62.5, 300.0)],
        (149, 1): [(-2.0, 53.0, 0.0), (-6.5, 58.2, 900.0)],
        (1, 179): [(37.6, 55.75, 0.0), (100.0, 70.0, 50.0)],
        (216, 219): [(127.0, 37.5, 0.0)],
        (93, 1): [(100.5, 13.75, 0.0)],
        (121, 1): [(-150.0, 61.0, 0.0)],
        (2, 41): [(30.0, 10.0, 0.0)],
        (1, 129): [(-89.999, 88.9, 0.0), (179.5, -88.5, 0.0)],
    }
    rows = []
    for (src, dst), pts in cases.items():
        res = cct(shift_pipeline(table, src, dst), pts)
        for (lon, lat, h), (lon2, lat2, h2) in zip(pts, res):
            rows.append((src, dst, lon, lat, h, lon2, lat2, h2))
    return rows


def write(name, tool, header, rows):
    with (HERE / name).open("w", newline="") as f:
        f.write(f"# Produced by make_utm_fixtures.py with PROJ's {tool}.\n")
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        for r in rows:
            w.writerow([f"{v:.10f}" if isinstance(v, float) else v for v in r])


def main():
    table = datums()
    write("utm_tm_grid.csv", "cs2cs", ["datum", "zone", "lon", "lat", "easting", "northing"], tm_grid(table))
    write("utm_datum_shift.csv", "cct", ["from", "to", "lon", "lat", "h", "lon_out", "lat_out", "h_out"], shifts(table))


if __name__ == "__main__":
    main()
