#!/usr/bin/env python3
"""Synthetic CSAMT/AMT sounding files (".avg") from a layered earth.

Every station of every line sees the same one-dimensional earth: the exact
plane-wave impedance of the layer stack (impedance recursion from the bottom
half-space up) gives the apparent resistivity and phase at each frequency.
Each station's E dipoles then carry a static shift (a log-normal factor on the
apparent resistivity, one for Ex and one for Ey), and every value gets
Gaussian noise of the stated error. A seed makes the output repeatable.

The file follows the program's sounding-file layout: comment lines, the line
header as metadata lines, then per line and transmitter a transmitter block,
and either one receiver block per curve (station given by Rx.TrkStn metadata)
or one section per transmitter with a station column. The column labels
alternate between the canonical names and their aliases so that a file
exercises both.

With --stn the same survey's station file (".stn") is written as well: a
comment header, the datum, projection and UTM zone as keyword lines, a
column-label line and one row per station of every line (line number, client
station number, easting, northing, elevation). The lines run along their
$Line.Azimuth with one metre per station unit, spaced --line-gap metres apart,
with some 30 cm of GPS scatter; the elevations follow a gentle hill with a
little noise, so a map coloured by elevation shows a spread of colours. The
station file draws on its own random stream, so adding it leaves the ".avg"
unchanged.

Python standard library only:
    tools/synth_survey.py --out examples/example.avg --stn examples/example.stn
    tools/synth_survey.py --lines 1 --stations 400 --freqs 32 --out big.avg
"""

import argparse
import cmath
import math
import random
import sys

MU0 = 4.0e-7 * math.pi


def impedance_1d(freq, rho, thick):
    """Surface impedance (ohm) of layers rho[0..n-1] (ohm-m) with thicknesses
    thick[0..n-2] (m) over the half-space rho[n-1]."""
    omega = 2.0 * math.pi * freq
    iwm = 1j * omega * MU0
    k = cmath.sqrt(iwm / rho[-1])
    z = iwm / k
    for j in range(len(rho) - 2, -1, -1):
        kj = cmath.sqrt(iwm / rho[j])
        zj = iwm / kj
        t = cmath.tanh(kj * thick[j])
        z = zj * (z + zj * t) / (zj + z * t)
    return z


def apparent(freq, rho, thick):
    """Apparent resistivity (ohm-m) and impedance phase (mrad)."""
    z = impedance_1d(freq, rho, thick)
    omega = 2.0 * math.pi * freq
    return abs(z) ** 2 / (omega * MU0), 1000.0 * cmath.phase(z)


def fmt(v, digits=5):
    return f"{v:.{digits}g}"


def frequencies(n, fmin, fmax):
    if n == 1:
        return [fmin]
    step = (math.log10(fmax) - math.log10(fmin)) / (n - 1)
    return [10.0 ** (math.log10(fmin) + i * step) for i in range(n)]


def write_survey(out, args):
    rnd = random.Random(args.seed)
    rho = [float(v) for v in args.rho.split(",")]
    thick = [float(v) for v in args.thick.split(",")] if args.thick else []
    if len(thick) != len(rho) - 1:
        sys.exit("need one thickness per layer above the half-space")
    freqs = frequencies(args.freqs, args.fmin, args.fmax)
    model = [apparent(f, rho, thick) for f in freqs]

    w = out.write
    w("\\ Synthetic survey: layered earth " + ", ".join(f"{r:g}" for r in rho) + " ohm-m over thicknesses "
      + ", ".join(f"{t:g}" for t in thick) + " m\n")
    w(f"\\ Noise {args.noise:g} % in resistivity, static shifts {args.static:g} (log10 sigma), seed {args.seed}\n")
    w('$Job.Name = "Synthetic layered earth"\n')
    w('$Job.For = "Kestrel example"\n')
    w("$Survey.Array = Scalar\n")
    w("$Unit.Length = m\n")
    w("$Stn.TrkBeg = 100\n")
    w("$Stn.TrkInc = 1\n")
    w("$Stn.Beg = 1000\n")
    w("$Stn.Inc = 50\n")

    # Transmitters: a natural source and, when asked, one grounded bipole.
    transmitters = [(0.0, None)]
    if args.csamt:
        transmitters.append((1.0, (500000.0, 4000000.0)))

    for iline in range(args.lines):
        name = f"{(iline + 1) * 10}N"
        w(f'$Line.Name = "{name}"\n')
        w(f"$Line.Number = {(iline + 1) * 10}\n")
        w(f"$Line.Azimuth = {line_azimuth(iline)}\n")
        for tx_stn, centre in transmitters:
            natural = centre is None
            w(f"$Tx.TrkStn = {tx_stn:g}\n")
            if natural:
                w("$Tx.Type = Natural\n")
            else:
                w("$Tx.Type = Bipole\n")
                w(f"$Tx.CenterX = {centre[0]:.1f}\n")
                w(f"$Tx.CenterY = {centre[1] + 20000.0 * iline:.1f}\n")
                w("$Tx.Length = 1500 m\n")
                w("$Tx.Azimuth = 90\n")
            amp = -1.0 if natural else 10.0
            # Static shifts of each station's Ex and Ey dipoles.
            shifts = [(10.0 ** rnd.gauss(0.0, args.static), 10.0 ** rnd.gauss(0.0, args.static))
                      for _ in range(args.stations)]
            if iline % 2 == 0:
                write_receiver_blocks(w, rnd, args, freqs, model, shifts, amp)
            else:
                write_station_column(w, rnd, args, freqs, model, shifts, amp)


def noisy_point(rnd, args, rho_a, phase, shift, yx):
    """One noisy point: apparent resistivity, phase (mrad), their errors."""
    err_pct = args.noise
    perr = 5.0 * err_pct  # mrad: half the relative error of the resistivity, in milliradians
    rho_obs = rho_a * shift * (1.0 + rnd.gauss(0.0, err_pct / 100.0))
    phz = phase + rnd.gauss(0.0, perr)
    if yx:
        phz -= 1000.0 * math.pi  # the Zyx impedance of a 1D earth is -Zxy
    return rho_obs, phz, err_pct, perr


def write_receiver_blocks(w, rnd, args, freqs, model, shifts, amp):
    """One receiver block and section per curve; station in metadata."""
    for s in range(args.stations):
        for cmp, yx in (("ZXY", False), ("ZYX", True)):
            w(f"$Rx.TrkStn = {100 + s}\n")
            w(f"$Rx.Stn = {client_station(s)}\n")
            w(f"$Rx.Cmp = {cmp}\n")
            w(f"$Rx.Length = {50 + s % 3} m\n")
            w("Skp, Freq, Amps, Resistivity, %Rho, Phase, SPhz, Z.mag, Coher\n")
            for f, (rho_a, phase) in zip(freqs, model):
                r, p, e, pe = noisy_point(rnd, args, rho_a, phase, shifts[s][1 if yx else 0], yx)
                skip = 1 if rnd.random() < args.skipped else 2
                w(f"{skip}, {fmt(f)}, {amp:g}, {fmt(r)}, {e:.1f}, {p:.1f}, {pe:.1f}, {fmt(math.sqrt(5 * f * r))}, "
                  f"{rnd.uniform(0.7, 1.0):.2f}\n")


def write_station_column(w, rnd, args, freqs, model, shifts, amp):
    """One section for all stations of a transmitter; station column."""
    w("Rx.TrkStn, Rx.Freq, Rx.Cmp, Tx.Amp, ARes.mag, ARes.%err, Z.phz, Z.perr, SRes, Z.mwgt, Z.pwgt, Trk.Blk\n")
    blk = 1
    for s in range(args.stations):
        for cmp, yx in (("Zxy", False), ("Zyx", True)):
            for f, (rho_a, phase) in zip(freqs, model):
                r, p, e, pe = noisy_point(rnd, args, rho_a, phase, shifts[s][1 if yx else 0], yx)
                wgt = 0.0 if rnd.random() < args.skipped else 1.0
                w(f"{100 + s}, {fmt(f)}, {cmp}, {amp:g}, {fmt(r)}, {e:.1f}, {p:.1f}, {pe:.1f}, {fmt(r)}, {wgt:g}, {wgt:g}, "
                  f"{blk}:{blk}\n")
            blk += 1


def line_azimuth(iline):
    return 90 + 5 * iline


def client_station(s):
    return 1000 + 50 * s


def write_stations(out, args):
    """Station file of the survey: one row per station of every line."""
    rnd = random.Random(args.seed + 7919)
    w = out.write
    w("! Station locations of the synthetic survey, seed {}\n".format(args.seed))
    w("! UTM zone {}{}, metres; client station numbers as in the sounding file\n".format(
        abs(args.zone), "N" if args.zone > 0 else "S"))
    w("$Survey.Datum = WGS84\n")
    w("$Survey.Proj = UTM\n")
    w(f"$Survey.UTMZone = {args.zone}\n")
    w("Line  Station  East  North  Elev\n")
    hill_e, hill_n = args.east + 260.0, args.north + 0.6 * args.line_gap * (args.lines - 1)
    for iline in range(args.lines):
        azm = math.radians(line_azimuth(iline))
        along = (math.sin(azm), math.cos(azm))
        left = (-math.cos(azm), math.sin(azm))  # 90 degrees anticlockwise of the line
        e0 = args.east
        n0 = args.north + args.line_gap * iline
        for s in range(args.stations):
            d = 50.0 * s + rnd.gauss(0.0, 0.3)  # one metre per station unit
            off = rnd.gauss(0.0, 0.3)
            e = e0 + d * along[0] + off * left[0]
            n = n0 + d * along[1] + off * left[1]
            r2 = ((e - hill_e) ** 2 + (n - hill_n) ** 2) / 220.0 ** 2
            z = args.base_elev + 60.0 * math.exp(-r2) - 0.05 * (e - args.east) + rnd.gauss(0.0, 1.0)
            w(f"{(iline + 1) * 10:4d}  {client_station(s):6d}  {e:10.2f}  {n:11.2f}  {z:7.1f}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="output .avg file")
    ap.add_argument("--lines", type=int, default=2)
    ap.add_argument("--stations", type=int, default=8, help="stations per line")
    ap.add_argument("--freqs", type=int, default=12, help="frequencies per curve")
    ap.add_argument("--fmin", type=float, default=1.0)
    ap.add_argument("--fmax", type=float, default=8192.0)
    ap.add_argument("--rho", default="100,10,1000", help="layer resistivities, ohm-m, top first")
    ap.add_argument("--thick", default="200,500", help="layer thicknesses, m")
    ap.add_argument("--noise", type=float, default=3.0, help="percent error of apparent resistivity")
    ap.add_argument("--static", type=float, default=0.15, help="log10 sigma of the static shifts")
    ap.add_argument("--skipped", type=float, default=0.05, help="fraction of points flagged skipped")
    ap.add_argument("--csamt", type=int, default=1, help="1: add a controlled-source bipole transmitter")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--stn", help="also write the survey's station file here")
    ap.add_argument("--zone", type=int, default=13, help="UTM zone of the station file, negative south")
    ap.add_argument("--east", type=float, default=512400.0, help="easting of each line's first station, m")
    ap.add_argument("--north", type=float, default=4008250.0, help="northing of the first line's first station, m")
    ap.add_argument("--line-gap", type=float, default=100.0, help="distance between lines, m")
    ap.add_argument("--base-elev", type=float, default=1480.0, help="elevation of the plain, m")
    args = ap.parse_args()
    if not 1 <= abs(args.zone) <= 60:
        sys.exit("the UTM zone must be 1..60 or -60..-1")
    with open(args.out, "w", newline="\n") as out:
        write_survey(out, args)
    if args.stn:
        with open(args.stn, "w", newline="\n") as out:
            write_stations(out, args)


if __name__ == "__main__":
    main()
