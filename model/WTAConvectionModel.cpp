#include "model/WTAConvectionModel.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Psat.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/XmlForms.h"
#include "model/ClimateCondLinks.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/MorClimateCond.h"
#include "model/MorFieldCond.h"

namespace MORVENA {

const double WTAConvectionModel::AIR_DENSITY = 1.3;

namespace {

const char * const CLIMATE_TYPE = "WTAConvectionModel::convectionModelClimate_t";
const char * const PARAM_TYPE = "WTAConvectionModel::convectionModelParam_t";

/*! The climate quantity each link requires. */
MorClimateCond::condition_t requiredQuantity(int link) {
    return link == WTAConvectionModel::CMC_INDOOR_RELHUM ? MorClimateCond::RELHUM : MorClimateCond::TEMPER;
}

} // namespace


void WTAConvectionModel::clear() {
    for (int i = 0; i < NUM_CMC; ++i) {
        climateCondNames[i].clear();
        climateConds[i] = nullptr;
    }
    for (ZBL::Parameter & p : para)
        p.clear();
    thickness = 0;
    flowCoefficient = 0;
    minTemperature = 0;
    satVapourDensity = 0;
    moistureSource = 0;
    airFlow = 0;
    transportX = false;
    condName.clear();
    elementNumbers.clear();
}


void WTAConvectionModel::write(std::ostream & out, unsigned int indent) const {
    try {
        writeParameterLines(out, indent + 2, para, NUM_CMP, PARAM_TYPE);
        for (int i = 0; i < NUM_CMC; ++i)
            if (!climateCondNames[i].empty())
                writeKeywordLine(out, indent + 2, KeywordList::Keyword(CLIMATE_TYPE, i), climateCondNames[i]);
    }
    catch (std::exception & ex) {
        ZBL::message(std::string(ex.what()) + "\nin '" + condName + "'", ZBL::MSG_ERROR,
                     "[WTAConvectionModel::write]", -1);
    }
}


void WTAConvectionModel::read(MorFieldCond & fc, std::istream & in) {
    const char * const FUNC_ID = "[WTAConvectionModel::read]";
    std::string keyword, value, line;
    try {
        while (nextKeywordLine(in, keyword, value, FUNC_ID, line)) {
            if (keyword == "NAME") {
                fc.name = value;
                condName = value;
            }
            else if (keyword == "START_TIME" || keyword == "END_TIME") {
                ZBL::Parameter & p = (keyword == "START_TIME") ? fc.startTime : fc.endTime;
                if (!trySetParameter(p, keyword, value)) {
                    ZBL::message(invalidValueText(value, keyword), ZBL::MSG_ERROR, FUNC_ID, -1);
                    throw std::runtime_error("");
                }
            }
            else if (keyword == "FLAGS") {
                fc.clearFlags();
                readEnumerationWords("MorFieldCond::flag_t", keyword, value, FUNC_ID,
                                     [&fc](int f) { fc.setFlag(f, true); });
                transportX = fc.flag(MorFieldCond::CONVECTION_X);
            }
            else if (KeywordList::KeywordExists(PARAM_TYPE, keyword)) {
                const int p = KeywordList::Enumeration(PARAM_TYPE, keyword);
                if (!trySetParameter(para[p], keyword, value)) {
                    ZBL::message(invalidValueText(value, keyword), ZBL::MSG_ERROR, FUNC_ID, -1);
                    throw std::runtime_error("");
                }
                if (p == CMP_Q50)
                    updateFlowCoefficient();
            }
            else if (KeywordList::KeywordExists(CLIMATE_TYPE, keyword)) {
                climateCondNames[KeywordList::Enumeration(CLIMATE_TYPE, keyword)] = value;
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
                throw std::runtime_error("");
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(std::string(ex.what()) + "\nin '" + fc.name + "'", ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error reading field condition data!", ZBL::MSG_ERROR, FUNC_ID, -1);
        // the rest of the entry is not read; the condition keeps what was
        // read before, and the conditions section goes on
        warnEntryReadStopped(fc.entryTitle(), line, FUNC_ID);
    }
}


void WTAConvectionModel::updateFlowCoefficient() {
    static const ZBL::Unit M3_PER_M2S("m3/m2s");
    flowCoefficient = para[CMP_Q50].get_value(M3_PER_M2S) / 750;
}


void WTAConvectionModel::assignClimateCond(std::vector<MorClimateCond> & climateConds_) {
    const char * const FUNC_ID = "[WTAConvectionModel::assignClimateCond]";
    try {
        for (int link : { CMC_OUTDOOR_TEMPER, CMC_INDOOR_TEMPER, CMC_INDOOR_RELHUM }) {
            const std::string & ccName = climateCondNames[link];
            if (ccName.empty()) {
                climateConds[link] = nullptr;
                continue;
            }
            const MorClimateCond * found = findClimateCond(climateConds_, ccName);
            if (found == nullptr) {
                ZBL::message(missingClimateCondText(KeywordList::Keyword(CLIMATE_TYPE, link), ccName),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
                throw std::runtime_error("");
            }
            if (found->type != requiredQuantity(link)) {
                ZBL::message(wrongClimateCondTypeText(ccName, KeywordList::Keyword("MorClimateCond::condition_t",
                                                                                   requiredQuantity(link))),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
                throw std::runtime_error("");
            }
            climateConds[link] = found;
        }
    }
    catch (std::exception & ex) {
        if (*ex.what() != '\0')
            ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw std::runtime_error("");
    }
}


void WTAConvectionModel::writeXML(TiXmlElement * e) const {
    ZBL::appendXmlParameter(e, "ConvectiveSourceQ50Value", para[CMP_Q50].IO_unit.name(),
                            para[CMP_Q50].get_IO_value(), false);
    ZBL::appendXmlParameter(e, "ConvectiveSourceHeight", para[CMP_HEIGHT].IO_unit.name(),
                            para[CMP_HEIGHT].get_IO_value(), false);
    ZBL::appendXmlParameter(e, "ConvectiveSourcePressure", para[CMP_DIFFPRESSURE_MECH].IO_unit.name(),
                            para[CMP_DIFFPRESSURE_MECH].get_IO_value(), false);
    ZBL::appendXmlParameter(e, "FlowDirection", "-", transportX ? 0u : 2u, false);
    ZBL::appendXmlTextElement(e, "CCReference", "type", "AmbientTemperature", climateCondNames[CMC_OUTDOOR_TEMPER]);
    ZBL::appendXmlTextElement(e, "CCReference", "type", "Temperature", climateCondNames[CMC_INDOOR_TEMPER]);
    ZBL::appendXmlTextElement(e, "CCReference", "type", "RelativeHumidity", climateCondNames[CMC_INDOOR_RELHUM]);
}


void WTAConvectionModel::computeSource(double Ti, double Te, double phi, double rhoSat) {
    const double h = para[CMP_HEIGHT].value;
    const double dpMech = para[CMP_DIFFPRESSURE_MECH].value;
    const double dp = ZBL::GRAVITY * h * 0.5 * AIR_DENSITY * (Ti - Te) / Ti + dpMech;
    moistureSource = 0;
    airFlow = 0;
    if (!(dp > 0))
        return;
    airFlow = dp * flowCoefficient;
    const double rhoVi = ZBL::f_psat(Ti) * phi / (ZBL::GAS_CONSTANT_VAPOUR * Ti);
    if (rhoVi - rhoSat > 0 && thickness > 0)
        moistureSource = (rhoVi - rhoSat) * airFlow / thickness;
}

} // namespace MORVENA
