"""The steady non-isothermal vapour diffusion case: its parameters, in one
place for make_files.py (which writes the material and the project) and
reference.py (which computes the exact profiles).

A 5 cm layer (x from the warm face): the left face held at 30 C (a
prescribed surface value), exchanging vapour with air of 30 C and 50 %;
the right face in air of 5 C and 80 % (heat exchange 8 W/m2K, vapour
exchange as on the left). Constant thermal conductivity and vapour
permeability, no liquid transport to speak of (lgKl = -40), a hygroscopic
storage function, so that the layer reaches its steady state within days
of the 60 simulated.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import graded  # noqa: E402

THICKNESS = 0.05        # m
LAMBDA = 0.5            # W/(m K)
DELTA_P = 5e-11         # s, vapour permeability (kg/(m s Pa))
RHO, CE = 1000.0, 1000.0
T_WARM, PHI_WARM = 30.0, 0.50      # C, -
T_COLD, PHI_COLD = 5.0, 0.80
ALPHA_COLD = 8.0        # W/(m2 K)
BETA = 1e-5             # s/m, vapour exchange on both sides
SURFACE_VALUE_COEFFICIENT = 1e4    # W/(m2 K): how the solver holds a prescribed surface value
W_OF_PHI = lambda phi: 20.0 * phi + 60.0 * phi ** 10   # noqa: E731, kg/m3


def x_steps():
    """0.1 mm at both faces, growing by 30 % to 1 mm, 1 mm in between."""
    half = graded(1e-4, 1.3, 1e-3, THICKNESS / 2)
    return half + half[::-1]
