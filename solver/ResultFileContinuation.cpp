#include "solver/ResultFileContinuation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "model/MorOutputFormat.h"
#include "model/OutputReduction.h"
#include "results/Morvena5OutputData.h"

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const FUNC_ID = "[dropRecordsAfter]";

[[noreturn]] void fail(const std::string & path, const std::string & cause) {
    throw ZBL::Exception(ZBL::FormatString("Cannot prepare result file '%1' for the continued run: %2")
                         .arg(path).arg(cause), FUNC_ID);
}

} // namespace


std::size_t dropRecordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                             std::size_t count, double t)
{
    const RecordCut cut = recordsAfter(path, fmt, count, t);
    applyRecordCut(path, cut);
    return cut.records;
}


void applyRecordCut(const std::string & path, const RecordCut & cut) {
    if (cut.records == 0)
        return;
    if (::truncate(path.c_str(), static_cast<off_t>(cut.size)) != 0)
        fail(path, std::strerror(errno));
}


double recordTime(const MORVENA::MorOutputFormat & fmt, std::size_t count, double t) {
    double limit = t;
    static const ZBL::Unit seconds("s");
    ZBL::UnitList::instance().convert(seconds.id(), fmt.timeUnit.id(), limit);
    if (!MORVENA::isBinaryRecord(fmt, count))
        limit = ZBL::string2val<double>(ZBL::val2string(limit));
    return limit;
}


namespace {

double recordTolerance(const MORVENA::MorOutputFormat & fmt, std::size_t count, double limit) {
    return MORVENA::isBinaryRecord(fmt, count) ? 1e-9 * (std::fabs(limit) + 1.0) : 0.0;
}

} // namespace


bool recordAtOrAfter(const MORVENA::MorOutputFormat & fmt, std::size_t count, double fileTime, double t) {
    const double limit = recordTime(fmt, count, t);
    // text records keep the digits of the file's precision: a relative
    // margin far below one output step
    const double margin = std::max(recordTolerance(fmt, count, limit), 1e-9 * (std::fabs(limit) + 1.0));
    return fileTime >= limit - margin;
}


RecordCut recordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                       std::size_t count, double t)
{
    RecordCut cut;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || st.st_size == 0)
        return cut;
    cut.size = static_cast<long long>(st.st_size);
    cut.exists = true;

    // A run leaves files without records (a time mean before its first
    // interval, a run killed before its first record) and records without
    // values (an output of no element or side): both are read as they are.
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData data;
    data.m_acceptEmptyRecords = true;
    std::string err;
    if (!data.read(path, false, err, false))
        fail(path, err);
    cut.projectFile = data.m_projectFile.str();

    // The restart time as the records hold it: converted into the format's
    // time unit, and for text records rounded as the record writer writes it.
    const double limit = recordTime(fmt, count, t);
    const bool binary = MORVENA::isBinaryRecord(fmt, count);
    const double tolerance = recordTolerance(fmt, count, limit);

    std::size_t drop = 0;
    const std::vector<double> & times = data.m_timePoints;
    while (drop < times.size() && times[times.size() - 1 - drop] > limit + tolerance)
        ++drop;
    if (drop < times.size() && times.size() == data.m_values.size()) {
        const std::size_t kept = times.size() - 1 - drop;
        cut.lastKeptAtRestart = times[kept] >= limit - tolerance;
        cut.lastKept.assign(data.m_values[kept].begin(), data.m_values[kept].end());
        cut.kept = kept + 1;
        cut.lastKeptTime = times[kept];
    }
    if (drop == 0)
        return cut;

    off_t newSize = st.st_size;
    if (binary) {
        newSize -= static_cast<off_t>(drop * (count + 1) * sizeof(double));
    }
    else {
        // one line per text record: cut before the drop-th line from the end
        std::ifstream in(path.c_str(), std::ios::binary);
        std::vector<char> text(static_cast<std::size_t>(st.st_size));
        if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
            fail(path, "read error");
        std::size_t pos = text.size();
        if (pos > 0 && text[pos - 1] == '\n')
            --pos;
        for (std::size_t k = 0; k < drop; ++k) {
            while (pos > 0 && text[pos - 1] != '\n')
                --pos;
            if (k + 1 < drop) {
                if (pos == 0)
                    fail(path, "fewer record lines than records");
                --pos;
            }
        }
        newSize = static_cast<off_t>(pos);
    }
    if (newSize <= 0 || newSize > st.st_size)
        fail(path, "records do not match the file size");
    cut.records = drop;
    cut.size = static_cast<long long>(newSize);
    return cut;
}

} // namespace MORVENA_SOLVER_LIB
