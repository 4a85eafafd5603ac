#!/usr/bin/env python3
"""Writes the material Wet.m6 and the projects <case>.qpj of case.py."""

import os

import case
from benchmark_files import function, material, project, write

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    rh = case.rh_table()
    write(os.path.join(HERE, "Wet.m6"), material(
        "Wet", "Storage linear in the relative humidity above 85 %, water-tight, conductivity 1000 W/mK. "
        "Written by make_files.py.", case.RHO, case.CE, case.THETA_POR, case.THETA_EFF, case.LAMBDA, 1e9,
        {"MOISTURE_STORAGE": [function("Theta_l(RH)", rh, [case.theta_of_rh(r) for r in rh])],
         "MOISTURE_TRANSPORT": [function("lgKv(Theta_l)", [0.0, case.THETA_EFF], [-22.0, -22.0])],
         "HEAT_TRANSPORT": [function("lambda(Theta_l)", [0.0, case.THETA_EFF], [case.LAMBDA] * 2)]},
        flags="WATER_TIGHT"))
    for name, t_air in case.CASES.items():
        project(HERE, name, "A closed wet layer freezes in air of %g C." % t_air, "ENERGY MOISTURE ICE", "Wet",
                case.ELEMENTS, case.THICKNESS / case.ELEMENTS, [], [("TEMPER", "Air temperature", t_air, "C")],
                [("HEATCOND", "Heat exchange", "EXCHANGE", [("EXCOEFF", "%g W/m2K" % case.ALPHA),
                                                             ("TEMPER", "Air temperature")])],
                [("Start temperature", "TEMPER", "%g C" % case.T_START),
                 ("Start moisture", "MSTMASS", "%g kg/m3" % case.W_START)],
                [("temperature.out", "Temperature", "TEMPER", "C", "SINGLE", "FIELD", "NONE", "min"),
                 ("ice.out", "Ice", "RHO_ICE", "kg/m3", "SINGLE", "FIELD", "NONE", "min")],
                "%d h" % case.DURATION_H, "1 min", interval="%d min" % case.RECORD_MIN)


if __name__ == "__main__":
    main()
