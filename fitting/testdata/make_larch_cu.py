#!/usr/bin/python3
"""Reference chi(k) of Cu metal made by xraylarch from FEFF paths.

Run once with Debian's python3-xraylarch and ifeffit-doc; the outputs are
committed so that the tests need no Python.  Files are written in the
suite's order, chi first and k second, chi unweighted (m = 0).

  larch_cu1.chi  first shell (feffcu01.dat: 12 Cu at 2.5478 A) with
                 S0^2 = 0.9, deltaR = +0.008 A, sigma^2 = 0.0035 A^2,
                 E0 shift = -2 eV
  larch_cu4.chi  the first four paths of fcc Cu (feff0001-0004.dat), the
                 same S0^2 and E0 shift, the deltaR and sigma^2 below
"""
from larch.xafs import feffpath, path2chi

FEFF = '/usr/share/doc/ifeffit/examples/feff/'
KSTEP, KMAX = 0.05, 20.0


def write(name, k, chi):
    with open(name, 'w') as f:
        f.write('# made by make_larch_cu.py with xraylarch: chi, then k (1/A)\n')
        for kk, c in zip(k, chi):
            if kk > 0:
                f.write('%.10e %.4f\n' % (c, kk))


p = feffpath(FEFF + 'feffcu01.dat', s02=0.9, deltar=0.008, sigma2=0.0035, e0=-2.0)
path2chi(p, kmax=KMAX, kstep=KSTEP)
write('larch_cu1.chi', p.k, p.chi)

FOUR = [('feff0001.dat', 0.008, 0.0035), ('feff0002.dat', 0.010, 0.0050),
        ('feff0003.dat', 0.012, 0.0055), ('feff0004.dat', 0.014, 0.0060)]
total = None
for name, dr, s2 in FOUR:
    q = feffpath(FEFF + name, s02=0.9, deltar=dr, sigma2=s2, e0=-2.0)
    path2chi(q, kmax=KMAX, kstep=KSTEP)
    total = q.chi if total is None else total + q.chi
write('larch_cu4.chi', q.k, total)
