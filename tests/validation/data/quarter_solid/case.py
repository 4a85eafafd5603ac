"""The quarter-infinite solid: its parameters, in one place for
make_files.py (material and project) and reference.py (the exact
solution).

A solid of conductivity 1 W/(m K) and heat capacity 1e6 J/(m3 K), 1 m x
1 m (the cooling reaches about 0.3 m in the 4 hours: the far faces, closed,
stay at the initial temperature to 1e-6 K), initially 20 C; from t = 0 the
left face and the top face are held at 0 C. The columns and the rows are
graded differently (0.1 mm at the faces; columns growing by 30 % to 8 mm,
rows by 20 % to 3 mm and by 10 % on to 1 cm), so every row has its own
height and the element volumes differ row by row.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import graded  # noqa: E402

LAMBDA = 1.0            # W/(m K)
RHO, CE = 1000.0, 1000.0
T_START, T_FACE = 20.0, 0.0   # C
SIZE = 1.0              # m
SURFACE_VALUE_COEFFICIENT = 1e4   # W/(m2 K): how the solver holds a prescribed surface value
HOURS = [1, 2, 3, 4]
# the reference is tabulated where the cooling is: within these depths
X_MAX, Y_MAX = 0.25, 0.25


def x_steps(refine=1):
    return graded(1e-4 / refine, 1.3 ** (1.0 / refine), 8e-3 / refine, 0.3) + \
        graded(8e-3 / refine, 1.25 ** (1.0 / refine), 0.15 / refine, SIZE - 0.3)


def y_steps(refine=1):
    """From the top face down."""
    return graded(1e-4 / refine, 1.2 ** (1.0 / refine), 3e-3 / refine, 0.04) + \
        graded(3e-3 / refine, 1.1 ** (1.0 / refine), 1e-2 / refine, 0.26) + \
        graded(1e-2 / refine, 1.25 ** (1.0 / refine), 0.15 / refine, SIZE - 0.3)
