#!/usr/bin/env python3
"""Writes the material WetSample.m6 and the project drying.qpj (from
drying.qpj.in) of the case in case.py. The storage function is tabulated
on 281 capillary pressures (1e2 to 1e9 Pa, equidistant in log10), taken to
relative humidity by Kelvin's relation at 20 C."""

import math
import os

import case
from benchmark_files import R_VAPOUR, fill, hygric_material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def sample_material():
    pcs = [10.0 ** (9.0 - 0.025 * k) for k in range(281)]
    rh = [0.0] + [math.exp(-pc / (1000.0 * R_VAPOUR * 293.15)) for pc in pcs] + [1.0]
    theta = [0.0] + [case.w_of_pc(pc) / 1000.0 for pc in pcs] + [case.W_SAT / 1000.0]
    ws = [5.0 * k for k in range(41)]
    return hygric_material(
        "Wet sample", "Capillary active; liquid conductivity keeps the drying surface wet. Written by make_files.py.",
        case.RHO, case.CE, 0.25, rh, theta, [(w / 1000.0, case.lg_kl(w)) for w in ws], case.DELTA_P, case.LAMBDA)


def main():
    write(os.path.join(HERE, "WetSample.m6"), sample_material())
    steps = case.x_steps()
    n = len(steps)
    fill(os.path.join(HERE, "drying.qpj.in"),
         {"@X_STEPS@": steps_text(steps), "@ALL@": "0 0 %d 0" % (n - 1),
          "@T_AIR@": "%g" % case.T_AIR, "@PHI_AIR@": "%g" % (100 * case.PHI_AIR),
          "@T_START@": "%g" % case.T_START, "@PHI_START@": "%g" % (100 * case.PHI_START),
          "@ALPHA@": "%g" % case.ALPHA, "@BETA@": "%g" % case.BETA},
         os.path.join(HERE, "drying.qpj"))
    print("%d elements, %.6f m" % (n, sum(steps)))


if __name__ == "__main__":
    main()
