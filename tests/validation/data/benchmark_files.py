"""Writers of the material and project files of the benchmarks in the
folders beside this module, and the closed formulas the reference scripts
share. Plain Python 3, no packages.

The reference scripts evaluate physics from published formulas only; they
share nothing with morvena_solver but the file formats written here and the
constants listed below, which are the model's stated constants (water,
vapour, the saturation pressure formula), not its code.
"""

import math
import os

# The model's constants (J/(kg K), J/kg, J/(kg K)): liquid water, the
# vapour's enthalpy 2050 T + 3080000 (liquid water 0 at 0 K), the vapour's
# gas constant.
C_WATER = 4180.0
C_VAPOUR = 2050.0
H_VAPOUR_0K = 3080000.0
R_VAPOUR = 461.89


def psat(T):
    """Saturation vapour pressure over water (Pa) at T (K): Lowe's (1977)
    polynomial in the Celsius temperature, 0 to 100 C."""
    t = T - 273.15
    return 100.0 * (6.107799961 + t * (0.4436518521 + t * (0.01428945805 + t * (2.650648471e-4
                    + t * (3.031240396e-6 + t * (2.034080948e-8 + t * 6.136820929e-11))))))


def psat_magnus(T):
    """Magnus' formula over water (Pa), for comparison: within 0.3 % of
    Lowe's between 0 and 40 C."""
    t = T - 273.15
    return 610.78 * math.exp(17.27 * t / (t + 237.3))


def vapour_enthalpy(T):
    return C_VAPOUR * T + H_VAPOUR_0K


def latent_heat(T):
    """Enthalpy of evaporation (J/kg) at T: vapour minus liquid water."""
    return vapour_enthalpy(T) - C_WATER * T


def erfcx(z):
    """exp(z^2) erfc(z)."""
    if z < 5.0:
        return math.exp(z * z) * math.erfc(z)
    # asymptotic series, 12 terms: relative error below 1e-9 for z >= 5
    s, term = 1.0, 1.0
    for n in range(1, 12):
        term *= -(2 * n - 1) / (2 * z * z)
        s += term
    return s / (z * math.sqrt(math.pi))


def semi_infinite(x, t, a, h_over_k):
    """u = (T - T_surroundings) / (T_start - T_surroundings) at the depth x
    and time t of a semi-infinite solid of diffusivity a, uniform at t = 0,
    whose face exchanges heat with the coefficient h (k du/dx = h u at
    x = 0; Carslaw and Jaeger, Conduction of Heat in Solids, 1959, 2.7):
    u = erf(eta) + exp(-eta^2) erfcx(eta + beta), eta = x / (2 sqrt(a t)),
    beta = (h / k) sqrt(a t)."""
    eta = x / (2 * math.sqrt(a * t))
    beta = h_over_k * math.sqrt(a * t)
    return math.erf(eta) + math.exp(-eta * eta) * erfcx(eta + beta)


def _row(values):
    return "      " + "".join("%-15.12g  " % v for v in values) + "\n"


def function(fid, xs, ys):
    return "  FUNCTION =              " + fid + "\n" + _row(xs) + _row(ys)


def material(name, comment, rho, ce, theta_por, theta_eff, lam, mew, functions, flags=None):
    """Text of a material file; \a functions maps a section name
    (MOISTURE_STORAGE, MOISTURE_TRANSPORT, HEAT_TRANSPORT) to the function
    texts of function()."""
    text = ("Q6MAZIZ! 006.001\n\n"
            "[IDENTIFICATION]\n"
            "  NAME                     = EN: " + name + "\n"
            "  AQUISITION_ID            = -1\n"
            "  DATE                     = 19.12.26\n"
            "  COLOUR                   = #ff909090\n")
    if flags:
        text += "  FLAGS                    = " + flags + "\n"
    text += ("  CATEGORY                 = MISC\n"
             "  COMMENTS                 = EN: " + comment + "\n\n\n"
             "[STORAGE_BASE_PARAMETERS]\n"
             "  RHO                      = %g kg/m3\n"
             "  CE                       = %g J/kgK\n"
             "  THETA_POR                = %g m3/m3\n"
             "  THETA_EFF                = %g m3/m3\n\n\n"
             "[TRANSPORT_BASE_PARAMETERS]\n"
             "  LAMBDA                   = %g W/mK\n"
             "  MEW                      = %g -\n" % (rho, ce, theta_por, theta_eff, lam, mew))
    for section in ("MOISTURE_STORAGE", "MOISTURE_TRANSPORT", "HEAT_TRANSPORT"):
        if section in functions:
            text += "\n\n[" + section + "]\n" + "".join(functions[section])
    return text + "\n"


def hygric_material(name, comment, rho, ce, theta_por, rh, theta, lg_kl, delta_p, lam):
    """Text of a material file with the storage function theta(rh) (its last
    point the effective saturation), the liquid conductivity log10 table
    \a lg_kl ((theta, lgKl) pairs), a constant vapour permeability
    \a delta_p (s) and a constant conductivity \a lam."""
    end = theta[-1]
    return material(
        name, comment, rho, ce, theta_por, end, lam, 10.0,
        {"MOISTURE_STORAGE": [function("Theta_l(RH)", rh, theta)],
         "MOISTURE_TRANSPORT": [function("lgKl(Theta_l)", [t for t, _ in lg_kl], [v for _, v in lg_kl]),
                                function("lgKv(Theta_l)", [0.0, end], [math.log10(delta_p)] * 2)],
         "HEAT_TRANSPORT": [function("lambda(Theta_l)", [0.0, end], [lam] * 2)]})


def steps_text(steps):
    return " ".join("%.10g" % s for s in steps)


def fill(template_path, fields, out_path):
    """Writes the project \a out_path from its template, every @KEY@ of
    \a fields replaced."""
    with open(template_path) as f:
        text = f.read()
    for key, value in fields.items():
        text = text.replace(key, value)
    if "@" in text.replace("$(PROJECT_DIR)", ""):
        raise ValueError("unfilled field in " + template_path)
    with open(out_path, "w") as f:
        f.write(text)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def here(script):
    return os.path.dirname(os.path.abspath(script))


def graded(first, growth, largest, length):
    """Widths from a face: \a first, growing by \a growth up to \a largest,
    then \a largest up to \a length; a remainder shorter than half the
    next width widens the last element instead."""
    steps = []
    x = 0.0
    d = first
    while x < length - 1e-12:
        d_use = min(d, largest)
        if length - x - d_use < 0.5 * min(d * growth, largest):
            d_use = length - x
        steps.append(d_use)
        x += d_use
        d *= growth
    return steps
