/*
 * Reads one boundary condition from its text block, writes it back as text or XML, checks
 * parameter ranges and computes the temperatures and heat flow of a heat pipe. read() stores
 * references as names only; assignClimateCond() and assignWallData() then turn them into pointers,
 * and prepareHeatPipe() copies the parameters that calculateHeatPipe() works with, so linking and
 * preparing come before the calculation. Keyword lists tie text to enumeration values, and these
 * values are also the indexes of the parameter, name and climate arrays. A parameter or reference
 * with an empty name counts as not given.
 */
#include "model/MorBoundaryCond.h"

#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"

#include "model/ClimateCondLinks.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/MorWallData.h"

namespace MORVENA {

namespace {

const char * const KW_CONDITION = "MorBoundaryCond::condition_t";
const char * const KW_KIND      = "MorBoundaryCond::kind_t";
const char * const KW_PARA      = "MorBoundaryCond::para_t";
const char * const KW_ID_NAME   = "MorBoundaryCond::id_name_t";
const char * const KW_FLAG      = "MorBoundaryCond::flag_t";
const char * const KW_CLIMATE   = "MorClimateCond::condition_t";

} // namespace


MorBoundaryCond::MorBoundaryCond() {
    clear();
}


// NUM_BT and NUM_BK lie outside the real values and mark type and kind as undefined:
// checkParameters() tests nothing then, and the XML names cannot be formed.
void MorBoundaryCond::clear() {
    type = NUM_BT;
    kind = NUM_BK;
    name.clear();
    scheduleName.clear();
    for (std::string & s : idNames)
        s.clear();
    for (std::string & s : climateCondNames)
        s.clear();
    startTime.clear();
    endTime.clear();
    for (ZBL::Parameter & p : para)
        p.clear();
    flags.reset();
    for (const MorClimateCond *& c : climateConds)
        c = nullptr;
    wallData = nullptr;
    solution = nullptr;
    room = nullptr;
    used = false;
    activeBegin = 0;
    activeEnd = 0;
    totalVolume = 0;
    heatPipe = HeatPipeParams();
}


// Each keyword line goes to the function below, which tries the fixed keywords first and then the
// parameter, id-name and climate lists. Fields without a line keep what they had, because nothing
// is cleared at the start.
void MorBoundaryCond::read(const std::string & text) {
    const char * const FUNC_ID = "[MorBoundaryCond::read]";
    readEntryLines(text, "Error reading boundary condition data!", FUNC_ID,
                   [&](const std::string & keyword, const std::string & value) {
        if (keyword == "TYPE") {
            type = static_cast<condition_t>(readEnumeration(KW_CONDITION, value, "Error reading condition type!",
                                                            FUNC_ID));
        }
        else if (keyword == "NAME") {
            name = value;
        }
        else if (keyword == "KIND") {
            kind = static_cast<kind_t>(readEnumeration(KW_KIND, value, "Error reading kind of boundary condition!",
                                                       FUNC_ID));
        }
        else if (keyword == "START_TIME") {
            setParameter(startTime, keyword, value, FUNC_ID);
        }
        else if (keyword == "END_TIME") {
            setParameter(endTime, keyword, value, FUNC_ID);
        }
        else if (keyword == "FLAGS") {
            flags.reset();
            readEnumerationWords(KW_FLAG, keyword, value, FUNC_ID,
                                 [this](int f) { flags.set(static_cast<std::size_t>(f)); });
        }
        else if (KeywordList::KeywordExists(KW_PARA, keyword)) {
            // The keyword's number in its list selects the array element, so para_t and the list
            // must keep the same order.
            setParameter(para[KeywordList::Enumeration(KW_PARA, keyword)], keyword, value, FUNC_ID);
        }
        else if (KeywordList::KeywordExists(KW_ID_NAME, keyword)) {
            idNames[KeywordList::Enumeration(KW_ID_NAME, keyword)] = value;
        }
        else if (KeywordList::KeywordExists(KW_CLIMATE, keyword)) {
            climateCondNames[KeywordList::Enumeration(KW_CLIMATE, keyword)] = value;
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
            // switches of older files, read as a boolean number
            if (keyword == "INCL_RH_CL" || keyword == "INCL_GROUND") {
                std::istringstream is(value);
                is.imbue(std::locale::classic());
                bool on = false;
                // The stream reads a bool as a number, so only 1 turns the flag on; "0", "2" and
                // "true" leave it alone.
                if ((is >> on) && on)
                    flags.set(keyword == "INCL_RH_CL" ? INCLUDE_RH_CLOUD : INCLUDE_GROUND);
            }
        }
    });
}


// Optional items are left out when their names are empty, whereas type and kind are written in any
// case. An exception ends the block at that point and is reported, not passed on, so the caller
// sees no failure.
void MorBoundaryCond::write(std::ostream & out, unsigned int indent) const {
    try {
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 2));
        const unsigned int ind = indent + 2;
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(KW_CONDITION, type));
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeKeywordLine(out, ind, "KIND", KeywordList::Keyword(KW_KIND, kind));
        if (!startTime.name.empty())
            writeParameterLine(out, ind, startTime, "START_TIME");
        if (!endTime.name.empty())
            writeParameterLine(out, ind, endTime, "END_TIME");
        writeFlagsLine(out, ind, "FLAGS", KW_FLAG, flags);
        writeParameterLines(out, ind, para, NUM_BP, KW_PARA);
        for (int i = 0; i < NUM_ID; ++i)
            if (!idNames[i].empty())
                writeKeywordLine(out, ind, KeywordList::Keyword(KW_ID_NAME, i), idNames[i]);
        for (int i = 0; i < MorClimateCond::NUM_CT; ++i)
            if (!climateCondNames[i].empty())
                writeKeywordLine(out, ind, KeywordList::Keyword(KW_CLIMATE, i), climateCondNames[i]);
        out << '\n' << std::flush;
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "MorBoundaryCond::write", -1);
    }
}


// Type and kind together decide which parameters are tested. The first violation ends the checks,
// is reported and yields false, so later ones stay unreported.
bool MorBoundaryCond::checkParameters() const {
    // value >= limit, value > limit, value <= limit, each with the limit in the given unit
    auto atLeast = [this](para_t p, double limit, const char * unit) {
        // The method name is seen from the limit's side: the value has to be an upper bound of the
        // limit, thus value >= limit. The last argument admits equality.
        para[p].checkIfValueIsUpperBound(ZBL::Parameter(KeywordList::Keyword(KW_PARA, p), limit, unit), true);
    };
    auto above = [this](para_t p, double limit, const char * unit) {
        para[p].checkIfValueIsUpperBound(ZBL::Parameter(KeywordList::Keyword(KW_PARA, p), limit, unit), false);
    };
    auto atMost = [this](para_t p, double limit, const char * unit) {
        para[p].checkIfValueIsLowerBound(ZBL::Parameter(KeywordList::Keyword(KW_PARA, p), limit, unit), true);
    };
    auto fraction = [&](para_t p) {
        atLeast(p, 0, "-");
        atMost(p, 1, "-");
    };
    auto sdValue = [&]() {
        if (!para[SD_VALUE].name.empty())
            atLeast(SD_VALUE, 0, "m");
    };

    try {
        switch (type) {
            case HEATCOND :
                if (kind == EXCHANGE)
                    atLeast(EXCOEFF, 0, "W/m2K");
                else if (kind == EXCHANGE_VEL) {
                    atLeast(EXCH_SLOPE, 0, "J/m3K");
                    atLeast(EXCOEFF, 0, "W/m2K");
                }
                else if (kind == HEATPIPE) {
                    // Zero is excluded because calculateHeatPipe() divides by a product of radius
                    // and capacity, and a zero length or transfer coefficient would make g equal
                    // to 1 and its divisor F zero.
                    above(HP_RADIUS, 0, "m");
                    above(HP_LENGTH, 0, "m");
                    above(HP_CAPACITY, 0, "J/kgK");
                    above(HP_TRANSFER, 0, "W/m2K");
                }
                break;

            case VAPDIFF :
                if (kind == EXCHANGE) {
                    atLeast(EXCOEFF, 0, "s/m");
                    sdValue();
                }
                else if (kind == EXCHANGE_VEL) {
                    atLeast(EXCH_SLOPE, 0, "s2/m2");
                    atLeast(EXCOEFF, 0, "s/m");
                    sdValue();
                }
                break;

            case RAIN :
                if (kind == IMPFLUX || kind == STDRAIN) {
                    atLeast(EXPCOEFF, 0, "-");
                    atMost(MINRTEMP, 273.15, "K");
                    atLeast(MINRFLUX, 0, "l/m2s");
                }
                break;

            case SHWRAD :
                if (kind == IMPFLUX)
                    fraction(SURABSOR);
                else if (kind == SUNRADM) {
                    fraction(GRDREFLE);
                    fraction(SURABSOR);
                }
                else if (kind == SOLARCOLL) {
                    fraction(SOLAR_ETA0);
                    atLeast(SOLAR_K0, 0, "W/m2K");
                    atLeast(SOLAR_K1, 0, "W/m2K2");
                }
                break;

            case LOWRAD :
                if (kind == IMPFLUX)
                    fraction(SUREMISS);
                else if (kind == LRADCOMP || kind == BOLTZMAN) {
                    if (flags.test(INCLUDE_GROUND))
                        fraction(GRDEMISS);
                    fraction(SUREMISS);
                }
                break;

            case AIRPRESS :
                if (kind == EXCHANGE)
                    atLeast(EXCOEFF, 0, "s/m");
                else if (kind == FLOWCOEFF)
                    fraction(AP_FLOWCOEFF);
                break;

            case VOCDIFF :
                if (kind == EXCHANGE)
                    atLeast(EXCOEFF, 0, "m/s");
                break;

            default : ;     // WATCONTC, SOLCONTC, ROOM and undefined types have no checks
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "MorBoundaryCond::checkParameters", -1);
        return false;
    }
    return true;
}


// Takes the first entry with the wanted name and keeps a pointer into the vector, which must
// therefore outlive this link and must not be resized or reordered afterwards. Without a name
// nothing changes; an unknown name is reported and throws.
void MorBoundaryCond::assignWallData(const std::vector<MorWallData> & walls) {
    const char * const FUNC_ID = "[MorBoundaryCond::assignWallData]";
    const std::string & wallName = idNames[ID_WALLDATA];
    if (wallName.empty())
        return;
    for (const MorWallData & w : walls) {
        if (w.name == wallName) {
            wallData = &w;
            return;
        }
    }
    ZBL::message(ZBL::FormatString("Could not find wall data with name '%1'!").arg(wallName),
                 ZBL::MSG_ERROR, FUNC_ID, -1);
    throw ZBL::Exception("Error linking wall data to boundary condtions!", FUNC_ID);
}


// Keeps pointers into the vector as assignWallData() does, so the same lifetime rule holds. An
// error in one slot throws at once, while the slots linked before it keep their pointers.
void MorBoundaryCond::assignClimateCond(const std::vector<MorClimateCond> & conds) {
    const char * const FUNC_ID = "[MorBoundaryCond::assignClimateCond]";
    for (int i = 0; i < MorClimateCond::NUM_CT; ++i) {
        const std::string & ccName = climateCondNames[i];
        if (ccName.empty())
            continue;
        const MorClimateCond * found = findClimateCond(conds, ccName);
        std::string error;
        // The slot number i is the required type, so a condition found by name is still refused
        // when it holds another quantity, such as a heat flow in the temperature slot.
        if (found == nullptr)
            error = missingClimateCondText(KeywordList::Keyword(KW_CLIMATE, i), ccName);
        else if (found->type != i)
            error = wrongClimateCondTypeText(ccName, KeywordList::Keyword(KW_CLIMATE, i));
        if (!error.empty()) {
            ZBL::message(error, ZBL::MSG_ERROR, FUNC_ID, -1);
            throw ZBL::Exception("Error linking climate conditions to boundary condtions!", FUNC_ID);
        }
        climateConds[i] = found;
    }
}


// A condition without an end time stays active until 10000 after the end of the run, well past its
// last step: a run ending at 86400 gives 96400.
void MorBoundaryCond::initActivePeriod(double endTimeOfRun) {
    activeBegin = startTime.name.empty() ? 0 : startTime.value;
    activeEnd = endTime.name.empty() ? endTimeOfRun + 10000 : endTime.value;
}


// Uses the names read from the file, not the linked pointers, so it works before the assign calls.
// An unsupported type, kind or parameter throws.
void MorBoundaryCond::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("BoundaryCondition");
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    e->SetAttribute("type", condition2Q6String(type));
    e->SetAttribute("kind", kind2Q6String(kind));
    for (int i = 0; i < NUM_BP; ++i) {
        if (para[i].name.empty())
            continue;
        const std::string q6 = para2Q6String(i);
        if (!q6.empty())
            ZBL::appendXmlParameter(e, q6, para[i].IO_unit.name(), para[i].get_IO_value(), false);
    }
    for (int i = 0; i < NUM_FLAGS; ++i)
        if (flags.test(static_cast<std::size_t>(i)))
            ZBL::appendXmlFlag(e, flag2Q6String(i), true);
    for (int i = 0; i < MorClimateCond::NUM_CT; ++i)
        if (!climateCondNames[i].empty())
            ZBL::appendXmlTextElement(e, "CCReference", "type", MorClimateCond::condition2Q6String(i),
                                      climateCondNames[i]);
    if (!scheduleName.empty())
        ZBL::appendXmlTextElement(e, "Schedule", "", "", scheduleName);
}


// The texts follow the order of condition_t. SOLCONTC must stay the last value with a text, since
// the range test relies on it.
std::string MorBoundaryCond::condition2Q6String(int t) {
    static const char * const NAMES[] = {
        "HeatConduction", "VaporDiffusion", "WindDrivenRain", "ShortWaveRadiation", "LongWaveRadiation",
        "WaterContact", "AirConvection", "VOCDiffusion", "Solution contact"
    };
    if (t < 0 || t > SOLCONTC)      // ROOM has no version-6 form
        throw ZBL::Exception(ZBL::FormatString("Unsupported boundary condition type: %1").arg(t),
                             "[MorBoundaryCond::condition2Q6String]");
    return NAMES[t];
}


// The array has NUM_BK places, so a new kind added without a text would leave a null pointer
// there, from which no std::string can be built. The texts must be in the order of kind_t.
std::string MorBoundaryCond::kind2Q6String(int k) {
    static const char * const NAMES[NUM_BK] = {
        "SurfaceValue", "ImposedFlux", "Exchange", "ExchangeVelocity", "HeatPipeModel", "StandardRainModel",
        "StandardRadiationModel", "LongWaveComponents", "SolarCollector", "LongWaveBoltzmann",
        "HydrostaticProfile", "Default", "FlowCoefficientModel"
    };
    if (k < 0 || k >= NUM_BK)
        throw ZBL::Exception(ZBL::FormatString("Unsupported boundary condition kind: %1").arg(k),
                             "[MorBoundaryCond::kind2Q6String]");
    return NAMES[k];
}


std::string MorBoundaryCond::flag2Q6String(int f) {
    static const char * const NAMES[NUM_FLAGS] = { "UseVaporPressure", "IncludeRHandClouds", "IncludeGround" };
    if (f < 0 || f >= NUM_FLAGS)
        throw ZBL::Exception(ZBL::FormatString("Unsupported boundary condition flag: %1").arg(f),
                             "[MorBoundaryCond::flag2Q6String]");
    return NAMES[f];
}


std::string MorBoundaryCond::para2Q6String(int p) {
    // null: no version-6 form (an error); empty: left out of the XML
    static const char * const NAMES[NUM_BP] = {
        "ExchangeCoefficient", "ExchangeSlope", "ExchangeExponent", "ExposureCoefficient",
        "MinRainTemperature", "", "SurfaceAbsorptionCoefficient", "GroundReflectance",
        "SurfaceEmissionCoefficient", "GroundEmissionCoefficient", "SolarEta0", "SolarK0", "SolarK1",
        "SDValue", "HeatPipeRadius", "HeatPipeLength", "HeatPipeFluidHeatCapacity",
        "HeatPipeTransferCoefficient",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,     // HP_SUPPTEMP .. HP_RELAX
        nullptr, nullptr, nullptr, nullptr,                                         // HP_TEMPER_*
        "FlowCoefficient"
    };
    if (p < 0 || p >= NUM_BP || NAMES[p] == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Unsupported boundary condition parameter: %1").arg(p),
                             "[MorBoundaryCond::para2Q6String]");
    return NAMES[p];
}


// --- heat-pipe model ---

void MorBoundaryCond::prepareHeatPipe() {
    if (!isHeatPipe())
        return;
    HeatPipeParams & hp = heatPipe;
    hp.supplyTemperature = 293.15;
    hp.returnTemperature = 293.15;
    hp.transferCoefficient = para[HP_TRANSFER].value;
    hp.fluidHeatCapacity = para[HP_CAPACITY].value;
    hp.radius = para[HP_RADIUS].value;
    hp.length = para[HP_LENGTH].value;
    hp.crossSection = hp.radius * (hp.radius * 3.14);
    hp.upperLimitEnabled = !para[HP_TEMPER_UPPER_LIMIT].name.empty();
    hp.upperLimit = hp.upperLimitEnabled ? para[HP_TEMPER_UPPER_LIMIT].value : 0;
    hp.lowerLimitEnabled = !para[HP_TEMPER_LOWER_LIMIT].name.empty();
    hp.lowerLimit = hp.lowerLimitEnabled ? para[HP_TEMPER_LOWER_LIMIT].value : 0;
    // Without a parameter the hysteresis is 2 K, the gap that keeps the pipe from switching on and
    // off around a limit.
    hp.upperHysteresis = para[HP_TEMPER_UPPER_HYST].name.empty() ? 2.0 : para[HP_TEMPER_UPPER_HYST].value;
    hp.lowerHysteresis = para[HP_TEMPER_LOWER_HYST].name.empty() ? 2.0 : para[HP_TEMPER_LOWER_HYST].value;
}


// The steps build on each other: ambient temperature first, then the limits, which may stop the
// flow, then the idle case, and last the exponential solution. The switched-off states carry over
// from one call to the next, so the result depends on earlier calls as well.
void MorBoundaryCond::calculateHeatPipe(const std::vector<double> & T) {
    HeatPipeParams & hp = heatPipe;

    hp.massFlowCond = climateConds[MorClimateCond::MASSFLUXDENS];
    if (hp.massFlowCond == nullptr)
        throwMissingClimateCond(MorClimateCond::MASSFLUXDENS);
    double m = hp.massFlowCond->currentValue;

    hp.heatFlowCond = climateConds[MorClimateCond::HEATFLOW];
    hp.supplyTempCond = climateConds[MorClimateCond::TEMPER];
    // Either a heat flow or a supply temperature is enough, and the supply temperature wins when
    // both are linked. The mass flux above is needed in both cases.
    if (hp.heatFlowCond == nullptr && hp.supplyTempCond == nullptr)
        throwMissingClimateCond(MorClimateCond::HEATFLOW);
    const bool supplyMode = hp.supplyTempCond != nullptr;

    hp.heatFlow = 0;
    double Ta = 0;
    for (const auto & w : hp.weights) {
        const std::size_t n = static_cast<std::size_t>(w.first);
        if (w.first < 0 || n >= T.size())
            throw std::out_of_range("Heat pipe element number out of range of the temperature vector.");
        // The weights are used as they are, so they must add up to 1 for a mean: 290 K at 0.25 and
        // 294 K at 0.75 give 293 K.
        Ta += T[n] * w.second;
    }
    hp.ambientTemperature = Ta;

    // Without flow the limits are not evaluated and the switched-off states stay as they were.
    if (m > 0) {
        if (hp.upperLimitEnabled) {
            // With a limit of 300 K and a hysteresis of 2 K the pipe stops above 300 K and starts
            // again only at 298 K or below.
            const double threshold = hp.upperLimit - (hp.offByUpperLimit ? hp.upperHysteresis : 0);
            if (Ta > threshold) {
                hp.offByUpperLimit = true;
                m = 0;
            }
            else
                hp.offByUpperLimit = false;
        }
        if (hp.lowerLimitEnabled) {
            // The mirror case: a limit of 280 K stops the pipe below 280 K and lets it run again
            // from 282 K on.
            const double threshold = hp.lowerLimit + (hp.offByLowerLimit ? hp.lowerHysteresis : 0);
            if (Ta < threshold) {
                hp.offByLowerLimit = true;
                m = 0;
            }
            else
                hp.offByLowerLimit = false;
        }
    }

    // With no flow, C below would be zero or negative and the division meaningless. The other two
    // cases exchange no heat. In each the fluid takes the ambient temperature, which also
    // overwrites the results of the previous call.
    const bool idle = m <= 0
                   || (!supplyMode && hp.heatFlowCond->currentValue == 0)
                   || (supplyMode && hp.supplyTempCond->currentValue == Ta);
    if (idle) {
        hp.supplyTemperature = Ta;
        hp.returnTemperature = Ta;
        hp.heatFlow = 0;
        return;
    }

    // C is the heat the flow carries per kelvin, and g the share of the temperature difference to
    // the surroundings that is left at the pipe's end. F then gives the heat released per kelvin
    // of supply difference. If transfer coefficient times length is 69.3 and C is 100, g is
    // exp(-0.693) = 0.5 and F is 50.
    const double C = m * hp.fluidHeatCapacity * hp.crossSection;
    const double g = std::exp(-(hp.transferCoefficient * hp.length) / C);
    const double F = (1 - g) * C;
    if (supplyMode) {
        // With F = 50, g = 0.5, Ts = 313.15 and Ta = 293.15 the heat flow is 20 * 50 = 1000 and
        // the return temperature 293.15 + 20 * 0.5 = 303.15.
        const double Ts = hp.supplyTempCond->currentValue;
        hp.supplyTemperature = Ts;
        hp.heatFlow = (Ts - Ta) * F;
        hp.returnTemperature = Ta + (Ts - Ta) * g;
    }
    else {
        // The same relation solved for the temperatures: a heat flow of 1000 gives back a supply
        // of 293.15 + 1000 / 50 = 313.15 and a return of 303.15. A negative heat flow puts both
        // below the ambient temperature.
        const double Q = hp.heatFlowCond->currentValue;
        hp.heatFlow = Q;
        hp.supplyTemperature = Ta + Q / F;
        hp.returnTemperature = Ta + Q * g / F;
    }
}


// The lookups may throw for an undefined type, so each has its own handler; otherwise that error
// would hide the message about the missing condition.
void MorBoundaryCond::throwMissingClimateCond(int quantity) const {
    std::string typeText;
    try {
        typeText = KeywordList::Description(KW_CONDITION, type);    // the keyword when there is no description
    }
    catch (std::exception &) {
        typeText = "undefined";
    }
    std::string quantityText;
    try {
        quantityText = KeywordList::Description(KW_CLIMATE, quantity);
    }
    catch (std::exception &) {
        quantityText = "undefined";
    }
    throw std::runtime_error(ZBL::FormatString("Error in boundary condition '%1' with type '%2'.\n"
                                               "Climate condition of type '%3' needs to be specified!")
                             .arg(name).arg(typeText).arg(quantityText).str());
}

} // namespace MORVENA
