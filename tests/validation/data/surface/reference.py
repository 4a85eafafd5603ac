#!/usr/bin/env python3
"""Answers of the surface cases of case.py, written to reference.txt
(python3 reference.py > reference.txt). Plain Python 3; nothing here is
taken from the solver but the model's stated constants and formulas of its
boundary conditions (the driving-rain factor, the sky's humidity and cloud
factors, the declination of the sun).

Rows: case, quantity, hour, value:
- "surface_T" (C): the temperature of the skin, where the exchange with the
  air balances the absorbed radiation, ALPHA (T_air - T) + q(T) = 0,
  solved by bisection; for the solar cases q(t) at the record's time
  (the skin settles within a second);
- "water_gain" (kg/m2): the water the slab has gained since the start, the
  absorbed rain flux times the time; "water_gain_full" where that is more
  than the slab can hold: what it holds when full less what it held at the
  start;
- "rain_flux" (kg/(m2 s)): the rain on the surface after the exposure
  coefficient and the cut-offs;
- the solar collector: the skin's temperature where the exchange balances
  the collector's gain less its losses, ALPHA (T_air - T) + ETA0 G - (K0 dT
  + K1 dT^2) = 0 with dT = T - T_air, by bisection, G as for the solar
  cases (on a horizontal collector the radiation on the horizontal);
- heat exchange: the skin under an imposed heat flux alone warms at q / C;
  held at a surface value (1e4 W/m2K) or exchanging heat with a coefficient
  growing with the wind, EXCOEFF + EXCH_SLOPE v^EXCH_EXP, it settles at
  T_air + q / alpha under absorbed short-wave radiation ("surface_T");
- "surface_pv" (Pa): the vapour pressure of a layer into whose face water
  is imposed and out of which it evaporates through the same face: pv_air
  + g / beta, with beta the exchange coefficient, grown with the wind, or
  with a coating of the equivalent air layer sd in series,
  1 / (1 / beta + sd / delta_air).

The solar geometry is worked out here as vectors: the sun's direction from
the declination and the hour angle in east-north-up axes, dotted with the
surface's normal; the direct radiation on the horizontal divided by the
sine of the altitude is the radiation on a plane facing the sun.
"""

import math

import case
from benchmark_files import R_VAPOUR, psat

K0 = 273.15


def solve(balance, lo=-100.0, hi=300.0):
    """The root of \a balance (C -> W/m2, falling) by bisection."""
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if balance(mid) > 0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def longwave(c, Ts):
    """Long-wave flux density into the surface at the surface temperature
    Ts (C)."""
    kind = c["kind"].split()[1]
    eps = c["emiss"]
    s4 = (Ts + K0) ** 4
    if kind == "IMPFLUX":
        return eps * c["lowrad"]
    beta = math.radians(c["inclination"])
    sky_view = (1 + math.cos(beta)) / 2          # cos^2(beta/2)
    ground_view = (1 - math.cos(beta)) / 2       # sin^2(beta/2)
    eps_g = c.get("ground_emiss", 0.0)
    # sky: a black body seen with the surface's emissivity; ground: two
    # grey planes facing each other
    eps_eff = 1 / (1 / eps + 1 / eps_g - 1) if eps_g > 0 else 0.0
    if kind == "LRADCOMP":
        q = sky_view * eps * (abs(c["sky_emission"]) - case.SIGMA * s4)
        if eps_g > 0:
            q += ground_view * eps_eff * (abs(c["ground_emission"]) - case.SIGMA * s4)
        return q
    sky4 = (c["sky"] + K0) ** 4
    if "relhum" in c:
        pv = c["relhum"] * psat(case.T_AIR + K0)
        sky4 *= (0.82 - 0.25 * 10 ** (-0.00075006 * pv)) * (1 + 0.2 * c["cloud"] ** 2)
    q = sky_view * eps * case.SIGMA * (sky4 - s4)
    if "ground" in c:
        q += ground_view * eps_eff * case.SIGMA * ((c["ground"] + K0) ** 4 - s4)
    return q


def declination(day):
    """Declination (rad) of the model, at the time in days from 1 January."""
    return math.radians(-23.5) * math.sin((day + 101.25) * 2 * math.pi / 365)


def solar_time(c, t_abs):
    """Solar time (s from 1 January 0:00) at the clock time t_abs: the
    longitude's offset from the time zone's meridian (4 minutes a degree)
    and the equation of time (minutes)."""
    if "longitude" not in c:
        return t_abs
    t = t_abs - 240.0 * (15.0 * c["timezone"] - c["longitude"])
    B = math.radians((t / 86400.0 - 81.0) * 360.0 / 365.0)
    return t + 60.0 * (9.87 * math.sin(2 * B) - 7.53 * math.cos(B) - 1.5 * math.sin(B))


def global_radiation(c, t_abs):
    """Global radiation (W/m2) on the surface of solar case \a c."""
    if c["inclination"] == 0:
        # the records are the radiation on the horizontal, day or night
        return case.DIRRAD + case.DIFRAD
    day = solar_time(c, t_abs) / 86400.0
    phi = math.radians(c["latitude"])
    delta = declination(day)
    omega = 2 * math.pi * (day - math.floor(day)) - math.pi      # hour angle, 0 at noon, east negative
    sun = (-math.cos(delta) * math.sin(omega),                                               # east
           math.cos(phi) * math.sin(delta) - math.sin(phi) * math.cos(delta) * math.cos(omega),  # north
           math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.cos(omega))  # up
    beta, gamma = math.radians(c["inclination"]), math.radians(c["orientation"])
    normal = (math.sin(beta) * math.sin(gamma), math.sin(beta) * math.cos(gamma), math.cos(beta))
    cos_incidence = sum(s * n for s, n in zip(sun, normal))
    factor = 0.0
    if sun[2] > 0 and cos_incidence > 0:
        factor = min(cos_incidence / sun[2], 5.0)     # the model caps the factor at 5 near the horizon
    view_sky = (1 + math.cos(beta)) / 2
    return case.DIRRAD * factor + view_sky * case.DIFRAD \
        + (1 - view_sky) * case.GROUND_REFLECTANCE * (case.DIRRAD + case.DIFRAD)


def main():
    print("# Surface benchmarks: answers (reference.py); case, quantity, hour, value")
    for name, c in case.RADIATION.items():
        if c["kind"].startswith("SHWRAD"):
            q = c["absorb"] * c["shwrad"]
            Ts = case.T_AIR + q / case.ALPHA
        else:
            Ts = solve(lambda T: case.ALPHA * (case.T_AIR - T) + longwave(c, T))
        for hour in (1, 2):
            print("%s surface_T %d %.9f" % (name, hour, Ts))
    for name, c in case.SOLAR.items():
        for hour in range(1, 25):
            G = global_radiation(c, 86400.0 * c["day"] + 3600.0 * hour)
            print("%s surface_T %d %.9f" % (name, hour, case.T_AIR + case.SOLAR_ABSORB * G / case.ALPHA))
    coll = case.COLLECTOR
    for name, c in case.COLLECTOR_CASES.items():
        for hour in range(1, 25):
            G = global_radiation(c, 86400.0 * c["day"] + 3600.0 * hour)

            def balance(T):
                dT = T - case.T_AIR
                return case.ALPHA * (case.T_AIR - T) + coll["eta0"] * G - (coll["k0"] * dT + coll["k1"] * dT * dT)
            print("%s surface_T %d %.9f" % (name, hour, solve(balance, case.T_AIR, 300.0)))
    for name, c in case.HEAT.items():
        for hour in (1, 2):
            if c["kind"] == "IMPFLUX":
                T = case.T_AIR + case.HEAT_FLUX * 3600.0 * hour / case.SKIN_CAPACITY
            else:
                T = case.T_AIR + c["absorb"] * c["shwrad"] / case.heat_alpha(c)
            print("%s surface_T %d %.9f" % (name, hour, T))
    pv_air = case.VAPOUR_PHI_AIR * psat(case.VAPOUR_T + K0)
    for name, c in case.VAPOUR.items():
        for hour in (1, 2):
            print("%s surface_pv %d %.6f" % (name, hour, pv_air + case.WATER_FLUX / case.vapour_beta(c)))
    # the water the slab holds at 80 % (Kelvin's relation at 20 C) and when full
    slab = case.SLAB
    start = case.w_of_pc(-1000.0 * R_VAPOUR * (case.RAIN_T + K0) * math.log(case.PHI_START)) * slab["thickness"]
    room = slab["w_sat"] * slab["thickness"] - start
    for name, c in case.RAIN.items():
        r = case.rain_on_surface(c)
        for hour in case.RAIN_HOURS:
            # more rain than the slab can hold: it fills, the rest runs off
            gain = r * 3600.0 * hour
            print("%s %s %d %.12g" % (name, "water_gain" if gain < room else "water_gain_full", hour, min(gain, room)))
            print("%s rain_flux %d %.12g" % (name, hour, r))


if __name__ == "__main__":
    main()
