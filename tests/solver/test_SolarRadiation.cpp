// Solar geometry and radiation on inclined surfaces: sun positions against
// published worked examples, the direct radiation factor and the global
// radiation on tilted surfaces against hand calculations.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "solver/SolarGeometry.h"
#include "solver/SolarRadiation.h"

using namespace MORVENA_SOLVER_LIB;

namespace {

const double PI = 3.141592653589793;
const double DEG = PI / 180;

// Solar zenith angle and azimuth (clockwise from north) in degrees.
double zenithDeg(double phi, double t) {
    return 90 - std::asin(sinSolarAltitude(phi, t)) / DEG;
}

double azimuthDeg(double phi, double t) {
    const double sinA = sinSolarAzimuth(phi, t);
    const double cosA = (azimuthQuadrantIndicator(phi, t) >= 0 ? 1.0 : -1.0) * std::sqrt(1 - sinA * sinA);
    double A = std::atan2(sinA, cosA) / DEG;
    return A < 0 ? A + 360 : A;
}

// the angle between two azimuths in degrees, across north too
double angleBetweenDeg(double a, double b) {
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return std::min(d, 360 - d);
}

// day index (0 = 1 January) plus the solar time of day
double solarTime(int dayIndex, double hours) {
    return dayIndex + hours / 24;
}

// The sun's direction as a unit vector in east-north-up axes at latitude
// phi and solar time t, from the declination and the hour angle (0 at noon).
struct SunVector {
    double east, north, up;
    // cos of the angle of incidence on a surface of inclination beta and
    // orientation gamma
    double dot(double beta, double gamma) const {
        return east * std::sin(beta) * std::sin(gamma) + north * std::sin(beta) * std::cos(gamma)
               + up * std::cos(beta);
    }
};

SunVector sunVector(double phi, double t) {
    const double delta = declination(t);
    const double omega = 2 * PI * (t - std::floor(t)) - PI;
    return {-std::cos(delta) * std::sin(omega),
            std::cos(phi) * std::sin(delta) - std::sin(phi) * std::cos(delta) * std::cos(omega),
            std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(omega)};
}

} // namespace


TEST(SolarGeometry, DeclinationZeroAndLargest) {
    EXPECT_LT(std::fabs(declinationDeg(81.25)), 1e-12);
    EXPECT_NEAR(declinationDeg(172.5), 23.5, 1e-12);
    EXPECT_NEAR(declination(172.5), 23.5 * DEG, 1e-12);
    EXPECT_NEAR(sinDeclination(172.5), std::sin(23.5 * DEG), 1e-12);
    EXPECT_NEAR(cosDeclination(81.25), 1.0, 1e-12);
    // the rate is the derivative of the declination (central difference)
    const double h = 1e-4;
    for (double t : {10.3, 81.25, 172.5, 300.0})
        EXPECT_NEAR(declinationRate(t), (declination(t + h) - declination(t - h)) / (2 * h), 1e-9) << t;
}


// Published sun positions: the worked examples of Duffie and Beckman, Solar
// Engineering of Thermal Processes, examples 1.6.1 and 1.6.2, Madison (WI),
// latitude 43 degrees north, in true solar time. Their declinations (Cooper's
// formula) differ from the simple sine of this model by up to 0.3 degrees,
// which bounds the tolerances.
TEST(SolarGeometry, PublishedSunPositions) {
    const double phi = 43 * DEG;
    // 13 February (day index 43), 9:30: declination -14, hour angle -37.5,
    // zenith 66.5, azimuth 40 degrees east of south
    const double t1 = solarTime(43, 9.5);
    EXPECT_NEAR(declinationDeg(t1), -14.0, 0.3);
    EXPECT_NEAR(std::fmod(t1, 1.0) * 360 - 180, -37.5, 1e-9);   // hour angle from noon
    EXPECT_NEAR(zenithDeg(phi, t1), 66.5, 0.4);
    EXPECT_NEAR(azimuthDeg(phi, t1), 180 - 40.0, 0.5);
    // 1 July (day index 181), 18:30: declination 23.1, hour angle 97.5,
    // zenith 79.6, azimuth 112 degrees west of south
    const double t2 = solarTime(181, 18.5);
    EXPECT_NEAR(declinationDeg(t2), 23.1, 0.2);
    EXPECT_NEAR(zenithDeg(phi, t2), 79.6, 0.4);
    EXPECT_NEAR(azimuthDeg(phi, t2), 180 + 112.0, 0.5);
    // 13 February, 10:30, surface tilted 45 degrees facing 15 degrees west of
    // south: angle of incidence 35.0 degrees (cos 0.818)
    const double t3 = solarTime(43, 10.5);
    const double cosIncidence = directRadiationFactor(45 * DEG, 195 * DEG, phi, t3) * sinSolarAltitude(phi, t3);
    EXPECT_NEAR(cosIncidence, 0.818, 0.006);
}


// At solar noon the sun stands on the meridian: due south where the latitude
// lies north of the declination, due north where it lies south of it (the
// southern hemisphere, the tropics in their summer).
TEST(SolarGeometry, NoonPlacesTheSunOnTheMeridianOnTheEquatorsSideOfTheZenith) {
    for (double phiDeg : {-60.0, -33.9, -20.0, -10.0, 0.0, 10.0, 20.0, 30.0, 52.0})
        for (int day : {0, 100, 171, 200, 300, 355}) {
            const double t = day + 0.5;
            const double expected = phiDeg > declinationDeg(t) ? 180 : 0;
            EXPECT_LT(angleBetweenDeg(azimuthDeg(phiDeg * DEG, t), expected), 1e-6) << phiDeg << " " << day;
        }
}


// The sun's azimuth and the direct radiation factor of a few surfaces
// against the sun's direction worked out as a vector in east-north-up axes
// from the declination and the hour angle, in both hemispheres and in the
// tropics, every 20 minutes of the day while the sun is up.
TEST(SolarGeometry, AzimuthAndFactorFollowTheSunsDirectionAtEveryLatitude) {
    struct Surface { double beta, gamma; };
    const Surface surfaces[] = {{PI / 2, 0}, {PI / 2, PI / 2}, {PI / 2, PI}, {35 * DEG, 300 * DEG}, {PI / 6, 135 * DEG}};
    int checked = 0;
    for (double phiDeg : {-60.0, -33.9, -15.0, 0.0, 10.0, 23.0, 48.0})
        for (int day : {20, 80, 171, 266, 355})
            for (int step = 0; step < 72; ++step) {
                const double t = day + step / 72.0;
                const double phi = phiDeg * DEG;
                const SunVector sun = sunVector(phi, t);
                if (sun.up < 0.02 || sun.up > 0.999)     // near the horizon the factor is capped, at the zenith A is undefined
                    continue;
                double A = std::atan2(sun.east, sun.north) / DEG;
                A = A < 0 ? A + 360 : A;
                EXPECT_LT(angleBetweenDeg(azimuthDeg(phi, t), A), 1e-6) << phiDeg << " " << t;
                for (const Surface & s : surfaces) {
                    const double cosIncidence = sun.dot(s.beta, s.gamma);
                    const double F = cosIncidence > 0 ? std::min(cosIncidence / sun.up, 5.0) : 0.0;
                    EXPECT_NEAR(directRadiationFactor(s.beta, s.gamma, phi, t), F, 1e-9)
                        << phiDeg << " " << t << " " << s.beta << " " << s.gamma;
                }
                ++checked;
            }
    EXPECT_GT(checked, 1000);
}


// The sun at and within a fifth of a second of the zenith (the latitude
// equal to the noon declination): the altitude's sine rounds to 1 or just
// above, its cosine to 0 or a few digits, the azimuth is undefined. Every
// surface gets the factor of the sun's direction as a vector, near cos(beta)
// (a roof 1), within what the altitude's cosine keeps of its digits (1.5e-8
// at the zenith), and the azimuth's sine stays a sine.
TEST(SolarGeometry, SunAtTheZenithGivesEverySurfaceTheFactorOfTheSunsDirection) {
    const double betas[] = {0, PI / 6, 35 * DEG, PI / 2};
    const double gammas[] = {0, 135 * DEG, PI, 300 * DEG};
    struct Place { double phi, t; };
    std::vector<Place> places;
    for (int day : {20, 81, 100, 150, 171, 172, 200, 266, 355})
        for (double dt : {0.0, 1e-9, -1e-9, 3e-8, -3e-8, 1e-7, -1e-7, 1e-6, -1e-6, 2.5e-6})
            places.push_back({declination(day + 0.5), day + 0.5 + dt});
    // latitudes a few digits off the declination where the altitude's sine
    // as formed rounds to 1.0000000000000002 at noon
    for (const Place & p : {Place{-0.39371867175405501, 6.5}, Place{-0.21917417349624682, 48.5},
                            Place{0.037016912131288673, 86.5}, Place{0.11324182903051425, 97.5}})
        places.push_back(p);
    int checked = 0;
    for (const Place & p : places) {
        const double t = p.t, phi = p.phi, day = std::floor(t), dt = t - day - 0.5;
        const SunVector sun = sunVector(phi, t);
        const double sinA = sinSolarAzimuth(phi, t);
        EXPECT_TRUE(sinA >= -1 && sinA <= 1) << day << " " << dt << " " << sinA;
        const double s = sinSolarAltitude(phi, t);
        EXPECT_TRUE(s >= 0.9999999 && s <= 1) << day << " " << dt << " " << s;
        for (double beta : betas)
            for (double gamma : gammas) {
                const double F = sun.dot(beta, gamma) / sun.up;
                EXPECT_NEAR(directRadiationFactor(beta, gamma, phi, t), std::max(F, 0.0), 1e-7)
                    << day << " " << dt << " " << beta << " " << gamma;
                ++checked;
            }
    }
    EXPECT_EQ(checked, (9 * 10 + 4) * 16);
}


TEST(SolarGeometry, DirectRadiationFactorTable) {
    struct Case { double beta, gamma, phi, t, F, tol; };
    const Case cases[] = {
        {PI / 2, PI, 0.7854, 171.5, 0.39398, 1e-4},     // south wall at noon, midsummer: cot(68.5 deg)
        {PI / 4, PI, 0.7854, 0.5, 2.4676, 1e-4},        // 45 degrees south, 1 January noon
        {0, PI, 0.7854, 100.5, 1, 1e-12},               // horizontal, sun up
        {0, PI, 0.7854, 100.0, 0, 0},                   // horizontal, midnight
        {PI / 2, 0, 0.7854, 100.5, 0, 0},               // north wall at noon
        {PI / 2, PI / 2, 0.7854, 100.75, 0, 0},         // east wall in the afternoon
    };
    for (const Case & c : cases)
        EXPECT_NEAR(directRadiationFactor(c.beta, c.gamma, c.phi, c.t), c.F, c.tol)
            << c.beta << " " << c.gamma << " " << c.t;
}


TEST(SolarGeometry, FactorIsCappedNearSunriseAndZeroAtNight) {
    const double phi = 0.7854;
    // find sunrise on day 172 by bisection of the altitude sine
    double lo = 172.0, hi = 172.5;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (sinSolarAltitude(phi, mid) < 0 ? lo : hi) = mid;
    }
    // an east wall just after sunrise gets the cap, before sunrise nothing
    EXPECT_EQ(directRadiationFactor(PI / 2, PI / 2, phi, hi + 1e-6), 5.0);
    EXPECT_EQ(directRadiationFactor(PI / 2, PI / 2, phi, lo - 1e-3), 0.0);
    // everywhere in [0, 5], never NaN
    for (double t = 0; t < 365; t += 0.0137) {
        const double F = directRadiationFactor(1.2, 2.5, phi, t);
        EXPECT_TRUE(F >= 0 && F <= 5) << t;
    }
}


TEST(SolarGeometry, SurfaceSeesSunRules) {
    EXPECT_EQ(surfaceSeesSun(0, -10, PI / 2), 1.0);    // sun down: cos(beta) > 0 decides
    EXPECT_EQ(surfaceSeesSun(1, -10, 0), 1.0);          // horizontal surface
    EXPECT_EQ(surfaceSeesSun(1, -0.1, PI / 2), 0.0);    // facing away
    EXPECT_EQ(surfaceSeesSun(1, 0.1, PI / 2), 1.0);
    EXPECT_EQ(sunAboveHorizon(std::nan("")), 0.0);
}


TEST(SolarRadiation, EquationOfTimeAndTrueSolarTime) {
    // day 0: about -3.256 min
    EXPECT_NEAR(equationOfTime(0), -3.256, 1e-3);
    EXPECT_DOUBLE_EQ(dayOfYear(3.1536e7 + 86400 * 2.25), 2.25);
    // without longitude and time zone the clock time is the solar time
    EXPECT_EQ(trueSolarTime(12345.0, false, 0.3, 3600), 12345.0);
    // 15 degrees east in zone +1 h: only the equation of time remains
    const double t = 86400 * 100 + 43200;
    EXPECT_NEAR(trueSolarTime(t, true, 15 * 0.01745329252, 3600), t + 60 * equationOfTime(100.5), 1e-6);
    // 10 degrees east in zone +1 h: the sun comes 20 min later
    EXPECT_NEAR(trueSolarTime(t, true, 10 * 0.01745329252, 3600),
                t - 1200 + 60 * equationOfTime((t - 1200) / 86400), 1e-6);
    // a shift below the start of the year wraps into its end
    const double early = trueSolarTime(60, true, 15 * 0.01745329252, 3600);
    EXPECT_NEAR(early, 3.1536e7 + 60 + 60 * equationOfTime(60.0 / 86400), 1e-6);
    // zone -12 h at longitude 179 degrees east: -359 degrees fold to 1 degree
    EXPECT_NEAR(trueSolarTime(t, true, 179 * 0.01745329252, -12 * 3600),
                t - 240 + 60 * equationOfTime((t - 240) / 86400), 1e-6);
}


TEST(SolarRadiation, GlobalRadiationOnTiltedSurfaces) {
    const double phi = 0.7854;
    // horizontal: the sum, whatever reflectance and time
    EXPECT_DOUBLE_EQ(globalRadiation(500, 200, 0, PI, phi, 100.1, 0.9), 700);
    // vertical south wall at noon on day 171: I_dir F + I_dif/2 + rho (I_dir + I_dif)/2
    const double F = directRadiationFactor(PI / 2, PI, phi, 171.5);
    EXPECT_NEAR(globalRadiation(600, 150, PI / 2, PI, phi, 171.5, 0.2), 600 * F + 75 + 0.1 * 750, 1e-9);
    EXPECT_NEAR(globalRadiation(600, 150, PI / 2, PI, phi, 171.5, 0.2), 600 * 0.39398 + 150.0, 0.1);
    // 30 degrees tilt, hand calculation: cos^2(15) = 0.9330127, sin^2(15) = 0.0669873
    const double F30 = directRadiationFactor(PI / 6, PI, phi, 171.5);
    EXPECT_NEAR(globalRadiation(800, 100, PI / 6, PI, phi, 171.5, 0.25),
                800 * F30 + 0.9330127 * 100 + 0.0669873 * 0.25 * 900, 1e-5);
    // at night nothing
    EXPECT_EQ(globalRadiation(0, 0, PI / 2, PI, phi, 171.0, 0.2), 0);
}
