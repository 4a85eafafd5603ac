"""The material of the EN 15026:2007 Annex A benchmark: its closed formulas,
in one place for make_files.py (which tabulates them into the material
file) and reference_solution.py (which evaluates them directly). Plain
Python 3, no packages.

Symbols: w the moisture content in kg/m3, s the suction (capillary
pressure) in Pa, phi the relative humidity, T in K.
"""

import math

R = 8.314           # J/(mol K)
M = 0.018           # kg/mol
RHO_W = 1000.0      # kg/m3
T_REF = 293.15      # K, where the isotherm is taken
W_SAT = 146.0       # kg/m3, the end of the storage function
RHO0C0 = 1.824e6    # J/(m3 K), heat storage of the dry material


def w_of_s(s):
    """Sorption isotherm: the moisture content at the suction s."""
    return W_SAT / (1.0 + (8e-8 * s) ** 1.6) ** 0.375


def s_of_w(w):
    """Suction (Pa) and its derivative by w: the inverse of the isotherm."""
    q = (W_SAT / w) ** (1.0 / 0.375)
    a = q - 1.0
    s = a ** (1.0 / 1.6) / 8e-8
    ds = (1.0 / 1.6) * a ** (1.0 / 1.6 - 1.0) / 8e-8 * (-(1.0 / 0.375) * q / w)
    return s, ds


def phi_of_s(s, T):
    """Relative humidity at the suction s (Kelvin's equation at T)."""
    return math.exp(-M / (RHO_W * R * T) * s)


def ln_K_of_w(w):
    """Natural logarithm of the liquid conductivity K (s) and its
    derivative by w."""
    d = w - 73.0
    P = (-39.2619 + 0.0704 * d - 1.7420e-4 * d ** 2 - 2.7953e-6 * d ** 3
         - 1.1566e-7 * d ** 4 + 2.5969e-9 * d ** 5)
    dP = (0.0704 - 2 * 1.7420e-4 * d - 3 * 2.7953e-6 * d ** 2
          - 4 * 1.1566e-7 * d ** 3 + 5 * 2.5969e-9 * d ** 4)
    return P, dP


def delta_of_w(w, T):
    """Vapour permeability (s) at T and its derivative by w."""
    c = M / (R * T) * 26.1e-6 / 200.0
    u = 1.0 - w / W_SAT
    den = 0.503 * u * u + 0.497
    f = u / den
    df = (0.497 - 0.503 * u * u) / (den * den) * (-1.0 / W_SAT)
    return c * f, c * df


def lambda_of_w(w):
    """Thermal conductivity (W/mK)."""
    return 1.5 + 15.8e-3 * w
