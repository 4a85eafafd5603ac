#!/usr/bin/env python3
"""The temperature and the evaporation rate of the first drying stage of
the case in case.py, written to reference.txt (python3 reference.py >
reference.txt). Plain Python 3.

Once the sample has settled, its temperature T_s is uniform and constant
while the surface stays wet. The heat from the air then pays the
evaporation and nothing else: with g the evaporation flux,

  alpha (T_air - T_s) + h_v(T_s) (-g) = d/dt [ (rho c + c_w w) T_s ] L
                                      = -c_w T_s g,

that is alpha (T_air - T_s) = g (h_v(T_s) - c_w T_s), the latent heat of
the model's enthalpies (vapour 2050 T + 3080000 J/kg, liquid 4180 T J/kg:
2.45e6 J/kg at 16 C) times the flux; and the flux is the vapour exchange
g = beta (phi_s psat(T_s) - phi_air psat(T_air)). The heat stored in the
water, c_w w, enters through the liquid water's enthalpy: the water that
leaves takes c_w T_s with it. psat is Lowe's polynomial over water.

The surface's relative humidity phi_s is 1 less the capillary suction
of the surface: at most 5.5e-4 below 1 by the sixth hour (Kelvin's relation
at the lowest moisture content the evaporated water leaves on average,
160 kg/m3, an upper bound, since the surface is wetter than the mean only
by the small suction the liquid flow needs). The script gives T_s for phi_s
= 1 and for that bound; the test allows the difference and a little more.

reference.txt: T_s (C) for phi_s = 1, T_s for the bound, the evaporation
flux g (kg/(m2 s)) for phi_s = 1 and for the bound, then the element widths
(m, from the open face), for the test's mass balance.
"""

import math

import case
from benchmark_files import C_WATER, R_VAPOUR, psat, vapour_enthalpy


def balance(Ts, phi_s):
    g = case.BETA * (phi_s * psat(Ts) - case.PHI_AIR * psat(case.T_AIR + 273.15))
    return case.ALPHA * (case.T_AIR + 273.15 - Ts) - g * (vapour_enthalpy(Ts) - C_WATER * Ts), g


def surface_temperature(phi_s):
    # the balance falls with T_s: positive at 0 C, negative at the air's temperature
    lo, hi = 273.15, case.T_AIR + 273.15
    for _ in range(200):
        mid = (lo + hi) / 2
        if balance(mid, phi_s)[0] > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def main():
    w_low = 160.0
    pc = 1e5 * math.sqrt((case.W_SAT / w_low) ** 2 - 1)
    phi_low = math.exp(-pc / (1000.0 * R_VAPOUR * 293.15))
    T1 = surface_temperature(1.0)
    T2 = surface_temperature(phi_low)
    print("# First drying stage of a wet sample in air of 20 C and 40 %: the settled temperature (reference.py)")
    print("# surface relative humidity 1 and %.6f (the bound); L(T_s) = %.0f J/kg" % (
        phi_low, vapour_enthalpy(T1) - C_WATER * T1))
    print("# T_s/C (phi_s = 1)  T_s/C (bound)  g/(kg/(m2 s)) (phi_s = 1)  g (bound)")
    print("%.6f %.6f %.6e %.6e" % (T1 - 273.15, T2 - 273.15, balance(T1, 1.0)[1], balance(T2, phi_low)[1]))
    print("# element widths/m")
    print(" ".join("%.10g" % d for d in case.x_steps()))


if __name__ == "__main__":
    main()
