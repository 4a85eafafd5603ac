#include "climate/ClimateConversion.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "base/FormatString.h"
#include "base/StringUtils.h"

#include "climate/ClimateConfigUtils.h"
#include "climate/ClimateTextIO.h"
#include "base/SafeFileWriter.h"

namespace CCONF {

namespace {

/*! Keys of the import configurations and the quantity keywords of the climate
    condition types they are written as (the keywords of the project model's
    climate condition types, written in capitals). */
const std::map<std::string, std::string> & quantityKeywords() {
    static const std::map<std::string, std::string> table = {
        {"Temper",     "TEMPER"},
        {"RelHum",     "RELHUM"},
        {"VerRain",    "HORRAIN"},
        {"WindDir",    "WINDDIR"},
        {"WindVel",    "WINDVEL"},
        {"ShWRad",     "SHWRAD"},
        {"DirRad",     "DIRRAD"},
        {"DifRad",     "DIFRAD"},
        {"SkyRad",     "SKYEMISS"},
        {"CloudCover", "CLOUDCOV"},
        {"LWEmis",     "GRNDEMISS"},
        {"TotPr",      "GASPRESS"}
    };
    return table;
}


/*! A key names its output file: only a plain, non-empty file name is accepted. */
bool isPlainFileName(const std::string & key) {
    return !key.empty() && key.find('/') == std::string::npos && key.find('\\') == std::string::npos
            && key.find("..") == std::string::npos && key.find('\0') == std::string::npos;
}


/*! Replaces runs of missing values (\a code) in \a values: a missing first or
    last value becomes 0; every other run is interpolated by \a interpolate
    (left value, right value, fraction of the way) between the nearest valid
    neighbours. Returns the number of missing values. */
template <typename Interpolator>
int repairMissing(std::vector<ClimateData::Data> & values, double code, Interpolator interpolate) {
    int errors = 0;
    const std::size_t n = values.size();
    std::size_t i = 0;
    while (i < n) {
        if (values[i].value != code) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && values[j].value == code)
            ++j;
        errors += static_cast<int>(j - i);
        // the run is [s, e); the column ends become 0 and serve as neighbours
        std::size_t s = i;
        std::size_t e = j;
        if (s == 0) {
            values[0].value = 0;
            s = 1;
        }
        if (e == n && e > s) {
            values[n - 1].value = 0;
            e = n - 1;
        }
        if (s < e) {
            double left = values[s - 1].value;
            double right = values[e].value;
            double steps = static_cast<double>(e - s + 1);
            for (std::size_t k = s; k < e; ++k)
                values[k].value = interpolate(left, right, static_cast<double>(k - s + 1) / steps, e - s);
        }
        i = j;
    }
    return errors;
}


/*! Writes the CCD text of one converted column. */
void appendCCDText(std::string & out, const std::string & location, const ClimateData & column) {
    out += "# Converted climate file";
    out += location;
    out += "\n# ";
    out += location;
    out += "\n\n";
    const std::map<std::string, std::string> & keywords = quantityKeywords();
    std::map<std::string, std::string>::const_iterator it = keywords.find(column.element.key);
    out += (it != keywords.end()) ? it->second : column.element.key;
    out += "   ";
    out += column.element.unit;
    out += "\n\n";
}

} // namespace


bool checkOutputKeys(const std::vector<ClimateConfigElement> & elements, std::string & errmsg) {
    std::set<std::string> keys;
    for (const ClimateConfigElement & e : elements) {
        if (!e.complete)
            continue;
        if (!isPlainFileName(e.key)) {
            errmsg = ZBL::FormatString("Invalid key '%1' of column '%2': the key names the output file and "
                                       "must be a plain file name.").arg(e.key).arg(e.name).str();
            return false;
        }
        if (e.unit.empty()) {
            errmsg = ZBL::FormatString("Missing unit of column '%1' (key '%2').").arg(e.name).arg(e.key).str();
            return false;
        }
        if (!keys.insert(e.key).second) {
            errmsg = ZBL::FormatString("Duplicate key '%1': two columns would write the same file.")
                    .arg(e.key).str();
            return false;
        }
    }
    return true;
}


bool readClimateDataLines(std::istream & in, ClimateConfig & config, std::vector<ClimateData> & data,
                          std::string & errmsg)
{
    data.clear();
    errmsg.clear();
    const std::vector<ClimateConfigElement> & elements = config.elements();
    for (const ClimateConfigElement & e : elements)
        if (e.complete)
            data.push_back(ClimateData(e));

    if (!config.readHeader(in, errmsg))
        return false;

    int day = 0;
    int hour = 1;
    unsigned int lineCount = 0;
    std::string line;
    std::string field;
    for (;;) {
        getTextLine(in, line);
        if (!in.good())
            break; // the end of the file; a last line without line feed is not used
        ++lineCount;
        std::size_t pos = 0;
        std::size_t column = 0;
        for (const ClimateConfigElement & e : elements) {
            pos += e.spacing;
            if (e.complete) {
                if (pos > line.size())
                    throw std::out_of_range(ZBL::FormatString("Data line %1 (day %2, hour %3) has only %4 "
                        "characters, but column '%5' starts at character %6.").arg(lineCount).arg(day).arg(hour)
                        .arg(static_cast<unsigned long>(line.size())).arg(e.key)
                        .arg(static_cast<unsigned long>(pos + 1)).str());
                field = ZBL::trim_copy(line.substr(pos, e.width), " \t\r");
                if (field.empty())
                    field = "0";
                try {
                    double value = ZBL::string2val<double>(field);
                    data[column].values.push_back(ClimateData::Data(value, day, hour));
                }
                catch (...) {
                    errmsg = "Error while converting " + e.key + "\nday: " + ZBL::val2string<int>(day)
                            + " hour: " + ZBL::val2string<int>(hour) + " val: " + field;
                    return false;
                }
                ++column;
            }
            pos += e.width;
        }
        ++hour;
        if (hour > 24) {
            ++day;
            hour = 1;
        }
    }
    return true;
}


bool checkClimateData(std::vector<ClimateData> & data, std::string & messages) {
    messages.clear();

    // cloud cover in eighths (missing: 9) or tenths (unit "10", missing: 11)
    for (ClimateData & column : data) {
        if (column.element.key != "CloudCover")
            continue;
        double fullSky = 8.0;
        double missingCode = 9.0;
        if (column.element.unit == "10") {
            fullSky = 10.0;
            missingCode = 11.0;
        }
        column.element.unit = "---";
        int errors = repairMissing(column.values, missingCode,
                                   [](double a, double b, double f, std::size_t) { return a * (1 - f) + b * f; });
        for (ClimateData::Data & d : column.values)
            d.value /= fullSky;
        if (errors > 0)
            messages += ZBL::val2string<int>(errors) + " errors in cloud cover.\n";
    }

    // wind direction, missing: 999
    for (ClimateData & column : data) {
        if (column.element.key != "WindDir")
            continue;
        int errors = repairMissing(column.values, 999.0,
                                   [](double a, double b, double f, std::size_t runLength) {
            if (runLength == 1)
                return meanWindDirection(a, b);
            // along the shorter arc from a to b
            double d = std::fmod(b - a, 360.0);
            if (d > 180.0)
                d -= 360.0;
            else if (d <= -180.0)
                d += 360.0;
            double r = std::fmod(a + f * d, 360.0);
            if (r <= 0)
                r += 360.0;
            return r;
        });
        if (errors > 0)
            messages += ZBL::val2string<int>(errors) + " errors in wind direction.\n";
    }

    // temperatures in tenths of a degree
    for (ClimateData & column : data) {
        if (column.element.unit != "C10")
            continue;
        messages += "Unit C10 found.\n";
        column.element.unit = "C";
        for (ClimateData::Data & d : column.values)
            d.value *= 0.1;
    }

    // wind speeds in tenths of m/s
    for (ClimateData & column : data) {
        if (column.element.unit != "m/s10")
            continue;
        messages += "Unit m/s10 found.\n";
        column.element.unit = "m/s";
        for (ClimateData::Data & d : column.values)
            d.value *= 0.1;
    }

    // millibar is hectopascal
    for (ClimateData & column : data)
        if (column.element.unit == "mBar")
            column.element.unit = "hPa";

    // one value per hour of a year of 365 days
    for (const ClimateData & column : data)
        if (column.values.size() != 8760)
            messages += "Not enough values for hourly data over a year in " + column.element.name + ".\n";

    return messages.empty();
}


void writeClimateDataFiles(const ZBL::Path & outputFolder, const std::string & location,
                           const std::vector<ClimateData> & data)
{
    std::vector<ClimateConfigElement> elements;
    for (const ClimateData & column : data)
        elements.push_back(column.element);
    std::string errmsg;
    if (!checkOutputKeys(elements, errmsg))
        throw std::runtime_error(errmsg);

    // All files go to temporary files first; the targets are replaced only
    // when every file was written completely.
    std::vector<std::unique_ptr<ZBL::SafeFileWriter> > writers;
    std::string out;
    for (const ClimateData & column : data) {
        ZBL::Path target = outputFolder / (column.element.key + ".ccd");
        // a folder of that name could not be replaced at the end
        std::error_code ec;
        if (std::filesystem::is_directory(target.str(), ec))
            throw std::runtime_error("Cannot write climate file '" + target.str() + "'");
        std::unique_ptr<ZBL::SafeFileWriter> writer(new ZBL::SafeFileWriter(target.str()));
        if (!writer->open())
            throw std::runtime_error("Cannot write climate file '" + target.str() + "'");
        out.clear();
        appendCCDText(out, location, column);
        for (const ClimateData::Data & d : column.values) {
            // the CCD reader refuses a value that is no finite number, so
            // such a file is not written
            if (!std::isfinite(d.value))
                throw std::runtime_error(ZBL::FormatString("Cannot write climate file '%1': the value of column "
                                                           "'%2' on day %3, hour %4 is not a finite number.")
                                             .arg(target.str()).arg(column.element.name).arg(d.day).arg(d.hour)
                                             .str());
            appendInt(out, d.day);
            out += ' ';
            appendInt(out, d.hour);
            out += ":00:00 ";
            out += ZBL::val2string<double>(d.value);
            out += '\n';
            if (out.size() > (1u << 20)) {
                writer->write(out);
                out.clear();
            }
        }
        if (!writer->write(out))
            throw std::runtime_error("Cannot write climate file '" + target.str() + "'");
        writers.push_back(std::move(writer));
    }
    for (std::unique_ptr<ZBL::SafeFileWriter> & writer : writers)
        if (!writer->commit())
            throw std::runtime_error("Cannot write climate file '" + writer->target() + "'");
}


bool convertClimateFile(ClimateConfig & config, const ZBL::Path & climateFile,
                        const ZBL::Path & outputFolder, std::string & errmsg)
{
    try {
        if (!config.isValid()) {
            errmsg = "Configuration not valid";
            return false;
        }
        // refuse keys that cannot name an output file before anything is read
        if (!checkOutputKeys(config.elements(), errmsg))
            return false;

        std::string location;
        const ClimateHeader & header = config.header();
        if (header.lineCount() > 0 && !header.locationPattern().empty()) {
            std::ifstream in;
            if (!openTextFile(in, climateFile.str())) {
                errmsg = "Cannot open climate file";
                return false;
            }
            std::string headerErr;
            if (!config.readHeader(in, headerErr)) {
                errmsg = "Cannot read header of climate file";
                return false;
            }
            location = config.header().location();
        }

        std::ifstream in;
        if (!openTextFile(in, climateFile.str())) {
            errmsg = "Cannot open climate file";
            return false;
        }
        std::vector<ClimateData> data;
        if (!readClimateDataLines(in, config, data, errmsg))
            return false;
        checkClimateData(data, errmsg);
        writeClimateDataFiles(outputFolder, location, data);
        return true;
    }
    catch (std::exception & ex) {
        errmsg = ex.what();
        return false;
    }
    catch (...) {
        errmsg = "Unkown exception";
        return false;
    }
}

} // namespace CCONF
