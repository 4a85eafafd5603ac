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


def print_half_hourly_profiles(widths, x_max, half_hours, value, headers):
    """Prints the \a headers lines, then one row per element centre of the
    grid \a widths within \a x_max of the first centre: its x, then
    value(depth from the first centre, time) every 30 minutes of
    \a half_hours (the half hours as numbers)."""
    centres, x = [], 0.0
    for d in widths:
        centres.append(x + d / 2)
        x += d
    for h in headers:
        print(h)
    for xc in centres:
        if xc - centres[0] > x_max:
            break
        print("%.9f " % xc + " ".join("%.7f" % value(xc - centres[0], 1800.0 * k) for k in half_hours))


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


# --- 1D projects of constant conditions (surface and ice benchmarks) ---------

HEADER = """[PROJECT_INFO]
  FILE_VERSION             = 5.9.6

COMMENTS:
{comment}
Written by make_files.py.

[INIT]
  [GENERAL]
    BALANCE_EQUATIONS        = {equations}
    USE_KIRCHHOFF            = no
    START_YEAR               = 2001
    START_TIME               = {start}
    DURATION                 = {duration}

  [SOLVER_SETTINGS]
    [CVODE_SOLVER_SETTINGS]
      INITIAL_DT               = 0.01 s
      MAX_DT                   = {max_dt}
      MIN_DT                   = 1e-09 s
      REL_TOL                  = {rel_tol}
      ABS_TOL_ENERGY           = 0.001
      ABS_TOL_MOISTURE         = {abs_tol_moisture}
      MAX_ORDER                = 5
      MAX_STEPS                = 10000000

[MATERIALS]
  [MATERIAL]
    EXTERNAL                 = $(PROJECT_DIR)/{material}.m6
    [IDENTIFICATION]
      NAME                     = {material}
      UNIQUE_ID                = 1

[CONDITIONS]
"""


def climate(ctype, name, value, unit):
    return ("    [CLIMATE_COND]\n      TYPE                     = %s\n      NAME                     = %s\n"
            "      KIND                     = CONSTANT\n      CONSTVALUE               = %.10g %s\n\n"
            % (ctype, name, value, unit))


def bound(ctype, name, kind, lines):
    return ("    [BOUND_COND]\n      TYPE                     = %s\n      NAME                     = %s\n"
            "      KIND                     = %s\n" % (ctype, name, kind)
            + "".join("      %-24s = %s\n" % kv for kv in lines) + "\n")


def wall(name, orientation, inclination, latitude=50.0, longitude=None, timezone=None):
    text = ("    [WALL_DATA]\n      NAME                     = %s\n      ORIENTATION              = %g Deg\n"
            "      INCLINATION              = %g Deg\n      LATITUDE                 = %g Deg\n"
            % (name, orientation, inclination, latitude))
    if longitude is not None:
        text += "      LONGITUDE                = %g Deg\n" % longitude
    if timezone is not None:
        text += "      TIMEZONE                 = %g h\n" % timezone
    return text + "\n"


def output_format(name, field, unit, space="SINGLE", kind="FIELD", time="NONE", time_unit="h"):
    key = "FIELD_TYPE" if kind == "FIELD" else "FLUX_TYPE"
    return ("    [OUTPUT_FORMAT]\n      NAME                     = %s\n      TYPE                     = %s\n"
            "      %-24s = %s\n      SPACE_TYPE               = %s\n      TIME_TYPE                = %s\n"
            "      TIME_UNIT                = %s\n      VALUE_UNIT               = %s\n"
            "      PRECISION                = 12\n      WIDTH                    = 20\n"
            % (name, kind, key, field, space, time, time_unit, unit))


def project(folder, name, comment, equations, material_name, elements, width, walls, climates, bcs, inits,
            outputs, duration, max_dt, start="0", rel_tol="1e-08", interval="1 h", widths=None, abs_tol_moisture="1e-08"):
    """Writes the 1D project \a folder/\a name.qpj: \a elements elements of
    \a width of one material, the boundary conditions \a bcs ((type, name,
    kind, lines)) on the left face, the other faces closed, the climate
    conditions \a climates ((type, name, value, unit), constant), the
    initial conditions \a inits ((name, type, value)), and \a outputs
    ((file, format name, field, unit, space[, "FLUX"[, time type[, time
    unit]]])) of the
    elements (of the left face for fluxes) recorded every \a interval;
    \a widths, when given, the elements' widths instead."""
    text = HEADER.format(comment=comment, equations=equations, start=start, duration=duration,
                         max_dt=max_dt, material=material_name, rel_tol=rel_tol,
                         abs_tol_moisture=abs_tol_moisture)
    if walls:
        text += "  [WALLS]\n" + "".join(walls)
    text += "  [CLIMATE_CONDITIONS]\n" + "".join(climate(*c) for c in climates)
    text += "  [BOUNDARY_CONDITIONS]\n" + "".join(bound(*b) for b in bcs)
    text += "  [INITIAL_CONDITIONS]\n"
    for iname, itype, value in inits:
        text += ("    [INIT_COND]\n      NAME                     = %s\n      TYPE                     = %s\n"
                 "      VALUE                    = %s\n\n" % (iname, itype, value))
    text += ("[DISCRETISATION]\n  GEOMETRY                 = PLANE2D\n  X_STEPS                  = %s m\n"
             "  Y_STEPS                  = 1 m\n  Z_STEPS                  = 1 m\n\n" % steps_text(widths or [width] * elements))
    text += ("[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n  [GRIDS]\n"
             "    [OUTPUT_GRID]\n      NAME                     = records\n      INTERVAL                 = %s  %s\n"
             "  [FORMATS]\n" % (duration, interval))
    text += "".join(output_format(*o[1:]) for o in outputs)
    text += "  [FILES]\n"
    for o in outputs:
        text += ("    [OUTPUT_FILE]\n      NAME                     = %s\n      OUTPUT_GRID              = records\n"
                 "      OUTPUT_FORMAT            = %s\n" % (o[0], o[1]))
    all_range = "0 0 %d 0" % (elements - 1)
    text += ("\n[ASSIGNMENTS]\n  [SELECTION]\n    TYPE                     = MATERIAL\n"
             "    RANGE                    = %s\n    NAME                     = %s\n" % (all_range, material_name))
    for b in bcs:
        text += ("  [SELECTION]\n    TYPE                     = BOUNDARYCOND\n    RANGE                    = 0 0 0 0\n"
                 "    NAME                     = %s\n    LOCATION                 = LEFT\n"
                 "    CONDITION_TYPE           = %s\n" % (b[1], b[0]))
    for iname, itype, value in inits:
        text += ("  [SELECTION]\n    TYPE                     = INITIALCOND\n    RANGE                    = %s\n"
                 "    NAME                     = %s\n    CONDITION_TYPE           = %s\n" % (all_range, iname, itype))
    for o in outputs:
        flux = len(o) > 5 and o[5] == "FLUX"
        text += ("  [SELECTION]\n    TYPE                     = %s\n    RANGE                    = %s\n"
                 "    NAME                     = %s\n    LOCATION                 = %s\n"
                 % ("FLUXOUTPUT" if flux else "FIELDOUTPUT", "0 0 0 0" if flux else all_range, o[0],
                    "LEFT" if flux else "ELEMENT"))
    write(os.path.join(folder, name + ".qpj"), text)
