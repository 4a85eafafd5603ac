#!/usr/bin/env python3
"""Section texts of the example materials.

The example materials hold typical values of six common building materials,
not data of a particular product:

- dry density, specific heat capacity, thermal conductivity and vapour
  diffusion resistance factor: design values of the kind tabulated in
  EN ISO 10456 (for the brick, a typical solid clay brick);
- porosity, effective (capillary) saturation, sorption moisture at 80 %
  relative humidity, water absorption coefficient and air permeability:
  typical values within the ranges published for these materials (for
  example Hens, Building Physics - Heat, Air and Moisture, 2nd ed., 2012;
  Kumaran, IEA Annex 24 final report vol. 3, Material properties, 1996).

The tables are computed from these values:

- moisture retention Theta_l(pC): a bimodal log-normal pore-size
  distribution over pC = log10(capillary pressure / Pa) (one capillary and
  one hygroscopic mode), Theta_l(pC) = THETA_EFF * (1 - sum_i W_i *
  (Phi((pC - c_i)/s_i) - Phi(-c_i/s_i)) / (1 - Phi(-c_i/s_i))), with the
  weight of the hygroscopic mode chosen so that the curve meets THETA_80 at
  80 % relative humidity and 20 C, tabulated up to pC 10.5 and ending at
  (pC 12, 0); and its inverse pC(Theta_l), the same points with the axes
  exchanged;
- liquid water conductivity: KLEFF from the water absorption coefficient by
  the sharp-front estimate AW^2 = 2 rho_w THETA_EFF KLEFF p_c with p_c the
  capillary pressure at the centre of the capillary mode, and lgKl(Theta_l)
  falling linearly by eight decades from THETA_EFF to the dry state.

Usage: make_examples.py OUTPUT_FOLDER writes one text per material
(<file name>.txt); the material files in this folder were written from these
texts by the material writer of the materials library (read with
MM::Material::readASCII, written with MM::Material::write), and the test
tests/materials/ExampleMaterials.cpp checks that writing each file again
gives the same bytes.
"""

import math
import os
import sys

RHO_W = 1000.0          # kg/m3
R_V = 461.89            # J/(kg K)
T_REF = 293.15          # K
PC_80 = math.log10(-math.log(0.8) * RHO_W * R_V * T_REF)  # pC at 80 % RH, about 7.48

DATE = "15.06.24"


def phi(x):
    return 0.5 * (1.0 + math.erf(x / math.sqrt(2.0)))


def mode_fraction(pc, centre, sigma):
    """Drained fraction of one mode between pC 0 and pc."""
    lo = phi(-centre / sigma)
    return (phi((pc - centre) / sigma) - lo) / (1.0 - lo)


def retention(theta_eff, theta_80, cap_centre, cap_sigma, hyg_centre, hyg_sigma):
    fc = mode_fraction(PC_80, cap_centre, cap_sigma)
    fh = mode_fraction(PC_80, hyg_centre, hyg_sigma)
    # theta_80 / theta_eff = 1 - (1 - wh) fc - wh fh
    wh = (theta_80 / theta_eff - 1.0 + fc) / (fc - fh)
    assert 0.0 < wh < 1.0, wh

    def theta(pc):
        return theta_eff * (1.0 - (1.0 - wh) * mode_fraction(pc, cap_centre, cap_sigma)
                            - wh * mode_fraction(pc, hyg_centre, hyg_sigma))

    xs = [0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.25, 3.5, 3.75, 4.0, 4.25, 4.5, 4.75, 5.0, 5.25, 5.5,
          5.75, 6.0, 6.25, 6.5, 6.75, 7.0, 7.25, 7.5, 7.75, 8.0, 8.25, 8.5, 8.75, 9.0, 9.5, 10.0, 10.5]
    ys = [float("%.6g" % theta(x)) for x in xs]
    ys[0] = theta_eff
    # the dry end: the content reaches 0 at pC 12
    xs.append(12.0)
    ys.append(0.0)
    # strictly falling tables: drop points that round to the value before
    px, py = [xs[0]], [ys[0]]
    for x, y in zip(xs[1:], ys[1:]):
        if y < py[-1]:
            px.append(x)
            py.append(y)
    return px, py


def kleff(aw, theta_eff, cap_centre):
    return aw * aw / (2.0 * RHO_W * theta_eff * 10.0 ** cap_centre)


def liquid_table(theta_eff, kl_eff):
    lg = math.log10(kl_eff)
    xs = [theta_eff * i / 10.0 for i in range(11)]
    ys = [lg - 8.0 * (1.0 - x / theta_eff) for x in xs]
    return ["%.6g" % x for x in xs], ["%.6g" % y for y in ys]


def fmt(values):
    return " ".join(v if isinstance(v, str) else "%.6g" % v for v in values)


# hatching of the drawings by category (MaterialIdentification::HatchingType)
HATCHING = {"BRICK": 5, "PLASTER": 9, "INSULATION": 10, "TIMBER": 6, "BUILDING_BOARDS": 9, "CONCRETE": 3}

MATERIALS = [
    dict(file="Brick_1", name="EN: Solid clay brick |DE: Vollziegel", category="BRICK", colour="#ffb0502c",
         flags="", rho=1800, ce=850, por=0.32, eff=0.28, cap=0.25, t80=0.005, lam=0.75, mew=12, aw=0.25,
         kg=5e-12, modes=(4.5, 0.6, 8.2, 0.7)),
    dict(file="LimePlaster_2", name="EN: Lime plaster |DE: Kalkputz", category="PLASTER", colour="#ffe8e0c8",
         flags="", rho=1600, ce=1000, por=0.30, eff=0.26, cap=0.24, t80=0.004, lam=0.80, mew=10, aw=0.15,
         kg=1e-11, modes=(4.8, 0.6, 8.2, 0.7)),
    dict(file="MineralWool_3", name="EN: Mineral wool |DE: Mineralwolle", category="INSULATION",
         colour="#fff0d850", flags="WATER_TIGHT", rho=60, ce=1030, por=0.95, eff=0.90, cap=None, t80=0.0005,
         lam=0.04, mew=1.3, aw=None, kg=5e-5, modes=(3.0, 0.5, 8.2, 0.7)),
    dict(file="Spruce_4", name="EN: Spruce, radial |DE: Fichte, radial", category="TIMBER", colour="#ffd8a860",
         flags="WOOD", rho=450, ce=1600, por=0.70, eff=0.55, cap=0.45, t80=0.07, lam=0.13, mew=50, aw=0.008,
         kg=5e-14, modes=(5.5, 0.7, 7.6, 0.8)),
    dict(file="GypsumBoard_5", name="EN: Gypsum plasterboard |DE: Gipskartonplatte", category="BUILDING_BOARDS",
         colour="#ffe0e0e0", flags="", rho=850, ce=1000, por=0.65, eff=0.60, cap=0.55, t80=0.006, lam=0.25,
         mew=10, aw=0.30, kg=1e-10, modes=(4.8, 0.5, 8.2, 0.7)),
    dict(file="Concrete_6", name="EN: Concrete |DE: Beton", category="CONCRETE", colour="#ff909090", flags="",
         rho=2300, ce=1000, por=0.15, eff=0.12, cap=0.10, t80=0.05, lam=2.0, mew=130, aw=0.02, kg=1e-13,
         modes=(6.0, 0.8, 8.3, 0.9)),
]


def section_text(m):
    lines = ["[IDENTIFICATION]",
             "NAME = " + m["name"],
             "DATE = " + DATE,
             "COLOUR = " + m["colour"],
             "CATEGORY = " + m["category"],
             "HATCHING = %d" % HATCHING[m["category"]],
             # no ';' inside a value: a project file cuts its lines there, so
             # such a text would not survive a copy of the material into one
             "COMMENTS = EN: Example material with typical values (design values of EN ISO 10456 type, "
             "hygric values within published ranges), not data of a particular product."]
    if m["flags"]:
        lines.append("FLAGS = " + m["flags"])
    lines += ["[STORAGE_BASE_PARAMETERS]",
              "RHO = %g kg/m3" % m["rho"],
              "CE = %g J/kgK" % m["ce"],
              "THETA_POR = %g m3/m3" % m["por"],
              "THETA_EFF = %g m3/m3" % m["eff"]]
    if m["cap"] is not None:
        lines.append("THETA_CAP = %g m3/m3" % m["cap"])
    lines += ["THETA_80 = %g m3/m3" % m["t80"],
              "[TRANSPORT_BASE_PARAMETERS]",
              "LAMBDA = %g W/mK" % m["lam"],
              "MEW = %g -" % m["mew"]]
    kl = None
    if m["aw"] is not None:
        kl = float("%.3g" % kleff(m["aw"], m["eff"], m["modes"][0]))
        lines += ["AW = %g kg/m2s05" % m["aw"], "KLEFF = %g s" % kl]
    lines.append("KG = %g s" % m["kg"])
    xs, ys = retention(m["eff"], m["t80"], *m["modes"])
    lines += ["[MOISTURE_STORAGE]", "FUNCTION = Theta_l(pC)_de", fmt(xs), fmt(ys),
              # its inverse, the same points with the axes exchanged
              "FUNCTION = pC(Theta_l)_de", fmt(ys[::-1]), fmt(xs[::-1])]
    if kl is not None:
        lx, ly = liquid_table(m["eff"], kl)
        lines += ["[MOISTURE_TRANSPORT]", "FUNCTION = lgKl(Theta_l)", fmt(lx), fmt(ly)]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_examples.py OUTPUT_FOLDER")
    for m in MATERIALS:
        with open(os.path.join(sys.argv[1], m["file"] + ".txt"), "w") as f:
            f.write(section_text(m))


if __name__ == "__main__":
    main()
