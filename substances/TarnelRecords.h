#ifndef SUBSTANCES_TARNELRECORDS_H
#define SUBSTANCES_TARNELRECORDS_H

#include <array>
#include <string>
#include <vector>

namespace TARNEL {

/*! Six coefficients a0..a5 of one temperature-dependent Pitzer parameter,
    evaluated by TARNEL::temperatureFunction(). */
typedef std::array<double, 6> TemperatureCoefficients;

/*! One ion of the Pitzer model. */
struct Ion {
    int         kind = 0;       ///< 0 cation, 1 anion
    std::string name;           ///< species name, the key of all references by name
    int         charge = 0;     ///< charge number z with sign
};

/*! A cation-anion pair with its second and third virial parameters. */
struct IonPair {
    std::string cationName;
    std::string anionName;
    int cationIndex = -1;       ///< position of the cation in Tarnel::ions (set by selection)
    int anionIndex = -1;        ///< position of the anion in Tarnel::ions (set by selection)
    TemperatureCoefficients beta0 = {};
    TemperatureCoefficients beta1 = {};
    TemperatureCoefficients beta2 = {};
    TemperatureCoefficients beta3 = {};
    TemperatureCoefficients c = {};     ///< C_MX itself (not C^phi)
    double alpha1 = 0;
    double alpha2 = 0;
    double alpha3 = 0;
    // results of the last calculation
    double cValue = 0;          ///< C_MX(T)
    double bPhi = 0;            ///< B^phi_MX
    double bValue = 0;          ///< B_MX
    double bPrime = 0;          ///< B'_MX
};

/*! A pair of two cations or two anions with its theta parameter. */
struct IonPairSameKind {
    int kind = 0;               ///< 0 two cations, 1 two anions (set by selection)
    std::string ion1Name;
    int ion1Index = -1;
    std::string ion2Name;
    int ion2Index = -1;
    TemperatureCoefficients theta = {};
    // results of the last calculation
    double phiPhi = 0;          ///< Phi^phi
    double phiValue = 0;        ///< Phi
    double phiPrime = 0;        ///< Phi'
};

/*! Three ions with a psi parameter: kind 0 = cation, cation, anion;
    kind 1 = cation, anion, anion. */
struct IonTriple {
    int kind = 0;               ///< kind of the second ion (set by selection)
    std::string ion1Name;
    std::string ion2Name;
    std::string ion3Name;
    int ion1Index = -1;
    int ion2Index = -1;
    int ion3Index = -1;
    TemperatureCoefficients psi = {};
    double psiValue = 0;        ///< psi(T) of the last calculation
};

/*! A salt (a solid that can form from the solution). */
struct Salt {
    std::string                 name;
    std::vector<std::string>    ionNames;           ///< ions of the formula, water excluded
    std::vector<unsigned int>   ionIndices;         ///< positions in Tarnel::ions (set by selection)
    std::vector<unsigned int>   ionCoefficients;    ///< stoichiometric numbers, parallel to ionNames
    unsigned int                waterCount = 0;     ///< water molecules of the formula
    TemperatureCoefficients     lnKCoefficients = {};
};

} // namespace TARNEL

#endif // SUBSTANCES_TARNELRECORDS_H
