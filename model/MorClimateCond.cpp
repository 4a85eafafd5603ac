/*
 * Supplies the value of one outdoor or indoor climate quantity at a given time, from a constant,
 * one or two sine waves, or a table in a climate file. An entry is filled by read() and stored by
 * write() or writeXML(). Before a run, prepareCalculation() validates it and loads what the
 * evaluation needs: the fixed value, the angular frequencies or the spline. After that,
 * calcCurrentValue() leaves its result in currentValue instead of returning it. Calculations use
 * base units, so temperatures are in K, and problems found in preparation surface as
 * ZBL::Exception.
 */
#include "model/MorClimateCond.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/UnitVector.h"
#include "base/XmlForms.h"

#include "climate/ClimateFiles.h"

#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

// The position of a word in these lists is cast straight to the matching enum, or used as an index
// into para. The lists must therefore keep the order of the enums; a word inserted in one place
// alone shifts the meaning of those after it.
const char * const KW_CONDITION = "MorClimateCond::condition_t";
const char * const KW_KIND      = "MorClimateCond::kind_t";
const char * const KW_PARA      = "MorClimateCond::para_t";

/*! Lowest tabulated value (base unit) that the range check of the
    non-negative quantities accepts: minus one million, not zero. Values a
    shift has moved below zero are legal; a shifted relative humidity is
    clamped into [0.01, 1] when it is evaluated, and only a value beyond
    this bound (a shift gone astray by orders of magnitude) is refused. */
const double LOWEST_VALUE = -1000000.0;

/*! Largest relative humidity (as fraction) the range check accepts. */
const double MAX_RELHUM = 1.0000001;

const double PI = 3.141592653589793;

/*! Reads a switch: "yes"/"1" or "no"/"0", exactly. */
bool readSwitch(const std::string & keyword, const std::string & value, const char * functionId) {
    if (value == "yes" || value == "1")
        return true;
    if (value == "no" || value == "0")
        return false;
    throw invalidValueError(value, keyword, functionId);
}

/*! Throws \a ex chained with \a text at \a functionId. */
[[noreturn]] void rethrowChained(const ZBL::Exception & ex, const char * text, const char * functionId) {
    // The chained exception carries the earlier messages; whoever reports it
    // writes each of them once.
    throw ZBL::Exception(ex, text, functionId);
}

} // namespace


// 365 days of 86400 s; leap days do not occur in the yearly cycle.
const double MorClimateCond::SECONDS_PER_YEAR = 31536000.0;


// The value and the two frequencies are initialised here because clear() does not touch them; the
// remaining defaults come from clear().
MorClimateCond::MorClimateCond() :
    currentValue(0),
    placeholders(0),
    omega1(0),
    omega2(0)
{
    clear();
}


// Returns the entry to "undefined" but keeps currentValue, omega1 and omega2 from an earlier
// preparation. A cleared condition must be given a kind and prepared again before its value means
// anything.
void MorClimateCond::clear() {
    // The enum end values stand for "not set". prepareCalculation() refuses NUM_CK, and the XML
    // name functions throw for both.
    type = NUM_CT;
    kind = NUM_CK;
    name.clear();
    species.clear();
    filename.clear();
    for (ZBL::Parameter & p : para)
        p.clear();
    dataUnit = ZBL::Unit();
    // These three defaults apply whenever an entry lacks the matching keyword, since read()
    // changes just the members whose keywords occur.
    useInterpolation = true;
    extendData = true;
    cyclicData = true;
    data.clear();
    used = false;
    placeholders.clear();
}


// Does not call clear() first, so a reused object keeps its old settings for keywords missing from
// the text. Each keyword sets its own member, so the lines may come in any order, and a second
// NAME or KIND replaces the first. Whether the entry is complete is not tested until
// prepareCalculation().
void MorClimateCond::read(const std::string & text) {
    const char * const FUNC_ID = "[MorClimateCond::read]";
    readEntryLines(text, "Error reading climate condition data!", FUNC_ID,
                   [&](const std::string & keyword, const std::string & value) {
        if (keyword == "TYPE") {
            type = static_cast<condition_t>(readEnumeration(KW_CONDITION, value, "Error reading condition type!",
                                                            FUNC_ID));
        }
        else if (keyword == "NAME") {
            name = value;
        }
        else if (keyword == "KIND") {
            kind = static_cast<kind_t>(readEnumeration(KW_KIND, value,
                                                       "Error reading kind of climate condition function!",
                                                       FUNC_ID));
        }
        else if (keyword == "FILENAME") {
            filename = ZBL::Path(value);
        }
        else if (keyword == "SPECIES") {
            species = value;
        }
        else if (keyword == "USE_INTERPOLATION") {
            useInterpolation = readSwitch(keyword, value, FUNC_ID);
        }
        else if (keyword == "EXTEND_DATA") {
            extendData = readSwitch(keyword, value, FUNC_ID);
        }
        else if (keyword == "CYCLIC_DATA") {
            cyclicData = readSwitch(keyword, value, FUNC_ID);
        }
        else if (KeywordList::KeywordExists(KW_PARA, keyword)) {
            // The position in the keyword list is the index into para, so the list must not hold
            // more words than NUM_CP.
            int idx = KeywordList::Enumeration(KW_PARA, keyword);
            setParameter(para[idx], keyword, value, FUNC_ID);
        }
        else {
            // An unknown keyword does not change the entry.
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}


// An exception is reported rather than passed on, so the caller learns of a failure just from the
// message, and lines already written stay in the stream.
void MorClimateCond::write(std::ostream & out, unsigned int indent) const {
    try {
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 1));
        const unsigned int ind = indent + 2;
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(KW_CONDITION, type));
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeKeywordLine(out, ind, "KIND", KeywordList::Keyword(KW_KIND, kind));
        // The three table switches are written together with the file name. Without these lines, a
        // freshly cleared object reads back with its defaults of true.
        if (filename.isValid()) {
            writeKeywordLine(out, ind, "FILENAME", filename.str());
            writeKeywordLine(out, ind, "USE_INTERPOLATION", yesNo(useInterpolation));
            writeKeywordLine(out, ind, "EXTEND_DATA", yesNo(extendData));
            writeKeywordLine(out, ind, "CYCLIC_DATA", yesNo(cyclicData));
        }
        if (!species.empty())
            writeKeywordLine(out, ind, "SPECIES", species);
        writeParameterLines(out, ind, para, NUM_CP, KW_PARA);
        out << "\n";
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorClimateCond::write]", -1);
    }
}


void MorClimateCond::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("ClimateCondition");
    // LinkEndChild() hands ownership to the parent, so the element must not be deleted here.
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    e->SetAttribute("type", condition2Q6String(type));
    e->SetAttribute("kind", kind2Q6String(kind));
    if (filename.isValid())
        ZBL::appendXmlTextElement(e, "Filename", "", "", filename.str());
    if (!species.empty())
        ZBL::appendXmlTextElement(e, "Species", "", "", species);
    for (int i = 0; i < NUM_CP; ++i) {
        if (para[i].name.empty())
            continue;
        // An empty parameter name marks a value that was not given. The number is written in the
        // input/output unit, to match the unit name beside it.
        ZBL::appendXmlParameter(e, para2Q6String(i), para[i].IO_unit.name(), para[i].get_IO_value(), false);
    }
}


// Loads a file into the spline and returns the quantity word and the unit found in it. It resolves
// the path with the placeholders member, which must be set beforehand. On return the spline holds
// base units, while unit still names the unit of the file.
void MorClimateCond::readClimateData(const ZBL::Path & file, std::string & quantity, ZBL::Unit & unit) {
    const char * const FUNC_ID = "[MorClimateCond::readClimateData]  ";
    const ZBL::Path resolved = file.withReplacedPlaceholders(placeholders.placeholders());
    const ZBL::Path absPath = resolved.absolutePath();
    try {
        std::vector<double> timePoints, values;
        std::string unitName, errmsg;
        // File names are UTF-8 on this platform; the path text is handed on as it is.
        if (!read_climate_file(absPath.str(), timePoints, values, quantity, unitName, errmsg))
            throw ZBL::Exception(errmsg, FUNC_ID);

        try {
            unit.set(unitName);
        }
        catch (ZBL::Exception &) {
            // (a word of a damaged file is quoted by its beginning)
            throw ZBL::Exception("Unrecognized unit '" + ZBL::quoteBeginning(unitName.data(), unitName.size())
                                     + "' in climate file!", FUNC_ID);
        }
        // A table in C, for example, becomes K here, so 20 turns into 293.15. The later shift, the
        // range checks and the solver values all rely on this conversion.
        if (unit.baseUnitId() != unit.id()) {
            ZBL::UnitVector vec(values.begin(), values.end(), unit);
            vec.convert(unit.baseUnit());
            values.swap(vec.values);
        }

        if (timePoints.empty() || timePoints.size() != values.size())
            throw ZBL::Exception("No climate data in file.", FUNC_ID);
        std::vector<double> x, y;
        ZBL::LinearSpline::eliminateConsecutive(timePoints, values, x, y);
        data.setValues(x.begin(), x.end(), y.begin());
        std::string splineError;
        // A std::runtime_error is not caught by the handler below, so it leaves without the file
        // name; prepareCalculation() catches it in its std::exception branch.
        if (!data.makeSpline(splineError))
            throw std::runtime_error(splineError);
    }
    catch (ZBL::Exception & ex) {
        // The cause is reported at this point because the new exception carries just the file
        // path.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception(ZBL::FormatString("Error reading climate data file '%1'!").arg(absPath), FUNC_ID);
    }
}


// Must run before calcCurrentValue(). It stops at the first problem by throwing, so members set up
// to then keep their new values.
void MorClimateCond::prepareCalculation(const PathPlaceholders & pathPlaceholders) {
    const char * const FUNC_ID = "[MorClimateCond::prepareCalculation]  ";
    // Stored before any reading, because readClimateData() resolves the file name through this
    // member.
    placeholders = pathPlaceholders;

    // A parameter counts as given when its name is set; its value is not looked at, so a given
    // zero passes.
    auto requireParameters = [&](std::initializer_list<para_t> required) {
        for (para_t p : required) {
            if (para[p].name.empty())
                throw ZBL::Exception(ZBL::FormatString("Missing parameter in '%1' with name '%2'!")
                                     .arg("climate condition").arg(name), FUNC_ID);
        }
    };
    // The negated comparison also refuses a value that is not a number. For the periods this must
    // come before the division that yields omega.
    auto requirePositive = [&](para_t p, const char * label) {
        if (!(para[p].value > 0))
            throw ZBL::Exception(ZBL::FormatString("Parameter %1 in climate condition %2 must not be negative or zero!")
                                 .arg(label).arg(name), FUNC_ID);
    };

    // Deviation: a temperature below absolute zero is refused; the balance
    // equations cannot be solved with it (a run goes on with a construction
    // far below 0 K, or gives up without naming the cause). Climate data are
    // checked below; a constant and a sine reach their lowest value, which
    // is checked here.
    const bool temperature = type == TEMPER || type == SKYTEMP || type == GRNDTEMP;
    // Takes K and reports C. A constant of -300 C is held as -26.85 K and refused with the text
    // "-300"; exactly 0 K passes. For other quantities it does nothing.
    auto refuseBelowAbsoluteZero = [&](double lowest, const char * what) {
        if (temperature && lowest < 0)
            throw ZBL::Exception(ZBL::FormatString("Climate condition '%1' gives the temperature %2 C (%3), below "
                                                   "absolute zero (-273.15 C). Please check the values you have "
                                                   "entered!").arg(name).arg(ZBL::val2string(lowest - 273.15))
                                 .arg(what).str(), FUNC_ID);
    };

    switch (kind) {
        case CONSTANT :
            requireParameters({CP_CONSTVALUE});
            refuseBelowAbsoluteZero(para[CP_CONSTVALUE].value, "its constant value");
            // calcCurrentValue() leaves a constant alone, so this assignment supplies the value
            // for the whole run.
            currentValue = para[CP_CONSTVALUE].value;
            break;

        case SINUS :
            requireParameters({CP_MEANVALUE, CP_AMPLITUDE1, CP_OSCPERIOD1, CP_PHASESHIFT1});
            requirePositive(CP_OSCPERIOD1, "OSCPERIOD1");
            requirePositive(CP_AMPLITUDE1, "CP_AMPLITUDE1");
            // With an amplitude already known to be positive, this difference is the trough of the
            // wave. A mean of 283.15 K with an amplitude of 300 K gives -16.85 K and is refused.
            refuseBelowAbsoluteZero(para[CP_MEANVALUE].value - para[CP_AMPLITUDE1].value,
                                    "its mean value less its amplitude");
            // Angular frequency in rad/s; a period of 86400 s gives about 7.27e-5.
            omega1 = 2 * PI / para[CP_OSCPERIOD1].value;
            break;

        case DOUBLESINUS :
            requireParameters({CP_MEANVALUE, CP_AMPLITUDE1, CP_OSCPERIOD1, CP_PHASESHIFT1,
                               CP_AMPLITUDE2, CP_OSCPERIOD2, CP_PHASESHIFT2});
            requirePositive(CP_OSCPERIOD1, "OSCPERIOD1");
            requirePositive(CP_OSCPERIOD2, "OSCPERIOD2");
            requirePositive(CP_AMPLITUDE1, "CP_AMPLITUDE1");
            requirePositive(CP_AMPLITUDE2, "CP_AMPLITUDE2");
            omega1 = 2 * PI / para[CP_OSCPERIOD1].value;
            omega2 = 2 * PI / para[CP_OSCPERIOD2].value;
            break;

        case DATLINEAR : {
            // The path as stored in the condition, before placeholders are replaced; the messages
            // below quote it.
            const std::string storedFile = filename.absolutePath().str();
            std::string quantity;
            ZBL::Unit unit;
            try {
                readClimateData(filename, quantity, unit);
            }
            catch (ZBL::Exception & ex) {
                rethrowChained(ex, "Reading of climate data file failed!", FUNC_ID);
            }
            catch (std::exception & ex) {
                // A plain standard exception is reported first, since the exception thrown next
                // does not include its text.
                ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
                throw ZBL::Exception("Reading of climate data file failed!", FUNC_ID);
            }

            // An unknown quantity word merely brings a warning and the condition's own type holds.
            // A known word that does not fit the type ends the preparation.
            if (!KeywordList::KeywordExists(KW_CONDITION, quantity)) {
                ZBL::message("Invalid or unknown condition type '" + ZBL::quoteBeginning(quantity.data(), quantity.size())
                             + "' in CC file '" + storedFile
                             + "! Assuming condition type set in CC '" + name + "'!", ZBL::MSG_WARNING, FUNC_ID, 1);
            }
            else {
                int fileType = KeywordList::Enumeration(KW_CONDITION, quantity);
                if (!conditionTypesCompatible(fileType, type)) {
                    ZBL::Exception ex("Mismatch of condition type '" + quantity + "' in CC file '" + storedFile
                                      + " and condition type set in CC '" + name + "'!", FUNC_ID);
                    rethrowChained(ex, "Reading of climate data file failed!", FUNC_ID);
                }
            }

            // Records the unit of the file, although the values in the spline are already in base
            // units.
            dataUnit = unit;

            // The shift is added to base-unit values, and the spline is rebuilt because its points
            // have changed. This has to precede the range checks, which judge the shifted table.
            if (!para[CP_SHIFTVALUE].name.empty()) {
                std::vector<double> x = data.x();
                std::vector<double> y = data.y();
                for (double & v : y)
                    v += para[CP_SHIFTVALUE].value;
                data.setValues(x.begin(), x.end(), y.begin());
                std::string ignored;
                data.makeSpline(ignored);
            }

            // The checks see the table points after the shift. A wind velocity of -0.2 passes the
            // lower bound, one of -2000000 does not.
            switch (type) {
                case RELHUM : case VAPPRESS : case NORRAIN : case HORRAIN :
                case WINDVEL : case CLOUDCOV : case GASPRESS : case VOCDENSG : {
                    const std::vector<double> & y = data.y();
                    for (double v : y) {
                        if (v < LOWEST_VALUE)
                            throw ZBL::Exception("Climate data for condition '" + name + "' has negative values, most "
                                                 "likely due to a value shift. Please check the shifting value you "
                                                 "have entered! ", FUNC_ID);
                    }
                    // Humidity is a fraction here: 1.00000005 is accepted, 1.01 is refused.
                    if (type == RELHUM) {
                        for (double v : y) {
                            if (v > MAX_RELHUM)
                                throw ZBL::Exception("Climate data for condition '" + name + "' exceeds 100% relative "
                                                     "humidity, likely due to a value shift. Please check the "
                                                     "shifting value you have entered! ", FUNC_ID);
                        }
                    }
                } break;
                // (the deviation above)
                case TEMPER : case SKYTEMP : case GRNDTEMP : {
                    const std::vector<double> & x = data.x();
                    const std::vector<double> & y = data.y();
                    for (std::size_t i = 0; i < y.size(); ++i) {
                        if (!(y[i] < 0))
                            continue;
                        const double t = i < x.size() ? x[i] : 0;
                        // Splits the time for the message, counting days from 0. For t = 90300 s,
                        // 90300 / 86400 gives day 1 and the remainder 3900 s gives hour 1. The
                        // last 300 s give minute 5, padded because 300 is below 600, so the text
                        // reads "day 1 at 1:05".
                        const long seconds = static_cast<long>(std::floor(t));
                        throw ZBL::Exception(ZBL::FormatString("Climate data for condition '%1' (file '%2') holds "
                                                               "the temperature %3 C on day %4 at %5:%6, below "
                                                               "absolute zero (-273.15 C). Please check the climate "
                                                               "data file and the shifting value!")
                                             .arg(name).arg(storedFile).arg(ZBL::val2string(y[i] - 273.15))
                                             .arg(seconds / 86400).arg(seconds % 86400 / 3600)
                                             .arg(std::string(seconds % 3600 < 600 ? "0" : "") +
                                                  std::to_string(seconds % 3600 / 60)).str(), FUNC_ID);
                    }
                } break;
                // The remaining quantities are accepted without a range check.
                default : ;
            }
        } break;

        // Reached when KIND was never set.
        default :
            throw ZBL::Exception(ZBL::FormatString("Missing kind type in '%1' with name '%2'!")
                                 .arg("climate condition").arg(name), FUNC_ID);
    }
}


// Needs a prior prepareCalculation(), which provides the frequencies and the spline. If it throws,
// currentValue keeps the previous result.
void MorClimateCond::calcCurrentValue(double t) {
    // Fold into one year; the same result as subtracting whole years while
    // t exceeds one year (exactly one year stays, negative times stay).
    if (cyclicData && t > SECONDS_PER_YEAR) {
        // For example, 70956000 s is two years plus 7884000 s and becomes 7884000. The fold
        // applies to the sine kinds as well as to tables.
        t = std::fmod(t, SECONDS_PER_YEAR);
        // A whole multiple such as 63072000 s leaves remainder 0 and is set to the end of the
        // year, so it reads the last point of a yearly table and not the first.
        if (t == 0)
            t = SECONDS_PER_YEAR;
    }
    switch (kind) {
        case SINUS :
            // The phase shift is a time added to t, not an angle. With mean 10, amplitude 5,
            // period 86400 s and no shift, t = 21600 s is a quarter wave and gives 15.
            currentValue = para[CP_MEANVALUE].value
                         + para[CP_AMPLITUDE1].value * std::sin((t + para[CP_PHASESHIFT1].value) * omega1);
            break;

        case DOUBLESINUS :
            // Both waves share one mean, so the result stays within the mean plus or minus the sum
            // of the amplitudes.
            currentValue = para[CP_MEANVALUE].value
                         + para[CP_AMPLITUDE1].value * std::sin((t + para[CP_PHASESHIFT1].value) * omega1)
                         + para[CP_AMPLITUDE2].value * std::sin((t + para[CP_PHASESHIFT2].value) * omega2);
            break;

        case DATLINEAR : {
            const char * const FUNC_ID = "[MorClimateCond::calcCurrentValue]";
            if (data.empty())
                throw ZBL::Exception("Missing climatic data in linear spline for climatic condition '" + name + "'.",
                                     FUNC_ID);
            // Without extension the time, already folded if the data are cyclic, must lie within
            // the table. The margin of 0.00001 s lets a step that misses an end by rounding pass.
            if (!extendData) {
                const double first = data.x().front();
                const double last = data.x().back();
                if (!(first <= t + 0.00001 && last >= t - 0.00001))
                    throw ZBL::Exception(ZBL::FormatString("Time point %1 out of range %2..%3 of climatic data for "
                                                           "climate condition condition '%4': ")
                                         .arg(t, 0, 'g', -1).arg(first, 0, 'g', -1).arg(last, 0, 'g', -1).arg(name),
                                         FUNC_ID);
            }
            double v = useInterpolation ? data.value(t) : data.stepValue(t);
            // a value that is no number (a shift that is none) stays one, so
            // that the run's start check refuses it instead of taking 0.01
            if (type == RELHUM && !para[CP_SHIFTVALUE].name.empty()) {
                // Applies as soon as a shift is given, even one of 0. A table value of 0.05
                // shifted by -0.1 is stored as -0.05 and yields 0.01 here; the slight excess over
                // 1 that preparation tolerates is cut to 1.
                if (v < 0.01)
                    v = 0.01;
                else if (v > 1.0)
                    v = 1.0;
            }
            currentValue = v;
        } break;

        default : ;     // constant and undefined kind: the value stays
    }
}


std::string MorClimateCond::condition2Q6String(int type) {
    // The order must follow condition_t, because the type is the index. A name left out would
    // leave a null pointer at the end, from which no std::string can be built.
    static const char * const NAMES[NUM_CT] = {
        "Temperature", "RelativeHumidity", "VaporPressure", "RainFluxNormal", "RainFluxHorizontal",
        "WindDirection", "WindVelocity", "SWRadiationImposed", "SWRadiationDirect", "SWRadiationDiffuse",
        "LWRadiationBalance", "LWRadiationSkyEmission", "SkyTemperature", "CloudCoverage",
        "LWRadiationGroundEmission", "GroundTemperature", "PressureHead", "WaterFlux", "HeatFlux",
        "MassFluxDensity", "HeatFlow", "GasPressure", "VOCDensity", "WaterSource", "EnergySource",
        "VOCSource", "FluidFlowRate", "FluidChangeRate", "VolumeFluidFlux", "FluidVelocity", "Percentage"
    };
    // NUM_CT, the undefined type, is refused too, so exporting a cleared condition throws.
    if (type < 0 || type >= NUM_CT)
        throw ZBL::Exception(ZBL::FormatString("Unsupported climate condition ID: %1").arg(type),
                             "[MorClimateCond::condition2Q6String]");
    return NAMES[type];
}


std::string MorClimateCond::kind2Q6String(int kind) {
    // Indexed by kind_t, so a new kind needs its name at the same position.
    static const char * const NAMES[NUM_CK] = { "Constant", "Sinus", "DoubleSinus", "TabulatedData" };
    if (kind < 0 || kind >= NUM_CK)
        throw ZBL::Exception(ZBL::FormatString("Unsupported climate condition kind ID: %1").arg(kind),
                             "[MorClimateCond::kind2Q6String]");
    return NAMES[kind];
}


std::string MorClimateCond::para2Q6String(int para) {
    // Indexed by para_t; writeXML() passes its loop counter over para straight in.
    static const char * const NAMES[NUM_CP] = {
        "ConstantValue", "MeanValue", "Amplitude1", "OscPeriod1", "PhaseShift1",
        "Amplitude2", "OscPeriod2", "PhaseShift2", "ShiftValue"
    };
    if (para < 0 || para >= NUM_CP)
        throw ZBL::Exception(ZBL::FormatString("Unsupported climate condition parameter ID: %1").arg(para),
                             "[MorClimateCond::para2Q6String]");
    return NAMES[para];
}


bool MorClimateCond::conditionTypesCompatible(int fileType, int condType) {
    // Tested before equality, so two undefined types do not count as compatible.
    if (fileType < 0 || fileType >= NUM_CT || condType < 0 || condType >= NUM_CT)
        return false;
    if (fileType == condType)
        return true;
    auto isTemperature = [](int t) { return t == TEMPER || t == SKYTEMP || t == GRNDTEMP; };
    auto isRain = [](int t) { return t == NORRAIN || t == HORRAIN; };
    // Types within one group may replace each other in either direction: a file of TEMPER serves a
    // SKYTEMP condition, and a NORRAIN file serves HORRAIN. The condition keeps its own type, and
    // the values are not converted between the two.
    return (isTemperature(fileType) && isTemperature(condType)) || (isRain(fileType) && isRain(condType));
}

} // namespace MORVENA
