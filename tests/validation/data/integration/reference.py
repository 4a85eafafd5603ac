#!/usr/bin/env python3
"""Exact temperatures of the slab of case.py, written to reference.txt
(python3 reference.py > reference.txt; "reference.py REFINE" at the
centres of the grid of "make_files.py REFINE"). Plain Python 3.

The semi-infinite solid uniform at the start whose face exchanges heat
with the coefficient h (Carslaw and Jaeger 2.7): u = (T - T_face) /
(T_start - T_face) = erf(eta) + exp(-eta^2) erfcx(eta + beta),
eta = x / (2 sqrt(a t)), beta = h sqrt(a t) / k, with h = 1e4 W/(m2 K), the
coefficient by which the solver holds a prescribed surface value at the
centre of the boundary element; x counted from that centre.

Columns: x (m), then the temperature (C) every 30 minutes from 0.5 to 6 h.
"""

import sys

import case
from benchmark_files import print_half_hourly_profiles, semi_infinite

A = case.LAMBDA / (case.RHO * case.CE)


def main():
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    print_half_hourly_profiles(
        case.x_steps(refine), case.X_MAX, case.HALF_HOURS,
        lambda x, t: case.T_FACE + (case.T_START - case.T_FACE)
        * semi_infinite(x, t, A, case.SURFACE_VALUE_COEFFICIENT / case.LAMBDA),
        ["# Semi-infinite solid cooled at its face: exact temperatures (reference.py)",
         "# x/m  T/C at " + ", ".join("%.1f h" % (k / 2) for k in case.HALF_HOURS)])

if __name__ == "__main__":
    main()
