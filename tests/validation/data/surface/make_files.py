#!/usr/bin/env python3
"""Writes the materials Skin.m6 and Slab.m6 and one project
per case of case.py (<case>.qpj). The slab's storage function is tabulated
on 281 capillary pressures (1e2 to 1e9 Pa, equidistant in log10), taken to
relative humidity by Kelvin's relation at 20 C."""

import math
import os

import case
from benchmark_files import R_VAPOUR, hygric_material, material, project, wall, write

HERE = os.path.dirname(os.path.abspath(__file__))

AIR = ("TEMPER", "Air temperature", case.T_AIR, "C")
EXCHANGE = ("HEATCOND", "Heat exchange", "EXCHANGE", [("EXCOEFF", "%g W/m2K" % case.ALPHA),
                                                       ("TEMPER", "Air temperature")])
TEMPERATURE_OUT = ("temperature.out", "Temperature", "TEMPER", "C", "SINGLE")
# the skin's energy balance through a day: its stored energy and the time
# integrals of the heat its face exchanges with the air and absorbs as
# short-wave radiation
ENERGY_OUT = [("energy.out", "Energy", "ENERGY", "J", "INTEGRAL"),
              ("exchange_total.out", "Exchange total", "HEATFLUX", "J/m2", "SINGLE", "FLUX", "INTEGRAL"),
              ("shortwave_total.out", "Short-wave total", "SHWRAD", "J/m2", "SINGLE", "FLUX", "INTEGRAL")]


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
    project(HERE, name, "Steady surface temperature of a thin skin under " + c["kind"].replace(" ", " / ") + ".",
            "ENERGY", "Skin", 2, case.SKIN["thickness"] / 2, walls, climates,
            [EXCHANGE, (ctype, "Radiation", kind, lines)], [("Start", "TEMPER", "%g C" % case.T_AIR)],
            [TEMPERATURE_OUT], "2 h", "10 min")


def day_case(name, c, comment, condition, kind, lines):
    """A skin under the sun through one day, the short-wave condition \a
    condition of \a kind with \a lines beside the links to the sun."""
    walls = [wall("Surface", c["orientation"], c["inclination"], c["latitude"], c.get("longitude"),
                  c.get("timezone"))]
    climates = [AIR, ("DIRRAD", "Direct", case.DIRRAD, "W/m2"), ("DIFRAD", "Diffuse", case.DIFRAD, "W/m2")]
    lines = lines + [("WALLDATA", "Surface"), ("DIRRAD", "Direct"), ("DIFRAD", "Diffuse")]
    project(HERE, name, comment, "ENERGY", "Skin", 2, case.SKIN["thickness"] / 2, walls, climates,
            [EXCHANGE, ("SHWRAD", condition, kind, lines)], [("Start", "TEMPER", "%g C" % case.T_AIR)],
            [TEMPERATURE_OUT] + ENERGY_OUT, "24 h", case.SOLAR_MAX_DT, start="%d d" % c["day"],
            rel_tol=case.SOLAR_REL_TOL)


def solar_case(name, c):
    day_case(name, c, "Surface temperature of a thin skin under the sun through one day.", "Sun", "SUNRADM",
             [("SURABSOR", "%g -" % case.SOLAR_ABSORB), ("GRDREFLE", "%g -" % case.GROUND_REFLECTANCE)])


def collector_case(name, c):
    coll = case.COLLECTOR
    day_case(name, c, "Surface temperature of a thin skin under a solar collector's gains and losses through one day.",
             "Collector", "SOLARCOLL",
             [("SOLAR_ETA0", "%g -" % coll["eta0"]), ("SOLAR_K0", "%g W/m2K" % coll["k0"]),
              ("SOLAR_K1", "%g W/m2K2" % coll["k1"]), ("GRDREFLE", "%g -" % case.GROUND_REFLECTANCE),
              ("TEMPER", "Air temperature")])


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
    project(HERE, name, "Rain taken up by a dry capillary-active slab, closed but for its face.",
            "ENERGY MOISTURE", "Slab", slab["elements"], slab["thickness"] / slab["elements"], walls, climates,
            [("RAIN", "Rain", c["kind"], lines)],
            [("Start temperature", "TEMPER", "%g C" % case.RAIN_T),
             ("Start humidity", "RELHUM", "%g %%" % (100 * case.PHI_START))],
            [("moisture.out", "Moisture", "MOISTURE", "kg/m3", "INTEGRAL"),
             ("rain.out", "Rain flux", "NORMRAIN", "kg/m2s", "SINGLE", "FLUX"),
             ("rain_total.out", "Rain total", "NORMRAIN", "kg/m2", "SINGLE", "FLUX", "INTEGRAL"),
             ("runoff_total.out", "Run-off total", "RAINRUNOFF", "kg/m2", "SINGLE", "FLUX", "INTEGRAL")],
            "%d h" % case.RAIN_HOURS[-1], "2 min")


def heat_case(name, c):
    climates = [AIR]
    if c["kind"] == "IMPFLUX":
        climates.append(("HEATFLUXDENS", "Heat flux", case.HEAT_FLUX, "W/m2"))
        bcs = [("HEATCOND", "Imposed heat", "IMPFLUX", [("HEATFLUXDENS", "Heat flux")])]
    else:
        lines = [("TEMPER", "Air temperature")]
        if c["kind"] == "EXCHANGE_VEL":
            lines += [("EXCOEFF", "%g W/m2K" % c["coeff"]), ("EXCH_SLOPE", "%g J/m3K" % c["slope"]),
                      ("EXCH_EXP", "%g -" % c["exponent"]), ("WINDVEL", "Wind speed")]
            climates.append(("WINDVEL", "Wind speed", c["wind"], "m/s"))
        climates.append(("SHWRAD", "Short-wave", c["shwrad"], "W/m2"))
        bcs = [("HEATCOND", "Heat exchange", c["kind"], lines),
               ("SHWRAD", "Radiation", "IMPFLUX", [("SURABSOR", "%g -" % c["absorb"]), ("SHWRAD", "Short-wave")])]
    project(HERE, name, "A thin skin under HEATCOND / " + c["kind"] + ".", "ENERGY", "Skin", 2,
            case.SKIN["thickness"] / 2, [], climates, bcs, [("Start", "TEMPER", "%g C" % case.T_AIR)],
            [TEMPERATURE_OUT], "2 h", "10 min")


def vapour_case(name, c):
    lines = [("EXCOEFF", "%g s/m" % c["coeff"]), ("TEMPER", "Air temperature"), ("RELHUM", "Air humidity")]
    climates = [("TEMPER", "Air temperature", case.VAPOUR_T, "C"),
                ("RELHUM", "Air humidity", 100 * case.VAPOUR_PHI_AIR, "%"),
                ("WATFLUXDENS", "Water flux", case.WATER_FLUX, "kg/m2s")]
    if c["kind"] == "EXCHANGE_VEL":
        lines += [("EXCH_SLOPE", "%g s2/m2" % c["slope"]), ("EXCH_EXP", "%g -" % c["exponent"]),
                  ("WINDVEL", "Wind speed")]
        climates.append(("WINDVEL", "Wind speed", c["wind"], "m/s"))
    if "sd" in c:
        lines.append(("SD_VALUE", "%g m" % c["sd"]))
    layer = case.VAPOUR_LAYER
    project(HERE, name, "Water imposed into a hygroscopic layer evaporates through VAPDIFF / " + c["kind"] + ".",
            "MOISTURE", "Slab", layer["elements"], layer["thickness"] / layer["elements"], [], climates,
            [("VAPDIFF", "Vapour exchange", c["kind"], lines),
             ("WATCONTC", "Imposed water", "IMPFLUX", [("TEMPER", "Air temperature"), ("WATFLUXDENS", "Water flux")])],
            [("Start temperature", "TEMPER", "%g C" % case.VAPOUR_T), ("Start humidity", "RELHUM", "50 %")],
            [("vapourpressure.out", "Vapour pressure", "VAPPRESS", "Pa", "SINGLE")], "2 h", "10 min")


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
    for name, c in case.COLLECTOR_CASES.items():
        collector_case(name, c)
    for name, c in case.RAIN.items():
        rain_case(name, c)
    for name, c in case.HEAT.items():
        heat_case(name, c)
    for name, c in case.VAPOUR.items():
        vapour_case(name, c)


if __name__ == "__main__":
    main()
