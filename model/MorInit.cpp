#include "model/MorInit.h"

#include <cmath>
#include <cstdint>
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
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const SECTIONS_TYPE = "MorInit::sections_t";
const char * const BE_TYPE = "MorInit::balance_equations_t";

/*! A parameter as a "ZBL:Parameter" element: the value in its IO unit. */
void appendParameter(TiXmlElement * parent, const char * name, const ZBL::Parameter & p) {
    ZBL::appendXmlParameter(parent, name, p.IO_unit.name(), p.get_IO_value(), false);
}

/*! Converts an integer, or sends the conversion error and throws the
    invalid-value error of the keyword. */
std::int32_t readInteger(const std::string & keyword, const std::string & value, const char * funcId) {
    try {
        return ZBL::string2val<std::int32_t>(value);
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, funcId, -1);
        throw invalidValueError(value, keyword, funcId);
    }
}

/*! The start time in seconds: a whole number of seconds, as the project
    writer writes it, or a time with its unit ("171 d", "2.5 h"), converted
    into seconds. A unit that is no time, any other text after the number and
    a time beyond the 32-bit range are refused: cut to the number, "171 d"
    would start the run on the first of January instead of in June. */
std::int32_t readStartTime(const std::string & keyword, const std::string & value, const char * funcId) {
    std::istringstream in(value);
    in.imbue(std::locale::classic());
    double number = 0;
    std::string unit, extra;
    if (!(in >> number))
        return readInteger(keyword, value, funcId);     // no number: the conversion's error
    double seconds = number;
    if (in >> unit) {
        ZBL::Parameter time;
        if ((in >> extra) || !trySetParameter(time, keyword, value) || time.IO_unit.baseUnit().name() != "s")
            throw invalidValueError(value, keyword, funcId);
        seconds = std::round(time.value);
    }
    if (!(seconds == std::floor(seconds) && seconds >= INT32_MIN && seconds <= INT32_MAX))
        throw invalidValueError(value, keyword, funcId);
    return static_cast<std::int32_t>(seconds);
}

} // namespace

MorInit::MorInit() {
    clear();
}

void MorInit::clear() {
    balanceEquations.reset();
    batchSolverChosen = false;
    useKirchhoff = true;
    useGravity = false;
    useBuoyancy = false;
    useHydrostatic = false;
    pressureUpdateInterval.set("PRESSURE_UPDATE_INTERVAL", "10 min");
    externalModelUpdateInterval.set("EXTERNAL_MODEL_UPDATE_INTERVAL", "10 min");
    duration.set("DURATION", "10 d");
    isothermalTRef.set("ISOTHERMAL_T_REF", "20 C");
    startYear = 2000;
    startTime = 0;
    saltSettings.clear();
    solverSettings.clear();
    vocDatabase.clear();
    vocIds.clear();
}

void MorInit::read(const std::string & data) {
    const char * const FUNC_ID = "[MorInit::read]";
    try {
        std::string texts[NUM_MS];
        int current = -1;
        std::istringstream in(data);
        std::string line;
        while (std::getline(in, line)) {
            std::string content = line;
            ZBL::strip_comment(content);
            std::string word = ZBL::trim_copy(content);
            // blank and comment lines carry nothing (the project reader drops
            // them anyway); skipping them lets a written section read back
            if (word.empty())
                continue;
            ZBL::strip_brackets(word);
            if (!word.empty() && KeywordList::KeywordExists(SECTIONS_TYPE, word))
                current = KeywordList::Enumeration(SECTIONS_TYPE, word);
            else if (current < 0)
                throw std::runtime_error(ZBL::FormatString("Expected subsection header, got: '%1'!")
                                         .arg(line).str() + FUNC_ID);
            else
                texts[current] += content + '\n';
        }
        readGeneralParameters(texts[MS_GENERAL]);
        saltSettings.read(texts[MS_SALT_SETTINGS]);
        solverSettings.read(texts[MS_SOLVER_SETTINGS]);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading modeling/simulation (init) data!", FUNC_ID);
    }
}

void MorInit::readGeneralParameters(const std::string & data) {
    const char * const FUNC_ID = "[MorInit::readGeneralParameters]";
    try {
        forEachKeywordLine(data, FUNC_ID, [&](const std::string & keyword, const std::string & value) {
            if (keyword == "BALANCE_EQUATIONS") {
                balanceEquations.reset();
                readEnumerationWords(BE_TYPE, keyword, value, FUNC_ID,
                                     [this](int be) { balanceEquations.set(static_cast<std::size_t>(be)); });
            }
            else if (keyword == "USE_KIRCHHOFF")
                useKirchhoff = ZBL::string_nocase_equal(value, "yes");
            else if (keyword == "USE_GRAVITY")
                useGravity = ZBL::string_nocase_equal(value, "yes");
            else if (keyword == "USE_BUOYANCY")
                useBuoyancy = ZBL::string_nocase_equal(value, "yes");
            else if (keyword == "USE_HYDROSTATIC")
                useHydrostatic = ZBL::string_nocase_equal(value, "yes");
            else if (keyword == "PRESSURE_UPDATE_INTERVAL")
                setParameter(pressureUpdateInterval, keyword, value, FUNC_ID, UnknownUnit::OwnError);
            else if (keyword == "EXTERNAL_MODEL_UPDATE_INTERVAL")
                setParameter(externalModelUpdateInterval, keyword, value, FUNC_ID, UnknownUnit::OwnError);
            else if (keyword == "DURATION")
                setParameter(duration, keyword, value, FUNC_ID, UnknownUnit::OwnError);
            else if (keyword == "ISOTHERMAL_T_REF")
                setParameter(isothermalTRef, keyword, value, FUNC_ID, UnknownUnit::OwnError);
            else if (keyword == "START_YEAR")
                startYear = readInteger(keyword, value, FUNC_ID);
            else if (keyword == "START_TIME")
                startTime = readStartTime(keyword, value, FUNC_ID);
            else if (keyword == "VOC_DATABASE")
                vocDatabase = ZBL::Path(value);
            else if (keyword == "VOC_IDS")
                vocIds = value;
            else {
                warnUnknownKeyword(keyword, FUNC_ID);
                // keywords of older project files
                if (keyword == "INCLUDE_AIR_FLOW" || keyword == "USE_AIR_FLOW") {
                    if (ZBL::string_nocase_equal(value, "yes"))
                        balanceEquations.set(BE_AIR);
                }
                else if (keyword == "FORCE_KL")
                    useKirchhoff = ZBL::string_nocase_equal(value, "no");
                else if (keyword == "GRAVITY") {
                    useGravity = ZBL::string_nocase_equal(value, "yes");
                    useBuoyancy = useGravity;
                }
            }
        });
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        std::string text = "Error reading simulation settings from the text:\n-----\n" + data;
        if (!data.empty() && data[data.size() - 1] != '\n')
            text += '\n';
        text += "-----";
        throw ZBL::Exception(text, FUNC_ID);
    }
}

void MorInit::write(std::ostream & out) const {
    out << '[' << KeywordList::Keyword("MorProject::projectParts_t", 2) << "]\n";
    writeGeneralParameters(out, 2);
    saltSettings.write(out, 2);
    solverSettings.write(out, 2);
    out << "\n\n" << sectionSeparator() << "\n\n\n";
    out.flush();
}

void MorInit::writeGeneralParameters(std::ostream & out, unsigned int indent) const {
    out << '\n';
    writeSubsectionHeader(out, indent, "GENERAL");
    const unsigned int k = indent + 2;
    if (balanceEquations.any()) {
        // AIR is written before ICE
        static const balance_equations_t ORDER[] = {BE_ENERGY, BE_MOISTURE, BE_AIR, BE_ICE, BE_SALT, BE_POLLUTANT};
        writeKeywordField(out, k, "BALANCE_EQUATIONS");
        for (balance_equations_t be : ORDER) {
            if (balanceEquations.test(be))
                out << KeywordList::Keyword(BE_TYPE, be) << ' ';
        }
        out << '\n';
    }
    writeKeywordLine(out, k, "USE_KIRCHHOFF", yesNo(useKirchhoff));
    writeKeywordLine(out, k, "USE_GRAVITY", yesNo(useGravity));
    writeKeywordLine(out, k, "USE_BUOYANCY", yesNo(useBuoyancy));
    writeKeywordLine(out, k, "USE_HYDROSTATIC", yesNo(useHydrostatic));
    // parameters under their keyword, whatever name they carry
    writeKeywordField(out, k, "PRESSURE_UPDATE_INTERVAL");
    pressureUpdateInterval.write(out, 0, 0, false);
    writeKeywordLine(out, k, "START_YEAR", static_cast<int>(startYear));
    writeKeywordLine(out, k, "START_TIME", static_cast<int>(startTime));
    writeKeywordField(out, k, "DURATION");
    duration.write(out, 0, 0, false);
    writeKeywordField(out, k, "ISOTHERMAL_T_REF");
    isothermalTRef.write(out, 0, 0, false);
    if (vocDatabase.isValid()) {
        // the absolute form; when it cannot be formed (unknown current
        // directory) the stored path is written rather than lost
        ZBL::Path p = vocDatabase.absolutePath();
        writeKeywordLine(out, k, "VOC_DATABASE", p.isValid() ? p.str() : vocDatabase.str());
    }
    if (!vocIds.empty())
        writeKeywordLine(out, k, "VOC_IDS", vocIds);
}

void MorInit::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "Model data, solver settings, general parameters");
    TiXmlElement * init = ZBL::appendXmlTextElement(parent, "Init", "", "", "");
    TiXmlElement * sim = ZBL::appendXmlTextElement(init, "SimulationParameter", "", "", "");

    std::string module = "BE";
    if (balanceEquations.test(BE_ENERGY))
        module += "Heat";
    if (balanceEquations.test(BE_AIR))
        module += "Air";
    if (balanceEquations.test(BE_MOISTURE))
        module += "Moisture";
    if (balanceEquations.test(BE_SALT))
        module += "Salt";
    ZBL::appendXmlTextElement(sim, "BalanceEquationModule", "", "", module);

    TiXmlElement * interval = ZBL::appendXmlTextElement(sim, "Interval", "", "", "");
    ZBL::appendXmlParameter(interval, "Start", "s", static_cast<int>(startTime), false);
    appendParameter(interval, "Duration", duration);

    appendParameter(sim, "IsothermalTRef", isothermalTRef);
    ZBL::appendXmlFlag(sim, "UseKirchhoffPotential", useKirchhoff);
    ZBL::appendXmlFlag(sim, "UseBouyancyLiquid", useGravity);
    ZBL::appendXmlFlag(sim, "UseBouyancyGas", useBuoyancy);
    if (!latitude.name.empty())
        appendParameter(sim, "Latitude", latitude);
    if (!longitude.name.empty())
        appendParameter(sim, "Longitude", longitude);
    appendParameter(sim, "Height", height);
    for (const ZBL::Parameter & ic : defaultInitialConditions) {
        if (ic.name.empty())
            continue;
        TiXmlElement * e = ZBL::appendXmlTextElement(sim, "DefaultInitialCondition", "name", ic.name,
                                                     ZBL::val2string(ic.get_IO_value()));
        e->SetAttribute("unit", ic.IO_unit.name().c_str());
    }

    solverSettings.writeXML(init);
    ZBL::appendXmlSeparator(parent);
}

} // namespace MORVENA
