#!/usr/bin/env python3
"""Writes the materials Render.m6 and Wool.m6 and the project
balance_2d.qpj: a 2D section where rain, ice and saturation meet.

Thirteen columns (a render of 1 cm, 5 cm of a mineral wool, a render of
1 cm) by four rows of 1 cm. The left face (a facade) and the top face (the
slab's top) take rain of 1 mm/h while the air is warmer than 0 C, and
exchange heat and vapour with outdoor air whose temperature swings by 5 K
about 1 C once a day (90 %); the right face exchanges heat and vapour with
air of -8 C (80 %); the bottom face is closed. The outer render starts
saturated, the rest at 80 %: the rain falls on a full render, part of it
runs off, the wool freezes and thaws every day. Heat, moisture and ice, 4
days, records every 6 hours: the water stored (integrated over the
section) and the moisture flows through the three faces (integrated over
each face and in time), from which the test forms the balance."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmark_files import R_VAPOUR, hygric_material, steps_text, write  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

X_STEPS = [0.0025] * 4 + [0.01] * 5 + [0.0025] * 4
Y_STEPS = [0.01] * 4


def storage(w_sat, pc_scale, n):
    pcs = [10.0 ** (9.0 - 0.025 * k) for k in range(281)]
    rh = [0.0] + [math.exp(-pc / (1000.0 * R_VAPOUR * 293.15)) for pc in pcs] + [1.0]
    theta = [0.0] + [w_sat / (1.0 + (pc / pc_scale) ** n) ** 0.6 / 1000.0 for pc in pcs] + [w_sat / 1000.0]
    return rh, theta


def materials():
    rh, theta = storage(250.0, 2e5, 1.5)
    write(os.path.join(HERE, "Render.m6"), hygric_material(
        "Render", "Capillary active render. Written by make_files.py.", 1600.0, 850.0, 0.3, rh, theta,
        [(0.25 * k / 40, -18.0 + 10.0 * k / 40) for k in range(41)], 2e-11, 0.8))
    rh, theta = storage(100.0, 1e5, 2.0)
    write(os.path.join(HERE, "Wool.m6"), hygric_material(
        "Wool", "Mineral wool that holds water at weak suction. Written by make_files.py.", 60.0, 850.0, 0.95,
        rh, theta, [(0.1 * k / 40, -20.0 + 6.0 * k / 40) for k in range(41)], 1.5e-10, 0.04))


def block(kind, lines, indent="    "):
    return indent + "[" + kind + "]\n" + "".join(indent + "  %-24s = %s\n" % kv for kv in lines) + "\n"


def selection(stype, rng, name, extra):
    return block("SELECTION", [("TYPE", stype), ("RANGE", rng), ("NAME", name)] + extra, "  ")


def main():
    materials()
    nx, ny = len(X_STEPS), len(Y_STEPS)
    last_x, last_y = nx - 1, ny - 1
    text = ("[PROJECT_INFO]\n  FILE_VERSION             = 5.9.6\n\nCOMMENTS:\nRain, ice and a saturated render in a 2D "
            "section; the water balance. Written by make_files.py.\n\n[INIT]\n  [GENERAL]\n"
            "    BALANCE_EQUATIONS        = ENERGY MOISTURE ICE\n    USE_KIRCHHOFF            = no\n"
            "    START_YEAR               = 2001\n    START_TIME               = 0\n    DURATION                 = 4 d\n\n"
            "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT               = 0.01 s\n"
            "      MAX_DT                   = 30 min\n      MIN_DT                   = 1e-09 s\n"
            "      REL_TOL                  = 1e-06\n      ABS_TOL_ENERGY           = 1\n"
            "      ABS_TOL_MOISTURE         = 1e-08\n      MAX_ORDER                = 5\n"
            "      MAX_STEPS                = 1000000\n      PREVENT_OVERFILLING      = yes\n\n[MATERIALS]\n")
    for uid, name in ((1, "Render"), (2, "Wool")):
        text += ("  [MATERIAL]\n    EXTERNAL                 = $(PROJECT_DIR)/%s.m6\n    [IDENTIFICATION]\n"
                 "      NAME                     = %s\n      UNIQUE_ID                = %d\n\n" % (name, name, uid))
    text += "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
    text += block("CLIMATE_COND", [("TYPE", "TEMPER"), ("NAME", "Outdoor temperature"), ("KIND", "SINUS"),
                                   ("MEANVALUE", "1 C"), ("AMPLITUDE1", "5 K"), ("OSCPERIOD1", "1 d"),
                                   ("PHASESHIFT1", "0 h")])
    for ctype, name, value in (("RELHUM", "Outdoor humidity", "90 %"), ("NORRAIN", "Rain", "0.00027777778 l/m2s"),
                               ("TEMPER", "Cold temperature", "-8 C"), ("RELHUM", "Cold humidity", "80 %")):
        text += block("CLIMATE_COND", [("TYPE", ctype), ("NAME", name), ("KIND", "CONSTANT"), ("CONSTVALUE", value)])
    text += "  [BOUNDARY_CONDITIONS]\n"
    text += block("BOUND_COND", [("TYPE", "HEATCOND"), ("NAME", "Outdoor heat"), ("KIND", "EXCHANGE"),
                                 ("EXCOEFF", "17 W/m2K"), ("TEMPER", "Outdoor temperature")])
    text += block("BOUND_COND", [("TYPE", "VAPDIFF"), ("NAME", "Outdoor vapour"), ("KIND", "EXCHANGE"),
                                 ("EXCOEFF", "1e-07 s/m"), ("TEMPER", "Outdoor temperature"),
                                 ("RELHUM", "Outdoor humidity")])
    text += block("BOUND_COND", [("TYPE", "RAIN"), ("NAME", "Rain"), ("KIND", "IMPFLUX"), ("EXPCOEFF", "1 -"),
                                 ("MINRTEMP", "0 C"), ("MINRFLUX", "0 l/m2s"), ("TEMPER", "Outdoor temperature"),
                                 ("RELHUM", "Outdoor humidity"), ("NORRAIN", "Rain")])
    text += block("BOUND_COND", [("TYPE", "HEATCOND"), ("NAME", "Cold heat"), ("KIND", "EXCHANGE"),
                                 ("EXCOEFF", "8 W/m2K"), ("TEMPER", "Cold temperature")])
    text += block("BOUND_COND", [("TYPE", "VAPDIFF"), ("NAME", "Cold vapour"), ("KIND", "EXCHANGE"),
                                 ("EXCOEFF", "3e-08 s/m"), ("TEMPER", "Cold temperature"), ("RELHUM", "Cold humidity")])
    text += "  [INITIAL_CONDITIONS]\n"
    for name, ctype, value in (("Start temperature", "TEMPER", "2 C"), ("Saturated", "RELHUM", "100 %"),
                               ("Start humidity", "RELHUM", "80 %")):
        text += block("INIT_COND", [("NAME", name), ("TYPE", ctype), ("VALUE", value)])
    text += ("[DISCRETISATION]\n  GEOMETRY                 = PLANE2D\n  X_STEPS                  = %s m\n"
             "  Y_STEPS                  = %s m\n  Z_STEPS                  = 1 m\n\n" % (steps_text(X_STEPS), steps_text(Y_STEPS)))
    text += ("[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n  [GRIDS]\n"
             + block("OUTPUT_GRID", [("NAME", "six-hourly"), ("INTERVAL", "4 d  6 h")]) + "  [FORMATS]\n")
    text += block("OUTPUT_FORMAT", [("NAME", "Water"), ("TYPE", "FIELD"), ("FIELD_TYPE", "MOISTURE"),
                                    ("SPACE_TYPE", "INTEGRAL"), ("TIME_TYPE", "NONE"), ("TIME_UNIT", "h"),
                                    ("VALUE_UNIT", "kg"), ("PRECISION", "12"), ("WIDTH", "20")])
    text += block("OUTPUT_FORMAT", [("NAME", "Face flow"), ("TYPE", "FLUX"), ("FLUX_TYPE", "MOISTFLUX"),
                                    ("SPACE_TYPE", "INTEGRAL"), ("TIME_TYPE", "INTEGRAL"), ("TIME_UNIT", "h"),
                                    ("VALUE_UNIT", "kg"), ("PRECISION", "12"), ("WIDTH", "20")])
    faces = (("left", "LEFT", "0 0 0 %d" % last_y), ("top", "TOP", "0 0 %d 0" % last_x),
             ("right", "RIGHT", "%d 0 %d %d" % (last_x, last_x, last_y)))
    text += "  [FILES]\n" + block("OUTPUT_FILE", [("NAME", "water.out"), ("OUTPUT_GRID", "six-hourly"),
                                                  ("OUTPUT_FORMAT", "Water")])
    for face, _, _ in faces:
        text += block("OUTPUT_FILE", [("NAME", "flow_%s.out" % face), ("OUTPUT_GRID", "six-hourly"),
                                      ("OUTPUT_FORMAT", "Face flow")])
    text += "[ASSIGNMENTS]\n"
    text += selection("MATERIAL", "0 0 3 %d" % last_y, "Render", [])
    text += selection("MATERIAL", "4 0 8 %d" % last_y, "Wool", [])
    text += selection("MATERIAL", "9 0 %d %d" % (last_x, last_y), "Render", [])
    outdoor = faces[:2]
    for bc, ctype in (("Outdoor heat", "HEATCOND"), ("Outdoor vapour", "VAPDIFF"), ("Rain", "RAIN")):
        for _, loc, rng in outdoor:
            text += selection("BOUNDARYCOND", rng, bc, [("LOCATION", loc), ("CONDITION_TYPE", ctype)])
    for bc, ctype in (("Cold heat", "HEATCOND"), ("Cold vapour", "VAPDIFF")):
        text += selection("BOUNDARYCOND", faces[2][2], bc, [("LOCATION", "RIGHT"), ("CONDITION_TYPE", ctype)])
    all_range = "0 0 %d %d" % (last_x, last_y)
    text += selection("INITIALCOND", all_range, "Start temperature", [("CONDITION_TYPE", "TEMPER")])
    text += selection("INITIALCOND", "0 0 3 %d" % last_y, "Saturated", [("CONDITION_TYPE", "RELHUM")])
    text += selection("INITIALCOND", "4 0 %d %d" % (last_x, last_y), "Start humidity", [("CONDITION_TYPE", "RELHUM")])
    text += selection("FIELDOUTPUT", all_range, "water.out", [("LOCATION", "ELEMENT")])
    for face, loc, rng in faces:
        text += selection("FLUXOUTPUT", rng, "flow_%s.out" % face, [("LOCATION", loc)])
    write(os.path.join(HERE, "balance_2d.qpj"), text)


if __name__ == "__main__":
    main()
