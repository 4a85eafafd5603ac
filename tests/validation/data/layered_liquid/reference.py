#!/usr/bin/env python3
"""Exact steady flux through the layered stack of case.py, written to
reference.txt (python3 reference.py > reference.txt). Plain Python 3.

With liquid conductivities independent of the moisture content the liquid
flux g = -K dp_l/dx is linear in the liquid pressure: in the steady state
g is the same everywhere and the layers are resistances in series. The
boundary conditions act at the centres of the face elements, so the path
runs between them: R = sum over the elements on it of (the part of the
width on the path) / K, g = (p_l,left - p_l,right) / R. Each face element
is held by the vapour exchange: g = beta (p_air - p_v,surface) on the
wet side, likewise on the dry side, p_l = rho_w R_v T ln(phi) (Kelvin)
and p_v = phi psat(T) (Lowe's polynomial); solved by iteration.

The solver's conductance between two element centres is the mean of the
two elements' conductivities, each weighted by its own width: exact for
equal conductivities, and at an interface of unequal layers it exceeds
the series value d / (d1/K1 + d2/K2) by a second-order amount. The script
computes that excess, the model's discretisation error (here 0.94 % on
every A-B interface): the test allows twice the resulting flux excess.
Weighting each element by the other's width instead exceeds it by 12.8 %.

reference.txt: g (kg/(m2 s)), the exact flux; the flux with the model's
interface mean (the a priori discretisation error), both positive from the
wet to the dry side.
"""

import math

import case
from benchmark_files import R_VAPOUR, psat


def resistances():
    els = case.elements()
    K = {"A": case.K_A, "B": case.K_B}
    exact = model = 0.0
    for (d1, m1), (d2, m2) in zip(els, els[1:]):
        exact += d1 / (2 * K[m1]) + d2 / (2 * K[m2])
        mean = (d1 * K[m1] + d2 * K[m2]) / (d1 + d2)
        model += (d1 + d2) / 2 / mean
    return exact, model


def flux(R):
    ps = psat(case.T)
    rho_rt = 1000.0 * R_VAPOUR * case.T
    g = 0.0
    for _ in range(200):
        phi_left = case.PHI_WET - g / (case.BETA * ps)
        phi_right = case.PHI_DRY + g / (case.BETA * ps)
        g = (rho_rt * math.log(phi_left) - rho_rt * math.log(phi_right)) / R
    return g


def main():
    exact, model = resistances()
    print("# Steady liquid flow through a stack of layers (reference.py): the flux")
    print("# path resistance %.6e (exact), %.6e (the model's interface mean): %.3f %% more flux"
          % (exact, model, 100 * (exact / model - 1)))
    print("# g/(kg/(m2 s)) exact, with the model's interface mean")
    print("%.9e %.9e" % (flux(exact), flux(model)))


if __name__ == "__main__":
    main()
