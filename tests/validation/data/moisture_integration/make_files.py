#!/usr/bin/env python3
"""Writes the material Linear.m6 and the project moisture_integration.qpj
of case.py. "make_files.py REFINE RELTOL FOLDER" writes them with every
width divided by REFINE and the relative tolerance RELTOL into FOLDER (the
convergence study of the README; compare with "reference.py REFINE")."""

import os
import sys

import case
from benchmark_files import function, material, project, write

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    rel_tol = sys.argv[2] if len(sys.argv) > 2 else case.REL_TOL
    folder = sys.argv[3] if len(sys.argv) > 3 else HERE
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Linear.m6"), material(
        "Linear", "Storage linear in the relative humidity, vapour transport only. Written by make_files.py.",
        1000.0, 1000.0, 0.5, case.W1 / 1000.0, 1.0, 10.0,
        {"MOISTURE_STORAGE": [function("Theta_l(RH)", [0.0, 1.0], [0.0, case.W1 / 1000.0])],
         "MOISTURE_TRANSPORT": [function("lgKv(Theta_l)", [0.0, case.W1 / 1000.0],
                                         [__import__("math").log10(case.DELTA_P)] * 2)],
         "HEAT_TRANSPORT": [function("lambda(Theta_l)", [0.0, case.W1 / 1000.0], [1.0, 1.0])]},
        flags="WATER_TIGHT"))
    xs = case.x_steps(refine)
    text_steps = xs
    project(folder, "moisture_integration", "Vapour diffusion into a semi-infinite layer of linear storage; records "
            "every 30 minutes inside steps of up to an hour.", "MOISTURE", "Linear", len(text_steps), None, [],
            [("TEMPER", "Air temperature", case.T, "C"), ("RELHUM", "Air humidity", 100 * case.PHI_AIR, "%")],
            [("VAPDIFF", "Vapour exchange", "EXCHANGE", [("EXCOEFF", "%g s/m" % case.BETA),
                                                          ("TEMPER", "Air temperature"), ("RELHUM", "Air humidity")])],
            [("Start temperature", "TEMPER", "%g C" % case.T), ("Start humidity", "RELHUM", "%g %%" % (100 * case.PHI_START))],
            [("moisture.out", "Moisture", "MOISTURE", "kg/m3", "SINGLE")], "6 h", case.MAX_DT,
            rel_tol=rel_tol, interval="30 min", widths=xs)
    print("%d elements" % len(xs))


if __name__ == "__main__":
    main()
