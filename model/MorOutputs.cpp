/*
 * Reads and writes the output definitions of a project, exports them as version-6 XML and creates
 * the result files of a run. Reading first sorts the lines by sub-section, then cuts each
 * sub-section into entries that fill the vectors of grids, formats and files; writing goes the
 * opposite way. Files refer to grids and formats by name, while the header and start-up code
 * follows the format pointer from file.fmt(), which must be set beforehand. initOutputFiles()
 * opens all needed files before it changes existing ones, then adds headers and number layout, and
 * leaves one stream slot per file for the caller. Writing errors travel as the failed state of the
 * stream, reading errors as exceptions.
 */
#include "model/MorOutputs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"
#include "base/SafeFileWriter.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/MorDisc.h"
#include "model/MorElement.h"
#include "model/MorSide.h"
#include "model/PathPlaceholders.h"
#include "model/ReadRange.h"
#include "results/Morvena5OutputData.h"

namespace MORVENA {

namespace {

/*! The most digits a text result file writes per number. A double holds about
    17 significant digits; a precision of 10^9 typed into a format made the
    stream write every number digit by digit, a tenth of a second each. Up to
    this many digits the numbers take the fast path of ZBL::writeNumber. */
const int MAX_TEXT_PRECISION = 100;

// Used for recognising the sub-section headers in read() and for writing them, so both sides agree
// on the words.
const char * const SECTIONS_T = "MorOutputs::outputSections_t";

/*! The lines of \a data (split at '\n', a carriage return before it removed). */
std::vector<std::string> textLines(const std::string & data) {
    std::vector<std::string> lines;
    std::istringstream in(data);
    std::string line;
    // A closing '\n' does not produce an additional empty line, but empty lines within the text
    // are kept as empty strings. Callers that cannot use those have to skip them.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

/*! A cut line as a header keyword: trimmed, without a leading '[' and a
    trailing ']' or '=', so that "[GRIDS]", "GRIDS" and "GRIDS =" match alike. */
std::string headerKeyword(const std::string & cutLine) {
    std::string kw = ZBL::trim_copy(cutLine);
    // The first trim brings the brackets to the ends of the text, where they can be stripped; the
    // second removes blanks that stood inside them. "GRIDS =" becomes "GRIDS " and then "GRIDS".
    ZBL::strip_brackets(kw);
    ZBL::trim(kw);
    return kw;
}

/*! The entry reader shared by the GRIDS, FORMATS and FILES sub-sections:
    splits the text at the entry headers and reads every entry with
    read_range. */
template <typename T>
void readEntries(const std::string & data, const std::string & entryKeyword, std::vector<T> & target,
                 const char * listName, const char * funcId)
{
    try {
        std::vector<std::string> entries;
        // The line is taken by value because strip_comment() changes it.
        for (std::string line : textLines(data)) {
            ZBL::strip_comment(line);
            if (line.empty())
                continue;
            // The whole line is compared, so "NAME = OUTPUT_GRID" does not start an entry. The
            // header itself is dropped, since the read() of an entry expects just its keyword
            // lines. Two headers followed by "NAME = a" and "NAME = b" give the two entries "NAME
            // = a\n" and "NAME = b\n".
            if (headerKeyword(line) == entryKeyword)
                entries.push_back(std::string());
            else if (entries.empty())
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), funcId);
            else
                entries.back() += line + '\n';
        }
        // Runs after the whole text has been split, so a stray line before the first header fails
        // while the target is still unchanged.
        read_range(entries.begin(), entries.end(), target);
    }
    catch (std::exception & ex) {
        // The cause goes to the message output and the new exception carries the complete text,
        // which shows the user the entry at fault in its surroundings.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, funcId, -1);
        throw ZBL::Exception(ZBL::FormatString("Error reading %1 from string:\n-----\n%2\n-----\n")
                                 .arg(listName).arg(data), funcId);
    }
}

/*! Reports a failed stream once and leaves it failed. */
void reportStreamFailure(const std::ostream & out, const char * funcId) {
    if (!out.good())
        ZBL::message("Error writing output definitions, the written section is incomplete.",
                     ZBL::MSG_ERROR, funcId, -1);
}

// --- creation of the result files -------------------------------------------

/*! Balance equations that an output quantity needs. */
enum required_t {
    REQ_NOTHING,        ///< not tested (type neither FIELD nor FLUX)
    REQ_NEVER,          ///< never written
    REQ_ENERGY,
    REQ_MOISTURE,
    REQ_AIR,
    REQ_SALT,
    REQ_POLLUTANT,
    REQ_ICE             ///< ICE and MOISTURE
};

// Decides from type and quantity which equation must be solved for the output to have values.
// createsFile() and initOutputFiles() both rely on it, so a change here affects the prediction and
// the actual creation alike.
required_t requiredEquation(const MorOutputFormat & fmt) {
    typedef MorOutputFormat F;
    if (fmt.type == F::FIELD) {
        // Catches a quantity that is not set (-1) and the deprecated one stored as NUM_F, so no
        // result file is made for them.
        if (fmt.quantity < 0 || fmt.quantity >= F::NUM_F)
            return REQ_NEVER;
        switch (fmt.quantity) {
            case F::F_TEMPER: case F::F_ENERGY: case F::F_THERMAL_EXPANSION: case F::F_HEATSOURCE:
            case F::F_HP_FLOW_TEMPERATURE: case F::F_HP_RETURN_FLOW_TEMPERATURE: case F::F_HEATFLUXMEAN:
            case F::F_AIRFLOWENTHALPY_IN: case F::F_AIRFLOWENTHALPY_OUT: case F::F_HP_HEAT_FLUX:
                return REQ_ENERGY;
            case F::F_GASPRESS: case F::F_GASPRESS_DIFF: case F::F_AIRFLUXMEAN: case F::F_AIRFLUXMAX_X:
            case F::F_AIRFLUXMAX_Y: case F::F_AIRENTHALPYFLUX:
                return REQ_AIR;
            case F::F_SALT: case F::F_SALTMOLAL: case F::F_SALTMOLNUM: case F::F_SOLUTION:
                return REQ_SALT;
            case F::F_VOCG: case F::F_VOCS: case F::F_VOCPRESS: case F::F_VOCDENSG: case F::F_VOCSOURCE:
                return REQ_POLLUTANT;
            case F::F_FREEZE_THAW: case F::F_RHO_ICE: case F::F_ICE_VOLUME_RATIO:
                return REQ_ICE;
            // These quantities can be chosen and stored in a format, but no result file is created
            // for them, whichever equations are enabled.
            case F::F_TOTAL_EXPANSION: case F::F_LOCALERROR_U: case F::F_LOCALERROR_MWV:
                return REQ_NEVER;
            // Takes the remaining fields, such as F_RELHUM, F_SATDEGREE and F_DEW_POINT. A new
            // field_t value also lands here unless it gets a case of its own.
            default:
                return REQ_MOISTURE;
        }
    }
    if (fmt.type == F::FLUX) {
        if (fmt.quantity < 0 || fmt.quantity >= F::NUM_FX)
            return REQ_NEVER;
        switch (fmt.quantity) {
            case F::FX_HEATFLUX: case F::FX_SHWRAD: case F::FX_LWRAD:
                return REQ_ENERGY;
            case F::FX_AIRFLUX: case F::FX_AIRENTH:
                return REQ_AIR;
            case F::FX_VOCFLUX: case F::FX_VOCDIFF: case F::FX_VOCCONV:
                return REQ_POLLUTANT;
            // Covers the water, vapour and rain fluxes, and also FX_RAINRUNOFFENTH and FX_WATENTH,
            // which carry heat but need the moisture equation.
            default:
                return REQ_MOISTURE;
        }
    }
    return REQ_NOTHING;
}

/*! The reason of the skip warning when a required equation is off, or null. */
const char * missingEquation(required_t req, const std::bitset<MorInit::NUM_BE> & be) {
    // The texts begin with a closing quote because the caller puts them directly behind "...output
    // file '" and the path.
    switch (req) {
        case REQ_ENERGY:
            return be.test(MorInit::BE_ENERGY) ? nullptr : "' because required ENERGY balance equation is not enabled.";
        case REQ_MOISTURE:
            return be.test(MorInit::BE_MOISTURE) ? nullptr
                                                 : "' because required MOISTURE balance equation is not enabled.";
        case REQ_AIR:
            return be.test(MorInit::BE_AIR) ? nullptr : "' because required AIR balance equation is not enabled.";
        case REQ_SALT:
            return be.test(MorInit::BE_SALT) ? nullptr : "' because required SALT balance equation is not enabled.";
        case REQ_POLLUTANT:
            return be.test(MorInit::BE_POLLUTANT) ? nullptr
                                                  : "' because required POLLUTANT balance equation is not enabled.";
        case REQ_ICE:
            // Ice needs two equations, and the same text is given whichever of them is off.
            return (be.test(MorInit::BE_ICE) && be.test(MorInit::BE_MOISTURE))
                       ? nullptr : "' because required ICE calculation is not enabled.";
        default:
            // REQ_NEVER also ends here with null, so a null result alone does not mean that a file
            // is made; callers test for REQ_NEVER separately.
            return nullptr;
    }
}

/*! Version-6 quantity names; an empty text means none. */
const char * const FIELD_Q6_NAMES[MorOutputFormat::NUM_F] = {
    "Temperature", "EnergyDensity", "MoistureMassDensity", "WaterMassDensity", "VaporMassDensity",
    "LiquidContent", "MoistureContentByMass", "OverhygroscopicMoistureContent",
    "OverhygroscopicWaterMassDensity", "RelativeHumidity", "GasPressure", "GasPressureOffset",
    "", "", "VaporPressure", "Salt", "SaltMolality", "SaltMolNumber", "Solution", "VOCGaseous", "",
    "VOCPressure", "VOCDensityGaseous", "ThermalExpansion", "HygricExpansion", "TotalExpansion",
    "EnergySource", "MoistureSource", "VOCSource",
    "", "", "", "", "", "", "",
    "SaturationDegree", "ConvectiveMoistureSource", "AirFlowWTAModel", "HeatFluxMean", "AirFluxMean",
    "AirFluxMaxX", "AirFluxMaxY", "AirEnthalpyFluxMean", "AirFlowEnthalpyIn", "AirFlowEnthalpyOut",
    "", "DewPointTemperature"
};

// Indexed by flux_t, so the order must follow that enumeration: FX_HEATFLUX is 0 and gives
// "FluxHeatConduction".
const char * const FLUX_Q6_NAMES[MorOutputFormat::NUM_FX] = {
    "FluxHeatConduction", "FluxTotalMoisture", "FluxWaterContact", "FluxVaporDiffusion",
    "FluxVaporConvection", "FluxAirFlowRate", "FluxVOC", "FluxVOCDiffusion", "FluxVOCConvection",
    "FluxNormalRain", "FluxShortWaveRadiation", "FluxLongWaveRadiation", "FluxAirEnthalpy",
    "FluxRainRunoff", "FluxRainRunoffEnthalpy", "FluxWaterEnthalpy"
};

} // namespace


// --- the object -------------------------------------------------------------

MorOutputs::MorOutputs() {
    // The defaults are kept in clear() alone, so a new object and a cleared one cannot drift
    // apart.
    clear();
}


void MorOutputs::clear() {
    grids.clear();
    formats.clear();
    files.clear();
    outputFolder.clear();
    // The first argument of each parameter equals the keyword that readOutputParameters() accepts
    // for it, so the names must be changed together.
    maxHygRelHum = ZBL::Parameter("MAX_HYG_RELHUM", 95, "%");
    expRefTemper = ZBL::Parameter("EXP_REF_TEMPER", 0, "C");
    expRefRelHum = ZBL::Parameter("EXP_REF_RELHUM", 60, "%");
    freezeBegin = ZBL::Parameter("FREEZE_BEGIN", 0.01, "---");
    thawBegin = THAWZEROTEMPERATURE;
}


// A folder that has already been set or read is kept, so this belongs after reading, when it is
// known whether the project names one.
void MorOutputs::setDefaultOutputFolder(const ZBL::Path & projectFile) {
    if (outputFolder.isValid())
        return;
    const std::string base = projectFile.filename().withoutExtension().str();
    // For a project file "wall.prj" the folder name is "wall.results". It is stored below the
    // project placeholder and not as a fixed directory, so the placeholder has to be replaced
    // before the path is used on disk, as writeConstructionOutline() does.
    outputFolder = ZBL::Path(PathPlaceholders::placeholderText(PathPlaceholders::PROJECT, 0)) / (base + ".results");
}


// --- reading ----------------------------------------------------------------

void MorOutputs::read(const std::string & data) {
    const char * const FUNC_ID = "[MorOutputs::read]";
    try {
        // Collects the text per sub-section before anything is interpreted. The sub-sections may
        // therefore stand in a different order in the text, and one that appears twice is joined
        // into a single text.
        std::string texts[NUM_OS];
        // Stays -1 until the first sub-section header, which marks lines before it as errors.
        int current = -1;
        for (std::string line : textLines(data)) {
            ZBL::strip_comment(line);
            if (line.empty())
                continue;
            const std::string kw = headerKeyword(line);
            // A header just switches the target text and is not stored; the lines that follow are
            // added to that text until the next header.
            if (KeywordList::KeywordExists(SECTIONS_T, kw))
                current = KeywordList::Enumeration(SECTIONS_T, kw);
            else if (current < 0)
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), FUNC_ID);
            else
                texts[current] += line + '\n';
        }
        // The order is fixed, whatever the order in the text. A sub-section that is missing passes
        // an empty text. When one part fails, the parts read before it keep their new values,
        // because nothing is rolled back.
        readOutputParameters(texts[OS_GENERAL]);
        readOutputGrids(texts[OS_GRIDS]);
        readOutputFormats(texts[OS_FORMATS]);
        readOutputFiles(texts[OS_FILES]);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading output definition data!", FUNC_ID);
    }
}


// Passes each line straight to splitKeywordLine(), without removing comments or skipping empty
// lines as readEntries() does. The text must have been cleaned before, which read() takes care of.
void MorOutputs::readOutputParameters(const std::string & data) {
    const char * const FUNC_ID = "[MorOutputs::readOutputParameters]";
    try {
        for (const std::string & line : textLines(data)) {
            std::string keyword, value;
            splitKeywordLine(line, keyword, value, FUNC_ID);

            if (keyword == "OUTPUT_FOLDER") {
                outputFolder = value;
            }
            else if (keyword == "MAX_HYG_RELHUM" || keyword == "EXP_REF_TEMPER" || keyword == "EXP_REF_RELHUM" ||
                     keyword == "FREEZE_BEGIN")
            {
                // Selects the member to be changed by its keyword. The last alternative stands for
                // FREEZE_BEGIN; a keyword added to the condition above without its own choice here
                // would overwrite freezeBegin.
                ZBL::Parameter & p = (keyword == "MAX_HYG_RELHUM") ? maxHygRelHum
                                   : (keyword == "EXP_REF_TEMPER") ? expRefTemper
                                   : (keyword == "EXP_REF_RELHUM") ? expRefRelHum : freezeBegin;
                // a failing value leaves the parameter as it was
                setParameter(p, keyword, value, FUNC_ID);
            }
            else if (keyword == "THAW_BEGIN") {
                int kind = -1;
                try {
                    kind = ZBL::string2val<int>(value);
                }
                catch (std::exception &) {
                    // A text that is not a number is turned into -1, so it ends in the same error
                    // as a number that names neither kind.
                    kind = -1;
                }
                if (kind != THAWZEROTEMPERATURE && kind != THAWICEVOLUMERATE)
                    throw invalidValueError(value, keyword, FUNC_ID);
                // Assigned after the test, so a wrong value leaves the earlier setting in place.
                thawBegin = kind;
            }
            else {
                warnUnknownKeyword(keyword, FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading general output data section!", FUNC_ID);
    }
}


// The entry keyword is given without brackets, because headerKeyword() has removed them from the
// line it is compared with. The two methods below work alike for their own lists.
void MorOutputs::readOutputGrids(const std::string & data) {
    readEntries(data, "OUTPUT_GRID", grids, "output grids", "[MorOutputs::readOutputGrids]");
}


void MorOutputs::readOutputFormats(const std::string & data) {
    readEntries(data, "OUTPUT_FORMAT", formats, "output formats", "[MorOutputs::readOutputFormats]");
}


void MorOutputs::readOutputFiles(const std::string & data) {
    readEntries(data, "OUTPUT_FILE", files, "output files", "[MorOutputs::readOutputFiles]");
}


// --- writing ----------------------------------------------------------------

void MorOutputs::write(std::ostream & out) const {
    const char * const FUNC_ID = "[MorOutputs::write]";
    // The lists and the folder decide whether there is a section at all; changed general
    // parameters alone do not bring one about.
    if (grids.empty() && formats.empty() && files.empty() && !outputFolder.isValid())
        return;
    try {
        // The section name is looked up by a bare index, so a change in the order of that
        // enumeration has to be followed here.
        out << '[' << KeywordList::Keyword("MorProject::projectParts_t", 6) << "]\n";
        // Each of the four writers leaves out its own part when there is nothing to write, and
        // each catches its exceptions and marks the stream as failed instead. A failure in one
        // part therefore shows up in the check below.
        writeOutputParameters(out, 2);
        writeOutputGrids(out, 2);
        writeOutputFormats(out, 2);
        writeOutputFiles(out, 2);
        out << '\n' << sectionSeparator() << "\n\n\n";
        // Flushing first brings out errors of data that was still buffered, so that the following
        // check sees them.
        out.flush();
        reportStreamFailure(out, FUNC_ID);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        out.setstate(std::ios::failbit);
    }
}


void MorOutputs::writeOutputParameters(std::ostream & out, unsigned int indent) const {
    // The whole sub-section depends on the folder: without a valid one the other general
    // parameters are not written either, and a later read() leaves the values its object already
    // has.
    if (!outputFolder.isValid())
        return;
    try {
        const unsigned int ind = indent + 2;
        out << '\n';
        writeSubsectionHeader(out, indent, KeywordList::Keyword(SECTIONS_T, OS_GENERAL));
        writeKeywordLine(out, ind, "OUTPUT_FOLDER", outputFolder.str());
        // The common keyword width lines these parameters up with the other keyword lines of the
        // sub-section.
        maxHygRelHum.write(out, ind, KEYWORD_WIDTH, true);
        expRefTemper.write(out, ind, KEYWORD_WIDTH, true);
        expRefRelHum.write(out, ind, KEYWORD_WIDTH, true);
        // Written as its number, which is the form readOutputParameters() converts and checks.
        writeKeywordLine(out, ind, "THAW_BEGIN", thawBegin);
        freezeBegin.write(out, ind, KEYWORD_WIDTH, true);
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputs::writeOutputParameters]", -1);
        out.setstate(std::ios::failbit);
    }
}


void MorOutputs::writeOutputGrids(std::ostream & out, unsigned int indent) const {
    if (grids.empty())
        return;
    try {
        out << '\n' << std::string(indent, ' ') << '[' << KeywordList::Keyword(SECTIONS_T, OS_GRIDS) << "]\n\n";
        // Entries stand two blanks deeper than the sub-section header: with indent 2 the grid
        // header starts after 4 blanks and its keyword lines after 6. A grid without a name writes
        // nothing, but the sub-section header is there all the same.
        for (const MorOutputGrid & g : grids)
            g.write(out, indent + 2);
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputs::writeOutputGrids]", -1);
        out.setstate(std::ios::failbit);
    }
}


void MorOutputs::writeOutputFormats(std::ostream & out, unsigned int indent) const {
    if (formats.empty())
        return;
    try {
        out << std::string(indent, ' ') << '[' << KeywordList::Keyword(SECTIONS_T, OS_FORMATS) << "]\n\n";
        // Formats that are not valid are written too, each with a warning, so that the files
        // naming them still find them after reading.
        for (const MorOutputFormat & f : formats)
            f.write(out, indent + 2);
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputs::writeOutputFormats]", -1);
        out.setstate(std::ios::failbit);
    }
}


void MorOutputs::writeOutputFiles(std::ostream & out, unsigned int indent) const {
    if (files.empty())
        return;
    try {
        out << std::string(indent, ' ') << '[' << KeywordList::Keyword(SECTIONS_T, OS_FILES) << "]\n\n";
        for (const MorOutputFile & f : files)
            f.write(out, indent + 2);
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputs::writeOutputFiles]", -1);
        out.setstate(std::ios::failbit);
    }
}


// --- version-6 XML -------------------------------------------------------------

void MorOutputs::writeXML(TiXmlElement * parent) const {
    const char * const FUNC_ID = "[MorOutputs::writeXML]";
    TiXmlElement * outputsElem = ZBL::appendXmlTextElement(parent, "Outputs", "", "", "");

    ZBL::appendXmlComment(outputsElem, "general parameters");
    // The value is converted to the unit whose name is written beside it, so that number and unit
    // belong together in the XML.
    ZBL::appendXmlParameter(outputsElem, "MaximumHygricRH", maxHygRelHum.IO_unit.name(),
                            maxHygRelHum.get_value(maxHygRelHum.IO_unit), false);
    if (!files.empty()) {
        // The export holds one time unit for all outputs, and it is taken from the format of the
        // first file. Different time units in the formats of later files do not appear.
        const MorOutputFormat * fmt = files.front().findFormat(formats);
        if (fmt != nullptr) {
            ZBL::appendXmlTextElement(outputsElem, "ZBL:Unit", "name", "TimeUnit", fmt->timeUnit.name());
        }
        else
            ZBL::message(ZBL::FormatString("Output format '%1' of output file '%2' not found, time unit not "
                                           "exported.").arg(files.front().formatName).arg(files.front().name),
                         ZBL::MSG_WARNING, FUNC_ID, 1);
    }
    // version 6 writes text result files only, whatever the formats say
    ZBL::appendXmlFlag(outputsElem, "BinaryFormat", false);

    ZBL::appendXmlComment(outputsElem, "");
    TiXmlElement * gridsElem = ZBL::appendXmlTextElement(outputsElem, "OutputGrids", "", "", "");
    for (const MorOutputGrid & g : grids)
        g.writeXML(gridsElem);

    ZBL::appendXmlComment(outputsElem, "");
    TiXmlElement * filesElem = ZBL::appendXmlTextElement(outputsElem, "OutputFiles", "", "", "");
    for (const MorOutputFile & f : files) {
        ZBL::appendXmlComment(filesElem, "");
        std::string fileName = f.name;
        // Cuts from the last ".out" to the end of the name: "wall.out" becomes "wall", and
        // "a.out.out" becomes "a.out". A name without it is exported as it stands.
        const std::size_t pos = fileName.rfind(".out");
        if (pos != std::string::npos)
            fileName.erase(pos);
        TiXmlElement * fileElem = ZBL::appendXmlTextElement(filesElem, "OutputFile", "name", fileName, "");

        // The format is searched by name among the formats of this object, so the export does not
        // need the pointer that fmt() gives. A missing format costs a warning and its elements,
        // while the file element itself remains.
        const MorOutputFormat * fmt = f.findFormat(formats);
        if (fmt == nullptr) {
            ZBL::message(ZBL::FormatString("Output format '%1' of output file '%2' not found, quantity, time "
                                           "type and space type not exported.").arg(f.formatName).arg(f.name),
                         ZBL::MSG_WARNING, FUNC_ID, 1);
        }
        else {
            // Stays null when type and quantity do not name a table entry, for example with
            // quantity -1, and then no "Quantity" element is written.
            const char * q6 = nullptr;
            if (fmt->type == MorOutputFormat::FIELD && fmt->quantity >= 0 && fmt->quantity < MorOutputFormat::NUM_F)
                q6 = FIELD_Q6_NAMES[fmt->quantity];
            else if (fmt->type == MorOutputFormat::FLUX && fmt->quantity >= 0 &&
                     fmt->quantity < MorOutputFormat::NUM_FX)
                q6 = FLUX_Q6_NAMES[fmt->quantity];
            if (q6 != nullptr && *q6 != '\0')
                ZBL::appendXmlTextElement(fileElem, "Quantity", "unit", fmt->valueUnit.name(), q6);
            // The order of both lists must follow time_type_t and space_type_t: TT_NONE is 0 and
            // gives "None", ST_SINGLE is 0 and gives "Single".
            static const char * const TYPE_NAMES[3] = { "None", "Mean", "Integral" };
            static const char * const SPACE_NAMES[3] = { "Single", "Mean", "Integral" };
            // A value that is not set equals the length of the list and would read past its end,
            // so the element is left out.
            if (fmt->timeType >= 0 && fmt->timeType < MorOutputFormat::NUM_TT)
                ZBL::appendXmlTextElement(fileElem, "TimeType", "", "", TYPE_NAMES[fmt->timeType]);
            if (fmt->spaceType >= 0 && fmt->spaceType < MorOutputFormat::NUM_ST)
                ZBL::appendXmlTextElement(fileElem, "SpaceType", "", "", SPACE_NAMES[fmt->spaceType]);
        }
        // Written as the plain reference by name, even when the format was not found; whether a
        // grid of that name exists is not tested here.
        ZBL::appendXmlTextElement(fileElem, "OutputGrid", "", "", f.gridName);
    }

    ZBL::appendXmlSeparator(parent);
}


// --- result-file headers ------------------------------------------------------

std::string MorOutputs::headerValueUnit(int type, int spaceType, int timeType, const std::string & unit) {
    // One row of a relabelling table: a unit whose whole name equals the first text is replaced by
    // the second. Just the label changes; no value is converted here.
    struct Relabel {
        const char * from;
        const char * to;
    };
    // Integrating a field over space removes the volume or area from its unit: "kg/m3" becomes
    // "kg", and "m3/m2s" becomes "m3/s".
    static const Relabel FIELD_SPACE[] = {
        {"kg/m3", "kg"}, {"m3/m3", "m3"}, {"J/m3", "J"}, {"mol/m3", "mol"}, {"kg/m3s", "kg/s"}, {"m3/m2s", "m3/s"}
    };
    static const Relabel FIELD_TIME[] = { {"kg/s", "kg"}, {"m3/s", "m3"} };
    static const Relabel FLUX_SPACE[] = { {"kg/m2s", "kg/s"}, {"J/m2s", "J/s"}, {"W/m2", "W"}, {"m3/m2s", "m3/s"} };
    // Holds units per area as well as units already integrated over space, because the space step
    // runs first and may have changed the label: "W/m2" turns into "J/m2", and "W" into "J".
    static const Relabel FLUX_TIME[] = {
        {"kg/m2s", "kg/m2"}, {"J/m2s", "J/m2"}, {"W/m2", "J/m2"}, {"kg/s", "kg"}, {"J/s", "J"}, {"W", "J"}
    };

    std::string result = unit;
    const auto apply = [&result](const Relabel * first, const Relabel * last) {
        for (const Relabel * r = first; r != last; ++r)
            if (result == r->from) {
                result = r->to;
                // Leaving after the first match limits a table to one replacement, so the outcome
                // of one row cannot be picked up by a later row.
                return;
            }
    };
    // Space has to come before time, because the time tables expect the label the space step
    // leaves. A flux in "W/m2" integrated over both goes from "W/m2" to "W" and then to "J"; a
    // field in "kg/m3s" goes to "kg/s" and then to "kg".
    if (type == MorOutputFormat::FIELD) {
        if (spaceType == MorOutputFormat::ST_INTEGRAL)
            apply(std::begin(FIELD_SPACE), std::end(FIELD_SPACE));
        if (timeType == MorOutputFormat::TT_INTEGRAL)
            apply(std::begin(FIELD_TIME), std::end(FIELD_TIME));
    }
    else if (type == MorOutputFormat::FLUX) {
        if (spaceType == MorOutputFormat::ST_INTEGRAL)
            apply(std::begin(FLUX_SPACE), std::end(FLUX_SPACE));
        if (timeType == MorOutputFormat::TT_INTEGRAL)
            apply(std::begin(FLUX_TIME), std::end(FLUX_TIME));
    }
    // A unit without a matching row comes back unchanged, such as "C", and so does one for single
    // or mean values.
    return result;
}


void MorOutputs::addGeometryTables(MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & header, const MorDisc & disc,
                                   const std::vector<OutputMaterial> & materials,
                                   const std::vector<MorElement> & elements, const std::vector<MorSide> & sides,
                                   const char * location)
{
    // Material rows are numbered from 1, and the element rows below refer to them by that number,
    // so both have to use the same offset and the same order of the table.
    for (std::size_t i = 0; i < materials.size(); ++i)
        header.m_materials.push_back(MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef(
            static_cast<int>(i + 1), materials[i].color, materials[i].name));

    header.m_grid.xWidths = disc.xStepsInMetres();
    header.m_grid.yWidths = disc.yStepsInMetres();
    // A rotationally symmetric construction gets a single depth of 0 instead of a depth taken from
    // the discretisation.
    if (disc.geometry == MorDisc::RSYM)
        header.m_grid.zWidths.assign(1, 0.0);
    else {
        // a construction without depth steps is 1 m deep, as in the
        // calculation itself
        const std::vector<double> z = disc.zStepsInMetres();
        header.m_grid.zWidths.assign(1, z.empty() ? 1.0 : z.front());
    }

    const int MAX_MATERIAL_NUMBER = 1000;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const MorElement & e = elements[i];
        std::size_t m = 0;
        // Materials are matched by object address and not by name, so the table must have been
        // built from the same material objects the elements point to.
        while (m < materials.size() && materials[m].identity != static_cast<const void *>(e.material))
            ++m;
        // an element whose material is not in the table would refer to a
        // material row that does not exist
        if (m == materials.size() || m + 1 > static_cast<std::size_t>(MAX_MATERIAL_NUMBER))
            throw ZBL::Exception("Error while writing element definitions, maybe wrong or uninitialised "
                                 "materials vector?", location);
        MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry row;
        // Elements and sides are numbered from 0 by their position in the vector, unlike the
        // materials. The vectors must therefore have the order in which the calculation numbers
        // them.
        row.number = static_cast<int>(i);
        row.x = e.xCenter;
        row.y = e.yCenter;
        // The members x and y of an element are its column and row in the grid, whereas the two
        // values above are the coordinates of its centre.
        row.i = e.x;
        row.j = e.y;
        row.material = static_cast<int>(m + 1);
        header.m_elementGeometry.push_back(row);
    }

    for (std::size_t i = 0; i < sides.size(); ++i) {
        const MorSide & s = sides[i];
        MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry row;
        row.number = static_cast<int>(i);
        row.x = s.xCoord;
        row.y = s.yCoord;
        row.i = s.x;
        row.j = s.y;
        // The side stores whether it is horizontal and the table asks for the opposite, hence the
        // negation.
        row.vertical = !s.horizontal;
        header.m_sidesGeometry.push_back(row);
    }
}


void MorOutputs::headerFields(MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & header, const MorOutputFile & file,
                              const ZBL::Path & projectFile)
{
    // The pointer is followed without a test, so the format of the file must have been linked
    // before a header is built.
    const MorOutputFormat & fmt = *file.fmt();
    // For other types the header keeps the type it was constructed with, and writeHeader() then
    // adds no geometry tables.
    if (fmt.type == MorOutputFormat::FIELD || fmt.type == MorOutputFormat::FLUX)
        header.m_type = fmt.type;
    header.m_projectFile = projectFile;

    if (fmt.type == MorOutputFormat::FIELD || fmt.type == MorOutputFormat::FLUX) {
        const char * enumType = (fmt.type == MorOutputFormat::FIELD) ? "MorOutputFormat::field_t"
                                                                     : "MorOutputFormat::flux_t";
        try {
            const std::string keyword = KeywordList::Keyword(enumType, fmt.quantity);
            const std::string description = KeywordList::Description(enumType, fmt.quantity);
            // The readable description is preferred, and the keyword stands in when there is none.
            header.m_quantity = description.empty() ? keyword : description;
        }
        catch (...) {
            // A quantity without a keyword should not prevent the header, so the lookup error is
            // dropped and a placeholder name is used.
            header.m_quantity = "UNKNOWN";
        }
    }

    header.m_spaceType = fmt.spaceType;
    header.m_timeType = fmt.timeType;
    // The label has to fit the reduced values: with a space integral, a moisture density in
    // "kg/m3" is headed "kg".
    header.m_valueUnit = headerValueUnit(fmt.type, fmt.spaceType, fmt.timeType, fmt.valueUnit.name());
    header.m_timeUnit = fmt.timeUnit.name();

    header.m_nums.clear();
    if (fmt.type == MorOutputFormat::FIELD) {
        // The numbers follow the order of the file's own list, not that of the construction.
        for (const MorElement * e : file.elements)
            header.m_nums.push_back(e->number);
    }
    else if (fmt.type == MorOutputFormat::FLUX) {
        for (const MorSide * s : file.sides)
            header.m_nums.push_back(s->number);
    }
    header.m_binary = fmt.binary && fmt.spaceType == MorOutputFormat::ST_SINGLE && header.m_nums.size() >= 2;
}


// Makes the same two tests as initOutputFiles(), so a caller can tell beforehand which files will
// be skipped. An invalid file name or a file that cannot be opened is not foreseen here.
bool MorOutputs::createsFile(const MorOutputFormat & fmt, const std::bitset<MorInit::NUM_BE> & be) {
    const required_t req = requiredEquation(fmt);
    return req != REQ_NEVER && missingEquation(req, be) == nullptr;
}


void MorOutputs::writeHeader(std::ostream & out, const MorOutputFile & file, const ZBL::Path & projectFile,
                             const MorDisc & disc, const std::vector<OutputMaterial> & materials,
                             const std::vector<MorElement> & elements, const std::vector<MorSide> & sides)
{
    const char * const FUNC_ID = "[MorOutputs::writeHeader]";
    using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
    const MorOutputFormat & fmt = *file.fmt();

    Morvena5OutputData header;
    headerFields(header, file, projectFile);
    // Single values need the grid to place them in the construction. A mean or integral has no
    // place of its own, and a selection of exactly one element or side goes without tables too.
    const bool withGeometry = header.m_nums.size() != 1 && fmt.spaceType == MorOutputFormat::ST_SINGLE;

    if (withGeometry && header.m_type != Morvena5OutputData::OT_UNKNOWN)
        addGeometryTables(header, disc, materials, elements, sides, FUNC_ID);

    std::string errmsg;
    // The header class reports failure by its return value and a text, which becomes an exception
    // here so that the creation of the files stops.
    if (!header.writeHeader(out, withGeometry, errmsg))
        throw ZBL::Exception(errmsg, FUNC_ID);
}


// --- creation of the result files -----------------------------------------------

void MorOutputs::initOutputFiles(const std::vector<MorOutputFile> & files, const ProjectData & project,
                                 const std::vector<OutputMaterial> & materials,
                                 const std::vector<MorElement> & elements, const std::vector<MorSide> & sides,
                                 ZBL::ptr_list<std::ofstream> & streams, bool restart,
                                 const std::function<void()> & beforeChange, bool checkOnly)
{
    const char * const FUNC_ID = "[MorOutputs::initOutputFiles]";
    ZBL::message("Creating output files\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
    ZBL::MessageIndentor indent;
    // Tested before a file is touched, because the headers and the construction outline both use
    // the discretisation through this pointer.
    if (project.disc == nullptr)
        throw ZBL::Exception("Missing discretisation data.", FUNC_ID);

    streams.clear();

    // First every result file is opened without cutting it (created when
    // missing); only when all of them could be opened are the files of a new
    // run emptied and given their headers. So a file that cannot be written
    // leaves the results of the earlier run untouched, and no file of this
    // run stays behind.
    struct Opened {
        // Neither pointer is owned here: the file belongs to the caller's vector and the stream to
        // the list of streams, so both must outlive the second pass.
        const MorOutputFile * file;
        std::ofstream *       stream;
        bool                  binary;
        bool                  needsHeader;
    };
    std::vector<Opened> opened;
    std::vector<std::string> created;
    auto giveUp = [&](const std::string & text, const std::string & cause = std::string()) {
        for (const std::string & path : created) {
            // The error code variant does not throw, so a file that cannot be removed does not
            // hide the error that led here.
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        if (cause.empty())
            throw ZBL::Exception(text, FUNC_ID);
        // The system's reason becomes the inner exception and the readable text the outer one;
        // without a reason the text is thrown alone.
        throw ZBL::Exception(ZBL::Exception(cause, FUNC_ID), text, FUNC_ID);
    };
    for (const MorOutputFile & file : files) {
        // Adds the slot before a skip can happen, so that stream i belongs to file i. A skipped
        // file keeps the null pointer, which users of the list have to expect.
        streams.add(nullptr);
        const MorOutputFormat & fmt = *file.fmt();
        const std::string absPath = file.path.absolutePath().str();

        const required_t req = requiredEquation(fmt);
        // Passed over silently, whereas a quantity that merely lacks its equation gets the warning
        // below, since enabling the equation would help there.
        if (req == REQ_NEVER)
            continue;
        if (const char * reason = missingEquation(req, project.balanceEquations)) {
            ZBL::message("      .Skipped output file '" + absPath + reason, ZBL::MSG_WARNING, FUNC_ID, -1);
            continue;
        }

        // the result file must stay inside the output folder
        if (!MorOutputFile::isPlainFileName(file.name))
            giveUp(ZBL::FormatString("Invalid output file name '%1', expected a file name without folder!")
                       .arg(file.name).str());

        // Binary output is limited to single values; a mean or integral is written as text even if
        // its format asks for binary.
        const bool binary = fmt.binary && fmt.spaceType == MorOutputFormat::ST_SINGLE;
        const std::ios::openmode mode = binary ? std::ios::binary : std::ios::openmode();
        bool existed = false;
        bool empty = true;
        {
            // This test must come before the file is opened for appending, because that creates a
            // missing file and would hide whether it existed. The inner block closes the test
            // stream again first.
            std::ifstream test(file.path.str(), std::ios::binary);
            existed = test.is_open();
            empty = !existed || test.peek() == std::ifstream::traits_type::eof();
        }
        if (restart && !existed)
            ZBL::message("Output file '" + absPath + "' does not exist. Creating new file...\n",
                         ZBL::MSG_PROGRESS, FUNC_ID, 2);
        // A value left over from an earlier call would otherwise be reported as the reason for
        // this failure.
        errno = 0;
        // Append mode leaves the content in place and puts each write at the current end of the
        // file. That also makes the later cut to length 0 work with the stream open, as the header
        // then starts at the beginning.
        std::ofstream * stream = new std::ofstream(file.path.str(), mode | std::ios::out | std::ios::app);
        // Handed to the list at once, before the checks below can throw.
        streams.back() = stream;
        // Noted before the check that follows, so that a file which was created but then fails the
        // check is removed as well.
        if (!existed && stream->is_open())
            created.push_back(file.path.str());
        if (!stream->is_open() || !file.path.isFile()) {
            // Saved first, because building the message text may change errno.
            const int err = errno;
            giveUp("Error creating output file '" + absPath + "'!",
                   err != 0 ? "'" + absPath + "': " + std::strerror(err) : std::string());
        }
        // an empty file of a continued run has no header yet: records alone
        // could not be read
        opened.push_back(Opened{ &file, stream, binary, !restart || empty });
    }

    // a test of the start ("Test init"): every file could be opened, none
    // is changed; those this call created go again, no stream stays open
    if (checkOnly) {
        for (const std::string & path : created) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        // The number of slots is remembered before clearing, so that the list again has one entry
        // per file, now all null.
        const std::size_t count = streams.size();
        streams.clear();
        for (std::size_t i = 0; i < count; ++i)
            streams.add(nullptr);
        return;
    }

    // the caller's last step before the first file changes (a new run
    // withdraws the restart point of the earlier one here)
    if (beforeChange) {
        try {
            beforeChange();
        }
        catch (ZBL::Exception & ex) {
            for (const std::string & path : created) {
                std::error_code ec;
                std::filesystem::remove(path, ec);
            }
            throw;
        }
    }

    // From here on errors are thrown directly and no longer through giveUp(), since existing files
    // may already have been emptied and cannot be restored.
    for (const Opened & o : opened) {
        const MorOutputFile & file = *o.file;
        const MorOutputFormat & fmt = *file.fmt();
        const std::string absPath = file.path.absolutePath().str();
        std::ofstream * stream = o.stream;
        if (!restart) {
            ZBL::message(ZBL::FormatString("Creating file: %1 (%2 mode)\n").arg(file.name)
                             .arg(o.binary ? "binary" : "ASCII"), ZBL::MSG_PROGRESS, FUNC_ID, 2);
            std::error_code ec;
            // Nothing has been written through the open stream yet, so no buffered data can be
            // lost by cutting the file. In a continued run this step is left out and new records
            // follow the old ones.
            std::filesystem::resize_file(file.path.str(), 0, ec);
            if (ec)
                throw ZBL::Exception("Error creating output file '" + absPath + "'! (" + ec.message() + ")",
                                     FUNC_ID);
        }
        // Gives a decimal point and no digit grouping whatever the global locale is. It has to be
        // set before the header, which is written through the same stream.
        stream->imbue(std::locale::classic());

        // Comes before the number layout is set, so precision and notation of the format apply to
        // the values and not to the numbers in the header.
        if (o.needsHeader)
            writeHeader(*stream, file, project.projectFile, *project.disc, materials, elements, sides);

        if (!o.binary) {
            // A precision of 9 stays 9, and one of 1000 becomes 100. In general notation it counts
            // significant digits, in fixed and scientific notation the digits after the decimal
            // point.
            stream->precision(std::min(fmt.precision, MAX_TEXT_PRECISION));
            if (fmt.numberFormat == MorOutputFormat::NF_FIXED)
                stream->setf(std::ios::fixed, std::ios::floatfield);
            else if (fmt.numberFormat == MorOutputFormat::NF_SCIENTIFIC)
                stream->setf(std::ios::scientific, std::ios::floatfield);
            else
                stream->unsetf(std::ios::floatfield);
        }

        // Forces the header out now, so that a full disk, for example, is noticed at the start and
        // not in the middle of the run.
        stream->flush();
        if (stream->good() && file.path.isFile())
            ZBL::message("      .Created output file '" + absPath + "'.\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);
        else
            throw ZBL::Exception("Error creating output file '" + absPath + "'!", FUNC_ID);
    }

    // Reached after all files have been prepared. It turns its own exceptions into a warning, so a
    // missing outline does not stop the run.
    writeConstructionOutline(project, sides);
}


void MorOutputs::writeConstructionOutline(const ProjectData & project, const std::vector<MorSide> & sides) {
    if (!project.outputFolder.isValid())
        return;
    const ZBL::Path folder = project.outputFolder.withReplacedPlaceholders(project.placeholders);
    // The folder is not created for the outline; without it nothing is written and no message is
    // given.
    if (!folder.isDirectory())
        return;
    const ZBL::Path target = (folder / "constr.txt").absolutePath();
    try {
        const std::vector<double> dx = project.disc->xStepsInMetres();
        const std::vector<double> dy = project.disc->yStepsInMetres();
        // Holds the column edges as running sums, one more than there are columns: widths 0.1 and
        // 0.2 give 0, 0.1 and 0.3.
        std::vector<double> X(1, 0.0);
        for (double w : dx)
            X.push_back(X.back() + w);
        double height = 0;
        for (double h : dy)
            height += h;
        // Rows count from the top, so the edges run downwards from the total height: heights 0.2
        // and 0.3 give 0.5, 0.3 and 0.
        std::vector<double> Y(1, height);
        for (double h : dy)
            Y.push_back(Y.back() - h);
        Y.back() = 0;   // the bottom edge exactly, whatever the rounding

        ZBL::SafeFileWriter writer(target.str());
        if (!writer.open())
            throw ZBL::Exception("Cannot create file.", "[MorOutputs::writeConstructionOutline]");
        std::ostream & out = writer.stream();
        out.imbue(std::locale::classic());
        for (const MorSide & s : sides) {
            // Keeps the outer sides, which lack one element, and the borders between different
            // materials. Sides within one material are no visible lines and are dropped.
            if (s.element1 != nullptr && s.element2 != nullptr && s.element1->material == s.element2->material)
                continue;
            // Each line holds start, end, the fixed coordinate and the direction, 0 for horizontal
            // and 1 for vertical. With the edges 0, 0.1 and 0.3, a horizontal side in column 1 at
            // height 0.5 gives "0.1 0.3 0.5 0". An index outside the grid makes at() throw, which
            // ends in the warning below.
            if (s.horizontal)
                out << X.at(static_cast<std::size_t>(s.x)) << ' ' << X.at(static_cast<std::size_t>(s.x) + 1) << ' '
                    << s.yCoord << ' ' << 0 << '\n';
            else
                out << Y.at(static_cast<std::size_t>(s.y)) << ' ' << Y.at(static_cast<std::size_t>(s.y) + 1) << ' '
                    << s.xCoord << ' ' << 1 << '\n';
        }
        out << '\n';
        // The outline counts as written just when the commit succeeds, so its result has to be
        // tested even if all output above went well.
        if (!writer.commit())
            throw ZBL::Exception("Error writing file.", "[MorOutputs::writeConstructionOutline]");
    }
    catch (std::exception & ex) {
        // the outline only helps viewers of the results; the run goes on
        ZBL::message(ZBL::FormatString("Could not write construction outline '%1': %2")
                         .arg(target.str()).arg(ex.what()), ZBL::MSG_WARNING,
                     "[MorOutputs::writeConstructionOutline]", 1);
    }
}

} // namespace MORVENA
