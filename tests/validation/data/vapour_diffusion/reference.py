#!/usr/bin/env python3
"""Exact steady state of the vapour diffusion case of case.py, written to
reference.txt (python3 reference.py > reference.txt). Plain Python 3.

The solver applies boundary conditions at the centres of the boundary
elements (0.05 mm inside the faces); the layer of the reference spans
between them, l = 49.9 mm. With constant conductivity lambda and vapour
permeability delta_p the steady state, x from the warm side, is:

  vapour    the flux g = (p_a1 - p_a2) / (2 / beta + l / delta_p), with
            p_a = phi_a psat(T_a) of the air on either side, and a
            straight vapour pressure p(x) = p_a1 - g / beta - g x / delta_p;
  heat      the energy flux -lambda T' + h_v(T) g is the same everywhere
            (the vapour carries its enthalpy h_v = 2050 T + 3080000 J/kg;
            no water changes phase in the steady state), so
            lambda T'' = c_v g T': T = A + B exp(c_v g x / lambda),
            with the warm face held at 30 C through the solver's surface
            value coefficient (1e4 W/(m2 K), q = 1e4 (30 C - T(0))) and
            8 W/(m2 K) to the 5 C air on the cold side;
  humidity  phi(x) = p(x) / psat(T(x)).

psat is Lowe's polynomial over water, the model's saturation pressure; the
script prints how far Magnus' formula lies from it (a different formula
would move the relative humidity by that much, the vapour pressure not at
all). The exponential differs from a straight line by less than 1e-3 K
(c_v g l / lambda = 3e-4); the surface value coefficient puts the warm
element 0.011 K below 30 C.
"""

import math
import sys

import case
from benchmark_files import C_VAPOUR, psat, psat_magnus


def main():
    steps = case.x_steps()
    centres = []
    x = 0.0
    for d in steps:
        centres.append(x + d / 2)
        x += d
    xa, xb = centres[0], centres[-1]
    l = xb - xa
    Tw, Tc = case.T_WARM + 273.15, case.T_COLD + 273.15
    pa1 = case.PHI_WARM * psat(Tw)
    pa2 = case.PHI_COLD * psat(Tc)
    g = (pa1 - pa2) / (2 / case.BETA + l / case.DELTA_P)
    k = C_VAPOUR * g / case.LAMBDA
    # T = A + B exp(k s), s = x - xa; T'(s) = B k exp(k s)
    #   left:  -lambda B k = h (Tw - A - B)
    #   right: -lambda B k e = alpha (A + B e - Tc),  e = exp(k l)
    h, alpha, lam = case.SURFACE_VALUE_COEFFICIENT, case.ALPHA_COLD, case.LAMBDA
    e = math.exp(k * l)
    # from the left: A = Tw - B (1 - lam k / h); into the right:
    B = alpha * (Tc - Tw) / (lam * k * e + alpha * (e - 1 + lam * k / h))
    A = Tw - B * (1 - lam * k / h)
    q = -lam * B * k
    print("# Steady vapour diffusion through a layer between 30 C and 5 C: exact profiles (reference.py)")
    print("# at the element centres of the project; l = %.6g m between the boundary element centres" % l)
    print("# vapour flux %.6e kg/(m2 s), conductive heat flux at the warm side %.4f W/m2" % (g, q))
    print("# warm element %.4f C, cold element %.4f C; Magnus' psat lies within %.2f %% of Lowe's here"
          % (A + B - 273.15, A + B * e - 273.15,
             100 * max(abs(psat_magnus(T) / psat(T) - 1) for T in (Tc, Tw, (Tc + Tw) / 2))))
    print("# x/m  temperature/C  vapour_pressure/Pa  relative_humidity/-")
    for xc in centres:
        s = xc - xa
        T = A + B * math.exp(k * s)
        p = pa1 - g / case.BETA - g * s / case.DELTA_P
        print("%.9f  %.6f  %.4f  %.6f" % (xc, T - 273.15, p, p / psat(T)))


if __name__ == "__main__":
    sys.exit(main())
