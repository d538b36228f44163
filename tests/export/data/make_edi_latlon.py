#!/usr/bin/env python3
"""Writes edi_latlon.csv from PROJ's cs2cs (Debian proj-bin):

    python3 tests/export/data/make_edi_latlon.py

zone,easting,northing,lon,lat: WGS 84 UTM coordinates of stations and the
longitude and latitude PROJ gives them; a negative zone is the southern
hemisphere.
"""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
POINTS = {
    12: [(500000.0, 3600000.0), (512345.6, 3650000.25), (300000.0, 4000000.0), (1010000.0, 3600000.0)],
    -33: [(500000.0, 6200000.0), (420000.5, 6300000.0), (650000.0, 5900000.0)],
}


def main():
    lines = ["# Produced by make_edi_latlon.py with PROJ's cs2cs.", "zone,easting,northing,lon,lat"]
    for zone, pts in POINTS.items():
        utm = f"+proj=utm +zone={abs(zone)} {'+south ' if zone < 0 else ''}+datum=WGS84"
        text = "".join(f"{e!r} {n!r}\n" for e, n in pts)
        out = subprocess.run(["cs2cs", "-f", "%.10f", *utm.split(), "+to", "+proj=longlat", "+datum=WGS84"],
                             input=text, capture_output=True, text=True, check=True).stdout
        for (e, n), line in zip(pts, out.splitlines()):
            lon, lat = line.split()[:2]
            lines.append(f"{zone},{e!r},{n!r},{lon},{lat}")
    (HERE / "edi_latlon.csv").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
