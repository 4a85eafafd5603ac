#include "solver/ResultFileContinuation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "model/OutputReduction.h"
#include "results/Morvena5Keywords.h"
#include "results/Morvena5OutputData.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace {

const char * const FUNC_ID = "[dropRecordsAfter]";
const char * const WHAT_TO_DO = "Start the run from the beginning (without -r), or remove the file.";

[[noreturn]] void fail(const std::string & path, const std::string & cause) {
    throw ZBL::Exception(ZBL::FormatString("Cannot prepare result file '%1' for the continued run: %2 %3")
                         .arg(path).arg(cause).arg(WHAT_TO_DO), FUNC_ID);
}

double recordTolerance(const MORVENA::MorOutputFormat & fmt, std::size_t count, double limit) {
    return MORVENA::isBinaryRecord(fmt, count) ? 1e-9 * (std::fabs(limit) + 1.0) : 0.0;
}

std::string numberList(const std::vector<int> & nums) {
    std::string text;
    const std::size_t shown = std::min<std::size_t>(nums.size(), 12);
    for (std::size_t k = 0; k < shown; ++k)
        text += (k > 0 ? " " : "") + ZBL::val2string(nums[k]);
    if (shown < nums.size())
        text += " ... (" + ZBL::val2string(static_cast<unsigned long>(nums.size())) + " numbers)";
    return text.empty() ? std::string("none") : text;
}

/*! One record of the data section, as the scan found it. */
struct Piece {
    bool whole = false;         ///< a record as the run writes it
    std::string why;            ///< what it is instead
    double time = 0;
    std::vector<double> values;
};

/*! Checks the time and the values of a piece that holds the right count;
    \a closest is the closest distance of two output times of the file's
    grid in the file's time unit (0: unknown). */
void checkNumbers(Piece & p, bool seen, double before, bool text, double closest, bool anyGrid = false) {
    if (!std::isfinite(p.time)) {
        p.why = "its time is not a finite number";
        return;
    }
    for (std::size_t k = 0; k < p.values.size(); ++k)
        if (!std::isfinite(p.values[k])) {
            p.why = ZBL::FormatString("its value %1 is not a finite number").arg(static_cast<unsigned long>(k + 1)).str();
            return;
        }
    // A text time has six significant digits: two output times of the grid
    // read the same where they lie closer than the last of those digits
    // (30 s steps in hours from 1000 h on, 1 s steps in seconds from 1e6 s
    // on). Without the grid, from 1e5 on.
    bool same = false;
    if (text && p.time == before && p.time != 0) {
        const double digit = std::pow(10.0, std::floor(std::log10(std::fabs(p.time))) - 5);
        same = anyGrid || (closest > 0 ? closest < digit * (1 + 1e-6) : std::fabs(p.time) >= 1e5);
    }
    if (seen && !(p.time > before) && !same) {
        p.why = ZBL::FormatString("its time %1 does not follow the time %2 of the record before it")
                    .arg(ZBL::val2string(p.time)).arg(ZBL::val2string(before)).str();
        return;
    }
    p.whole = true;
}

/*! A text record line (without its line end): the time and \a values
    numbers, separated by blanks and tabs. */
void parseTextRecord(const std::string & line, std::size_t values, Piece & p) {
    std::vector<double> numbers;
    numbers.reserve(values + 1);
    const char * c = line.data();
    const char * end = c + line.size();
    while (c < end) {
        while (c < end && (*c == ' ' || *c == '\t' || *c == '\r'))
            ++c;
        if (c == end)
            break;
        const char * word = c;
        while (c < end && *c != ' ' && *c != '\t' && *c != '\r')
            ++c;
        double v = 0;
        const std::from_chars_result res = std::from_chars(word, c, v);
        if (res.ec != std::errc() || res.ptr != c) {
            // "1.#QNAN", "inf" and the like: no finite number
            p.why = numbers.empty() ? "its time is no number"
                                    : ZBL::FormatString("its value %1 is not a finite number")
                                          .arg(static_cast<unsigned long>(numbers.size())).str();
            return;
        }
        numbers.push_back(v);
    }
    if (numbers.empty()) {
        p.why = "it is empty";
        return;
    }
    if (numbers.size() != values + 1) {
        p.why = ZBL::FormatString("it holds %1 value(s) after its time, the header %2")
                    .arg(static_cast<unsigned long>(numbers.size() - 1)).arg(static_cast<unsigned long>(values)).str();
        return;
    }
    p.time = numbers.front();
    p.values.assign(numbers.begin() + 1, numbers.end());
}

/*! Reads the header of \a path into \a data; the offset of its first data
    byte, or -1 when the header cannot be read (\a err says why). */
long long readResultHeader(const std::string & path, Morvena5OutputData & data, std::string & err) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string first;
    if (!in || !std::getline(in, first) || first.find("Morvena 5 Output file") == std::string::npos) {
        err = "it is not a result file (its first line is not that of a result file header)";
        return -1;
    }
    data.m_binary = first.find("Morvena 5 Output file - binary") != std::string::npos;
    in.clear();
    in.seekg(0);
    bool ok = false;
    try {
        ok = data.m_binary ? data.readBinaryHeader(in, err, false, nullptr)
                           : data.readHeader(in, path, err, false, nullptr);
    }
    catch (std::exception & ex) {
        err = ex.what();
        ok = false;
    }
    if (!ok || in.eof() || !in) {
        // a text header must end with its line end: a record appended to
        // its last line would be lost
        // the reader's texts start on lines of their own
        std::replace(err.begin(), err.end(), '\n', ' ');
        const std::size_t first = err.find_first_not_of(' ');
        err = first == std::string::npos ? std::string() : err.substr(first);
        err = "its header is cut or damaged" + (err.empty() ? std::string() : " (" + err + ")");
        return -1;
    }
    return static_cast<long long>(in.tellg());
}

/*! The line number of the first data line (after the \a dataStart bytes of the header). */
std::size_t firstDataLine(const std::string & path, long long dataStart) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<char> header(static_cast<std::size_t>(dataStart));
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    return 1 + static_cast<std::size_t>(std::count(header.begin(), header.begin() + in.gcount(), '\n'));
}

/*! The output times (s) of a RecordGrid up to the restart time, one
    after the other, and the check of the records against them. */
class GridTimes {
public:
    /*! \a note is said with each refusal (what is wrong with the file as a whole). */
    GridTimes(const RecordGrid & g, double t, const MORVENA::MorOutputFormat & fmt, std::size_t count,
              const std::string & path, const std::string & note)
        : m_grid(g.grid), m_t(t), m_since(g.since), m_changed(g.changed), m_startPending(g.atStart), m_fmt(fmt),
          m_count(count), m_path(path), m_note(note)
    {
        m_grid.cachedNextOutputTime = 0;
        m_sinceInFile = g.since > 0 ? recordTime(fmt, count, g.since) : -1;
        m_tInFile = recordTime(fmt, count, t);
    }

    /*! Checks the record time \a r (as the file holds it) of the record at
        \a where against the next output time; throws where it is not. */
    void check(double r, const std::string & where) {
        if (m_sinceInFile >= 0 && r <= m_sinceInFile + tolerance(m_sinceInFile)) {
            // written under the grids the run had before: taken in order
            while (peek() && inFile(m_next) <= r + tolerance(r))
                m_have = false;
            return;
        }
        if (m_changed) {
            // Written under the grids before: each record one of the output
            // times of the grid now (where it is finer, some of them have
            // none); the record of the restart time is that of the restart
            // point itself (also the end of a run whose DURATION grew since).
            while (peek()) {
                const double e = inFile(m_next);
                if (e > r + tolerance(r))
                    break;
                m_have = false;
                if (std::fabs(r - e) <= tolerance(e))
                    return;
            }
            if (std::fabs(r - m_tInFile) <= tolerance(m_tInFile))
                return;
            throw ZBL::Exception(ZBL::FormatString("The result file '%1' holds records of another output grid than "
                                                   "its grid '%2' is now: its %3 holds the time %4 %5, which is no "
                                                   "output time of the grid as the project defines it now (the "
                                                   "output grids changed since the restart point was written). "
                                                   "Restore the grid as it was to continue the run, or start the "
                                                   "run from the beginning (without -r).")
                                 .arg(m_path).arg(m_grid.name).arg(where).arg(r).arg(m_fmt.timeUnit.name()),
                                 FUNC_ID);
        }
        for (;;) {
            if (!peek())
                refuse(where, r, ZBL::FormatString("which is no output time of its grid '%1' up to the restart time")
                                     .arg(m_grid.name).str());
            const double e = inFile(m_next);
            if (std::fabs(r - e) <= tolerance(e)) {
                m_have = false;
                m_before = e;
                return;
            }
            if (m_since > 0 && m_next <= m_since + 1e-3) {     // one the grids before need not have had
                m_have = false;
                continue;
            }
            if (e < r)
                refuse(where, r, ZBL::FormatString("where the record of the output time %1 %2 of its grid '%3' "
                                                   "belongs (records missing, moved or swapped?)")
                                     .arg(e).arg(m_fmt.timeUnit.name()).arg(m_grid.name).str());
            refuse(where, r, ZBL::FormatString("which is no output time of its grid '%1' (the next one after %2 %3 "
                                               "is %4 %3; a record moved, copied or edited?)")
                                 .arg(m_grid.name).arg(m_before).arg(m_fmt.timeUnit.name()).arg(e).str());
        }
    }

    /*! Checks that no output time after the seal's since and up to the
        restart time is left before the record \a r after the restart time. */
    void checkNoneLeft(double r, const std::string & where) {
        while (peek() && (m_changed || (m_since > 0 && m_next <= m_since + 1e-3)))
            m_have = false;
        if (peek())
            refuse(where, r, ZBL::FormatString("after the restart time, where the record of the output time %1 %2 "
                                               "of its grid '%3' belongs (a record moved?)")
                                 .arg(inFile(m_next)).arg(m_fmt.timeUnit.name()).arg(m_grid.name).str());
    }

private:
    bool peek() {
        if (m_have)
            return true;
        if (m_startPending) {
            m_startPending = false;
            m_next = 0;
            return m_have = true;
        }
        if (m_done)
            return false;
        const double next = m_grid.nextOutputTime(m_x);
        if (!(next > m_x) || next > m_t + 1e-3 || ++m_visited > 50000000) {
            m_done = true;
            return false;
        }
        m_x = m_next = next;
        return m_have = true;
    }
    double inFile(double seconds) const { return recordTime(m_fmt, m_count, seconds); }
    double tolerance(double e) const { return 1e-9 * (std::fabs(e) + 1.0); }
    [[noreturn]] void refuse(const std::string & where, double r, const std::string & what) const {
        throw ZBL::Exception(ZBL::FormatString("The result file '%1' is damaged before the restart point: its %2 "
                                               "holds the time %3 %4, %5%6. %7")
                             .arg(m_path).arg(where).arg(r).arg(m_fmt.timeUnit.name()).arg(what).arg(m_note)
                             .arg(WHAT_TO_DO), FUNC_ID);
    }

    MORVENA::MorOutputGrid m_grid;
    double m_t;
    double m_since;
    double m_sinceInFile = -1;
    bool m_changed;
    double m_tInFile = 0;
    bool m_startPending;
    const MORVENA::MorOutputFormat & m_fmt;
    std::size_t m_count;
    std::string m_path;
    std::string m_note;
    double m_x = 0;
    double m_next = 0;
    double m_before = 0;
    bool m_have = false;
    bool m_done = false;
    std::size_t m_visited = 0;      ///< output times enumerated (bounded)
};

} // namespace


std::string headerDifference(const Morvena5OutputData & held, const Morvena5OutputData & expected) {
    using namespace MORVENA5_OUTPUT_FILE_FILTERS;
    auto differ = [](const char * field, const std::string & a, const std::string & b) {
        return std::string(field) + " = " + a + ", the project asks for " + b;
    };
    if (held.m_type != expected.m_type)
        return differ("TYPE", outputTypeKeyword(held.m_type), outputTypeKeyword(expected.m_type));
    if (held.m_quantity != expected.m_quantity)
        return differ("QUANTITY", held.m_quantity, expected.m_quantity);
    if (held.m_spaceType != expected.m_spaceType)
        return differ("SPACE_TYPE", spaceTypeKeyword(held.m_spaceType), spaceTypeKeyword(expected.m_spaceType));
    if (held.m_timeType != expected.m_timeType)
        return differ("TIME_TYPE", timeTypeKeyword(held.m_timeType), timeTypeKeyword(expected.m_timeType));
    if (held.m_valueUnit != expected.m_valueUnit)
        return differ("VALUE_UNIT", held.m_valueUnit, expected.m_valueUnit);
    if (held.m_timeUnit != expected.m_timeUnit)
        return differ("TIME_UNIT", held.m_timeUnit, expected.m_timeUnit);
    if (held.m_binary != expected.m_binary)
        return std::string("it is a ") + (held.m_binary ? "binary" : "text") + " file, the project asks for a " +
               (expected.m_binary ? "binary" : "text") + " file";
    if (held.m_nums != expected.m_nums)
        return differ(expected.m_type == Morvena5OutputData::OT_FLUX ? "SIDES" : "ELEMENTS", numberList(held.m_nums),
                      numberList(expected.m_nums));
    return std::string();
}


std::size_t dropRecordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                             std::size_t count, double t)
{
    const RecordCut cut = recordsAfter(path, fmt, count, t);
    applyRecordCut(path, cut);
    return cut.records;
}


void applyRecordCut(const std::string & path, const RecordCut & cut) {
    if (!cut.exists || cut.size >= cut.fileSize)
        return;
    if (::truncate(path.c_str(), static_cast<off_t>(cut.size)) != 0)
        fail(path, std::strerror(errno));
}


void outputTimesUpTo(MORVENA::MorOutputGrid grid, double t, const std::function<void(double)> & visit) {
    grid.cachedNextOutputTime = 0;
    double x = 0;
    for (int guard = 0; guard < 50000000; ++guard) {
        const double next = grid.nextOutputTime(x);
        if (!(next > x) || next > t + 1e-3)
            break;
        visit(next);
        x = next;
    }
}


double closestOutputTimes(const MORVENA::MorOutputGrid & grid, double t) {
    double before = 0, closest = 0;
    outputTimesUpTo(grid, t, [&](double next) {
        if (closest == 0 || next - before < closest)
            closest = next - before;
        before = next;
    });
    return closest;
}


double recordTime(const MORVENA::MorOutputFormat & fmt, std::size_t count, double t) {
    double limit = t;
    static const ZBL::Unit seconds("s");
    ZBL::UnitList::instance().convert(seconds.id(), fmt.timeUnit.id(), limit);
    if (!MORVENA::isBinaryRecord(fmt, count))
        limit = ZBL::string2val<double>(ZBL::val2string(limit));
    return limit;
}


bool recordAtOrAfter(const MORVENA::MorOutputFormat & fmt, std::size_t count, double fileTime, double t) {
    const double limit = recordTime(fmt, count, t);
    // text records keep the digits of the file's precision: a relative
    // margin far below one output step
    const double margin = std::max(recordTolerance(fmt, count, limit), 1e-9 * (std::fabs(limit) + 1.0));
    return fileTime >= limit - margin;
}


RecordCut recordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                       std::size_t count, double t, const Morvena5OutputData * expected, double closestTimes,
                       const RecordGrid * times)
{
    RecordCut cut;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return cut;
    cut.exists = true;
    cut.fileSize = static_cast<long long>(st.st_size);
    if (st.st_size == 0)
        return cut;

    Morvena5OutputData data;
    std::string err;
    const long long dataStart = readResultHeader(path, data, err);
    if (dataStart < 0)
        fail(path, err + ".");
    if (expected != nullptr) {
        const std::string difference = headerDifference(data, *expected);
        if (!difference.empty())
            throw ZBL::Exception(ZBL::FormatString("The result file '%1' holds other records than the project asks "
                                                   "of it now: %2. %3").arg(path).arg(difference).arg(WHAT_TO_DO),
                                 FUNC_ID);
    }
    cut.projectFile = data.m_projectFile.str();
    cut.hasHeader = true;
    cut.size = dataStart;

    // The restart time as the records hold it: converted into the format's
    // time unit, and for text records rounded as the record writer writes it.
    const double limit = recordTime(fmt, count, t);
    const double tolerance = recordTolerance(fmt, count, limit);
    const double closest = closestTimes > 0 ? recordTime(fmt, count, closestTimes) : 0;
    const bool binary = data.m_binary;
    const std::size_t values = (binary || data.m_spaceType == Morvena5OutputData::ST_SINGLE) ? data.m_nums.size() : 1;

    std::ifstream in(path.c_str(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(dataStart));
    if (!in)
        fail(path, "read error.");

    // Whole records up to the restart time are kept; the first record after
    // it and everything behind it is cut. A piece that is no whole record is
    // cut with them when no kept record follows it (what a failed write or
    // a kill leaves at the end); one that a kept record follows is damage
    // inside the results the continued run builds on, and is refused.
    const std::size_t firstLine = binary ? 1 : firstDataLine(path, dataStart);
    bool seen = false;          // a record is kept
    bool after = false;         // the first record after the restart time is met
    double before = 0;
    std::string firstBroken;    // the first piece that is no whole record
    long long pos = dataStart;
    std::size_t piece = 0;
    std::string line;
    std::vector<char> buffer((values + 1) * sizeof(double));
    const double sinceInFile = times != nullptr && times->since > 0 ? recordTime(fmt, count, times->since) : -1;
    std::unique_ptr<GridTimes> grid;
    if (times != nullptr) {
        // a binary file of no whole number of records: bytes out of place
        // make the records after them read as others
        const long long rest = (cut.fileSize - dataStart) % static_cast<long long>(buffer.size());
        const std::string note = binary && rest != 0
            ? ZBL::FormatString(" (its data holds %1 byte(s) beyond whole records of %2 bytes: bytes inserted or "
                                "cut before this record?)").arg(static_cast<unsigned long long>(rest))
                  .arg(static_cast<unsigned long>(buffer.size())).str()
            : std::string();
        grid.reset(new GridTimes(*times, t, fmt, count, path, note));
    }
    while (pos < cut.fileSize) {
        Piece p;
        long long next = 0;
        std::string where;
        if (binary) {
            where = ZBL::FormatString("record %1 (byte %2)").arg(static_cast<unsigned long>(piece + 1))
                        .arg(static_cast<unsigned long long>(pos)).str();
            const long long left = cut.fileSize - pos;
            if (left < static_cast<long long>(buffer.size())) {
                p.why = ZBL::FormatString("its last %1 byte(s) are no whole record of %2 bytes")
                            .arg(static_cast<unsigned long long>(left))
                            .arg(static_cast<unsigned long>(buffer.size())).str();
                where = ZBL::FormatString("byte %1").arg(static_cast<unsigned long long>(pos)).str();
                next = cut.fileSize;
            }
            else {
                if (!in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())))
                    fail(path, "read error.");
                next = pos + static_cast<long long>(buffer.size());
                std::memcpy(&p.time, buffer.data(), sizeof(double));
                p.values.resize(values);
                if (values > 0)
                    std::memcpy(p.values.data(), buffer.data() + sizeof(double), values * sizeof(double));
                checkNumbers(p, seen, before, false, 0);
            }
        }
        else {
            std::getline(in, line);
            const bool complete = !in.eof();
            next = pos + static_cast<long long>(line.size()) + (complete ? 1 : 0);
            where = ZBL::FormatString("line %1").arg(static_cast<unsigned long>(firstLine + piece)).str();
            const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
            if (!seen && !after && firstBroken.empty() && blank && complete) {
                // the empty line that ends the header
                pos = cut.size = next;
                ++piece;
                continue;
            }
            if (!complete)
                p.why = "it has no line end (a record cut by a failed write)";
            else {
                parseTextRecord(line, values, p);
                // records of a grid the run had before: two may have the same text time
                const bool earlierGrid = times != nullptr && (times->changed || (times->since > 0 && p.time <= sinceInFile));
                if (p.why.empty())
                    checkNumbers(p, seen, before, true, closest, earlierGrid);
            }
        }
        ++piece;
        if (after) {
            ++cut.records;
            if (p.whole)
                ++cut.wholeAfter;
        }
        else if (p.whole && p.time > limit + tolerance) {
            if (grid && firstBroken.empty())
                grid->checkNoneLeft(p.time, where);
            after = true;
            ++cut.records;
            ++cut.wholeAfter;
        }
        else if (p.whole) {
            if (!firstBroken.empty())
                throw ZBL::Exception(ZBL::FormatString("The result file '%1' is damaged before the restart point: "
                                                       "%2, and records up to the restart time follow it. %3")
                                     .arg(path).arg(firstBroken).arg(WHAT_TO_DO), FUNC_ID);
            if (grid)
                grid->check(p.time, where);
            seen = true;
            before = p.time;
            ++cut.kept;
            cut.lastKeptTime = p.time;
            cut.lastKept = p.values;
            cut.lastKeptAtRestart = p.time >= limit - tolerance;
            cut.size = next;
        }
        else {
            if (firstBroken.empty()) {
                firstBroken = where + " is no record as the run writes it: " + p.why;
                if (cut.records == 0)
                    cut.damage = firstBroken;
            }
            ++cut.records;
        }
        pos = next;
        if (after && binary) {
            // the rest is cut whatever it holds
            const long long rest = cut.fileSize - pos;
            cut.records += static_cast<std::size_t>((rest + static_cast<long long>(buffer.size()) - 1) /
                                                    static_cast<long long>(buffer.size()));
            cut.wholeAfter += static_cast<std::size_t>(rest / static_cast<long long>(buffer.size()));
            break;
        }
    }
    return cut;
}

} // namespace MORVENA_SOLVER_LIB
