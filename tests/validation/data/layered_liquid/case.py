"""Steady liquid flow through a stack of thin layers: its parameters, in
one place for make_files.py (materials and project) and reference.py (the
exact flux).

Two materials alike but for their liquid conductivity, A 1.25e-12 s and
B 1e-12 s, each independent of the moisture content; A layers 0.5 mm, B
layers 1.5 mm, alternating (B A B ... B, 5 A layers), with a 0.1 mm A
element at either face where the boundary acts. Moisture only, 20 C; the
faces exchange vapour (2e-2 s/m, enough to hold them) with air of 99.9 %
on the left and 99 % on the right; the vapour permeability is negligible
(1e-20 s), so the water flows as liquid. The stack settles within minutes
of the day run (moisture time constant about 90 s).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

K_A, K_B = 1.25e-12, 1e-12     # s
D_A, D_B = 5e-4, 1.5e-3       # m
THIN = 1e-4                   # m, the face elements (material A)
LAYERS_A = 5
PHI_WET, PHI_DRY = 0.999, 0.99
BETA = 2e-2                   # s/m
T = 293.15                    # K
DELTA_P = 1e-20               # s
# storage function: theta (m3/m3) at these relative humidities, linear between
RH = [0.0, 0.5, 0.9, 0.99, 0.999, 1.0]
THETA = [0.0, 0.01, 0.02, 0.03, 0.04, 0.05]


def elements():
    """(width, material) from the left face: "A" or "B"."""
    out = [(THIN, "A")]
    for _ in range(LAYERS_A):
        out += [(D_B, "B"), (D_A, "A")]
    out += [(D_B, "B"), (THIN, "A")]
    return out
