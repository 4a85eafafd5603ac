#!/usr/bin/env python3
"""Answers of the freezing layers of case.py, written to reference.txt
(python3 reference.py > reference.txt). Plain Python 3.

Ice and liquid water in equilibrium: the liquid beside ice at T (below
T0) is held at the pressure that integrates Clausius-Clapeyron for the
melting of ice with the heat of fusion h_f at T0 and the difference of
the heat capacities (rho_w the water's density):
  pl_eq(T) = rho_w ((c_w - c_ice) (T ln(T/T0) - (T - T0)) + h_f (T - T0) / T0),
and the relative humidity of that liquid is exp(pl_eq / (rho_w R_v T))
(Kelvin): the liquid left is the storage function there, the rest of the
water is ice.

The lumped layer: its energy U = (rho c + c_w (w - m) + c_ice m) T + u_ice m
(m the ice, w the water) changes by the exchange with the air,
d U / dt = alpha (T_air - T) / d; T and m at a U from the equilibrium above
(bisection on T: U rises with T). Integrated with the classical Runge-Kutta
scheme in steps of 1 s (halving the step changes nothing to 1e-6 K).

Rows: case, minute, temperature (C), ice (kg/m3); the last row of a case
is its final equilibrium at the air's temperature.
"""

import math

import case

RHO_W = 1000.0
R_V = 461.89


def pl_eq(T):
    return RHO_W * ((case.C_WATER - case.C_ICE) * (T * math.log(T / case.T0) - (T - case.T0))
                    + case.H_FUSION * (T - case.T0) / case.T0)


def ice_at(T, w):
    """Ice (kg/m3) in equilibrium at T (K) in water w (kg/m3)."""
    if T >= case.T0:
        return 0.0
    liquid = RHO_W * case.theta_of_rh(math.exp(pl_eq(T) / (RHO_W * R_V * T)))
    return max(w - liquid, 0.0)


def energy(T, w):
    m = ice_at(T, w)
    return (case.RHO * case.CE + case.C_WATER * (w - m) + case.C_ICE * m) * T + case.U_ICE * m


def temperature(U, w):
    lo, hi = 150.0, 400.0
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if energy(mid, w) < U:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def run(t_air, dt=1.0):
    """Records (minute, T in C, ice) every RECORD_MIN minutes."""
    w = case.W_START
    Ta = t_air + 273.15
    U = energy(case.T_START + 273.15, w)

    def rate(u):
        return case.ALPHA * (Ta - temperature(u, w)) / case.THICKNESS

    records = []
    steps_per_record = int(round(60 * case.RECORD_MIN / dt))
    for k in range(1, case.DURATION_H * 60 // case.RECORD_MIN + 1):
        for _ in range(steps_per_record):
            k1 = rate(U)
            k2 = rate(U + 0.5 * dt * k1)
            k3 = rate(U + 0.5 * dt * k2)
            k4 = rate(U + dt * k3)
            U += dt * (k1 + 2 * k2 + 2 * k3 + k4) / 6
        T = temperature(U, w)
        records.append((k * case.RECORD_MIN, T - 273.15, ice_at(T, w)))
    return records


def main():
    print("# Freezing wet layer: lumped temperature and ice (reference.py); case, minute, T/C, ice/(kg/m3)")
    for name, t_air in case.CASES.items():
        for minute, T, m in run(t_air):
            print("%s %d %.6f %.6f" % (name, minute, T, m))
        Ta = t_air + 273.15
        print("%s equilibrium %.6f %.6f" % (name, t_air, ice_at(Ta, case.W_START)))


if __name__ == "__main__":
    main()
