#!/usr/bin/env python3
"""Writes the materials LayerA.m6, LayerB.m6 and the project
layered_liquid.qpj (from layered_liquid.qpj.in) of the case in case.py."""

import math
import os

import case
from benchmark_files import fill, hygric_material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))


def layer(name, K):
    return hygric_material(
        "Layer " + name, "Liquid conductivity %g s at every moisture content. Written by make_files.py." % K,
        1000.0, 1000.0, 0.3, case.RH, case.THETA, [(0.0, math.log10(K)), (case.THETA[-1], math.log10(K))],
        case.DELTA_P, 1.0)


def selection(name, first, last):
    return ("  [SELECTION]\n"
            "    TYPE                     = MATERIAL\n"
            "    RANGE                    = %d 0 %d 0\n"
            "    NAME                     = %s\n" % (first, last, name))


def main():
    write(os.path.join(HERE, "LayerA.m6"), layer("A", case.K_A))
    write(os.path.join(HERE, "LayerB.m6"), layer("B", case.K_B))
    els = case.elements()
    n = len(els)
    materials = "".join(selection("Layer " + m, k, k) for k, (_, m) in enumerate(els)).rstrip("\n")
    middle = n // 2
    fill(os.path.join(HERE, "layered_liquid.qpj.in"),
         {"@X_STEPS@": steps_text([d for d, _ in els]), "@ALL@": "0 0 %d 0" % (n - 1),
          "@LAST@": "%d 0 %d 0" % (n - 1, n - 1), "@MIDDLE@": "%d 0 %d 0" % (middle, middle),
          "@MATERIALS@": materials, "@PHI_WET@": "%g" % (100 * case.PHI_WET),
          "@PHI_DRY@": "%g" % (100 * case.PHI_DRY), "@BETA@": "%g" % case.BETA},
         os.path.join(HERE, "layered_liquid.qpj"))
    print("%d elements, %.6f m" % (n, sum(d for d, _ in els)))


if __name__ == "__main__":
    main()
