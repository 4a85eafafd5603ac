// The file forms of fields: version-4 files, TecPlot export and the fill
// from version-6 results.

#include "post_processor/data/Dim4DOutp.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/BodyReading.h"
#include "post_processor/data/ExceptionReasons.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/GrowingValueBlock.h"
#include "post_processor/data/ResultHeaderTexts.h"
#include "post_processor/data/TemporaryInputStream.h"
#include "post_processor/data/TextFileWriting.h"
#include "post_processor/data/WordScanner.h"
#include "results/DataIO.h"
#include "results/Elements4D.h"
#include "results/GeoFile.h"

using body_reading::finished;

namespace {

/*! Cell centres of \a lines into \a axis; the first and last line kept. */
void centresOf(const std::vector<double> & lines, DimValueVector & axis, double & first, double & last) {
    DimValueVector centres;
    for (std::size_t k = 1; k < lines.size(); ++k)
        centres.push_back(DimValue(lines[k - 1] + (lines[k] - lines[k - 1]) * 0.5));
    axis.swap(centres);
    first = lines.empty() ? 0.0 : lines.front();
    last = lines.empty() ? 0.0 : lines.back();
}

/*! The axes of a field whose output extends along the grid directions
    \a kind (4 x and y, 5 x and z, 6 y and z): the cell centres of the two
    directions and their first and last grid lines. Other kinds leave
    everything as it is. */
void fieldAxes(const DATAIO::GeoFile::Grid & grid, int kind, DimValueVector & xs, DimValueVector & ys,
               double & xFirst, double & xLast, double & yFirst, double & yLast)
{
    switch (kind) {
        case 4: centresOf(grid.xCoords, xs, xFirst, xLast); centresOf(grid.yCoords, ys, yFirst, yLast); break;
        case 5: centresOf(grid.xCoords, xs, xFirst, xLast); centresOf(grid.zCoords, ys, yFirst, yLast); break;
        case 6: centresOf(grid.yCoords, xs, xFirst, xLast); centresOf(grid.zCoords, ys, yFirst, yLast); break;
        default: break;
    }
}

/*! Where the value of each cell (i, j) of an \a nx x \a ny field stands
    in a record of \a nValues values, at i * ny + j (-1: none). */
std::vector<int> valuePositions(const EM::Elements4D & elementMap, std::uint32_t nx, std::uint32_t ny,
                                std::uint32_t nValues)
{
    std::vector<int> positions(static_cast<std::size_t>(nx) * ny, -1);
    for (std::uint32_t i = 0; i < nx; ++i)
        for (std::uint32_t j = 0; j < ny; ++j) {
            const int p = elementMap.valuePosition(i, j);
            if (p >= 0 && static_cast<std::uint32_t>(p) < nValues)
                positions[static_cast<std::size_t>(i) * ny + j] = p;
        }
    return positions;
}

void progress(clib::Notification * notification, std::uint64_t k, std::uint64_t count) {
    if (notification != nullptr)
        notification->progress(count < 2 ? 1000.0 : static_cast<double>(k * 1000 / (count - 1)));
}

} // namespace

int Dim4DOutp::readNumXKoo(const std::string & line) {
    return body_reading::countOfLine(line, "NumXKoo");
}

int Dim4DOutp::readNumYKoo(const std::string & line) {
    return body_reading::countOfLine(line, "NumYKoo");
}

int Dim4DOutp::readSteps(clib::Notification * notification, std::istream & in, bool checkOrder) {
    const std::uint32_t nx = xCount(), ny = yCount(), nt = timeCount();
    std::string line;
    DimValue v;
    for (std::uint32_t k = 0; k < nt; ++k) {
        if (!body_reading::nextLine(in, line))
            break;                      // the file ends early: the rest stays invalid
        progress(notification, k, nt);
        WordScanner head(line);
        if (!head.nextValue(v))
            return finished(notification, 9);
        if (checkOrder && k > 0 && v < m_timeValues[k - 1])
            return finished(notification, 24);
        if (!v.isValid())
            return finished(notification, 9);
        m_timeValues.data()[k] = v;
        for (std::uint32_t j = 0; j < nx; ++j) {
            if (!head.nextValue(v) || !v.isValid())
                return finished(notification, 6);
            m_xValues.data()[j] = v;
        }
        DimValueMatrix & step = m_values[k];
        for (std::uint32_t i = 0; i < ny; ++i) {
            if (!body_reading::nextLine(in, line))
                return finished(notification, 7);
            WordScanner words(line);
            if (!words.nextValue(v) || !v.isValid())
                return finished(notification, 7);
            m_yValues.data()[i] = v;
            for (std::uint32_t j = 0; j < nx; ++j) {
                if (!words.nextValue(v))
                    return finished(notification, 8);
                step[j].data()[i] = v;
            }
        }
    }
    return 0;
}

int Dim4DOutp::readSizedBody(clib::Notification * notification, std::istream & in, const std::string & sizeLine,
                             int lineCount, int headLineCount, std::int64_t bytes, bool checkOrder)
{
    const int nx = readNumXKoo(sizeLine);
    if (nx < 2)
        return finished(notification, 11);
    std::string line;
    std::getline(in, line);
    const int ny = readNumYKoo(line);
    if (ny < 2)
        return finished(notification, 12);
    const int steps = (lineCount - (headLineCount + 2)) / (ny + 1);
    if (steps <= 0)
        return finished(notification, 13);
    if (!body_reading::cellsFit(static_cast<std::uint64_t>(nx), bytes))
        return finished(notification, 6);
    if (!body_reading::cellsFit(static_cast<std::uint64_t>(nx) * static_cast<std::uint64_t>(ny) *
                                static_cast<std::uint64_t>(steps), bytes))
        return finished(notification, 8);
    resize(static_cast<std::uint32_t>(nx), static_cast<std::uint32_t>(ny), static_cast<std::uint32_t>(steps));
    return readSteps(notification, in, checkOrder);
}

int Dim4DOutp::finishRead(const std::string & fileName, clib::Notification * notification, bool attachCreator) {
    header().setFileTime(fileName);
    m_auxiliaryValues = m_values.front();
    selectAll();
    computeExtremes();
    setTimeIndex(-1);
    finished(notification, 0);
    if (attachCreator)
        morvena_data::attachFileCreator(*this, 1, fileName);
    return 0;
}

int Dim4DOutp::readQ4(const std::string & fileName, clib::Notification * notification, bool attachCreator) {
    startReading(fileName, std::string());
    if (notification != nullptr)
        notification->message("Read 4D-Data", clib::Notification::KIND_START);
    kx_lib::TemporaryInputStream in(fileName);
    const int lineCount = static_cast<int>(in.lineCount());
    const int headLines = header().readQ4(in, fileName);
    if (headLines == 0 || header().outputType() != 3)
        return finished(notification, 1);
    std::string line;
    std::getline(in, line);
    const int code = readSizedBody(notification, in, line, lineCount, headLines, in.byteCount(), false);
    return code != 0 ? code : finishRead(fileName, notification, attachCreator);
}

int Dim4DOutp::readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                         int headLineCount, const DimHeader & head, std::istream & in)
{
    startReading(fileName, fileName);
    header().assign(head);
    std::string line;
    body_reading::nextLine(in, line);
    const int code = readSizedBody(notification, in, line, lineCount, headLineCount, binary_buffer::bytesLeft(in),
                                   true);
    return code != 0 ? code : finishRead(fileName, notification, true);
}

int Dim4DOutp::write(const std::string & fileName, clib::Notification * notification, std::string * errorText) const {
    if (notification != nullptr)
        notification->message("Write 4D-Data", clib::Notification::KIND_START);
    const int ok = writeTextFile(fileName, [&](std::ostream & out) {
        header().write(out);
        out << "\nNumXKoo=\t" << xCount() << "\nNumYKoo=\t" << yCount() << "\n\n";
        for (std::uint32_t k = 0; k < timeCount(); ++k) {
            progress(notification, k, timeCount());
            out << m_timeValues[k];
            for (std::uint32_t j = 0; j < xCount(); ++j)
                out << m_xValues[j];
            out << '\n';
            const DimValueMatrix & step = m_values[k];
            for (std::uint32_t i = 0; i < yCount(); ++i) {
                out << m_yValues[i];
                for (std::uint32_t j = 0; j < xCount(); ++j)
                    out << step[j][i];
                out << '\n';
            }
            out << '\n';
        }
    }, errorText);
    finished(notification, 0);
    return ok;
}

int Dim4DOutp::exportTecPlot(const std::string & fileName, clib::Notification * notification,
                             std::string * errorText) const
{
    if (notification != nullptr)
        notification->message("Export 4D_Data to TecPlot Format", clib::Notification::KIND_START);
    const std::string title = "Title= \"" + header().value(DimHeader::PROJECT) + "\"\n";
    const std::string variables = "Variables= \"X\" \"Y\" \"" +
                                  ZBL::replace_string(header().value(DimHeader::Z_TITLE), " ", "_") + "\"\n";
    const int ok = writeTextFile(fileName, [&](std::ostream & out) {
        for (std::uint32_t k = 0; k < timeCount(); ++k) {
            out << title << variables;
            out << "Zone T= \"TStep " << m_timeValues[k] << "\", I=" << xCount() << ", J= " << yCount()
                << " F=POINT\n";
            const DimValueMatrix & step = m_values[k];
            for (std::uint32_t i = 0; i < yCount(); ++i)
                for (std::uint32_t j = 0; j < xCount(); ++j) {
                    out << m_xValues[j] << m_yValues[i];
                    const DimValue v = step[j][i];
                    if (v.isValid())
                        out << v << '\n';
                    else
                        out << std::numeric_limits<double>::max() << '\n';
                }
            if (notification != nullptr)
                notification->progress(static_cast<double>(static_cast<std::uint64_t>(k) * 1000 / timeCount()));
        }
    }, errorText);
    finished(notification, 0);
    return ok;
}

bool Dim4DOutp::fromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry) {
    return fillFromQ6(result, geometry, nullptr);
}

int Dim4DOutp::fromQ6Text(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, std::string * reason) {
    if (result == nullptr || geometry == nullptr)
        return -1;
    const int kind = EM::gridDimensionKind(geometry, result);
    EM::Elements4D elementMap;
    if (kind < 4 || kind > 6 || !elementMap.build(geometry, *result, false))
        return -1;
    DimValueVector xs, ys;
    double xFirst = 0.0, xLast = 0.0, yFirst = 0.0, yLast = 0.0;
    fieldAxes(geometry->grid, kind, xs, ys, xFirst, xLast, yFirst, yLast);
    const std::vector<int> positions = valuePositions(elementMap, xs.size(), ys.size(), result->nValues);
    const std::size_t perStep = positions.size();
    if (perStep == 0)
        return -1;
    // every line's values straight into the time steps of the field, one block
    GrowingValueBlock steps;
    ReadSteps read{ nullptr, nullptr, false, DimValue(), DimValue() };
    const bool everyCellHasValue = std::find_if(positions.begin(), positions.end(),
                                                [](int p) { return p < 0; }) == positions.end();
    const std::uint32_t ny = ys.size();
    const std::size_t nx = perStep / ny;
    try {
        result->readRecords([&](const DATAIO::DataIO::TextRecordRun & run) {
            const std::size_t end = (run.first + run.count) * perStep;
            steps.makeRoom(end, run.expectedTotal * perStep);
            DimValue * step = steps.data + run.first * perStep;
            const double * d = run.values;
            const int * pos = positions.data();
            for (std::size_t q = 0; q < run.count; ++q, step += perStep, d += run.stride) {
                if (everyCellHasValue)
                    for (std::size_t c = 0; c < perStep; ++c)
                        step[c] = DimValue(d[pos[c]]);
                else
                    for (std::size_t c = 0; c < perStep; ++c)
                        step[c] = pos[c] >= 0 ? DimValue(d[pos[c]]) : DimValue();
                // the step's extremes while it is in cache, combined as
                // computeExtremes() combines the rows and the time steps
                DimValue stepMin, stepMax;
                double lo, hi;
                if (DimValueVector::plainExtremesOf(step, perStep, lo, hi)) {
                    stepMin = DimValue(lo);
                    stepMax = DimValue(hi);
                }
                else {
                    DimValueVector::extremesOf(step, ny, stepMin, stepMax);
                    for (std::size_t i = 1; i < nx; ++i) {
                        DimValue rowMin, rowMax;
                        DimValueVector::extremesOf(step + i * ny, ny, rowMin, rowMax);
                        if (!stepMax.isValid() || rowMax > stepMax)
                            stepMax = rowMax;
                        if (!stepMin.isValid() || rowMin < stepMin)
                            stepMin = rowMin;
                    }
                }
                if (run.first + q == 0) {
                    read.valueMin = stepMin;
                    read.valueMax = stepMax;
                }
                else {
                    if (stepMax > read.valueMax)
                        read.valueMax = stepMax;
                    if (stepMin < read.valueMin)
                        read.valueMin = stepMin;
                }
            }
            steps.size = end;
        }, nullptr);
    }
    catch (DATAIO::TextValuesError & e) {
        read.failed = true;
        if (reason != nullptr)
            appendExceptionReasons(e, *reason);
    }
    if (!read.failed && steps.size == result->timePoints.size() * perStep) {
        read.values = steps.data;
        read.block = steps.block;
    }
    return fillFromQ6(result, geometry, &read) ? 1 : 0;
}

bool Dim4DOutp::fillFromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, const ReadSteps * read) {
    if (result == nullptr || geometry == nullptr || result->timePoints.empty())
        return false;
    // The element map first, so that a result that does not fit its
    // geometry changes nothing.
    const int kind = EM::gridDimensionKind(geometry, result);
    EM::Elements4D elementMap;
    if (!elementMap.build(geometry, *result))
        return false;

    resetBase();
    ZBL::UnitVector times(result->timePoints.begin(), result->timePoints.end(), ZBL::Unit("s"));
    try {
        times.convert(ZBL::Unit(result->timeUnit));
    }
    catch (ZBL::Exception &) {
    }
    const ZBL::Unit timeUnit = times.unit;

    DimValueVector xs = m_xValues, ys = m_yValues;
    double xFirst = 0.0, xLast = 0.0, yFirst = 0.0, yLast = 0.0;
    fieldAxes(geometry->grid, kind, xs, ys, xFirst, xLast, yFirst, yLast);

    DimHeader & h = header();
    h.setXUnit(ZBL::Unit("m"));
    h.setXUnitAsRead(ZBL::Unit("m"));
    h.setValueUnit(ZBL::Unit("m"));
    h.setValueUnitAsRead(ZBL::Unit("m"));
    const ZBL::Unit valueUnit(result->valueUnit);      // an unknown unit throws to the caller
    h.setZUnit(valueUnit);
    h.setZUnitAsRead(valueUnit);
    h.setTUnit(timeUnit);
    h.setTUnitAsRead(timeUnit);

    const std::uint32_t nt = static_cast<std::uint32_t>(times.size());
    if (read != nullptr) {
        // the values read already, in the time steps of the field
        if (read->failed || read->values == nullptr || xs.size() == 0) {
            resize(0, 0, 0);            // emptied as when a time point's values cannot be read
            return false;
        }
        resizeTaking(xs.size(), ys.size(), nt, read->values, read->block);
    }
    else {
        resize(xs.size(), ys.size(), nt);
    }
    m_xValues.swap(xs);
    m_yValues.swap(ys);
    DimValueVector t(times.values.data(), nt);
    m_timeValues.swap(t);
    if (read == nullptr) {
        // where each cell's value stands in a record (-1: none)
        const std::uint32_t nx = xCount(), ny = yCount();
        const std::vector<int> positions = valuePositions(elementMap, nx, ny, result->nValues);
        // the values of every time point, read in blocks and not kept by the container
        try {
            result->forEachRecord(0, nt, [&](std::size_t k, const double * d) {
                DimValueMatrix & step = m_values[static_cast<std::uint32_t>(k)];
                const int * pos = positions.data();
                for (std::uint32_t i = 0; i < nx; ++i) {
                    DimValue * row = step[i].data();
                    for (std::uint32_t j = 0; j < ny; ++j, ++pos)
                        if (*pos >= 0)
                            row[j] = DimValue(d[*pos]);
                }
            });
        }
        catch (ZBL::Exception &) {
            resize(0, 0, 0);            // emptied; the creator (running this fill) stays
            return false;
        }
    }
    m_auxiliaryValues = m_values.back();
    ensureSlice();
    m_sliceValid = false;
    selectAll();
    computeExtremesWith(read);

    setName(result->filename.str());
    setSourceText(result->projectFileName);
    h.setParameter(DimHeader::PRESENTATION, "4D", false);
    h.setParameter(DimHeader::T_TITLE, "Time in [" + timeUnit.name() + "]", false);
    h.setParameter(DimHeader::X_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Z_TITLE, result_header_texts::quantityTitle(*result, valueUnit), false);
    h.setQuantity(ZBL::trim_copy(result->quantity, " \t\r\n"));
    result_header_texts::setCommonParameters(h, *result, sourceText());
    h.setParameter(DimHeader::TIME_FORMAT, h.xUnit().name(), false);
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::Y_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::X_RANGE, result_header_texts::rangeText(xFirst, xLast), false);
    h.setParameter(DimHeader::Y_RANGE, result_header_texts::rangeText(yFirst, yLast), false);
    h.setParameter(DimHeader::DIMENSION, "D2", false);
    h.setOutputType(3);
    return true;
}
