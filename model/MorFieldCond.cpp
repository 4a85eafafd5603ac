#include "model/MorFieldCond.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/XmlForms.h"
#include "model/ClimateCondLinks.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"

namespace MORVENA {

namespace {

const char * const CONDITION_TYPE = "MorFieldCond::condition_t";
const char * const PARA_TYPE = "MorFieldCond::para_t";
const char * const FLAG_TYPE = "MorFieldCond::flag_t";
const char * const CLIMATE_TYPE = "MorClimateCond::condition_t";

const char * const CONDITION_NAMES[MorFieldCond::NUM_C] = {
    "WaterSource", "VOCSource", "EnergySource", "LongWaveRadiation", "RemoteWaterSource", "RemoteWaterSink",
    "RemoteEnergySource", "RemoteEnergySink", "PCMEnergySource", "PCMEnergySink", "AirChange", "WaterFlow",
    "VOCAdsorption", "VOCSorption", "GasConvection", "ConvectiveSource", "AmbientRadiation", "ImpressedAirFlow",
    "ImpressedMediaFlow"
};

const char * const PARA_NAMES[MorFieldCond::NUM_FP] = {
    "WaterTransferCoefficient", "ENETRANSFCOEFF", "PCM_MELT_TEMP", "PCM_DEL_TEMP", "FLUID_CAPACITY",
    "LimitingSaturation", "LIM_SNK_TEMPERATURE", "WaterTransferExponent", "LeftEmissionCoefficient",
    "RightEmissionCoefficient", "TopEmissionCoefficient", "BottomEmissionCoefficient", "GAS2SOLID_TRANSFER_COEFF",
    "CHEMISORPTION_CONST", "GasConvectionGastype", "GasConvectionProportion", "GasConvectionInclination",
    "MaxWaterContent", "MinWaterContent", "FlowDirection"
};

const char * const FLAG_NAMES[MorFieldCond::NUM_F] = {
    "UseFlowRate", "LongWaveRadiationX", "LongWaveRadiationY", "ConvectionSourceFlowDirection"
};

/*! Bound checks of a parameter: value >= limit (atLeast) or > limit, and
    value <= limit (atMost) or < limit. */
void checkAtLeast(const ZBL::Parameter & p, const char * name, double value, const char * unit, bool inclusive = true) {
    p.checkIfValueIsUpperBound(ZBL::Parameter(name, value, unit), inclusive);
}

void checkAtMost(const ZBL::Parameter & p, const char * name, double value, const char * unit, bool inclusive = true) {
    p.checkIfValueIsLowerBound(ZBL::Parameter(name, value, unit), inclusive);
}

void checkBetween(const ZBL::Parameter & p, const char * name, double low, double high, const char * unit) {
    checkAtLeast(p, name, low, unit);
    checkAtMost(p, name, high, unit);
}

/*! An emission coefficient of a long-wave exchange: given, above 0 (the
    solver divides by it) and at most 1. */
void checkEmissivity(const ZBL::Parameter & p, const std::string & name) {
    checkBetween(p, name.c_str(), 0, 1, "-");
    if (!(p.value > 0))
        throw std::runtime_error(ZBL::FormatString("Wrong emission coefficient in longwave radiatuion exchange: "
                                                   "%1 = %2, expected a value above 0 and at most 1.")
                                     .arg(name).arg(p.value).str());
}

} // namespace


void MorFieldCond::clear() {
    type = NUM_C;
    name.clear();
    startTime.clear();
    endTime.clear();
    for (ZBL::Parameter & p : para)
        p.clear();
    for (int i = 0; i < MorClimateCond::NUM_CT; ++i) {
        climateCondNames[i].clear();
        climateConds[i] = nullptr;
    }
    remoteCondName.clear();
    remoteCondition = nullptr;
    activeStart = 0;
    activeEnd = 0;
    totalVolume = 0;
    waterAggregate = 0;
    energyAggregate = 0;
    wtaModel.clear();
    gasConvectionModel.clear();
    ambientRadiationModel.clear();
    schedule.clear();
    m_flags.reset();
    used = false;
    equalElementVolumes = false;
}


void MorFieldCond::read(const std::string & data) {
    const char * const FUNC_ID = "[MorFieldCond::read]";
    type = NUM_C;
    std::istringstream in(data);
    std::string keyword, value, line;
    // Every failure is reported and ends the reading of this entry only: the
    // condition keeps the lines read before it, and the conditions section
    // goes on with the next entry.
    auto stop = [&](const std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error reading field condition data!", ZBL::MSG_ERROR, FUNC_ID, -1);
        if (!line.empty())
            warnEntryReadStopped(entryTitle(), line, FUNC_ID);
    };
    try {
        // the TYPE line decides how the other lines are read
        bool typeFound = false;
        while (!typeFound && nextKeywordLine(in, keyword, value, FUNC_ID, line)) {
            if (keyword != "TYPE")
                continue;
            try {
                type = KeywordList::Enumeration(CONDITION_TYPE, value);
            }
            catch (std::exception &) {
                throw ZBL::Exception("Error reading condition type!", FUNC_ID);
            }
            typeFound = true;
        }
        if (!typeFound) {
            ZBL::message("Error reading condition type!", ZBL::MSG_ERROR, FUNC_ID, -1);
            throw ZBL::Exception("No condition found", FUNC_ID);
        }
    }
    catch (std::exception & ex) {
        stop(ex);
        return;
    }

    if (type == CONVECTIVE_SOURCE) {
        // the model reads the rest and reports its own failures
        wtaModel.read(*this, in);
        return;
    }

    try {
        while (nextKeywordLine(in, keyword, value, FUNC_ID, line)) {
            if (keyword == "NAME") {
                name = value;
            }
            else if (keyword == "START_TIME" || keyword == "END_TIME") {
                ZBL::Parameter & p = (keyword == "START_TIME") ? startTime : endTime;
                if (!trySetParameter(p, keyword, value))
                    throw invalidValueError(value, keyword, FUNC_ID);
            }
            else if (keyword == "FLAGS") {
                clearFlags();
                readEnumerationWords(FLAG_TYPE, keyword, value, FUNC_ID, [this](int f) { setFlag(f, true); });
            }
            else if (KeywordList::KeywordExists(PARA_TYPE, keyword)) {
                ZBL::Parameter & p = para[KeywordList::Enumeration(PARA_TYPE, keyword)];
                if (!trySetParameter(p, keyword, value))
                    throw invalidValueError(value, keyword, FUNC_ID);
            }
            else if (keyword == "REMOTE_COND") {
                remoteCondName = value;
            }
            else if (KeywordList::KeywordExists(CLIMATE_TYPE, keyword)) {
                climateCondNames[KeywordList::Enumeration(CLIMATE_TYPE, keyword)] = value;
            }
            else {
                throw ZBL::Exception(ZBL::FormatString("Invalid keyword '%1' in this section!").arg(keyword), FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        stop(ex);
    }
}


std::string MorFieldCond::entryTitle() const {
    std::string title = "Field condition '" + name + "'";
    if (type >= 0 && type < NUM_C)
        title += std::string(" (") + KeywordList::Keyword(CONDITION_TYPE, type) + ")";
    return title;
}


void MorFieldCond::write(std::ostream & out, unsigned int indent) const {
    try {
        const unsigned int ind = indent + 2;
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 4));
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(CONDITION_TYPE, type));
        // an empty value could not be read back
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        if (!startTime.name.empty())
            writeParameterLine(out, ind, startTime, "START_TIME");
        if (!endTime.name.empty())
            writeParameterLine(out, ind, endTime, "END_TIME");
        writeFlagsLine(out, ind, "FLAGS", FLAG_TYPE, m_flags);
        if (type == CONVECTIVE_SOURCE) {
            wtaModel.write(out, indent);
        }
        else {
            writeParameterLines(out, ind, para, NUM_FP, PARA_TYPE);
            for (int i = 0; i < MorClimateCond::NUM_CT; ++i)
                if (!climateCondNames[i].empty())
                    writeKeywordLine(out, ind, KeywordList::Keyword(CLIMATE_TYPE, i), climateCondNames[i]);
            if (!remoteCondName.empty())
                writeKeywordLine(out, ind, "REMOTE_COND", remoteCondName);
        }
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(std::string(ex.what()) + "\nin '" + name + "'", ZBL::MSG_ERROR, "[MorFieldCond::write]", -1);
    }
}


void MorFieldCond::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("FieldCondition");
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    e->SetAttribute("type", condition2Q6String(type));
    if (!schedule.empty())
        ZBL::appendXmlTextElement(e, "Schedule", "", "", schedule);
    if (type == CONVECTIVE_SOURCE) {
        wtaModel.writeXML(e);
        return;
    }
    for (int f = 0; f < NUM_F; ++f)
        ZBL::appendXmlFlag(e, flag2Q6String(f), flag(f));
    for (int p = 0; p < NUM_FP; ++p)
        if (!para[p].name.empty())
            ZBL::appendXmlParameter(e, para2Q6String(p), para[p].IO_unit.name(), para[p].get_IO_value(), false);
    for (int i = 0; i < MorClimateCond::NUM_CT; ++i)
        if (!climateCondNames[i].empty())
            ZBL::appendXmlTextElement(e, "CCReference", "type", MorClimateCond::condition2Q6String(i),
                                      climateCondNames[i]);
    if (!remoteCondName.empty())
        ZBL::appendXmlTextElement(e, "FCReference", "", "", remoteCondName);
}


void MorFieldCond::checkParameters() const {
    const char * const FUNC_ID = "[MorFieldCond::checkParameters]";
    try {
        switch (type) {
            case WATSOURCE:
                if (!para[MAX_WATCONT].name.empty())
                    checkAtLeast(para[MAX_WATCONT], "MAX_WATCONT", 0, "m3/m3");
                if (!para[MIN_WATCONT].name.empty())
                    checkAtLeast(para[MIN_WATCONT], "MIN_WATCONT", 0, "m3/m3");
                break;
            case LW_RADIATION:
                if (flag(LW_RADIATION_X)) {
                    checkEmissivity(para[LEFT_EMISS_COEFF], "LEFT_EMISS_COEFF");
                    checkEmissivity(para[RIGHT_EMISS_COEFF], "RIGHT_EMISS_COEFF");
                }
                if (flag(LW_RADIATION_Y)) {
                    checkEmissivity(para[TOP_EMISS_COEFF], "TOP_EMISS_COEFF");
                    checkEmissivity(para[BOTTOM_EMISS_COEFF], "BOTTOM_EMISS_COEFF");
                }
                break;
            case REMWATSOUR:
                checkAtLeast(para[WATTRANSFCOEFF], "WATTRANSFCOEFF", 0, "kg/s");
                checkBetween(para[LIM_SATDEGREE], "LIM_SATDEGREE", 0, 1, "-");
                checkAtLeast(para[WATTRANS_EXPONENT], "WATTRANS_EXPONENT", 0, "-", false);
                break;
            case REMWATSINK:
                checkBetween(para[LIM_SATDEGREE], "LIM_SATDEGREE", 0, 1, "-");
                checkAtLeast(para[WATTRANS_EXPONENT], "WATTRANS_EXPONENT", 0, "-", false);
                break;
            case REMENESOUR:
                checkAtLeast(para[FLUID_CAPACITY], "FLUID_CAPACITY", 0, "J/m3K");
                break;
            case REMENESINK:
                checkAtLeast(para[LIM_SNK_TEMPERATURE], "LIM_SNK_TEMPERATURE", -273.15, "C");
                break;
            case PCMENESOUR:
                checkAtLeast(para[ENETRANSFCOEFF], "ENETRANSFCOEFF", 0, "J/s");
                checkAtLeast(para[PCM_MELT_TEMP], "PCM_MELT_TEMP", -273.15, "C", false);
                checkAtLeast(para[PCM_DEL_TEMP], "PCM_DEL_TEMP", 0, "K", false);
                break;
            case GAS_CONVECTION:
                checkAtLeast(para[GC_GASTYPE], "GC_GASTYPE", 0, "-");
                checkAtMost(para[GC_GASTYPE], "GC_GASTYPE", 4, "-", false);
                checkBetween(para[GC_GASPROPORTION], "GC_GASPROPORTION", 0, 100, "%");
                checkBetween(para[GC_INCLINATION], "GC_INCLINATION", 0, 90, "Deg");
                break;
            case CONVECTIVE_SOURCE: {
                const ZBL::Parameter * wp = wtaModel.para;
                checkAtLeast(wp[WTAConvectionModel::CMP_Q50], "CMP_Q50", 0, "m3/m2s");
                checkAtLeast(wp[WTAConvectionModel::CMP_HEIGHT], "CMP_HEIGHT", 0, "m", false);
                checkAtLeast(wp[WTAConvectionModel::CMP_DIFFPRESSURE_MECH], "CMP_DIFFPRESSURE_MECH", 0, "Pa");
                break;
            }
            case AMBIENTRADIATION: {
                const int coefficients[4] = { LEFT_EMISS_COEFF, RIGHT_EMISS_COEFF, TOP_EMISS_COEFF, BOTTOM_EMISS_COEFF };
                for (int c : coefficients)
                    if (!para[c].name.empty())
                        checkEmissivity(para[c], KeywordList::Keyword(PARA_TYPE, c));
                break;
            }
            default:
                break;
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error in field condition '" + name + "' with type '" + typeText() + "'", ZBL::MSG_ERROR,
                     FUNC_ID, -1);
        throw std::runtime_error("");
    }
}


void MorFieldCond::assignClimateCond(std::vector<MorClimateCond> & climateConds_) {
    const char * const FUNC_ID = "[MorFieldCond::assignClimateCond]";
    for (int i = 0; i < MorClimateCond::NUM_CT; ++i) {
        const std::string & ccName = climateCondNames[i];
        if (ccName.empty())
            continue;
        const MorClimateCond * found = findClimateCond(climateConds_, ccName);
        if (found == nullptr) {
            ZBL::message(missingClimateCondText(KeywordList::Keyword(CLIMATE_TYPE, i), ccName), ZBL::MSG_ERROR,
                         FUNC_ID, -1);
            throw std::runtime_error("");
        }
        if (found->type != i) {
            ZBL::message(wrongClimateCondTypeText(ccName, KeywordList::Keyword(CLIMATE_TYPE, i)), ZBL::MSG_ERROR,
                         FUNC_ID, -1);
            throw std::runtime_error("");
        }
        climateConds[i] = found;
    }
    wtaModel.assignClimateCond(climateConds_);
}


void MorFieldCond::assignRemoteFieldCond(const std::vector<MorFieldCond> & fieldConds) {
    const char * const FUNC_ID = "[MorFieldCond::assignRemoteFieldCond]";
    if (remoteCondName.empty())
        return;
    for (const MorFieldCond & fc : fieldConds)
        if (fc.name == remoteCondName) {
            remoteCondition = &fc;
            return;
        }
    ZBL::message(ZBL::FormatString("Could not find remote field condition with name '%1'!").arg(remoteCondName),
                 ZBL::MSG_ERROR, FUNC_ID, -1);
    ZBL::message("Error linking remote field condition to field condtions!", ZBL::MSG_ERROR, FUNC_ID, -1);
    throw std::runtime_error("");
}


void MorFieldCond::setActiveInterval(double endTime_) {
    static const ZBL::Unit SECONDS("s");
    activeStart = startTime.name.empty() ? 0 : startTime.get_value(SECONDS);
    activeEnd = endTime.name.empty() ? endTime_ + 10000 : endTime.get_value(SECONDS);
}


void MorFieldCond::setFlag(int f, bool value) {
    m_flags.set(static_cast<std::size_t>(f), value);
    wtaModel.transportX = m_flags.test(CONVECTION_X);
}


void MorFieldCond::clearFlags() {
    m_flags.reset();
    wtaModel.transportX = false;
}


bool MorFieldCond::refersToClimateCond(const std::string & ccName) const {
    for (const std::string & n : climateCondNames)
        if (ccName.empty() ? !n.empty() : n == ccName)
            return true;
    for (const std::string & n : wtaModel.climateCondNames)
        if (ccName.empty() ? !n.empty() : n == ccName)
            return true;
    return false;
}


std::string MorFieldCond::condition2Q6String(int t) {
    if (t < 0 || t >= NUM_C)
        throw std::runtime_error("Implement field condition type!!!");
    return CONDITION_NAMES[t];
}


std::string MorFieldCond::para2Q6String(int p) {
    if (p < 0 || p >= NUM_FP)
        throw std::runtime_error("Implement field condition parameter!!!");
    return PARA_NAMES[p];
}


std::string MorFieldCond::flag2Q6String(int f) {
    if (f < 0 || f >= NUM_F)
        throw std::runtime_error("Implement field condition flag!!!");
    return FLAG_NAMES[f];
}


std::string MorFieldCond::typeText() const {
    try {
        return KeywordList::Description(CONDITION_TYPE, type);
    }
    catch (std::exception &) {
        return "undefined";
    }
}

} // namespace MORVENA
