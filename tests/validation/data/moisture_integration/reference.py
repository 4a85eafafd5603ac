#!/usr/bin/env python3
"""Exact moisture contents of the layer of case.py, written to
reference.txt (python3 reference.py > reference.txt; "reference.py REFINE"
at the centres of the grid of "make_files.py REFINE"). Plain Python 3.

The relative humidity of the semi-infinite layer uniform at the start
whose face exchanges vapour (Carslaw and Jaeger 2.7, the heat analogue):
u = (phi - phi_air) / (phi_start - phi_air) = erf(eta) + exp(-eta^2)
erfcx(eta + beta), eta = x / (2 sqrt(D t)), beta = (BETA / DELTA_P)
sqrt(D t), D = DELTA_P psat / W1; the face exchange acts at the centre of
the boundary element (the surface takes the element's state), x counted
from there. The moisture content is W1 phi.

Columns: x (m), then the moisture content (kg/m3) every 30 minutes from
0.5 to 6 h.
"""

import sys

import case
from benchmark_files import print_half_hourly_profiles, semi_infinite


def main():
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    print_half_hourly_profiles(
        case.x_steps(refine), case.X_MAX, case.HALF_HOURS,
        lambda x, t: case.W1 * (case.PHI_AIR + (case.PHI_START - case.PHI_AIR)
                                * semi_infinite(x, t, case.D, case.BETA / case.DELTA_P)),
        ["# Vapour diffusion into a layer of linear storage: exact moisture contents (reference.py)",
         "# x/m  w/(kg/m3) at " + ", ".join("%.1f h" % (k / 2) for k in case.HALF_HOURS)])

if __name__ == "__main__":
    main()
