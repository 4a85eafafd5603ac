#!/usr/bin/env python3
"""Exact temperatures of the quarter-infinite solid of case.py, written to
reference.txt (python3 reference.py > reference.txt). Plain Python 3.

With u = (T - T_face) / (T_start - T_face), the solid of uniform initial
temperature cooled at two faces is the product of two semi-infinite
solids (Carslaw and Jaeger, Conduction of Heat in Solids, 1959, 2.9 and
5.2): u(x, y, t) = u1(x, t) u1(y, t), each factor the solution of
a u'' = du/dt for x > 0 with u = 1 at t = 0 and the face exchange
k du/dx = h u at x = 0:

  u1(x, t) = erf(eta) + exp(-eta^2) erfcx(eta + beta),
  eta = x / (2 sqrt(a t)),  beta = h sqrt(a t) / k,

erfcx(z) = exp(z^2) erfc(z). The solver holds a prescribed surface value
at the centre of the boundary element through the coefficient
h = 1e4 W/(m2 K); x and y are counted from those centres (0.05 mm inside
the faces). With h -> infinity u1 = erf(eta); h = 1e4 keeps the surface
0.019 K (1 h) to 0.009 K (4 h) above 0 C.

Tabulated at the element centres of the project within X_MAX and Y_MAX
of the faces: x and y as in the result files (y above the bottom face),
then the temperature at 1, 2, 3 and 4 h.
"""

import sys

import case
from benchmark_files import semi_infinite

A = case.LAMBDA / (case.RHO * case.CE)


def u1(x, t):
    return semi_infinite(x, t, A, case.SURFACE_VALUE_COEFFICIENT / case.LAMBDA)


def centres(steps):
    out, x = [], 0.0
    for d in steps:
        out.append(x + d / 2)
        x += d
    return out


def main():
    # "reference.py 2": at the centres of the grid of "make_files.py 2"
    refine = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    xc = centres(case.x_steps(refine))
    yc = centres(case.y_steps(refine))     # depth below the top face
    height = sum(case.y_steps(refine))
    print("# Quarter-infinite solid cooled at its left and top faces: exact temperatures (reference.py)")
    print("# x/m  y/m (above the bottom face)  T/C at " + ", ".join("%d h" % h for h in case.HOURS))
    for depth in yc:
        for x in xc:
            if x - xc[0] > case.X_MAX or depth - yc[0] > case.Y_MAX:
                continue
            values = [case.T_FACE + (case.T_START - case.T_FACE) * u1(x - xc[0], 3600.0 * h) * u1(depth - yc[0], 3600.0 * h)
                      for h in case.HOURS]
            print("%.9f %.9f " % (x, height - depth) + " ".join("%.6f" % v for v in values))


if __name__ == "__main__":
    main()
