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

The surface's relative humidity phi_s lies below 1 by the capillary
suction the drying leaves at the surface. Its lower bound is computed here
from the case's parameters alone, not from any run:

- the evaporation flux never exceeds g_max = beta (1 - phi_air) psat(T_air):
  the sample starts at the air's temperature and only cools, and phi_s <= 1;
  so by the end of the run (6 h) the mean moisture content is at least
  w_min = w_start - g_max t_end / L;
- some point of the sample holds at least the mean, so there the suction is
  at most p_c(w_min), the storage function's inverse;
- the sample dries everywhere (every element loses water), so the liquid
  flux is at most the evaporation flux g_max at every depth; from that
  point to the surface (at most L) the suction rises by at most what
  dp_c/dx = g_max / K_l(w(p_c)) gives, integrated (the Kirchhoff potential
  of the liquid conductivity: integral of K_l dp_c = g_max L);
- Kelvin's relation at 0 C, the lowest temperature the sample can reach
  (the balance below is positive there), turns that suction into the
  lowest phi_s; at the sample's own temperature it would be higher.

The bound (0.9991) holds for every record compared (4 to 6 h); the surface
of the run is wetter (about 0.99944 by the sixth hour). The script gives T_s
for phi_s = 1 and for the bound; the test allows the band between them and
a little more.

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


def pc_of_w(w):
    """The storage function's inverse: capillary pressure (Pa) at the
    moisture content w (kg/m3)."""
    return 1e5 * math.sqrt((case.W_SAT / w) ** 2 - 1)


def lowest_surface_humidity():
    """The lower bound of phi_s over the run (see above), from the case's
    parameters only."""
    T_air = case.T_AIR + 273.15
    g_max = case.BETA * (1.0 - case.PHI_AIR) * psat(T_air)
    # the start: Kelvin's relation at the start temperature, as the material
    # file's storage function is tabulated
    pc_start = -1000.0 * R_VAPOUR * (case.T_START + 273.15) * math.log(case.PHI_START)
    w_start = case.w_of_pc(pc_start)
    w_min = w_start - g_max * 3600.0 * case.HOURS[-1] / case.THICKNESS
    # the rise of the suction from the mean to the surface: integral of
    # K_l(w(p_c)) dp_c = g_max L, in steps of 1 Pa (K_l falls with p_c, so
    # taking it at the step's end errs on the high side)
    pc, potential, target = pc_of_w(w_min), 0.0, g_max * case.THICKNESS
    while potential < target:
        pc += 1.0
        potential += 10.0 ** case.lg_kl(case.w_of_pc(pc)) * 1.0
        if pc > 1e7:
            raise SystemExit("no bound: the liquid conductivity cannot carry the largest evaporation flux")
    return math.exp(-pc / (1000.0 * R_VAPOUR * 273.15)), g_max, w_min, pc


def main():
    phi_low, g_max, w_min, pc_low = lowest_surface_humidity()
    T1 = surface_temperature(1.0)
    T2 = surface_temperature(phi_low)
    print("# First drying stage of a wet sample in air of 20 C and 40 %: the settled temperature (reference.py)")
    print("# bound: evaporation at most %.5e kg/(m2 s), mean moisture content at 6 h at least %.2f kg/m3,"
          % (g_max, w_min))
    print("# surface suction at most %.0f Pa: surface relative humidity 1 and %.6f (the bound);"
          % (pc_low, phi_low))
    print("# L(T_s) = %.0f J/kg" % (vapour_enthalpy(T1) - C_WATER * T1))
    print("# T_s/C (phi_s = 1)  T_s/C (bound)  g/(kg/(m2 s)) (phi_s = 1)  g (bound)")
    print("%.6f %.6f %.6e %.6e" % (T1 - 273.15, T2 - 273.15, balance(T1, 1.0)[1], balance(T2, phi_low)[1]))
    print("# element widths/m")
    print(" ".join("%.10g" % d for d in case.x_steps()))


if __name__ == "__main__":
    main()
