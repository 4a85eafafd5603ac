#!/usr/bin/env python3
"""Project of the EN ISO 10211 test reference case 1, written next to this
script as iso10211_case1.qpj (from iso10211_case1.qpj.in).

Half of a square column of 2 m x 2 m: 1 m wide (x, the cold outer face at
x = 0, the symmetry plane at x = 1 m, adiabatic) and 2 m high (the top
face, row 0, at 20 C; the bottom face at 0 C); conductivity 1 W/mK.

The grid puts an element centre on each of the 28 points of the standard
(x = 0.25 ... 1 m, y = 0.25 ... 1.75 m): 25 mm elements whose centres lie
on multiples of 25 mm. A prescribed surface temperature acts at the centre
of the boundary element, so the elements at the three faces of prescribed
temperature are 0.1 mm wide; at the symmetry plane the last element is
0.2 mm wide, its centre 0.1 mm from the plane, where the temperature has
no slope. Run it again after changing the grid; the test reads the
written project as it is checked in. Plain Python 3.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
CELL = 0.025
THIN = 1e-4


def x_steps():
    # cold face, then centres on multiples of 25 mm up to 0.975 m, then the
    # element up to 0.2 mm short of the symmetry plane and the last one
    return [THIN, CELL / 2 - THIN] + [CELL] * 39 + [CELL / 2 - 2 * THIN, 2 * THIN]


def y_steps():
    # warm top face to the cold bottom face: centres on multiples of 25 mm
    return [THIN, CELL / 2 - THIN] + [CELL] * 79 + [CELL / 2 - THIN, THIN]


def main():
    xs, ys = x_steps(), y_steps()
    nx, ny = len(xs), len(ys)
    with open(os.path.join(HERE, "iso10211_case1.qpj.in")) as f:
        text = f.read()
    fields = {
        "@X_STEPS@": " ".join("%.10g" % s for s in xs),
        "@Y_STEPS@": " ".join("%.10g" % s for s in ys),
        "@ALL@": "0 0 %d %d" % (nx - 1, ny - 1),
        "@TOP@": "0 0 %d 0" % (nx - 1),
        "@BOTTOM@": "0 %d %d %d" % (ny - 1, nx - 1, ny - 1),
        "@LEFT@": "0 0 0 %d" % (ny - 1),
    }
    for key, value in fields.items():
        text = text.replace(key, value)
    with open(os.path.join(HERE, "iso10211_case1.qpj"), "w") as f:
        f.write(text)
    print("%d x %d elements, %.6f m x %.6f m" % (nx, ny, sum(xs), sum(ys)))


if __name__ == "__main__":
    main()
