#!/usr/bin/env python3
"""Writes the material Slab.m6 and the project integration.qpj (from
integration.qpj.in) of the case in case.py.

For the convergence study of the README: "make_files.py REFINE RELTOL
FOLDER" writes the project with every width divided by REFINE and the
relative tolerance RELTOL into FOLDER instead (with the material), e.g.
make_files.py 2 1e-6 /tmp/grid2; run morvena_solver -x on it and compare
with "reference.py REFINE"."""

import os
import shutil
import sys

import case
from benchmark_files import fill, material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    rel_tol = float(sys.argv[2]) if len(sys.argv) > 2 else case.REL_TOL
    folder = sys.argv[3] if len(sys.argv) > 3 else HERE
    write(os.path.join(HERE, "Slab.m6"), material(
        "Slab", "Conductivity 1 W/mK, heat capacity 1e6 J/m3K. Written by make_files.py.",
        case.RHO, case.CE, 0.1, 0.05, case.LAMBDA, 10.0, {}, flags="WATER_TIGHT VAPOR_TIGHT"))
    xs = case.x_steps(refine)
    n = len(xs)
    os.makedirs(folder, exist_ok=True)
    if folder != HERE:
        shutil.copy(os.path.join(HERE, "Slab.m6"), folder)
    fill(os.path.join(HERE, "integration.qpj.in"),
         {"@X_STEPS@": steps_text(xs), "@T_START@": "%g" % case.T_START, "@T_FACE@": "%g" % case.T_FACE,
          "@ALL@": "0 0 %d 0" % (n - 1), "@LEFT@": "0 0 0 0", "@REL_TOL@": "%g" % rel_tol,
          "@ABS_TOL@": "%g" % case.ABS_TOL_ENERGY, "@MAX_DT@": case.MAX_DT},
         os.path.join(folder, "integration.qpj"))
    print("%d elements, %.6f m" % (n, sum(xs)))


if __name__ == "__main__":
    main()
