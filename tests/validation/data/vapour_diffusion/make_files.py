#!/usr/bin/env python3
"""Writes the material VapourLayer.m6 and the project vapour_diffusion.qpj
(from vapour_diffusion.qpj.in) of the case in case.py. Run it again after
changing a parameter; the test reads the written files as checked in."""

import os

import case
from benchmark_files import fill, hygric_material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def layer_material():
    rh = [k / 100.0 for k in range(101)]
    theta = [case.W_OF_PHI(p) / 1000.0 for p in rh]
    return hygric_material(
        "Vapour diffusion layer",
        "Constant conductivity and vapour permeability; liquid transport negligible. Written by make_files.py.",
        case.RHO, case.CE, 0.3, rh, theta, [(0.0, -40.0), (theta[-1], -40.0)], case.DELTA_P, case.LAMBDA)


def main():
    write(os.path.join(HERE, "VapourLayer.m6"), layer_material())
    steps = case.x_steps()
    n = len(steps)
    fill(os.path.join(HERE, "vapour_diffusion.qpj.in"),
         {"@X_STEPS@": steps_text(steps), "@ALL@": "0 0 %d 0" % (n - 1), "@LAST@": "%d 0 %d 0" % (n - 1, n - 1),
          "@T_WARM@": "%g" % case.T_WARM, "@PHI_WARM@": "%g" % (100 * case.PHI_WARM),
          "@T_COLD@": "%g" % case.T_COLD, "@PHI_COLD@": "%g" % (100 * case.PHI_COLD),
          "@ALPHA_COLD@": "%g" % case.ALPHA_COLD, "@BETA@": "%g" % case.BETA},
         os.path.join(HERE, "vapour_diffusion.qpj"))
    print("%d elements, %.6f m" % (n, sum(steps)))


if __name__ == "__main__":
    main()
