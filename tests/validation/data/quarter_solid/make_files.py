#!/usr/bin/env python3
"""Writes the material QuarterSolid.m6 and the project quarter_solid.qpj
(from quarter_solid.qpj.in) of the case in case.py; "make_files.py 2"
writes quarter_solid_fine.qpj with every width halved instead (for the
convergence check of the README, not used by the test)."""

import os
import sys

import case
from benchmark_files import fill, material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    write(os.path.join(HERE, "QuarterSolid.m6"), material(
        "Quarter solid", "Conductivity 1 W/mK, heat capacity 1e6 J/m3K. Written by make_files.py.",
        case.RHO, case.CE, 0.1, 0.05, case.LAMBDA, 10.0, {}, flags="WATER_TIGHT VAPOR_TIGHT"))
    xs, ys = case.x_steps(refine), case.y_steps(refine)
    nx, ny = len(xs), len(ys)
    name = "quarter_solid.qpj" if refine == 1 else "quarter_solid_fine.qpj"
    fill(os.path.join(HERE, "quarter_solid.qpj.in"),
         {"@X_STEPS@": steps_text(xs), "@Y_STEPS@": steps_text(ys), "@T_START@": "%g" % case.T_START,
          "@T_FACE@": "%g" % case.T_FACE, "@ALL@": "0 0 %d %d" % (nx - 1, ny - 1),
          "@TOP@": "0 0 %d 0" % (nx - 1), "@LEFT@": "0 0 0 %d" % (ny - 1)},
         os.path.join(HERE if refine == 1 else "/tmp", name))
    print("%d x %d elements, %.6f m x %.6f m" % (nx, ny, sum(xs), sum(ys)))


if __name__ == "__main__":
    main()
