// The file forms of time series: version-4 files, TecPlot export and the
// fill from version-6 results (the climate files are in ClimateSeriesFiles).

#include "post_processor/data/Dim2DOutp.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "base/SharedValueBlock.h"
#include "base/StringUtils.h"
#include "base/UnitList.h"
#include "base/UnitVector.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/GrowingValueBlock.h"
#include "post_processor/data/ResultHeaderTexts.h"
#include "post_processor/data/TemporaryInputStream.h"
#include "post_processor/data/TextFileWriting.h"
#include "post_processor/data/WordScanner.h"
#include "results/DataIO.h"

namespace {

/*! A title with every blank replaced by "_", in double quotes. */
std::string tecPlotName(const std::string & title) {
    return "\"" + ZBL::replace_string(title, " ", "_") + "\"";
}

/*! The times \a s[0, n) in seconds written to \a d in \a timeUnit. */
void timesInUnit(const double * s, std::size_t n, const ZBL::Unit & timeUnit, DimValue * d) {
    const ZBL::Unit seconds("s");
    double factor = 1.0;
    ZBL::UnitData::operation_t op = ZBL::UnitData::OP_NONE;
    if (timeUnit != seconds)
        seconds.relateTo(timeUnit, factor, op);
    if (op == ZBL::UnitData::OP_SPECIAL) {
        ZBL::UnitVector converted(s, s + n, seconds);
        converted.convert(timeUnit);
        for (std::size_t i = 0; i < n; ++i)
            d[i] = DimValue(converted.values[i]);
    }
    else if (op == ZBL::UnitData::OP_ADD) {
        for (std::size_t i = 0; i < n; ++i)
            d[i] = DimValue(s[i] + factor);
    }
    else if (op == ZBL::UnitData::OP_MULTIPLY) {
        for (std::size_t i = 0; i < n; ++i)
            d[i] = DimValue(s[i] * factor);
    }
    else {
        for (std::size_t i = 0; i < n; ++i)
            d[i] = DimValue(s[i]);
    }
}

} // namespace

void Dim2DOutp::takePoints(DimValueVector & times, DimValueVector & values) {
    m_times.swap(times);
    m_values.swap(values);
}

int Dim2DOutp::finishFileRead(const std::string & fileName, int fileKind, bool attachCreator) {
    header().setFileTime(fileName);
    finishFill(true);
    if (attachCreator)
        morvena_data::attachFileCreator(*this, fileKind, fileName);
    return 0;
}

int Dim2DOutp::readQ4(const std::string & fileName, bool attachCreator) {
    startReading(fileName, std::string());
    kx_lib::TemporaryInputStream in(fileName);
    const int lineCount = static_cast<int>(in.lineCount());
    const int headLines = header().readQ4(in, fileName);
    if (headLines == 0 || header().outputType() != 1)
        return 1;
    if (lineCount == headLines)
        return 10;
    DimValueVector times, values;
    times.reserve(static_cast<std::uint32_t>(lineCount - headLines));
    values.reserve(static_cast<std::uint32_t>(lineCount - headLines));
    if (!in.good())
        return 5;
    std::string line;
    while (std::getline(in, line)) {
        WordScanner words(line);
        if (words.atEnd())
            continue;
        DimValue t;
        words.nextValue(t);
        std::string_view valueWord;
        const bool hasValue = words.nextWord(valueWord);
        const DimValue v = hasValue ? WordScanner::valueOf(valueWord) : DimValue();
        if (!t.isValid())
            return 6;
        // The writer marks a missing value with its gap word; such a line
        // keeps its point as a gap, so that a series saved with gaps opens
        // again. Any other unreadable value still refuses the file.
        if (!hasValue || (!v.isValid() && valueWord != "NaN" && valueWord != "1.#QNAN"))
            return 5;
        times.push_back(t);
        values.push_back(v);
    }
    takePoints(times, values);
    return finishFileRead(fileName, 1, attachCreator);
}

DimHeader Dim2DOutp::fileHead() const {
    DimHeader head(header());
    for (int i = DimHeader::FILE_TYPE; i <= DimHeader::INTG_MODE; ++i)
        if (!head.isSet(i))
            head.setParameter(i, std::string(), false);
    for (int i : {DimHeader::DAT_FORMAT, DimHeader::Z_TITLE, DimHeader::T_TITLE, DimHeader::X_GEOMETRY,
                  DimHeader::X_RANGE, DimHeader::Y_GEOMETRY, DimHeader::Y_RANGE})
        head.clearParameter(i);
    const auto blank = [&head](int i) {
        return ZBL::trim_copy(head.value(i), " \t\r\n").empty();
    };
    if (blank(DimHeader::X_TITLE)) {
        const bool time = head.xUnit().baseUnitId() == ZBL::Unit("s").baseUnitId();
        head.setParameter(DimHeader::X_TITLE, std::string(time ? "Time" : "X-Value") + " in [" + head.xUnit().name()
                          + "]", false);
    }
    if (blank(DimHeader::Y_TITLE)) {
        // the name's last part, without a file's extension ("WTA 6.8 Limit"
        // has none)
        std::string quantity = name();
        const std::string::size_type slash = quantity.find_last_of("/\\");
        if (slash != std::string::npos)
            quantity.erase(0, slash + 1);
        const std::string::size_type dot = quantity.rfind('.');
        if (dot != std::string::npos && dot > 0 && quantity.find_first_of(" \t", dot) == std::string::npos)
            quantity.erase(dot);
        quantity = ZBL::trim_copy(quantity, " \t\r\n");
        if (quantity.empty())
            quantity = "Value";
        head.setParameter(DimHeader::Y_TITLE, quantity + " in [" + head.valueUnit().name() + "]", false);
    }
    return head;
}

int Dim2DOutp::write(const std::string & fileName, std::string * errorText) const {
    return writeTextFile(fileName, [this](std::ostream & out) {
        fileHead().write(out);
        for (std::uint32_t i = 0; i < size(); ++i)
            out << m_times[i] << m_values[i] << '\n';
    }, errorText);
}

int Dim2DOutp::exportTecPlot(const std::string & fileName, std::string * errorText) const {
    return writeTextFile(fileName, [this](std::ostream & out) {
        // Only points whose time and value are valid: the count and the lines agree.
        std::uint32_t count = 0;
        for (std::uint32_t i = 0; i < size(); ++i)
            if (m_times[i].isValid() && m_values[i].isValid())
                ++count;
        out << "Title= \"" << header().value(DimHeader::PROJECT) << "\"\n";
        out << "Variables= " << tecPlotName(header().value(DimHeader::X_TITLE)) << ' '
            << tecPlotName(header().value(DimHeader::Y_TITLE)) << '\n';
        out << "Zone T= \"whole file\", I=" << count << " F=POINT\n";
        for (std::uint32_t i = 0; i < size(); ++i)
            if (m_times[i].isValid() && m_values[i].isValid())
                out << m_times[i] << m_values[i] << '\n';
    }, errorText);
}

bool Dim2DOutp::fromQ6(DATAIO::DataIO * container, bool takeTimes) {
    if (container == nullptr || container->timePoints.empty())
        return false;
    // A series the container keeps (text results) is copied from there;
    // otherwise the values are read straight into the data set's storage.
    const bool cached = !container->seriesValues.empty();
    if (cached && container->seriesValues.size() < container->timePoints.size())
        return false;
    ZBL::Unit timeUnit, valueUnit;
    q6Units(*container, timeUnit, valueUnit);
    const std::uint32_t n = static_cast<std::uint32_t>(container->timePoints.size());
    DimValueVector v;
    if (cached) {
        // the container's copy of the series is given up once it is copied,
        // so that no more than three arrays of the series' length exist at once
        DimValueVector copy(container->seriesValues.data(), n);
        v.swap(copy);
        std::vector<double>().swap(container->seriesValues);
    }
    DimValueVector t(n);
    timesInUnit(container->timePoints.data(), n, timeUnit, t.data());
    if (!cached) {
        // the series read from the file into the values' storage; the
        // container's times are given up first when the owner allows it
        if (takeTimes) {
            container->reportTimeOrder();
            std::vector<double>().swap(container->timePoints);
        }
        DimValueVector read(n);
        DimValue * out = read.data();
        std::size_t got = 0;
        try {
            container->forEachFirstValue([&](std::size_t first, const double * values, std::size_t count) {
                for (std::size_t k = 0; k < count && first + k < n; ++k)
                    out[first + k] = DimValue(values[k]);
                got = std::max(got, first + count);
            });
        }
        catch (ZBL::Exception &) {
            return false;
        }
        if (got < n)
            return false;
        v.swap(read);
    }
    finishQ6Fill(*container, timeUnit, valueUnit, t, v);
    return true;
}

void Dim2DOutp::q6Units(const DATAIO::DataIO & container, ZBL::Unit & timeUnit, ZBL::Unit & valueUnit) {
    timeUnit = ZBL::Unit("d");
    const ZBL::Unit stored = result_header_texts::unitOrUndefined(container.timeUnit);
    if (stored.id() != 0 && stored.baseUnitId() == ZBL::Unit("s").baseUnitId())
        timeUnit = stored;
    valueUnit = result_header_texts::unitOrUndefined(container.valueUnit);
}

void Dim2DOutp::finishQ6Fill(const DATAIO::DataIO & container, const ZBL::Unit & timeUnit,
                             const ZBL::Unit & valueUnit, DimValueVector & t, DimValueVector & v)
{
    resetBase();
    takePoints(t, v);
    setUnits(timeUnit, valueUnit);
    finishFill(true);
    setOutputType(1);
    setName(container.filename.str());
    setSourceText(container.projectFileName);

    DimHeader & h = header();
    h.setParameter(DimHeader::PRESENTATION, "2D", false);
    h.setParameter(DimHeader::X_TITLE, "Time in [" + timeUnit.name() + "]", false);
    h.setParameter(DimHeader::Y_TITLE, result_header_texts::quantityTitle(container, valueUnit), false);
    result_header_texts::setCommonParameters(h, container, sourceText());
    h.setParameter(DimHeader::TIME_FORMAT, timeUnit.name(), false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
}

std::size_t Dim2DOutp::fromQ6Text(DATAIO::DataIO * container) {
    if (container == nullptr)
        return 0;
    ZBL::Unit timeUnit, valueUnit;
    q6Units(*container, timeUnit, valueUnit);
    // times and values go straight into two blocks that the data set then
    // shares; the blocks are sized from the reader's estimate of the lines
    // (room never written costs address space only) and grow when it was short
    GrowingValueBlock times, values;
    try {
        container->readSeries([&](const DATAIO::DataIO::TextSeriesRun & run) {
            const std::size_t end = run.first + run.count;
            times.makeRoom(end, run.expectedTotal);
            values.makeRoom(end, run.expectedTotal);
            timesInUnit(run.seconds, run.count, timeUnit, times.data + run.first);
            DimValue * out = values.data + run.first;
            const double * in = run.values;
            for (std::size_t i = 0; i < run.count; ++i, in += run.stride)
                out[i] = DimValue(*in);
            times.size = values.size = end;
        }, nullptr);
    }
    catch (DATAIO::TextValuesError &) {
        return 0;
    }
    if (times.size == 0)
        return 0;
    const std::uint32_t n = static_cast<std::uint32_t>(times.size);
    DimValueVector t, v;
    t.shareBlock(times.data, n, times.block);
    v.shareBlock(values.data, n, values.block);
    finishQ6Fill(*container, timeUnit, valueUnit, t, v);
    return times.size;
}
