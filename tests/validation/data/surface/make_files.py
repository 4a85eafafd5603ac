#!/usr/bin/env python3
"""Writes the materials Skin.m6 and Slab.m6 and one project
per case of case.py (<case>.qpj). The slab's storage function is tabulated
on 281 capillary pressures (1e2 to 1e9 Pa, equidistant in log10), taken to
relative humidity by Kelvin's relation at 20 C."""

import math
import os

import case
from benchmark_files import R_VAPOUR, hygric_material, material, steps_text, write

HERE = os.path.dirname(os.path.abspath(__file__))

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
      ABS_TOL_MOISTURE         = 1e-08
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


def output_format(name, field, unit, space="SINGLE", kind="FIELD", time="NONE"):
    key = "FIELD_TYPE" if kind == "FIELD" else "FLUX_TYPE"
    return ("    [OUTPUT_FORMAT]\n      NAME                     = %s\n      TYPE                     = %s\n"
            "      %-24s = %s\n      SPACE_TYPE               = %s\n      TIME_TYPE                = %s\n"
            "      TIME_UNIT                = h\n      VALUE_UNIT               = %s\n"
            "      PRECISION                = 12\n      WIDTH                    = 20\n"
            % (name, kind, key, field, space, time, unit))


def project(name, comment, equations, material_name, elements, width, walls, climates, bcs, inits,
            outputs, duration, max_dt, start="0", rel_tol="1e-08"):
    """Text of a 1D project: \a elements elements of \a width, the boundary
    conditions \a bcs ((type, name, kind, lines)) on the left face,
    \a outputs ((file, format name, field, unit, space)) recorded hourly."""
    text = HEADER.format(comment=comment, equations=equations, start=start, duration=duration,
                         max_dt=max_dt, material=material_name, rel_tol=rel_tol)
    if walls:
        text += "  [WALLS]\n" + "".join(walls)
    text += "  [CLIMATE_CONDITIONS]\n" + "".join(climate(*c) for c in climates)
    text += "  [BOUNDARY_CONDITIONS]\n" + "".join(bound(*b) for b in bcs)
    text += "  [INITIAL_CONDITIONS]\n"
    for iname, itype, value in inits:
        text += ("    [INIT_COND]\n      NAME                     = %s\n      TYPE                     = %s\n"
                 "      VALUE                    = %s\n\n" % (iname, itype, value))
    text += ("[DISCRETISATION]\n  GEOMETRY                 = PLANE2D\n  X_STEPS                  = %s m\n"
             "  Y_STEPS                  = 1 m\n  Z_STEPS                  = 1 m\n\n" % steps_text([width] * elements))
    text += ("[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n  [GRIDS]\n"
             "    [OUTPUT_GRID]\n      NAME                     = hourly\n      INTERVAL                 = %s  1 h\n"
             "  [FORMATS]\n" % duration)
    text += "".join(output_format(*o[1:]) for o in outputs)
    text += "  [FILES]\n"
    for o in outputs:
        text += ("    [OUTPUT_FILE]\n      NAME                     = %s\n      OUTPUT_GRID              = hourly\n"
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
    write(os.path.join(HERE, name + ".qpj"), text)


AIR = ("TEMPER", "Air temperature", case.T_AIR, "C")
EXCHANGE = ("HEATCOND", "Heat exchange", "EXCHANGE", [("EXCOEFF", "%g W/m2K" % case.ALPHA),
                                                       ("TEMPER", "Air temperature")])
TEMPERATURE_OUT = ("temperature.out", "Temperature", "TEMPER", "C", "SINGLE")


def radiation_case(name, c):
    ctype, kind = c["kind"].split()
    climates = [AIR]
    lines = []
    walls = []
    if ctype == "SHWRAD":
        lines = [("SURABSOR", "%g -" % c["absorb"]), ("SHWRAD", "Short-wave")]
        climates.append(("SHWRAD", "Short-wave", c["shwrad"], "W/m2"))
    else:
        lines = [("SUREMISS", "%g -" % c["emiss"])]
        if "ground_emiss" in c:
            lines += [("GRDEMISS", "%g -" % c["ground_emiss"]), ("FLAGS", "INCLUDE_GROUND")]
        if "relhum" in c:
            lines += [("FLAGS", "INCLUDE_RH_CLOUD"), ("TEMPER", "Air temperature"), ("RELHUM", "Air humidity"),
                      ("CLOUDCOV", "Clouds")]
            climates += [("RELHUM", "Air humidity", 100 * c["relhum"], "%"), ("CLOUDCOV", "Clouds", c["cloud"], "---")]
        if kind == "IMPFLUX":
            lines.append(("LOWRAD", "Long-wave"))
            climates.append(("LOWRAD", "Long-wave", c["lowrad"], "W/m2"))
        else:
            walls.append(wall("Surface", 180.0, c["inclination"]))
            lines.append(("WALLDATA", "Surface"))
        if kind == "BOLTZMAN":
            lines.append(("SKYTEMP", "Sky"))
            climates.append(("SKYTEMP", "Sky", c["sky"], "C"))
            if "ground" in c:
                lines.append(("GRNDTEMP", "Ground"))
                climates.append(("GRNDTEMP", "Ground", c["ground"], "C"))
        if kind == "LRADCOMP":
            lines += [("SKYEMISS", "Sky emission"), ("GRNDEMISS", "Ground emission")]
            climates += [("SKYEMISS", "Sky emission", c["sky_emission"], "W/m2"),
                         ("GRNDEMISS", "Ground emission", c["ground_emission"], "W/m2")]
    # flags written once, space separated
    flags = [v for k, v in lines if k == "FLAGS"]
    lines = [kv for kv in lines if kv[0] != "FLAGS"] + ([("FLAGS", " ".join(flags))] if flags else [])
    project(name, "Steady surface temperature of a thin skin under " + c["kind"].replace(" ", " / ") + ".",
            "ENERGY", "Skin", 2, case.SKIN["thickness"] / 2, walls, climates,
            [EXCHANGE, (ctype, "Radiation", kind, lines)], [("Start", "TEMPER", "%g C" % case.T_AIR)],
            [TEMPERATURE_OUT], "2 h", "10 min")


def solar_case(name, c):
    walls = [wall("Surface", c["orientation"], c["inclination"], c["latitude"], c.get("longitude"),
                  c.get("timezone"))]
    climates = [AIR, ("DIRRAD", "Direct", case.DIRRAD, "W/m2"), ("DIFRAD", "Diffuse", case.DIFRAD, "W/m2")]
    lines = [("SURABSOR", "%g -" % case.SOLAR_ABSORB), ("GRDREFLE", "%g -" % case.GROUND_REFLECTANCE),
             ("WALLDATA", "Surface"), ("DIRRAD", "Direct"), ("DIFRAD", "Diffuse")]
    project(name, "Surface temperature of a thin skin under the sun through one day.",
            "ENERGY", "Skin", 2, case.SKIN["thickness"] / 2, walls, climates,
            [EXCHANGE, ("SHWRAD", "Sun", "SUNRADM", lines)], [("Start", "TEMPER", "%g C" % case.T_AIR)],
            [TEMPERATURE_OUT], "24 h", case.SOLAR_MAX_DT, start="%d" % (86400 * c["day"]),
            rel_tol=case.SOLAR_REL_TOL)


def rain_case(name, c):
    climates = [("TEMPER", "Air temperature", c.get("air_t", case.RAIN_T), "C"), ("RELHUM", "Air humidity", 100 * case.RAIN_PHI, "%")]
    lines = [("EXPCOEFF", "%g -" % c["exposure"]), ("MINRTEMP", "%g C" % c.get("min_temp", -30.0)),
             ("MINRFLUX", "%g l/m2s" % c.get("min_flux", 0.0)),
             ("TEMPER", "Air temperature"), ("RELHUM", "Air humidity")]
    walls = []
    if c["kind"] == "IMPFLUX":
        climates.append(("NORRAIN", "Rain", c["norrain"], "l/m2s"))
        lines.append(("NORRAIN", "Rain"))
    else:
        walls.append(wall("Facade", c["orientation"], c["inclination"]))
        climates += [("HORRAIN", "Rain", c["horrain"], "l/m2s"), ("WINDVEL", "Wind speed", c["wind"], "m/s"),
                     ("WINDDIR", "Wind direction", c["wind_dir"], "Deg")]
        lines += [("WALLDATA", "Facade"), ("HORRAIN", "Rain"), ("WINDVEL", "Wind speed"),
                  ("WINDDIR", "Wind direction")]
    slab = case.SLAB
    project(name, "Rain taken up by a dry capillary-active slab, closed but for its face.",
            "ENERGY MOISTURE", "Slab", slab["elements"], slab["thickness"] / slab["elements"], walls, climates,
            [("RAIN", "Rain", c["kind"], lines)],
            [("Start temperature", "TEMPER", "%g C" % case.RAIN_T),
             ("Start humidity", "RELHUM", "%g %%" % (100 * case.PHI_START))],
            [("moisture.out", "Moisture", "MOISTURE", "kg/m3", "INTEGRAL"),
             ("rain.out", "Rain flux", "NORMRAIN", "kg/m2s", "SINGLE", "FLUX"),
             ("rain_total.out", "Rain total", "NORMRAIN", "kg/m2", "SINGLE", "FLUX", "INTEGRAL"),
             ("runoff_total.out", "Run-off total", "RAINRUNOFF", "kg/m2", "SINGLE", "FLUX", "INTEGRAL")],
            "%d h" % case.RAIN_HOURS[-1], "2 min")


def main():
    write(os.path.join(HERE, "Skin.m6"), material(
        "Skin", "10 J/m2K in 1 cm, conductivity 1 W/mK. Written by make_files.py.",
        case.SKIN["rho"], case.SKIN["ce"], 0.1, 0.05, case.SKIN["lam"], 10.0, {}, flags="WATER_TIGHT VAPOR_TIGHT"))
    slab = case.SLAB
    pcs = [10.0 ** (9.0 - 0.025 * k) for k in range(281)]
    rh = [0.0] + [math.exp(-pc / (1000.0 * R_VAPOUR * 293.15)) for pc in pcs] + [1.0]
    theta = [0.0] + [case.w_of_pc(pc) / 1000.0 for pc in pcs] + [slab["w_sat"] / 1000.0]
    ws = [slab["w_sat"] * k / 40 for k in range(41)]
    write(os.path.join(HERE, "Slab.m6"), hygric_material(
        "Slab", "Capillary active, takes up rain quickly. Written by make_files.py.",
        slab["rho"], slab["ce"], slab["theta_por"], rh, theta, [(w / 1000.0, case.lg_kl(w)) for w in ws],
        2e-11, slab["lam"]))
    for name, c in case.RADIATION.items():
        radiation_case(name, c)
    for name, c in case.SOLAR.items():
        solar_case(name, c)
    for name, c in case.RAIN.items():
        rain_case(name, c)


if __name__ == "__main__":
    main()
