"""Freezing of a wet layer: its parameters, in one place for make_files.py
(material, projects) and reference.py (the answers).

A closed layer 2 mm thick (two elements), 240 kg/m3 of water, initially
5 C, cools in air of AIR_T (25 W/m2K) until it has settled. Its
conductivity is so high (1000 W/(m K)) that the layer stays uniform to
1e-4 K, so the layer is one lumped element: C dT/dt = h (T_air - T) with
the latent heat released as ice forms. The material is water-tight and all
but vapour-tight: each element keeps its water.

Its storage function is linear in the relative humidity between 85 % and
saturation, where the ice and the liquid water meet: the liquid left
beside the ice at a temperature follows from the suction at which ice and
liquid water are in equilibrium, and the function's table reproduces the
line exactly between its points.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The model's constants (J/(kg K), J/kg, K): heat capacities of water and
# ice, the energy offset of ice (its energy (c_ice T + U_ICE) m; water at
# 0 C lies 333,550 J/kg above ice), the latent heat of fusion in the
# equilibrium of ice and liquid water, the freezing point.
C_WATER = 4180.0
C_ICE = 2108.0
U_ICE = 232417.0
H_FUSION = 333500.0
T0 = 273.15

THICKNESS = 0.002
ELEMENTS = 2
RHO, CE = 1500.0, 1000.0
LAMBDA = 1000.0
THETA_POR, THETA_EFF = 0.30, 0.28
W_START = 240.0         # kg/m3
T_START = 5.0           # C
ALPHA = 25.0            # W/(m2 K)
CASES = {"ice_minus5": -5.0, "ice_minus10": -10.0}
DURATION_H = 4
RECORD_MIN = 5          # minutes between records


def theta_of_rh(rh):
    """Storage function (m3/m3): 0.05 at 85 %, THETA_EFF at 100 %, linear
    between; linear from 0 below."""
    if rh >= 0.85:
        return 0.05 + (THETA_EFF - 0.05) * (rh - 0.85) / 0.15
    return 0.05 * rh / 0.85


def rh_table():
    return [0.0, 0.425, 0.85] + [0.85 + 0.01 * k for k in range(1, 16)]
