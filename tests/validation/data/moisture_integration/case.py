"""The accuracy of the moisture integration: vapour diffusion into a
semi-infinite layer whose moisture storage is linear in the relative
humidity, so that the moisture content obeys the diffusion equation.
Its parameters, in one place for make_files.py and reference.py.

Moisture only, 20 C. Storage w = W1 phi (W1 = 50 kg/m3 at saturation),
water-tight (vapour only), vapour permeability DELTA_P: dw/dt =
DELTA_P psat d2(phi)/dx2, a diffusion of phi with D = DELTA_P psat / W1.
Initially 30 %; from t = 0 the face exchanges vapour with air of 90 %
(BETA): the flux BETA psat (phi_air - phi_s) against the layer's
DELTA_P psat d(phi)/dx, the analogue of a face exchanging heat with
h / k = BETA / DELTA_P. Records every 30 minutes for 6 hours inside steps
of up to an hour, as the heat case of data/integration.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import graded, psat  # noqa: E402

T = 20.0
W1 = 50.0               # kg/m3 at saturation
DELTA_P = 2e-11         # s
BETA = 1e-7             # s/m
PHI_START, PHI_AIR = 0.3, 0.9
LENGTH = 0.1
REL_TOL = "1e-06"
ABS_TOL_MOISTURE = "1e-08"
MAX_DT = "1 h"
HALF_HOURS = list(range(1, 13))
X_MAX = 0.02            # tabulated to this depth
D = DELTA_P * psat(T + 273.15) / W1


def x_steps(refine=1):
    """2.5 um at the face growing by 1.2 % to 25 um, 25 um to 2 cm, then
    growing by 2.4 % (every width divided by \a refine, every growth rate
    taken to the power 1 / \a refine): a grid of 0.01 mm growing by 5 % to
    0.1 mm, 0.1 mm to 2 cm, then by 10 %, refined four times."""
    r = 4 * refine
    return graded(1e-5 / r, 1.05 ** (1.0 / r), 1e-4 / r, 0.02) + \
        graded(1e-4 / r, 1.1 ** (1.0 / r), 0.01 / r, LENGTH - 0.02)
