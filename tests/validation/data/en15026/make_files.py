#!/usr/bin/env python3
"""Material and project of the EN 15026:2007 Annex A benchmark.

Writes, next to this script:

- EN15026_AnnexA.m6: the benchmark material, its functions tabulated from
  the closed formulas of the annex (below);
- en15026.qpj: the project, a 20 m wall on a graded grid, 365 days.

Run it again after changing a formula or the grid; the test reads the
written files as they are checked in. Plain Python 3, no packages; the
formulas are those of en15026_material.py, which the reference solution
evaluates too.

The material, in the annex's symbols (w in kg/m3, phi the relative
humidity, T in K):

  sorption      w(phi)  = 146 / (1 + (-8e-8 R T rho_w ln phi)^1.6)^0.375
  vapour        dp(w)   = M / (R T) * 26.1e-6 / 200
                          * (1 - w/146) / (0.503 (1 - w/146)^2 + 0.497)
  liquid        K(w)    = exp(-39.2619 + 0.0704 (w-73) - 1.7420e-4 (w-73)^2
                              - 2.7953e-6 (w-73)^3 - 1.1566e-7 (w-73)^4
                              + 2.5969e-9 (w-73)^5)          (s)
  conduction    lambda  = 1.5 + 15.8/1000 w                  (W/mK)
  storage       rho0 c0 = 1.824e6 J/(m3 K), water 4180 J/(kg K)

with R = 8.314 J/(mol K), M = 0.018 kg/mol, rho_w = 1000 kg/m3. The
storage function is independent of temperature (the standard's assumption):
the sorption isotherm and the vapour permeability are evaluated at
T = T_ref = 293.15 K. The material format holds tables with linear
interpolation:

- Theta_l(RH) on 301 humidities, equidistant in log10 of the capillary
  pressure at T_ref from 4 to 10, and the ends RH = 0 and RH = 1;
- lgKl(Theta_l) and lgKv(Theta_l) every 1 kg/m3 from 0 to 146 kg/m3; the
  vapour permeability vanishes at 146 kg/m3, where the table keeps the
  value of 145.9 kg/m3 (the benchmark stays below 130 kg/m3);
- lambda(Theta_l): the straight line, two points.

RHO x CE = 1824 kg/m3 x 1000 J/(kg K) gives rho0 c0; THETA_POR = THETA_EFF
= 0.146 m3/m3 (the annex's porosity: the end of the storage function).
"""

import math
import os

from en15026_material import T_REF, W_SAT, delta_of_w, lambda_of_w, ln_K_of_w, phi_of_s, w_of_s

HERE = os.path.dirname(os.path.abspath(__file__))


def lg_kl(w):
    return ln_K_of_w(w)[0] / math.log(10.0)


def lg_kv(w):
    return math.log10(delta_of_w(min(w, 145.9), T_REF)[0])


def row(values):
    return "      " + "".join("%-15.12g  " % v for v in values) + "\n"


def function(fid, xs, ys):
    return "  FUNCTION =              " + fid + "\n" + row(xs) + row(ys)


def material():
    pcs = [10.0 ** (10.0 - 0.02 * k) for k in range(301)]      # 1e10 Pa .. 1e4 Pa
    rh = [0.0] + [phi_of_s(pc, T_REF) for pc in pcs] + [1.0]
    theta = [0.0] + [w_of_s(pc) / 1000.0 for pc in pcs] + [W_SAT / 1000.0]
    ws = [float(w) for w in range(0, 147)]
    th = [w / 1000.0 for w in ws]
    return (
        "Q6MAZIZ! 006.001\n\n"
        "[IDENTIFICATION]\n"
        "  NAME                     = EN: EN 15026 Annex A benchmark material\n"
        "  AQUISITION_ID            = -1\n"
        "  DATE                     = 19.12.26\n"
        "  COLOUR                   = #ff909090\n"
        "  CATEGORY                 = MISC\n"
        "  COMMENTS                 = EN: Functions of EN 15026:2007 Annex A, tabulated by make_files.py.\n"
        "\n\n"
        "[STORAGE_BASE_PARAMETERS]\n"
        "  RHO                      = 1824 kg/m3\n"
        "  CE                       = 1000 J/kgK\n"
        "  THETA_POR                = 0.146 m3/m3\n"
        "  THETA_EFF                = 0.146 m3/m3\n"
        "\n\n"
        "[TRANSPORT_BASE_PARAMETERS]\n"
        "  LAMBDA                   = 1.5 W/mK\n"
        "  MEW                      = 200 -\n"
        "\n\n"
        "[MOISTURE_STORAGE]\n" + function("Theta_l(RH)", rh, theta) +
        "\n\n"
        "[MOISTURE_TRANSPORT]\n" + function("lgKl(Theta_l)", th, [lg_kl(w) for w in ws]) +
        function("lgKv(Theta_l)", th, [lg_kv(w) for w in ws]) +
        "\n\n"
        "[HEAT_TRANSPORT]\n" + function("lambda(Theta_l)", [0.0, 0.146], [lambda_of_w(0.0), lambda_of_w(W_SAT)]) +
        "\n")


def grid():
    """Element widths from the wetted surface: 0.1 mm, growing by 15 % to
    1 mm, 1 mm to 12 cm, growing by 10 % to 10 cm, 10 cm to 6 m, growing by
    20 % to 20 m (the far end stays at the initial state)."""
    steps = []
    x = 0.0

    def add(d):
        nonlocal x
        steps.append(d)
        x += d

    d = 1e-4
    while d < 1e-3:
        add(d)
        d *= 1.15
    while x < 0.12 - 1e-9:
        add(1e-3)
    d = 1e-3
    while d < 0.1:
        d *= 1.1
        add(min(d, 0.1))
    while x < 6.0 - 1e-9:
        add(0.1)
    d = 0.1
    while x < 20.0 - 1e-9:
        d = min(d * 1.2, 20.0 - x)
        add(d)
    return steps


def project(steps):
    n = len(steps)
    last = "%d 0 %d 0" % (n - 1, n - 1)
    everything = "0 0 %d 0" % (n - 1)
    with open(os.path.join(HERE, "en15026.qpj.in")) as f:
        text = f.read()
    return (text.replace("@X_STEPS@", " ".join("%.10g" % s for s in steps))
                .replace("@ALL@", everything).replace("@LAST@", last))


def main():
    with open(os.path.join(HERE, "EN15026_AnnexA.m6"), "w") as f:
        f.write(material())
    steps = grid()
    with open(os.path.join(HERE, "en15026.qpj"), "w") as f:
        f.write(project(steps))
    print("%d elements, %.6f m" % (len(steps), sum(steps)))


if __name__ == "__main__":
    main()
