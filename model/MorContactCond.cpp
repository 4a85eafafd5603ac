/*
 * Handles one contact condition through its whole life: parsed from the lines of a project entry,
 * checked, converted for the solver, queried during the run, and written back as project text or
 * version-6 XML. The members are shared by these steps, and a parameter counts as given when its
 * name is not empty. The order matters: checkParameters() has to pass before prepareCalculation(),
 * which changes units in place, and only then does vaporDiffusionResistance() return m/s for every
 * type. Reading and checking report the cause to the message handler first and then throw an
 * exception with an empty text.
 */
#include "model/MorContactCond.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <tinyxml.h>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

// K times J/(kg K) divided by m2/s gives 1/s, so multiplying by an sd-value in m yields m/s.
const double MorContactCond::SD_TO_RESISTANCE =
    ZBL::T_REF_20C * ZBL::GAS_CONSTANT_VAPOUR / ZBL::DIFFUSIVITY_VAPOUR_AIR;

namespace {

// Names of the keyword lists. The index a list returns is stored directly as the enum value or
// used as an array index, so the order of each list and of its enum in the header must stay the
// same.
const char * const CONDITION_TYPE = "MorContactCond::condition_t";
const char * const KIND_TYPE = "MorContactCond::kind_t";
const char * const PARA_TYPE = "MorContactCond::para_t";
const char * const FUNCTION_TYPE = "MorContactCond::function_t";

// VAPDIFFRES may be given as a length (sd-value) or as a resistance in m/s, and the unit alone
// tells them apart. Comparing base units instead of unit names makes any unit based on m count as
// an sd-value.
bool isSdValue(const ZBL::Parameter & p) {
    return p.IO_unit.baseUnitId() == ZBL::Unit("m").baseUnitId();
}

/*! The limit parameter of a bound check. */
ZBL::Parameter limit(const char * name, double value, const char * unit) {
    return ZBL::Parameter(name, value, unit);
}

/*! Requires \a p >= value (inclusive) or > value. */
void checkAbove(const ZBL::Parameter & p, const char * name, double value, const char * unit, bool inclusive) {
    p.checkIfValueIsUpperBound(limit(name, value, unit), inclusive);
}

/*! The y value of \a f at (1-w)*min + w*max of the two humidities. */
double weightedSd(const ZBL::LinearSpline & f, double w, double phiMin, double phiMax) {
    return f.value((1 - w) * phiMin + w * phiMax);
}

} // namespace


void MorContactCond::clear() {
    name.clear();
    // In this type every resistance is optional, so a freshly cleared condition passes
    // checkParameters().
    condition = ADDITIONAL_RESISTANCE;
    kind = NUM_K;
    for (ZBL::Parameter & p : para)
        p.clear();
    foilName.clear();
    for (ZBL::LinearSpline & f : functions)
        f.clear();
    sdPositiveDirection = true;
    used = false;
}


// The map is built on the first call and shared afterwards. Types without kinds have an empty set
// rather than no entry, so a lookup finds all five types. write() has its own test for the types
// with a KIND line; a new type needs both places.
const std::map<int, std::set<int> > & MorContactCond::conditionKinds() {
    static const std::map<int, std::set<int> > kinds = {
        { AIR_MAT_HEATCOND,      { EXCHANGE, EXCHANGE_VEL } },
        { AIR_MAT_VAPDIFF,       { EXCHANGE, EXCHANGE_VEL } },
        { FOIL,                  { } },
        { FOIL_ADAPTIVE,         { DIRECTION_DEPENDENT, DIRECTION_INDEPENDENT } },
        { ADDITIONAL_RESISTANCE, { } }
    };
    return kinds;
}


// Does not call clear() first: members that the text doesn't name keep their values, and a
// repeated keyword overwrites the earlier one.
void MorContactCond::read(const std::string & data) {
    const char * const FUNC_ID = "[MorContactCond::read]";
    std::vector<std::string> lines;
    {
        // The lines are collected before parsing because a FUNCTION keyword has to look ahead to
        // the two lines after it.
        std::istringstream in(data);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    }
    try {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string & line = lines[i];
            if (ZBL::trim_copy(line).empty())
                continue;
            std::string keyword, value;
            splitKeywordLine(line, keyword, value, FUNC_ID);

            if (keyword == "TYPE") {
                condition = readEnumeration(CONDITION_TYPE, value, "Error reading condition type!", FUNC_ID);
            }
            else if (keyword == "NAME") {
                name = value;
            }
            else if (keyword == "KIND") {
                kind = KeywordList::Enumeration(KIND_TYPE, value);
            }
            else if (KeywordList::KeywordExists(PARA_TYPE, keyword)) {
                const int p = KeywordList::Enumeration(PARA_TYPE, keyword);
                if (!trySetParameter(para[p], keyword, value)) {
                    ZBL::message(invalidValueText(value, keyword), ZBL::MSG_ERROR, FUNC_ID, -1);
                    // The empty text tells the handler below that the cause has been sent, so it
                    // adds only the general message.
                    throw std::runtime_error("");
                }
            }
            else if (keyword == "FUNCTION") {
                const int f = KeywordList::Enumeration(FUNCTION_TYPE, value);
                // the two lines after the keyword line hold the x and the y values
                const std::string xLine = (i + 1 < lines.size()) ? lines[i + 1] : std::string();
                const std::string yLine = (i + 2 < lines.size()) ? lines[i + 2] : std::string();
                // Skips the two rows, which would otherwise be taken for keyword lines. With
                // FUNCTION at index 4 the rows are 5 and 6, i becomes 6 and the loop goes on at 7.
                // The rows must follow directly, without an empty line in between.
                i += 2;
                std::vector<double> xv, yv;
                ZBL::string2vector(xLine, xv);
                ZBL::string2vector(yLine, yv);
                ZBL::LinearSpline spline;
                std::string errmsg;
                // The rows are parsed separately to tell missing or unequal numbers of values from
                // rows that match in length but form no valid spline; the two cases give different
                // messages.
                if (xv.empty() || xv.size() != yv.size()) {
                    // This call serves only to obtain the spline's own error text, which becomes
                    // the inner cause of the exception.
                    spline.read(xLine, yLine, &errmsg);
                    throw ZBL::Exception(ZBL::Exception(errmsg, "[LinearSpline::read]"),
                                         ZBL::FormatString("Invalid spline value keyword '%1'!").arg(keyword),
                                         FUNC_ID);
                }
                if (!spline.read(xLine, yLine, &errmsg) || !spline.valid)
                    throw invalidValueError(xLine + ":" + yLine, keyword, FUNC_ID);
                // Assigned only after all checks, so a failing row leaves the previous function
                // untouched.
                functions[f] = spline;
            }
            else if (keyword == "SD_POSITIVE_DIRECTION") {
                // Only "yes", in upper or lower case, gives true; any other text gives false
                // without a message.
                sdPositiveDirection = ZBL::string_nocase_equal(value, "yes");
            }
            else if (keyword == "FOIL_NAME") {
                foilName = value;
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
                // An unknown keyword ends the reading of the entry; it is not skipped.
                throw std::runtime_error("");
            }
        }
    }
    catch (std::exception & ex) {
        // the detailed message of a parameter or keyword failure was sent already
        if (*ex.what() != '\0')
            ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error reading contact condition data!", ZBL::MSG_ERROR, FUNC_ID, -1);
        throw std::runtime_error("");
    }
}


void MorContactCond::write(std::ostream & out, unsigned int indent) const {
    try {
        const unsigned int ind = indent + 2;
        // The 5 is MorConditions::CT_CONTACT_COND and must follow if the entry types are
        // reordered.
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 5));
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(CONDITION_TYPE, condition));
        // an empty value could not be read back
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        // a kind of none has no keyword: the line is left out, the rest written
        if (condition != FOIL && condition != ADDITIONAL_RESISTANCE && kind != NUM_K)
            writeKeywordLine(out, ind, "KIND", KeywordList::Keyword(KIND_TYPE, kind));

        if (condition == FOIL || condition == FOIL_ADAPTIVE) {
            // Foils write only these parameters and the scaling factors. The blocking resistances
            // that prepareCalculation() sets for a foil therefore never appear in its entry.
            for (int p : { CP_VAPDIFFRES, CP_WEIGHT_FACTOR_POS, CP_WEIGHT_FACTOR_NEG })
                if (!para[p].name.empty())
                    writeParameterLine(out, ind, para[p], KeywordList::Keyword(PARA_TYPE, p));
            // Relies on A, B and C of one direction being neighbours in para_t. A set is written
            // completely or not at all: if only SCALING_B_POS is given, A and C are written as 0,
            // the value that vaporDiffusionResistance() assumes for missing ones.
            for (int first : { CP_SCALING_A_POS, CP_SCALING_A_NEG }) {
                if (para[first].name.empty() && para[first + 1].name.empty() && para[first + 2].name.empty())
                    continue;
                for (int p = first; p < first + 3; ++p) {
                    if (!para[p].name.empty())
                        writeParameterLine(out, ind, para[p], KeywordList::Keyword(PARA_TYPE, p));
                    else
                        ZBL::Parameter(KeywordList::Keyword(PARA_TYPE, p), 0, "-").write(out, ind, KEYWORD_WIDTH);
                }
            }
        }
        else {
            writeParameterLines(out, ind, para, NUM_CP, PARA_TYPE);
        }

        // Functions are written for every condition type, not only for adaptive foils, so curves
        // survive a change of type.
        for (int f = 0; f < NUM_F; ++f) {
            if (functions[f].empty())
                continue;
            writeKeywordLine(out, ind, "FUNCTION", KeywordList::Keyword(FUNCTION_TYPE, f));
            functions[f].write(out, ind + 4);
        }
        if (condition == FOIL_ADAPTIVE)
            writeKeywordLine(out, ind, "SD_POSITIVE_DIRECTION", yesNo(sdPositiveDirection));
        if (!foilName.empty())
            writeKeywordLine(out, ind, "FOIL_NAME", foilName);
        out << '\n';
    }
    catch (std::exception & ex) {
        // The error stops here, and whatever was written before it remains in the stream.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorContactCond::write]", -1);
    }
}


void MorContactCond::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("ContactCondition");
    // Linked before it is filled, so the parent owns the element from here on. If a name lookup
    // below throws, nothing leaks, but the partly filled element stays in the tree.
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    e->SetAttribute("type", condition2Q6String(condition));
    // Unlike write(), this depends only on a kind being set, not on the condition type. The test
    // is needed because kind2Q6String() throws for NUM_K.
    if (kind != NUM_K)
        e->SetAttribute("kind", kind2Q6String(kind));
    for (int p = 0; p < NUM_CP; ++p) {
        const ZBL::Parameter & par = para[p];
        if (par.name.empty())
            continue;
        // The version-6 format has separate names for the two meanings of VAPDIFFRES: a value in m
        // becomes VaporDiffusionSD, one in m/s VaporDiffusionResistance.
        const std::string xmlName = (p == CP_VAPDIFFRES && isSdValue(par)) ? std::string("VaporDiffusionSD")
                                                                           : para2Q6String(condition, p);
        // The value is taken in the input unit so that it fits the unit name written beside it.
        ZBL::appendXmlParameter(e, xmlName, par.IO_unit.name(), par.get_IO_value(), false);
    }
    for (int f = 0; f < NUM_F; ++f) {
        if (functions[f].empty())
            continue;
        ZBL::appendXmlLinearSpline(e, function2Q6String(f), "linear", "---", functions[f].x(), "m",
                                   functions[f].y());
    }
    if (condition == FOIL_ADAPTIVE)
        ZBL::appendXmlFlag(e, "SDPositiveDirection", sdPositiveDirection);
    if (!foilName.empty())
        ZBL::appendXmlTextElement(e, "FoilName", "", "", foilName);
}


// Stops at the first failure, so a condition with several errors reports one cause per call.
void MorContactCond::checkParameters() const {
    const char * const FUNC_ID = "[MorContactCond::checkParameters]";
    try {
        switch (condition) {
            case AIR_MAT_HEATCOND:
                if (kind == EXCHANGE || kind == EXCHANGE_VEL)
                    checkAbove(para[CP_EXCOEFF], "EXCOEFF", 0, "W/m2K", true);
                if (kind == EXCHANGE_VEL)
                    checkAbove(para[CP_EXCH_SLOPE], "EXCH_SLOPE", 0, "J/m3K", true);
                break;

            case AIR_MAT_VAPDIFF:
                if (kind == EXCHANGE || kind == EXCHANGE_VEL)
                    checkAbove(para[CP_EXCOEFF], "EXCOEFF", 0, "s/m", true);
                if (kind == EXCHANGE_VEL)
                    checkAbove(para[CP_EXCH_SLOPE], "EXCH_SLOPE", 0, "s2/m2", true);
                break;

            case FOIL:
                if (foilName.empty())
                    throw std::runtime_error("Missing FOIL_NAME parameter.");
                if (para[CP_VAPDIFFRES].name.empty())
                    throw std::runtime_error("Parameter VAPDIFFRES is required.");
                // The unit is checked before the bound because the limit below is given in m, and
                // because prepareCalculation() converts the value of a foil without looking at its
                // unit.
                if (!isSdValue(para[CP_VAPDIFFRES]))
                    throw std::runtime_error("Parameter VAPDIFFRES must be an sd-value in m.");
                checkAbove(para[CP_VAPDIFFRES], "VAPDIFFRES", 0, "m", false);
                break;

            case FOIL_ADAPTIVE: {
                if (foilName.empty())
                    throw std::runtime_error("Missing FOIL_NAME parameter.");
                // checks one foil function: present, rh from 0 to 1, positive sd-values
                auto checkFunction = [this](int f) {
                    const std::string fname = KeywordList::Keyword(FUNCTION_TYPE, f);
                    const ZBL::LinearSpline & spline = functions[f];
                    if (spline.empty())
                        throw std::runtime_error(ZBL::FormatString("Missing FUNCTION '%1'.").arg(fname).str());
                    return fname;
                };
                auto checkFunctionData = [this](int f, const std::string & fname) {
                    const ZBL::LinearSpline & spline = functions[f];
                    // The curve has to span the full humidity range, so that any weighted humidity
                    // between 0 and 1 lies within its data. Points at 0, 0.5 and 1 pass; a curve
                    // starting at 0.05 fails.
                    if (spline.x().front() != 0 || spline.x().back() != 1)
                        throw std::runtime_error(ZBL::FormatString(
                            "Invalid foil data for rh-value range in FUNCTION '%1'.").arg(fname).str());
                    for (double y : spline.y())
                        if (!(y > 0))
                            throw std::runtime_error(ZBL::FormatString(
                                "Invalid foil data for sd-value '%1' in FUNCTION '%2'.").arg(y).arg(fname).str());
                };
                // Presence of the curve is tested first, then the kind, then the data, which
                // decides the message shown when several are wrong.
                const std::string posName = checkFunction(F_SD_POS);
                if (kind != DIRECTION_DEPENDENT && kind != DIRECTION_INDEPENDENT)
                    throw std::runtime_error("Missing or invalid KIND parameter.");
                checkFunctionData(F_SD_POS, posName);
                // The second curve is required only here, since a direction-independent foil never
                // reads it.
                if (kind == DIRECTION_DEPENDENT) {
                    const std::string negName = checkFunction(F_SD_NEG);
                    checkFunctionData(F_SD_NEG, negName);
                }
                break;
            }

            case ADDITIONAL_RESISTANCE:
                if (!para[CP_HEATCONDRES].name.empty())
                    checkAbove(para[CP_HEATCONDRES], "HEATCONDRES", 0, "m2K/W", false);
                if (!para[CP_VAPDIFFRES].name.empty()) {
                    // The limit must have the unit of the value, hence one check for each of the
                    // two forms.
                    if (isSdValue(para[CP_VAPDIFFRES]))
                        checkAbove(para[CP_VAPDIFFRES], "VAPDIFFRES", 0, "m", false);
                    else
                        checkAbove(para[CP_VAPDIFFRES], "VAPDIFFRES", 0, "m/s", false);
                }
                if (!para[CP_WATCONDRES].name.empty())
                    checkAbove(para[CP_WATCONDRES], "WATCONDRES", 0, "m/s", false);
                if (!para[CP_AIRCONVRES].name.empty())
                    checkAbove(para[CP_AIRCONVRES], "AIRCONVRES", 0, "m/s", false);
                if (!para[CP_SALDIFFRES].name.empty())
                    checkAbove(para[CP_SALDIFFRES], "SALDIFFRES", 0, "m2s/kg", false);
                break;

            default:
                break;
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error in contact condition '" + name + "'!", ZBL::MSG_ERROR, FUNC_ID, -1);
        throw std::runtime_error("");
    }
}


// Meant to run once per copy: for a foil the factor is applied unconditionally, so a second call
// would multiply the resistance by it again.
void MorContactCond::prepareCalculation() {
    // sd-value (m) -> vapour diffusion resistance (m/s)
    auto convertSd = [this]() {
        ZBL::Parameter & p = para[CP_VAPDIFFRES];
        p.set("Vapour diffusion resistance value", p.value * SD_TO_RESISTANCE, "m/s");
    };
    if (condition == FOIL || condition == FOIL_ADAPTIVE) {
        // Replaces whatever the entry gave for these three; the huge value practically closes the
        // path.
        para[CP_WATCONDRES].set("WATCONDRES", "1e50 m/s");
        para[CP_AIRCONVRES].set("AIRCONVRES", "1e50 m/s");
        para[CP_SALDIFFRES].set("SALDIFFRES", "1e50 m2/s");
        convertSd();
        // Completes a partly given set of scaling factors with zeros; a set without any value
        // stays absent.
        for (int first : { CP_SCALING_A_POS, CP_SCALING_A_NEG }) {
            if (para[first].name.empty() && para[first + 1].name.empty() && para[first + 2].name.empty())
                continue;
            for (int p = first; p < first + 3; ++p)
                if (para[p].name.empty())
                    para[p].set(KeywordList::Keyword(PARA_TYPE, p), 0, "-");
        }
    }
    else if (condition == ADDITIONAL_RESISTANCE) {
        // A value already given in m/s is left as it is.
        if (!para[CP_VAPDIFFRES].name.empty() && isSdValue(para[CP_VAPDIFFRES]))
            convertSd();
    }
}


double MorContactCond::vaporDiffusionResistance(double phi1, double phi2, bool sideDirectionFlag) const {
    // The stored value is in m/s only after prepareCalculation() has converted an sd-value.
    if (condition != FOIL_ADAPTIVE)
        return para[CP_VAPDIFFRES].value;

    // The humidity difference is in percent points, so 0.4 and 0.8 give 40; the scaling factors B
    // and C refer to this scale.
    const double dphi = std::fabs(phi1 - phi2) * 100;
    const double phiMin = std::min(phi1, phi2);
    const double phiMax = std::max(phi1, phi2);

    // weight and scale of one direction; the scale applies only with a weight
    auto weight = [this](int wPara) {
        // Without a weight the curve is read at the higher of the two humidities.
        return para[wPara].name.empty() ? 1.0 : para[wPara].value;
    };
    auto scale = [this, dphi](int wPara, int aPara) {
        if (para[wPara].name.empty())
            return 1.0;
        const double a = para[aPara].name.empty() ? 0 : para[aPara].value;
        const double b = para[aPara + 1].name.empty() ? 0 : para[aPara + 1].value;
        const double c = para[aPara + 2].name.empty() ? 0 : para[aPara + 2].value;
        // With a = 0.1, b = 0.01, c = 0 and a difference of 40 the factor is 1 + 0.1 + 0.4 = 1.5.
        return 1 + a + b * dphi + c * dphi * dphi;
    };

    double sd;
    // Uses the positive curve and its weight for both directions and ignores the scaling factors.
    if (kind == DIRECTION_INDEPENDENT) {
        sd = weightedSd(functions[F_SD_POS], weight(CP_WEIGHT_FACTOR_POS), phiMin, phiMax);
    }
    else {
        // True when the first element is the more humid one; equal humidities count as false.
        bool direction = phi1 > phi2;
        if (sideDirectionFlag)
            direction = !direction;
        // With phi1 = 0.8, phi2 = 0.4, no side flag and sdPositiveDirection true, the sd+ curve
        // applies. Setting the side flag, or swapping the humidities, selects sd-.
        if (direction == sdPositiveDirection)
            sd = scale(CP_WEIGHT_FACTOR_POS, CP_SCALING_A_POS)
               * weightedSd(functions[F_SD_POS], weight(CP_WEIGHT_FACTOR_POS), phiMin, phiMax);
        else
            sd = scale(CP_WEIGHT_FACTOR_NEG, CP_SCALING_A_NEG)
               * weightedSd(functions[F_SD_NEG], weight(CP_WEIGHT_FACTOR_NEG), phiMin, phiMax);
    }
    // The curves stay in m, so the conversion that prepareCalculation() does once for a constant
    // foil happens here on each call.
    return sd * SD_TO_RESISTANCE;
}


std::string MorContactCond::condition2Q6String(int c) {
    switch (c) {
        case AIR_MAT_HEATCOND:      return "AirMaterialHeatConduction";
        case AIR_MAT_VAPDIFF:       return "AirMaterialVaporDiffusion";
        case FOIL:                  return "Foil";
        case FOIL_ADAPTIVE:         return "FoilAdaptive";
        case ADDITIONAL_RESISTANCE: return "AdditionalResistance";
        default:
            throw ZBL::Exception(ZBL::FormatString("Unsupported contact condition type: %1").arg(c),
                                 "[MorContactCond::condition2Q6String]");
    }
}


// NUM_K, the value for no kind, ends in the exception, so callers test for it first.
std::string MorContactCond::kind2Q6String(int k) {
    switch (k) {
        case EXCHANGE:              return "Exchange";
        case EXCHANGE_VEL:          return "ExchangeVelocityDependent";
        case DIRECTION_DEPENDENT:   return "DirectionDependent";
        case DIRECTION_INDEPENDENT: return "DirectionIndependent";
        default:
            throw ZBL::Exception(ZBL::FormatString("Unsupported contact condition kind: %1").arg(k),
                                 "[MorContactCond::kind2Q6String]");
    }
}


std::string MorContactCond::function2Q6String(int f) {
    switch (f) {
        case F_SD_POS:  return "sd+(rh)";
        case F_SD_NEG:  return "sd-(rh)";
        default:
            throw ZBL::Exception(ZBL::FormatString("Unsupported contact condition function ID: %1").arg(f),
                                 "[MorContactCond::function2Q6String]");
    }
}


// The condition matters only for the three exchange parameters: CP_EXCOEFF is
// HeatExchangeCoefficient for AIR_MAT_HEATCOND and VaporExchangeCoefficient otherwise.
std::string MorContactCond::para2Q6String(int c, int p) {
    const bool heat = (c == AIR_MAT_HEATCOND);
    switch (p) {
        case CP_HEATCONDRES:        return "HeatConductionResistance";
        case CP_VAPDIFFRES:         return "VaporDiffusionResistance";
        case CP_WATCONDRES:         return "WaterConductionResistance";
        case CP_AIRCONVRES:         return "AirConvectionResistance";
        case CP_SALDIFFRES:         return "SaltDiffusionResistance";
        case CP_EXCOEFF:            return heat ? "HeatExchangeCoefficient" : "VaporExchangeCoefficient";
        case CP_EXCH_SLOPE:         return heat ? "HeatExchangeSlope" : "VaporExchangeSlope";
        case CP_EXCH_EXP:           return heat ? "HeatExchangeExponent" : "VaporExchangeExponent";
        case CP_WEIGHT_FACTOR_POS:  return "WEIGHT_FACTOR_POS";
        case CP_WEIGHT_FACTOR_NEG:  return "WEIGHT_FACTOR_NEG";
        case CP_SCALING_A_POS:      return "SCALING_A_POS";
        case CP_SCALING_B_POS:      return "SCALING_B_POS";
        case CP_SCALING_C_POS:      return "SCALING_C_POS";
        case CP_SCALING_A_NEG:      return "SCALING_A_NEG";
        case CP_SCALING_B_NEG:      return "SCALING_B_NEG";
        case CP_SCALING_C_NEG:      return "SCALING_C_NEG";
        default:
            throw ZBL::Exception(ZBL::FormatString("Unsupported contact condition parameter: %1").arg(p),
                                 "[MorContactCond::para2Q6String]");
    }
}

} // namespace MORVENA
