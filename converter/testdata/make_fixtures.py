#!/usr/bin/env python3
"""Writes one raw beamline file per TIVROCONVERT source from ifeffit-doc's
cu.xmu (Cu K edge, NSLS X-11A, 10 K), the way each instrument lays out its
file, and the reference spectrum cu_reference.txt ("E mu" a line) that a
conversion must give back.  Run once from this directory; the tests read
the committed output and never need Python.

Intensities: I0 drifts slowly like a storage-ring current, I = I0 exp(-mu)
for transmission, If = I0 mu for fluorescence (a yield proportional to mu).
"""
import math

points = []
for line in open("cu.xmu"):
    if line.lstrip().startswith("#") or not line.strip():
        continue
    e, mu = (float(v) for v in line.split()[:2])
    points.append((e, mu))
points = points[::8]  # 77 points across the whole scan, edge included

with open("cu_reference.txt", "w") as f:
    for e, mu in points:
        f.write(f"{e:.7g} {mu:.7g}\n")


def i0(i):
    return 152000.0 * (1.0 - 0.0004 * i) * (1.0 + 0.01 * math.sin(i / 5.0))


def trans(i, mu):
    return i0(i) * math.exp(-mu)


def fluo(i, mu):
    return i0(i) * mu


def g(v):
    return f"{v:.10g}"


def write(name, text):
    with open(name, "w", newline="") as f:
        f.write(text)


# 0: an arbitrary column file: three header lines, then E, I0, I, If.
out = ["Cu foil, transmission, exported by the logger\n", "run 12  2026-11-03\n",
       "E(eV)      I0          I          If\n"]
for i, (e, mu) in enumerate(points):
    out.append(f"{e:.7g}  {g(i0(i))}  {g(trans(i, mu))}  {g(fluo(i, mu))}\n")
write("arbitrary.dat", "".join(out))

# 1 and 2: PWA, comma-separated angle (millidegrees), I0, I between the
# quoted markers; data after the end marker belong to no scan.
two_d = 6.271
for source, name in ((1, "pwa_abs.dat"), (2, "pwa_fluo.dat")):
    out = ['"PWA BX1 spectrometer"\n', '"Si(111) channel-cut, 2d=6.271"\n', '"sample: Cu foil"\n', '"@@@"\n']
    for i, (e, mu) in enumerate(points):
        t = math.degrees(math.asin(12398.1 / (two_d * e))) * 1000.0
        q = trans(i, mu) if source == 1 else fluo(i, mu)
        out.append(f"{t:.6f},{g(i0(i))},{g(q)}\n")
    out.append('"@@@@@"\n')
    out.append("12000,1000,500\n")
    out.append('"end of run"\n')
    write(name, "".join(out))

# 3: PULS, a free header with the mode line, then E I I0 below "ENERGY".
for mode, name in (("A", "puls_abs.dat"), ("F", "puls_fluo.dat")):
    out = ["PULS beamline  ADONE  Frascati\n", "Sample: Cu foil 12 um\n",
           f"Fluorescence/Absorption: {mode}\n", "Crystal: Si(111)  step 0.5 eV\n",
           "  ENERGY        I           I0\n"]
    for i, (e, mu) in enumerate(points):
        second = trans(i, mu) if mode == "A" else fluo(i, mu)
        out.append(f"{e:10.3f} {g(second)} {g(i0(i))}\n")
    write(name, "".join(out))

# 4 and 5: LURE, title lines, E I0 I (or If); the monochromator stopped
# twice at one energy (same counts both times).
for source, name in ((4, "lure_abs.dat"), (5, "lure_fluo.dat")):
    out = ["LURE EXAFS III  DCI\n", "Cu K edge  Si(331)\n", "   E      I0      I\n"]
    for i, (e, mu) in enumerate(points):
        q = trans(i, mu) if source == 4 else fluo(i, mu)
        line = f"{e:.7g} {g(i0(i))} {g(q)}\n"
        out.append(line)
        if i == 30:
            out.append(line)
    write(name, "".join(out))

# 6 and 7: GILDA, no header: E I0 I If.
out = [f"{e:.7g} {g(i0(i))} {g(trans(i, mu))} {g(fluo(i, mu))}\n" for i, (e, mu) in enumerate(points)]
write("gilda.dat", "".join(out))

# 8: GILDA multi-detector: E I0 two monitors, three channels whose gains
# average to one.
gains = (0.9, 1.0, 1.1)
out = []
for i, (e, mu) in enumerate(points):
    w = " ".join(g(fluo(i, mu) * k) for k in gains)
    out.append(f"{e:.7g} {g(i0(i))} 0 {g(trans(i, mu))} {w}\n")
write("scan7.gil", "".join(out))

# 9: BM29 absorption: title lines, then keV, time, I0, I1, I2 (after the
# reference foil, here the same Cu), one line spoilt by an overflow.
out = ["#F cu_bm29.dat\n", "#D Tue Nov 03 2026\n", "#C BM29 Si(311) transmission\n",
       "#L Energy  Time  I0  I1  I2\n"]
for i, (e, mu) in enumerate(points):
    i1 = trans(i, mu)
    out.append(f"{e / 1000:.9g} 1.0 {g(i0(i))} {g(i1)} {g(i1 * math.exp(-mu))}\n")
    if i == 40:
        out.append("8.9871 1.0 ********* 15000 7000\n")
write("bm29_abs.dat", "".join(out))

# 10 and 14: BM29 multi-channel: 24 header lines, then 27 (10) or 26 (14)
# numbers: keV, fluorescence over I0 summed (#2), I0 (#3), ...
header = [f"#C BM29 13-element Ge detector, header line {k}\n" for k in range(1, 25)]
out = list(header)
for i, (e, mu) in enumerate(points):
    v = [e / 1000, mu] + [float(k) for k in range(3, 28)]
    v[21] = 0.8 * mu  # #22, the reference
    out.append(" ".join(g(x) for x in v) + "\n")
write("bm29_multi.dat", "".join(out))

out = list(header)
factors = [0.8, 0.9, 1.0, 1.1, 1.2, 1.2, 1.1, 1.0, 0.9, 0.8]
for i, (e, mu) in enumerate(points):
    v = [e / 1000, 1.0, i0(i)] + [0.0] * 23
    for q in range(4, 15):
        v[q - 1] = 100.0 + q
    f = iter(factors)
    for q in range(15, 26):
        v[q - 1] = 31.0 if q == 18 else fluo(i, mu) * next(f)
    v[25] = 0.0
    out.append(" ".join(g(x) for x in v) + "\n")
write("bm29_fluo.dat", "".join(out))

# 11: BM29 two samples: keV, sample B (#2), sample A (#3), twelve unused,
# references ra (#16) and rb (#17).
out = ["#C BM29 two-sample holder\n", "#C A = Cu foil, B = Cu foil 2\n"]
for i, (e, mu) in enumerate(points):
    v = [e / 1000, 0.5 * mu, mu] + [0.0] * 12 + [0.9 * mu, 1.1 * mu]
    out.append(" ".join(g(x) for x in v) + "\n")
write("bm29_two.dat", "".join(out))

# 12: ID22, scans as the beamline control writes them (#S, #L lines): header to an empty line, three scans of which the
# second is a motor scan; 41 numbers a record, #10 I0, #34 fluorescence.
def id22_rows(rows, start):
    out = []
    for i, (e, mu) in rows:
        v = [0.0] * 41
        v[0] = e / 1000
        v[9] = i0(i)
        v[33] = fluo(i, mu)
        out.append(" ".join(g(x) for x in v) + "\n")
    return out

half = len(points) // 2
indexed = list(enumerate(points))
out = ["#F id22_cu_0042\n", "#E 1162345678\n", "#D Tue Nov 03 10:12:01 2026\n", "\n",
       "#S 1 Escan 8.78 11.4\n", "#L Energy  Epoch  Seconds\n"]
out += id22_rows(indexed[:half], 0)
out += ["\n", "#S 2 ascan th 10 11\n", "#L Theta  Epoch  Seconds\n"]
out += id22_rows(indexed[:3], 0)
out += ["\n", "#S 3 Escan 8.78 11.4\n", "#L Energy  Epoch  Seconds\n"]
out += id22_rows(indexed[half:], 0)
write("id22_scans.dat", "".join(out))

# 13 and 17: DESY, a header naming the columns "Col 1" ... "Col m", then m
# numbers; 13: E #1, 17: E #9; sample #2, reference #3.
for m, ecol, name in ((12, 1, "desy_x.dat"), (11, 9, "desy_c_abs.dat")):
    out = ["HASYLAB  E4  Cu foil\n", "Gap 12.3 mm\n"] + [f"  Col {k} {'ENERGY' if k == ecol else 'DATA'}\n" for k in range(1, m + 1)]
    for i, (e, mu) in enumerate(points):
        v = [float(k) for k in range(1, m + 1)]
        v[ecol - 1] = e
        v[1] = mu
        v[2] = 0.7 * mu
        out.append(" ".join(g(x) for x in v) + "\n")
    write(name, "".join(out))

# 18: DESY C fluorescence: 19 numbers: #4 I0, #9 E, #10..#16 seven
# channels (one offset-corrected to slightly negative), #17 the sum.
out = ["HASYLAB  C  fluorescence  Cu\n"] + [f"  Col {k}\n" for k in range(1, 20)]
for i, (e, mu) in enumerate(points):
    v = [0.0] * 19
    v[3] = i0(i)
    v[8] = e
    for k in range(1, 8):
        v[8 + k] = fluo(i, mu) * k / 28.0
    v[9] = -0.002 * i0(i)
    v[16] = fluo(i, mu)
    out.append(" ".join(g(x) for x in v) + "\n")
write("desy_c_fluo.dat", "".join(out))

# 15 and 16: ANKA, the same #S / #L layout, 73 numbers: keV, #56 If, #59 I0, #60 I.
out = ["#F anka_cu.dat\n", "#S 1 energy scan\n", "#D Tue Nov 03 2026\n",
       "#L Energy  " + "  ".join(f"c{k}" for k in range(2, 74)) + "\n"]
for i, (e, mu) in enumerate(points):
    v = [float(k % 7) for k in range(1, 74)]
    v[0] = e / 1000
    v[55] = fluo(i, mu)
    v[58] = i0(i)
    v[59] = trans(i, mu)
    out.append(" ".join(g(x) for x in v) + "\n")
write("anka.dat", "".join(out))
