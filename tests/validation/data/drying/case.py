"""The first drying stage of a wet sample: its parameters, in one place for
make_files.py (material and project) and reference.py (the balance).

A 1 cm sample, closed but for its left face, initially 20 C and 99.99 %
(199 kg/m3, nearly saturated), dries into air of 20 C and 40 % with the
exchange coefficients below. Its liquid conductivity is high enough to keep
the surface wet (relative humidity within 1e-3 of 1 for the 6 hours, the
bound of reference.py; about 5.6e-4 below 1 in the run), so the sample
settles at the temperature at which the heat from the air pays the
evaporation.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import graded  # noqa: E402

THICKNESS = 0.01        # m
LAMBDA = 1.0            # W/(m K)
RHO, CE = 1500.0, 1000.0
W_SAT = 200.0           # kg/m3
T_AIR, PHI_AIR = 20.0, 0.40
ALPHA = 10.0            # W/(m2 K)
BETA = 2e-8             # s/m
T_START, PHI_START = 20.0, 0.9999
DELTA_P = 1e-11         # s
HOURS = [4, 5, 6]       # compared: the sample has settled (time constant about 25 min)


def w_of_pc(pc):
    """Storage function: moisture content (kg/m3) at the capillary
    pressure pc (Pa, positive)."""
    return W_SAT / (1.0 + (1e-5 * pc) ** 2) ** 0.5


def lg_kl(w):
    """Liquid conductivity (s), log10: 1e-16 dry, 8e-9 near saturation."""
    return -16.0 + 8.0 * w / W_SAT


def x_steps():
    """0.1 mm at the open face growing by 30 % to 0.5 mm."""
    return graded(1e-4, 1.3, 5e-4, THICKNESS)
