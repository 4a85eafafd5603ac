#!/usr/bin/env python3
"""Independent reference solution of the EN 15026:2007 Annex A benchmark.

A small finite-volume solver of the annex's equations, separate from the
project's solver (it shares no code and no tables with it), written to
check the numbers of limits.txt. The material's formulas are those of
en15026_material.py, evaluated directly (make_files.py tabulates the same
formulas for the project's solver). Plain Python 3, no packages; not needed
by the tests (run by hand, a fine run takes some minutes):

    python3 reference_solution.py [fine|coarse] [options] > table.txt

Equations (x into the wall, w in kg/m3, T in K, s the suction in Pa):

  moisture  dw/dt = d/dx( K(w) ds/dx ) + d/dx( delta_p dp_v/dx )
  heat      (rho0 c0 + c_w w) dT/dt = d/dx( lambda(w) dT/dx )
                                      + h_e d/dx( delta_p dp_v/dx )

  w(phi)    = 146 / (1 + (8e-8 s)^1.6)^0.375,  s = -rho_w R T_iso / M ln(phi)
  p_v       = phi p_sat(T),  p_sat = 610.5 exp(17.269 theta / (237.3 + theta))
  delta_p   = M / (R T) * 26.1e-6 / 200 * (1 - w/146)
                                       / (0.503 (1 - w/146)^2 + 0.497)
  K(w)      = exp(-39.2619 + 0.0704 (w-73) - 1.7420e-4 (w-73)^2
                  - 2.7953e-6 (w-73)^3 - 1.1566e-7 (w-73)^4
                  + 2.5969e-9 (w-73)^5)                          (s)
  lambda    = 1.5 + 15.8/1000 w,  rho0 c0 = 1.824e6 J/(m3 K)
  c_w       = 4180 J/(kg K), h_e = 2.5e6 J/kg (options --cw, --he)

T_iso = 293.15 K (the isotherm taken as independent of temperature;
--iso-local evaluates it at the local temperature instead). Initially 20 C
and 50 % throughout; from t = 0 the surface (x = 0) is held at 30 C and
95 % (Dirichlet, no surface resistance); the far end (20 m) is closed.

Discretisation: cell-centred finite volumes, face coefficients the mean of
the two nodes, backward Euler in time; each step iterates the moisture
equation (Newton, tridiagonal) and the heat equation (tridiagonal) until
both have converged. The wall is graded: "fine" starts at 0.02 mm and is
0.5 mm wide to 5 cm, 1 mm to 15 cm; "coarse" doubles every width and the
time steps.

Output: the moisture content at the depths of Table A.1 and the
temperature at the depths of Table A.2 on days 7, 30 and 365 (linear
between cell centres), and, when limits.txt lies beside the script, the
difference from the middle of each band.
"""

import math
import os
import sys
import time

import en15026_material as material
from en15026_material import M, R, RHO0C0, RHO_W, T_REF, s_of_w, w_of_s

HERE = os.path.dirname(os.path.abspath(__file__))

OPTS = {"cw": 4180.0, "he": 2.5e6, "iso_local": False, "delta_tref": False}


def psat(T):
    th = T - 273.15
    return 610.5 * math.exp(17.269 * th / (237.3 + th))


def K_of_w(w):
    P, dP = material.ln_K_of_w(w)
    K = math.exp(P)
    return K, K * dP


def delta_of_w(w, T):
    return material.delta_of_w(w, T_REF if OPTS["delta_tref"] else T)


def pv_of_w(w, T):
    s, ds = s_of_w(w)
    Ti = T if OPTS["iso_local"] else T_REF
    k = M / (RHO_W * R * Ti)
    phi = material.phi_of_s(s, Ti)
    p = phi * psat(T)
    return p, -k * ds * p, s, ds


def w_of_phi(phi, T):
    Ti = T if OPTS["iso_local"] else T_REF
    return w_of_s(-RHO_W * R * Ti / M * math.log(phi))


def grid(scale):
    dx = []
    x = 0.0

    def add(d):
        nonlocal x
        dx.append(d)
        x += d
    d = 2e-5 * scale
    while d < 5e-4 * scale:
        add(d)
        d *= 1.1
    while x < 0.05 - 1e-12:
        add(5e-4 * scale)
    while x < 0.15 - 1e-12:
        add(1e-3 * scale)
    d = 1e-3 * scale
    while d < 0.05:
        d *= 1.1
        add(min(d, 0.05))
    while x < 6.0 - 1e-12:
        add(0.05)
    d = 0.05
    while x < 20.0 - 1e-12:
        d = min(d * 1.2, 20.0 - x)
        add(d)
    return dx


def tridiag(a, b, c, r):
    """Solves a_i x_{i-1} + b_i x_i + c_i x_{i+1} = r_i."""
    n = len(b)
    cp = [0.0] * n
    dp = [0.0] * n
    cp[0] = c[0] / b[0]
    dp[0] = r[0] / b[0]
    for i in range(1, n):
        m = b[i] - a[i] * cp[i - 1]
        cp[i] = c[i] / m
        dp[i] = (r[i] - a[i] * dp[i - 1]) / m
    x = [0.0] * n
    x[-1] = dp[-1]
    for i in range(n - 2, -1, -1):
        x[i] = dp[i] - cp[i] * x[i + 1]
    return x


class Wall:
    def __init__(self, scale):
        self.dx = grid(scale)
        n = len(self.dx)
        self.n = n
        self.xc = []
        x = 0.0
        for d in self.dx:
            self.xc.append(x + d / 2)
            x += d
        # distances between nodes; h[0] is the surface to node 0
        self.h = [self.dx[0] / 2] + [(self.dx[i - 1] + self.dx[i]) / 2 for i in range(1, n)]
        # moisture is solved where it moves (the first metre; beyond, the
        # temperature-driven vapour flow changes w by far less than 1e-3 kg/m3)
        self.nm = sum(1 for xc in self.xc if xc < 1.0)
        self.Tb = 303.15
        self.phib = 0.95
        T0 = 293.15
        self.T = [T0] * n
        self.w = [w_of_phi(0.5, T0)] * n
        self.wb = w_of_phi(self.phib, self.Tb)

    def moisture_faces(self, w, T):
        """Nodal properties and face fluxes (into the wall) of the moisture
        equation, with the derivatives of the face fluxes by the nodes."""
        nm = self.nm
        K = [0.0] * nm
        dK = [0.0] * nm
        D = [0.0] * nm
        dD = [0.0] * nm
        p = [0.0] * nm
        dp = [0.0] * nm
        s = [0.0] * nm
        ds = [0.0] * nm
        for i in range(nm):
            K[i], dK[i] = K_of_w(w[i])
            D[i], dD[i] = delta_of_w(w[i], T[i])
            p[i], dp[i], s[i], ds[i] = pv_of_w(w[i], T[i])
        # face f lies between node f-1 and node f; face 0 is the surface
        F = [0.0] * (nm + 1)
        Gv = [0.0] * (nm + 1)
        dFl = [0.0] * (nm + 1)   # by the node on the surface side
        dFr = [0.0] * (nm + 1)   # by the node on the far side
        Kb, _ = K_of_w(self.wb)
        Db, _ = delta_of_w(self.wb, self.Tb)
        pb = self.phib * psat(self.Tb)
        sb, _ = s_of_w(self.wb)
        h = self.h
        Kf = (Kb + K[0]) / 2
        Df = (Db + D[0]) / 2
        Gv[0] = -Df * (p[0] - pb) / h[0]
        F[0] = Kf * (s[0] - sb) / h[0] + Gv[0]
        dFr[0] = (dK[0] / 2 * (s[0] - sb) + Kf * ds[0]) / h[0] - (dD[0] / 2 * (p[0] - pb) + Df * dp[0]) / h[0]
        for f in range(1, nm):
            l, r = f - 1, f
            Kf = (K[l] + K[r]) / 2
            Df = (D[l] + D[r]) / 2
            Gv[f] = -Df * (p[r] - p[l]) / h[f]
            F[f] = Kf * (s[r] - s[l]) / h[f] + Gv[f]
            dFl[f] = (dK[l] / 2 * (s[r] - s[l]) - Kf * ds[l]) / h[f] - (dD[l] / 2 * (p[r] - p[l]) - Df * dp[l]) / h[f]
            dFr[f] = (dK[r] / 2 * (s[r] - s[l]) + Kf * ds[r]) / h[f] - (dD[r] / 2 * (p[r] - p[l]) + Df * dp[r]) / h[f]
        return F, Gv, dFl, dFr

    def solve_moisture(self, wn, T, dt):
        nm = self.nm
        w = self.w[:nm]
        for it in range(50):
            F, Gv, dFl, dFr = self.moisture_faces(w, T)
            a = [0.0] * nm
            b = [0.0] * nm
            c = [0.0] * nm
            r = [0.0] * nm
            for i in range(nm):
                cap = self.dx[i] / dt
                # residual: cap (w - wn) - (F_i - F_{i+1}); F[nm] = 0 (closed)
                Fout = F[i + 1] if i + 1 < nm else 0.0
                r[i] = -(cap * (w[i] - wn[i]) - (F[i] - Fout))
                b[i] = cap - dFr[i] + (dFl[i + 1] if i + 1 < nm else 0.0)
                a[i] = -dFl[i] if i > 0 else 0.0
                c[i] = dFr[i + 1] if i + 1 < nm else 0.0
            dw = tridiag(a, b, c, r)
            big = 0.0
            for i in range(nm):
                d = max(-10.0, min(10.0, dw[i]))
                w[i] = min(145.0, max(1.0, w[i] + d))
                big = max(big, abs(d))
            if big < 1e-9:
                break
        else:
            raise RuntimeError("moisture Newton did not converge")
        F, Gv, _, _ = self.moisture_faces(w, T)
        return w + self.w[nm:], Gv

    def solve_heat(self, Tn, w, Gv, dt):
        n = self.n
        cw, he = OPTS["cw"], OPTS["he"]
        lam = [material.lambda_of_w(wi) for wi in w]
        lamb = material.lambda_of_w(self.wb)
        a = [0.0] * n
        b = [0.0] * n
        c = [0.0] * n
        r = [0.0] * n
        h = self.h
        for i in range(n):
            cap = (RHO0C0 + cw * w[i]) * self.dx[i] / dt
            b[i] = cap
            r[i] = cap * Tn[i]
            # latent heat carried by the vapour flow through both faces
            gin = Gv[i] if i < len(Gv) else 0.0
            gout = Gv[i + 1] if i + 1 < len(Gv) - 1 else 0.0
            r[i] += he * (gin - gout)
            if i == 0:
                L = (lamb + lam[0]) / 2 / h[0]
                b[i] += L
                r[i] += L * self.Tb
            else:
                L = (lam[i - 1] + lam[i]) / 2 / h[i]
                b[i] += L
                a[i] = -L
            if i + 1 < n:
                L = (lam[i] + lam[i + 1]) / 2 / h[i + 1]
                b[i] += L
                c[i] = -L
        return tridiag(a, b, c, r)

    def step(self, dt):
        wn = self.w[:]
        Tn = self.T[:]
        T = self.T[:]
        w = self.w[:]
        for outer in range(30):
            self.w = w
            w, Gv = self.solve_moisture(wn, T, dt)
            Tnew = self.solve_heat(Tn, w, Gv, dt)
            change = max(abs(x - y) for x, y in zip(Tnew, T))
            T = Tnew
            if change < 1e-7:
                break
        else:
            raise RuntimeError("coupling did not converge")
        self.w = w
        self.T = T

    def at(self, values, depth):
        xc = self.xc
        for k in range(1, self.n):
            if xc[k] >= depth:
                return values[k - 1] + (values[k] - values[k - 1]) * (depth - xc[k - 1]) / (xc[k] - xc[k - 1])
        raise ValueError(depth)


MOISTURE_DEPTHS = [0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.10]
TEMPERATURE_DEPTHS = [0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0]


def read_limits():
    path = os.path.join(HERE, "limits.txt")
    limits = {}
    if not os.path.exists(path):
        return limits
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            q, day, depth, lo, hi = line.split()
            limits[(q, int(day), round(float(depth), 3))] = (float(lo), float(hi))
    return limits


def main():
    args = sys.argv[1:]
    mode = "fine"
    for a in args:
        if a in ("fine", "coarse"):
            mode = a
        elif a == "--iso-local":
            OPTS["iso_local"] = True
        elif a == "--delta-tref":
            OPTS["delta_tref"] = True
        elif a.startswith("--cw="):
            OPTS["cw"] = float(a[5:])
        elif a.startswith("--he="):
            OPTS["he"] = float(a[5:])
        else:
            sys.exit("unknown argument " + a)
    scale, frac, dtmax = (1.0, 0.002, 1800.0) if mode == "fine" else (2.0, 0.004, 3600.0)
    wall = Wall(scale)
    days = [7, 30, 365]
    t = 0.0
    dt = 0.01
    out = {}
    start = time.time()
    steps = 0
    for day in days:
        tend = day * 86400.0
        while t < tend - 1e-6:
            dt = min(dtmax, 1.2 * dt, max(0.01, frac * t))
            d = min(dt, tend - t)
            wall.step(d)
            t += d
            steps += 1
        out[day] = (wall.w[:], wall.T[:])
    limits = read_limits()
    print("# EN 15026:2007 Annex A, independent reference solution (reference_solution.py %s)" % " ".join(args))
    print("# %d cells (first %.3g mm), %d time steps, %.0f s; c_w = %g J/(kg K), h_e = %g J/kg, isotherm at %s"
          % (wall.n, wall.dx[0] * 1e3, steps, time.time() - start, OPTS["cw"], OPTS["he"],
             "the local temperature" if OPTS["iso_local"] else "293.15 K"))
    print("# quantity     day  depth/m   value   band middle  difference  half band")
    largest = {}
    for q, depths in (("moisture", MOISTURE_DEPTHS), ("temperature", TEMPERATURE_DEPTHS)):
        for day in days:
            w, T = out[day]
            for depth in depths:
                key = (q, day, round(depth, 3))
                if key not in limits and limits:
                    continue
                v = wall.at(w, depth) if q == "moisture" else wall.at(T, depth) - 273.15
                if key in limits:
                    lo, hi = limits[key]
                    mid = (lo + hi) / 2
                    print("%-12s %4d   %5.2f   %7.3f   %7.3f   %+8.3f   %6.3f" % (q, day, depth, v, mid, v - mid, (hi - lo) / 2))
                    k = (q, day)
                    largest[k] = max(largest.get(k, 0.0), abs(v - mid))
                else:
                    print("%-12s %4d   %5.2f   %7.3f" % (q, day, depth, v))
    for (q, day), v in sorted(largest.items()):
        print("# largest |difference| %-11s day %3d: %.3f" % (q, day, v))


if __name__ == "__main__":
    main()
