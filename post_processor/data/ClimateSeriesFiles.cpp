/*
 * Converts time series to and from two text forms of climate data. Both readers load the file as
 * lines, collect times in days and values in two vectors, and pass them to finishClimateRead(),
 * which fills the series and its header; an error in the file returns its code before that call.
 * Both writers begin with prepareWrite(), which checks the units and picks the points, and then
 * write times relative to the first picked point. A written file therefore starts at time 0,
 * whatever the start time of the series was.
 */
#include "post_processor/data/ClimateSeriesFiles.h"

#include <cmath>
#include <fstream>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/ResultHeaderTexts.h"
#include "post_processor/data/TextFileWriting.h"
#include "post_processor/data/WordScanner.h"

namespace kx_lib {

namespace {

const char * const TRIM = " \t\r\n";

/*! The lines of a text file (CR LF and a UTF-8 byte-order mark accepted);
    false when it cannot be opened. */
bool readLines(const std::string & fileName, std::vector<std::string> & lines) {
    // Binary mode hands over CR LF unchanged on every platform, so the CR is removed by hand
    // below.
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    // An empty file gives true with no lines; the readers then return 25 because they find no
    // header.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first line can carry the mark. Left in place, it would hide a leading '#' from
        // readCCD(), which tests the first character.
        if (lines.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        lines.push_back(line);
    }
    return true;
}

// True for an empty line too, so a caller may look at the first character once this has returned
// false.
bool isBlank(const std::string & line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The keyword with its '=' is the first word: "Usage= CYCLIC" gives "CYCLIC". A line with fewer
// than two words gives an empty text, which read_CLI() refuses only for the time format.
std::string secondWord(const std::string & line) {
    WordScanner words(line);
    std::string_view word;
    if (!words.nextWord(word) || !words.nextWord(word))
        return std::string();
    return std::string(word);
}

/*! The end of both climate readers: points, units, header and creator. */
int finishClimateRead(Dim2DOutp & series, const std::string & fileName, DimValueVector & times,
                      DimValueVector & values, const std::string & quantity, const std::string & unitText,
                      const char * fileType, int fileKind, bool attachCreator)
{
    // A new header comes first, so that parameters of an earlier read do not survive when a
    // creator reads its file again into the same series.
    series.header() = DimHeader(1);
    const ZBL::Unit unit = result_header_texts::unitOrUndefined(ZBL::trim_copy(unitText, TRIM));
    series.setValues(times, values, ZBL::Unit("d"), unit, false);
    series.setName(fileName);
    series.setHeaderFileName(fileName);
    series.setSourceText(fileName);
    DimHeader & h = series.header();
    h.setParameter(DimHeader::PRESENTATION, "2D", false);
    h.setParameter(DimHeader::X_TITLE, "Time in [d]", false);
    // The title keeps the unit as the file spells it, while the values get the unit looked up
    // above: "Temper" and "C" give "Temper in [C]".
    h.setParameter(DimHeader::Y_TITLE, ZBL::trim_copy(quantity, TRIM) + " in [" + unitText + "]", false);
    h.setParameter(DimHeader::CUT_MODE, "AREA", false);
    h.setParameter(DimHeader::FILE_TYPE, fileType, false);
    h.setParameter(DimHeader::PROJECT, fileName, false);
    h.setParameter(DimHeader::TIME_MODE, "NONE", false);
    h.setParameter(DimHeader::TIME_FORMAT, "d", false);
    h.setParameter(DimHeader::INTG_MODE, "SINGLE", false);
    h.setParameter(DimHeader::DATA_TYPE, "SCALAR", false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
    return series.finishFileRead(fileName, fileKind, attachCreator);
}

/*! The factor from the series' time unit into days; false when the units
    are not related by a factor. */
bool factorToDays(const Dim2DOutp & series, double & factor) {
    // Units that cannot be related raise an exception, which becomes false here. For a series in
    // hours the factor is 1/24, so 48 h becomes 2 d. A caller must not use the factor after false.
    try {
        ZBL::UnitData::operation_t operation;
        series.header().xUnit().relateTo(ZBL::Unit("d"), factor, operation);
        return operation == ZBL::UnitData::OP_MULTIPLY;
    }
    catch (ZBL::Exception &) {
        return false;
    }
}

// Returns false in every case, so that a check can report and leave in one statement; a null
// errorText drops the text.
bool fail(std::string * errorText, const std::string & text) {
    if (errorText != nullptr)
        *errorText = text;
    return false;
}

/*! What both writers write: the indices of the points with valid time and
    value, the time factor into days, the first written time in days and
    whether the values are temperatures. */
struct WrittenPoints {
    // Indices into the series rather than copies, in series order; the writers fetch time and
    // value through them.
    std::vector<std::uint32_t> points;
    double factor = 1.0;
    double first = 0.0;
    bool temperature = false;
};

/*! The checks of both writers and the points they write. */
bool prepareWrite(const Dim2DOutp & series, const std::string & fileName, WrittenPoints & written,
                  std::string * errorText)
{
    // This check comes first because the choice of quantity below relies on it: what is not a
    // temperature is then a relative humidity.
    if (!series.isClimateSeries())
        return fail(errorText, "'" + fileName + "': only temperatures or relative humidities over time can be "
                               "written as climate files.");
    if (!factorToDays(series, written.factor))
        return fail(errorText, "'" + fileName + "': the time unit " + series.header().xUnit().name() +
                               " cannot be converted into days.");
    // Base units are compared, so a temperature need not be stored in "C" itself.
    written.temperature = series.header().valueUnit().baseUnitId() == ZBL::Unit("C").baseUnitId();
    for (std::uint32_t i = 0; i < series.size(); ++i)
        if (series.times()[i].isValid() && series.values()[i].isValid())
            written.points.push_back(i);
    // The origin is the first point that is written, not point 0, so invalid leading points do not
    // shift it. With hours and a first valid time of 24, first is 1.0 and a point at 48 h is
    // written as day 1.
    if (!written.points.empty())
        written.first = series.times()[written.points.front()].value() * written.factor;
    return true;
}

} // namespace

int read_CLI(Dim2DOutp & series, const std::string & fileName, bool attachCreator) {
    series.startReading(fileName, std::string());
    std::vector<std::string> lines;
    if (!readLines(fileName, lines))
        return 5;
    std::string words[4];
    const char * const keywords[4] = { "ClimaCond", "IO_Unit", "TimeFormat", "Usage" };
    // Each keyword is searched from the top of the file, so the four lines may stand in any order;
    // the first line containing the keyword counts.
    for (int k = 0; k < 4; ++k) {
        std::size_t n = 0;
        while (n < lines.size() && lines[n].find(keywords[k]) == std::string::npos)
            ++n;
        if (n == lines.size())
            return 25;
        words[k] = secondWord(lines[n]);
    }
    std::size_t data = 0;
    while (data < lines.size() && lines[data].find("Data") == std::string::npos)
        ++data;
    if (data == lines.size())
        return 25;
    const std::string & format = words[2];
    // The number of file time units in one day; 0 stays for FULL and selects the five-number form
    // in the loop. With SEC a time of 172800 becomes 172800 / 86400 = 2 days.
    double divisor = 0.0;
    if (format == "SEC") divisor = 86400.0;
    else if (format == "MIN") divisor = 1440.0;
    else if (format == "HOURS") divisor = 24.0;
    else if (format == "DAYS") divisor = 1.0;
    else if (format != "FULL") return 26;

    data = 0;
    while (data < lines.size() && lines[data].find("Data=") == std::string::npos)
        ++data;
    DimValueVector times, values;
    for (std::size_t n = data + 1; n < lines.size(); ++n) {
        WordScanner scanner(lines[n]);
        double time = 0.0;
        if (divisor > 0.0) {
            DimValue t;
            // A line that does not start with a time is skipped, which covers blank lines. Once a
            // time has been read, a missing or invalid value ends the read with 5.
            if (!scanner.nextValue(t) || !t.isValid())
                continue;
            time = t.value() / divisor;
        }
        else {
            unsigned int parts[5];
            bool complete = true;
            // After the first missing number the && stops further reads, and the line is skipped
            // before the unset parts could be used.
            for (unsigned int & p : parts)
                complete = complete && scanner.nextUnsigned(p);
            if (!complete)
                continue;
            // The first number counts blocks of 365 days, with no leap days. "1 10 6 0 0" gives
            // 365 + 10 + 6/24 = 375.25 days.
            time = parts[0] * 365.0 + parts[1] + parts[2] / 24.0 + parts[3] / 1440.0 + parts[4] / 86400.0;
        }
        DimValue v;
        if (!scanner.nextValue(v) || !v.isValid())
            return 5;
        times.push_back(DimValue(time));
        values.push_back(v);
    }
    return finishClimateRead(series, fileName, times, values, words[0], words[1], "Morvena 4 Climate file", 3,
                             attachCreator);
}

int readCCD(Dim2DOutp & series, const std::string & fileName, bool attachCreator) {
    series.startReading(fileName, std::string());
    std::vector<std::string> lines;
    if (!readLines(fileName, lines))
        return 5;
    std::size_t n = 0;
    // The blank test must come before the access to the first character, as a line may be empty.
    // Comment lines are passed over only here, above the component line; further down only blank
    // lines are.
    while (n < lines.size() && (isBlank(lines[n]) || lines[n][0] == '#'))
        ++n;
    if (n == lines.size())
        return 25;
    std::string_view component, unit;
    WordScanner head(lines[n]);
    if (!head.nextWord(component) || !head.nextWord(unit))
        return 25;
    const std::string quantity(component), unitText(unit);

    DimValueVector times, values;
    // Below every possible time, since the parts are unsigned, so the first point passes the order
    // test.
    double previous = -1.0;
    for (++n; n < lines.size(); ++n) {
        if (isBlank(lines[n]))
            continue;
        std::string line = lines[n];
        // With the colons turned into blanks, "12 6:30:00 21.5" scans as five separate numbers.
        for (char & c : line)
            if (c == ':')
                c = ' ';
        WordScanner scanner(line);
        unsigned int day, hour, minute, second;
        DimValue v;
        // Stricter than read_CLI(): every line that is not blank must hold all four time parts and
        // a valid value.
        if (!scanner.nextUnsigned(day) || !scanner.nextUnsigned(hour) || !scanner.nextUnsigned(minute) ||
            !scanner.nextUnsigned(second) || !scanner.nextValue(v) || !v.isValid())
            return 5;
        // Day 12 at 6:30:00 gives 12 + 0.25 + 0.0208 = 12.2708 days.
        const double time = day + hour / 24.0 + minute / 1440.0 + second / 86400.0;
        // Equal times are accepted, so a value may jump at one time; only a step back is an error.
        if (time < previous)
            return 24;
        previous = time;
        times.push_back(DimValue(time));
        values.push_back(v);
    }
    return finishClimateRead(series, fileName, times, values, quantity, unitText, "Morvena 5 Climate file", 4,
                             attachCreator);
}

bool writeCLI(const Dim2DOutp & series, const std::string & fileName, bool cyclicAllowed,
              const std::string & comment, std::string * errorText)
{
    WrittenPoints written;
    if (!prepareWrite(series, fileName, written, errorText))
        return false;
    const std::vector<std::uint32_t> & points = written.points;
    const double last = points.empty() ? 0.0 : series.times()[points.back()].value() * written.factor;
    // The comparison is exact, with no tolerance: points from day 10 to day 375 count as cyclic,
    // points from day 0 to day 364.5 do not. Without points the span is 0, which gives NONCYCLIC.
    const bool cyclic = cyclicAllowed && last - written.first == 365.0;
    // A line break would spread the comment over several header lines. Each break character
    // becomes a blank, so CR LF leaves two.
    std::string oneLineComment = comment;
    for (char & c : oneLineComment)
        if (c == '\n' || c == '\r')
            c = ' ';
    return writeTextFile(fileName, [&](std::ostream & out) {
        out << "ClimaCond= " << (written.temperature ? "Temper" : "RelHum") << '\n';
        out << "IO_Unit= " << series.header().valueUnit().name() << '\n';
        out << "TimeFormat= DAYS\n";
        out << "Usage= " << (cyclic ? "CYCLIC" : "NONCYCLIC") << '\n';
        out << "Comments: " << oneLineComment << '\n';
        out << "Data=\n";
        for (std::uint32_t i : points) {
            // Times are in days to match the DAYS format above, which read_CLI() divides by 1; the
            // values stay in the unit named in IO_Unit.
            ZBL::writeNumber(out, series.times()[i].value() * written.factor - written.first);
            out << '\t' << series.values()[i] << '\n';
        }
    }, errorText) == 1;
}

bool writeCCD(const Dim2DOutp & series, const std::string & fileName, const std::string & comment,
              std::string * errorText)
{
    WrittenPoints written;
    if (!prepareWrite(series, fileName, written, errorText))
        return false;
    const std::vector<std::uint32_t> & points = written.points;
    // Whole seconds since the first point, rounded once.
    std::vector<long long> seconds;
    // All times are converted and checked before the file is written, so a refusal here does not
    // touch an existing file. Rounding the whole time once also keeps the parts consistent:
    // 59.9996 s becomes 60 s and is written as 0:01:00, not as 0:00:60.
    for (std::uint32_t i : points) {
        const double t = series.times()[i].value() * written.factor - written.first;
        const long long s = std::llround(t * 86400.0);
        // Two points falling on the same second are allowed, as readCCD() accepts them.
        if (s < 0 || (!seconds.empty() && s < seconds.back()))
            return fail(errorText, "'" + fileName + "': the time points are not in increasing order.");
        seconds.push_back(s);
    }
    return writeTextFile(fileName, [&](std::ostream & out) {
        if (comment.empty())
            out << '\n';
        std::string line;
        // Every line of the comment gets its own '#', otherwise readCCD() would take its second
        // line for the component line. A line break at the very end adds no further line, because
        // the loop stops at the end of the text.
        for (std::size_t a = 0; a < comment.size();) {
            std::size_t e = comment.find('\n', a);
            if (e == std::string::npos)
                e = comment.size();
            line = comment.substr(a, e - a);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            out << "# " << line << '\n';
            a = e + 1;
        }
        out << (written.temperature ? "TEMPER " : "RELHUM ") << series.header().valueUnit().name() << "\n\n";
        for (std::size_t k = 0; k < points.size(); ++k) {
            const long long s = seconds[k];
            // Splits whole seconds without further rounding: 1060200 is 12 days and 23400 s,
            // written as 12, a tab and " 6:30:00".
            const long long ofDay = s % 86400, hour = ofDay / 3600, minute = ofDay % 3600 / 60, second = ofDay % 60;
            out << s / 86400 << '\t' << (hour < 10 ? " " : "") << hour << ':' << (minute < 10 ? "0" : "") << minute
                << ':' << (second < 10 ? "0" : "") << second << '\t' << series.values()[points[k]] << '\n';
        }
    }, errorText) == 1;
}

} // namespace kx_lib
