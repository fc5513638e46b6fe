#!/usr/bin/python3
# Reference normalisations for the TIVROEDGE validation, made once with
# python3-xraylarch (Debian 0.9.58): larch's pre-edge normalisation with the
# post-edge slope removed (its "flat" spectrum) of ifeffit's example spectra,
# with the same energies as the TIVROEDGE answers used in the tests:
#   pre-edge from the first energy to E_1, edge at E_0, post-edge from E_2 to
#   the last energy (a quadratic, larch's flattening curve).
# Written ordinate first, energy second, like the suite's files.
#   /usr/bin/python3 make_larch_reference.py   (in this directory)
import numpy as np
from larch.xafs import pre_edge
from larch import Group

CASES = [
    # file, E_1, E_0, E_2, output
    ("cu.xmu", 8970.0, 8977.35, 8990.0, "cu_larch_flat.txt"),
    ("feo.xmu", 7100.0, 7120.0, 7135.0, "feo_larch_flat.txt"),
]
for name, e1, e0, e2, out in CASES:
    data = np.loadtxt("/usr/share/doc/ifeffit/examples/data/" + name, usecols=(0, 1))
    energy, mu = data[:, 0], data[:, 1]
    g = Group()
    pre_edge(energy, mu, group=g, e0=e0, nnorm=2, nvict=0,
             pre1=energy[0] - e0, pre2=e1 - e0, norm1=e2 - e0, norm2=energy[-1] - e0)
    with open(out, "w") as f:
        f.write("# larch %s flat (pre-edge %.2f..%.2f, e0 %.2f, post-edge %.2f..%.2f, nnorm 2): flat energy\n"
                % (name, energy[0], e1, e0, e2, energy[-1]))
        for e, y in zip(energy, g.flat):
            f.write("%.10e %.6f\n" % (y, e))
    print(out, "edge step", g.edge_step)
