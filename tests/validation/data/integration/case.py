"""The accuracy of the integration in time: a semi-infinite solid cooled at
its face, fine enough in space that the integrator's error dominates. Its
parameters, in one place for make_files.py and reference.py.

A 0.5 m slab (the cooling reaches about 0.25 m in the 6 hours; the closed
far end stays at the initial temperature to 1e-8 K), conductivity
1 W/(m K), heat capacity 1e6 J/(m3 K), initially 20 C; from t = 0 its left
face is held at 0 C. Records every 30 minutes, while the integrator takes
steps of up to an hour: the records fall inside steps and are interpolated.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import graded  # noqa: E402

LAMBDA = 1.0
RHO, CE = 1000.0, 1000.0
T_START, T_FACE = 20.0, 0.0
LENGTH = 2.0
SURFACE_VALUE_COEFFICIENT = 1e4
REL_TOL = 1e-6              # the project's
ABS_TOL_ENERGY = 1.0        # J/m3: the relative tolerance governs (energy about 3e8 J/m3)
MAX_DT = "1 h"
HALF_HOURS = list(range(1, 13))
X_MAX = 0.3                 # tabulated to this depth


def x_steps(refine=1):
    """0.05 mm at the face growing by 2.5 % to 0.25 mm, 0.25 mm to 0.2 m,
    then growing by 4.9 % (every width divided by \a refine and every
    growth rate taken to the power 1 / \a refine)."""
    r = 2 * refine
    return graded(1e-4 / r, 1.05 ** (1.0 / r), 5e-4 / r, 0.2) + \
        graded(5e-4 / r, 1.1 ** (1.0 / r), 0.05 / r, LENGTH - 0.2)
