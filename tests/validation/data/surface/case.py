"""The surface benchmarks: one small project per boundary condition kind,
each with an answer that follows from the condition's formula alone. Their
parameters, in one place for make_files.py (materials, projects) and
reference.py (the answers).

Radiation (heat only): one element 1 cm thick, adiabatic but for its left
face, which exchanges heat with air of T_AIR (ALPHA) and receives the
radiation of the case. The element's heat capacity is small (10 J/(m2 K)), so that it settles within
a second: its
temperature is the surface temperature at which the exchange with the air
balances the absorbed radiation.

Rain (heat and moisture): a dry capillary-active slab 5 cm thick at 20 C
and 80 %, closed but for its left face, which takes rain of 20 C and 100 %
(the rain's temperature is then the air's): every kilogram it takes up is
rain, so the water gained is the integral of the absorbed rain.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

T_AIR = 10.0            # C, radiation cases
ALPHA = 10.0            # W/(m2 K)
SIGMA = 5.67e-8         # W/(m2 K4), the model's Stefan-Boltzmann constant
SKIN = dict(thickness=0.01, rho=10.0, ce=100.0, lam=1.0)        # 10 J/(m2 K)

# Radiation cases: name -> the radiation condition and its climate.
# Steady cases run 2 h and are compared at 1 and 2 h.
RADIATION = {
    # absorbed short-wave radiation measured on the surface
    "sw_imposed": dict(kind="SHWRAD IMPFLUX", absorb=0.6, shwrad=500.0),
    # long-wave balance measured on the surface
    "lw_imposed": dict(kind="LOWRAD IMPFLUX", emiss=0.9, lowrad=-80.0),
    # Stefan-Boltzmann with sky and ground, wall inclined by 60 degrees
    "lw_boltzmann": dict(kind="LOWRAD BOLTZMAN", emiss=0.9, ground_emiss=0.8, inclination=60.0,
                         sky=-20.0, ground=5.0),
    # horizontal roof, sky temperature corrected for the air's humidity and the clouds
    "lw_boltzmann_cloud": dict(kind="LOWRAD BOLTZMAN", emiss=0.85, inclination=0.0, sky=10.0,
                               relhum=0.7, cloud=0.5),
    # measured emissions of sky and ground on a vertical wall (the ground's
    # given negative: its magnitude counts)
    "lw_measured": dict(kind="LOWRAD LRADCOMP", emiss=0.9, ground_emiss=0.9, inclination=90.0,
                        sky_emission=250.0, ground_emission=-330.0),
}

# Solar cases: direct and diffuse radiation on the horizontal, turned to
# the surface by the solar geometry; one day each, hourly records.
DIRRAD, DIFRAD = 400.0, 120.0       # W/m2, constant day and night
GROUND_REFLECTANCE = 0.2
SOLAR_ABSORB = 0.7
SOLAR_MAX_DT = "1 s"       # a record lags the sun by up to a step and the skin's 1 s (see README.md)
SOLAR_REL_TOL = "1e-06"   # the sun's position, taken after each step, limits the accuracy
SOLAR = {
    "sun_south_june": dict(orientation=180.0, inclination=90.0, latitude=50.0, day=171),
    "sun_east_december": dict(orientation=90.0, inclination=90.0, latitude=48.0, day=355),
    # a tilted surface facing north-west, with longitude and time zone
    # (the clock time shifted to solar time by 1 h 15 min and the equation
    # of time)
    "sun_tilted_west": dict(orientation=300.0, inclination=35.0, latitude=40.4, day=80,
                            longitude=-3.7, timezone=1),
    # the southern hemisphere: the sun stands north at noon. The same roof
    # at 33.9 S, 18.4 E in zone +2, and a north facade there in winter
    "sun_south_tilted_west": dict(orientation=300.0, inclination=35.0, latitude=-33.9, day=80,
                                  longitude=18.4, timezone=2),
    "sun_south_north_june": dict(orientation=0.0, inclination=90.0, latitude=-33.9, day=171),
    # the tropics: at 10 N in June the sun passes north of the zenith at
    # noon (a north facade), at 15 S in January south of it, rising and
    # setting south of east and west (a roof of 30 degrees facing south-east)
    "sun_tropic_north_june": dict(orientation=0.0, inclination=90.0, latitude=10.0, day=171),
    "sun_tropic_south_january": dict(orientation=135.0, inclination=30.0, latitude=-15.0, day=20),
}

# Solar collector cases: the same skin and sun, the short-wave condition the
# collector's, q = ETA0 G - (K0 dT + K1 dT^2) with dT = T_s - T_air, beside
# the exchange with the air. A horizontal collector takes G = DIRRAD +
# DIFRAD all day (a steady answer), a tilted one the day's sun.
COLLECTOR = dict(eta0=0.8, k0=3.5, k1=0.015)
COLLECTOR_CASES = {
    "coll_horizontal": dict(orientation=180.0, inclination=0.0, latitude=50.0, day=171),
    "coll_south_june": dict(orientation=180.0, inclination=45.0, latitude=50.0, day=171),
    "coll_tilted_west": dict(orientation=300.0, inclination=35.0, latitude=40.4, day=80,
                             longitude=-3.7, timezone=1),
}

# Rain cases: the slab, the rain and the expected water gain (the air's
# temperature RAIN_T unless the case gives air_t).
RAIN_T, RAIN_PHI = 20.0, 1.0
SLAB = dict(thickness=0.05, elements=20, rho=1600.0, ce=850.0, lam=1.0, theta_por=0.3, w_sat=250.0)
PHI_START = 0.8
RAIN_HOURS = [1, 2]
RAIN = {
    "rain_normal": dict(kind="IMPFLUX", norrain=2e-4, exposure=0.8),
    # vertical wall facing 200 degrees, wind from 240 degrees
    "rain_driving": dict(kind="STDRAIN", horrain=1e-3, wind=4.0, wind_dir=240.0, orientation=200.0,
                         inclination=90.0, exposure=1.0),
    # oblique wind on a steeper wall, another wind speed and rain
    "rain_driving_oblique": dict(kind="STDRAIN", horrain=4e-4, wind=7.0, wind_dir=110.0, orientation=30.0,
                                 inclination=60.0, exposure=0.9),
    # a facade facing 10 degrees, wind from 340 degrees: the angle between
    # them is 30 degrees across north, not 330
    "rain_driving_north": dict(kind="STDRAIN", horrain=6e-4, wind=5.0, wind_dir=340.0, orientation=10.0,
                               inclination=90.0, exposure=1.0),
    # a surface inclined less than 45 degrees takes the horizontal rain
    "rain_roof": dict(kind="STDRAIN", horrain=2e-4, wind=4.0, wind_dir=20.0, orientation=200.0,
                      inclination=30.0, exposure=1.0),
    # wind from behind the wall: no rain
    "rain_lee": dict(kind="STDRAIN", horrain=1e-3, wind=4.0, wind_dir=20.0, orientation=200.0,
                     inclination=90.0, exposure=1.0),
    # rain far heavier than the slab can take: the rest runs off
    "rain_runoff": dict(kind="IMPFLUX", norrain=5e-3, exposure=1.0),
    # cut-offs: air not warmer than the lowest rain temperature, rain not
    # heavier than the least rain flux
    "rain_cold_cutoff": dict(kind="IMPFLUX", norrain=2e-4, exposure=1.0, air_t=-2.0, min_temp=0.0),
    "rain_light_cutoff": dict(kind="IMPFLUX", norrain=2e-4, exposure=1.0, min_flux=2e-4),
}


def w_of_pc(pc):
    """Storage function of the slab: moisture content (kg/m3) at the
    capillary pressure pc (Pa, positive)."""
    return SLAB["w_sat"] / (1.0 + (pc / 2e5) ** 1.5) ** 0.6


def lg_kl(w):
    """Liquid conductivity (s), log10: 1e-18 dry, 1e-8 at saturation."""
    return -18.0 + 10.0 * w / SLAB["w_sat"]


def driving_rain_factor(inclination, orientation, wind_dir, rain, wind):
    """Share of the horizontal rain (kg/(m2 s)) that the surface receives:
    1 below 45 degrees inclination, else cos of the angle between the wind
    and the surface normal in the horizontal, times 1/sqrt(1 + 1142
    sqrt(R)/v^4) exp(-12/(5 v R^(1/4))) with R in mm/h, 0 with the wind
    from behind. Angles in degrees."""
    if inclination < 45.0:
        return 1.0
    if rain <= 1e-10 or wind <= 1e-10:
        return 0.0
    gamma = abs(orientation - wind_dir) % 360.0
    gamma = min(gamma, 360.0 - gamma)
    if gamma >= 90.0:
        return 0.0
    R = 3600.0 * rain
    return math.cos(math.radians(gamma)) / math.sqrt(1 + 1142 * math.sqrt(R) / wind ** 4) \
        * math.exp(-12.0 / (5.0 * wind * R ** 0.25))


def rain_on_surface(c):
    """Rain flux density (kg/(m2 s)) taken by the surface of case \a c,
    the exposure coefficient and the cut-offs applied."""
    if c.get("air_t", RAIN_T) <= c.get("min_temp", -1e9):
        return 0.0
    if c["kind"] == "IMPFLUX":
        r = c["norrain"]
    else:
        r = driving_rain_factor(c["inclination"], c["orientation"], c["wind_dir"], c["horrain"], c["wind"]) \
            * c["horrain"]
    if r <= c.get("min_flux", 0.0):
        return 0.0
    return r * c["exposure"]


# Exchange cases. Heat (the skin, heat only): an imposed heat flux alone
# warms the skin at q / C; a surface value or an exchange growing with the
# wind against absorbed short-wave radiation settles at T_air + q / alpha.
HEAT_FLUX = 0.01        # W/m2 into the skin: 3.6 K an hour
SKIN_CAPACITY = SKIN["rho"] * SKIN["ce"] * SKIN["thickness"]     # J/(m2 K)
HEAT = {
    "hc_imposed": dict(kind="IMPFLUX"),
    "hc_surfval": dict(kind="SURFVAL", absorb=0.6, shwrad=500.0),
    "hc_exchange_vel": dict(kind="EXCHANGE_VEL", absorb=0.6, shwrad=500.0, coeff=4.0, slope=4.0, exponent=0.8,
                            wind=3.0),
}
SURFACE_VALUE_COEFFICIENT = 1e4     # W/(m2 K), by which a surface value is held

# Vapour (a 2 mm hygroscopic layer of the slab's material, moisture only,
# 20 C, from 50 %): water imposed into the face evaporates through the same
# face into air of 20 C and 50 %; the layer settles where the vapour
# exchange carries the imposed flux away, pv_s = pv_air + g / beta.
VAPOUR_T, VAPOUR_PHI_AIR = 20.0, 0.5
VAPOUR_LAYER = dict(thickness=0.002, elements=2)
WATER_FLUX = 1e-6       # kg/(m2 s) imposed into the face
DELTA_AIR = 2.662e-5 / (461.89 * 293.15)    # s, vapour permeability of still air (the model's)
VAPOUR = {
    "vd_exchange": dict(kind="EXCHANGE", coeff=2e-8),
    "vd_exchange_vel": dict(kind="EXCHANGE_VEL", coeff=1e-8, slope=5e-9, exponent=0.7, wind=2.0),
    "vd_coating": dict(kind="EXCHANGE", coeff=5e-8, sd=0.02),
}


def vapour_beta(c):
    """Exchange coefficient (s/m) of vapour case \\a c."""
    beta = c["coeff"]
    if c["kind"] == "EXCHANGE_VEL":
        beta += c["slope"] * c["wind"] ** c["exponent"]
    if "sd" in c:
        beta = 1 / (1 / beta + c["sd"] / DELTA_AIR)
    return beta


def heat_alpha(c):
    if c["kind"] == "SURFVAL":
        return SURFACE_VALUE_COEFFICIENT
    return c["coeff"] + c["slope"] * c["wind"] ** c["exponent"]
