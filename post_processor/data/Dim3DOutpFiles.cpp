// The file forms of profiles: version-4 files, TecPlot export and the fill
// from version-6 results.

#include "post_processor/data/Dim3DOutp.h"

#include <limits>
#include <sstream>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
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

/*! The grid lines of direction \a kind (1 x, 2 y, 3 z). */
const std::vector<double> & gridLines(const DATAIO::GeoFile & geometry, int kind) {
    switch (kind) {
        case 1: return geometry.grid.xCoords;
        case 2: return geometry.grid.yCoords;
        default: return geometry.grid.zCoords;
    }
}

/*! The grid index of \a e along direction \a kind. */
std::uint32_t gridIndex(const DATAIO::GeoFile::Element & e, int kind) {
    return kind == 1 ? e.i : (kind == 2 ? e.j : e.k);
}

/*! The cell centres of grid lines: one value less than lines. */
DimValueVector cellCentres(const std::vector<double> & lines) {
    DimValueVector centres;
    for (std::size_t k = 1; k < lines.size(); ++k)
        centres.push_back(DimValue(lines[k - 1] + (lines[k] - lines[k - 1]) * 0.5));
    return centres;
}

/*! Where the values of a profile along grid direction \a kind lie in a
    record of \a result: the value position of every cell of that
    direction (-1 for none) and the cell centres. False, with the reason in
    \a failure, for an element that is not in the geometry's element table
    or lies outside its grid. */
bool profileCells(const DATAIO::GeoFile & geometry, const DATAIO::DataIO & result, int kind,
                  std::vector<int> & cellMap, DimValueVector & centres, std::string & failure)
{
    centres = cellCentres(gridLines(geometry, kind));
    cellMap.assign(centres.size(), -1);
    for (std::size_t p = 0; p < result.indices.size(); ++p) {
        const std::uint32_t element = result.indices[p];
        if (element >= geometry.elements.size()) {
            failure = ZBL::FormatString("Element %1 of the result is not in the geometry's element table.")
                          .arg(element).str();
            return false;
        }
        const std::uint32_t cell = gridIndex(geometry.elements[element], kind);
        if (cell >= cellMap.size()) {
            failure = ZBL::FormatString("Element %1 of the result lies outside the geometry's grid.").arg(element).str();
            return false;
        }
        cellMap[cell] = static_cast<int>(p);
    }
    return true;
}

} // namespace

int Dim3DOutp::numValuesOfLine(const std::string & line) {
    return body_reading::countOfLine(line, "NumValues");
}

int Dim3DOutp::readValues(clib::Notification * notification, std::istream & in) {
    std::string line;
    DimValue v;
    if (!body_reading::nextLine(in, line))
        return finished(notification, 7);
    {
        WordScanner words(line);
        if (!words.nextValue(v))                // the table's corner, "NaN" as written
            return finished(notification, 7);
        for (std::uint32_t j = 0; j < yCount(); ++j) {
            if (!words.nextValue(v) || !v.isValid())
                return finished(notification, 7);
            m_yValues.data()[j] = v;
        }
    }
    const std::uint32_t n = xCount();
    for (std::uint32_t i = 0; i < n && body_reading::nextLine(in, line); ++i) {
        if (notification != nullptr)
            notification->progress(static_cast<double>(static_cast<std::uint64_t>(i) * 1000 / (n - 1)));
        WordScanner words(line);
        if (!words.nextValue(v) || !v.isValid())
            return finished(notification, 6);
        m_xValues.data()[i] = v;
        DimValue * row = m_values[i].data();
        for (std::uint32_t j = 0; j < yCount(); ++j) {
            if (!words.nextValue(v))
                return finished(notification, 8);
            row[j] = v;
        }
    }
    return 0;
}

/*! The part of the readers after the NumValues line: sizes checked against
    what the text can hold, then the values. */
static int readSizedBody(Dim3DOutp & profile, clib::Notification * notification, std::istream & in,
                         int xCount, int yCount, std::int64_t bytes)
{
    if (xCount <= 1)
        return finished(notification, 11);
    if (!body_reading::cellsFit(static_cast<std::uint64_t>(yCount), bytes))
        return finished(notification, 7);
    if (!body_reading::cellsFit(static_cast<std::uint64_t>(xCount) * static_cast<std::uint64_t>(yCount), bytes))
        return finished(notification, 8);
    profile.resize(static_cast<std::uint32_t>(xCount), static_cast<std::uint32_t>(yCount));
    return profile.readValues(notification, in);
}

int Dim3DOutp::finishRead(const std::string & fileName, clib::Notification * notification, bool attachCreator) {
    header().setFileTime(fileName);
    selectAll();
    updateExtremes();
    finished(notification, 0);
    if (attachCreator)
        morvena_data::attachFileCreator(*this, 1, fileName);
    return 0;
}

int Dim3DOutp::readQ4(const std::string & fileName, clib::Notification * notification, bool attachCreator) {
    startReading(fileName, std::string());
    if (notification != nullptr)
        notification->message("Read 3D-Data", clib::Notification::KIND_START);
    kx_lib::TemporaryInputStream in(fileName);
    const int lineCount = static_cast<int>(in.lineCount());
    const int headLines = header().readQ4(in, fileName);
    if (headLines == 0 || header().geometryDirection() == 0)
        return finished(notification, 1);
    std::string line;
    std::getline(in, line);
    const int yCount = numValuesOfLine(line);
    if (yCount <= 1)
        return finished(notification, 12);
    const int code = readSizedBody(*this, notification, in, lineCount - headLines - 2, yCount, in.byteCount());
    return code != 0 ? code : finishRead(fileName, notification, attachCreator);
}

int Dim3DOutp::readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                         int headLineCount, const DimHeader & head, std::istream & in)
{
    startReading(fileName, fileName);
    header().assign(head);
    std::string line;
    body_reading::nextLine(in, line);
    const int yCount = numValuesOfLine(line);
    if (yCount <= 1)
        return finished(notification, 12);
    int code = 0;
    if (lineCount != 0) {
        code = readSizedBody(*this, notification, in, lineCount - headLineCount - 2, yCount,
                             binary_buffer::bytesLeft(in));
    }
    else {
        // The body ends at the first empty line.
        std::string body;
        int copied = 0;
        while (std::getline(in, line) && line.find_first_not_of(" \t\r") != std::string::npos) {
            body += line;
            body += '\n';
            ++copied;
        }
        std::istringstream text(body);
        code = readSizedBody(*this, notification, text, copied - 1, yCount, static_cast<std::int64_t>(body.size()));
    }
    return code != 0 ? code : finishRead(fileName, notification, true);
}

int Dim3DOutp::write(const std::string & fileName, std::string * errorText) const {
    std::ostringstream head;
    if (!header().write(head)) {
        if (errorText != nullptr)
            *errorText = "The header of the profile names no geometry: '" + fileName + "' is not written.";
        return 0;
    }
    return writeTextFile(fileName, [&](std::ostream & out) {
        out << head.str() << '\n';
        out << "NumValues=\t" << yCount() << '\n';
        out << "NaN ";
        for (std::uint32_t j = 0; j < yCount(); ++j)
            out << m_yValues[j];
        out << '\n';
        for (std::uint32_t i = 0; i < xCount(); ++i) {
            out << m_xValues[i];
            for (std::uint32_t j = 0; j < yCount(); ++j)
                out << m_values[i][j];
            out << '\n';
        }
    }, errorText);
}

int Dim3DOutp::exportTecPlot(const std::string & fileName, std::string * errorText) const {
    return writeTextFile(fileName, [this](std::ostream & out) {
        out << "Title= \"" << header().value(DimHeader::PROJECT) << "\"\n";
        out << "Variables= \"X\" \"Y\" \"" << ZBL::replace_string(header().value(DimHeader::Z_TITLE), " ", "_")
            << "\"\n";
        out << "Zone T= \"whole file\", I=" << xCount() << ", J= " << yCount() << " F=POINT\n";
        for (std::uint32_t j = 0; j < yCount(); ++j)
            for (std::uint32_t i = 0; i < xCount(); ++i) {
                out << m_xValues[i] << m_yValues[j];
                const DimValue v = m_values[i][j];
                if (v.isValid())
                    out << v << '\n';
                else
                    out << std::numeric_limits<double>::max() << '\n';
            }
    }, errorText);
}

bool Dim3DOutp::fromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry) {
    return fillFromQ6(result, geometry, nullptr);
}

int Dim3DOutp::fromQ6Text(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, std::string * reason) {
    if (result == nullptr || geometry == nullptr)
        return -1;
    const int kind = EM::gridDimensionKind(geometry, result);
    std::vector<int> cellMap;
    DimValueVector centres;
    std::string failure;
    if (kind < 1 || kind > 3 || !profileCells(*geometry, *result, kind, cellMap, centres, failure) || cellMap.empty())
        return -1;
    // every line's values straight into the rows of the profile, one block
    const std::size_t cells = cellMap.size();
    GrowingValueBlock rows;
    ReadRows read{ nullptr, false };
    try {
        result->readRecords([&](const DATAIO::DataIO::TextRecordRun & run) {
            const std::size_t end = (run.first + run.count) * cells;
            rows.makeRoom(end, run.expectedTotal * cells);
            DimValue * row = rows.data + run.first * cells;
            const double * d = run.values;
            for (std::size_t q = 0; q < run.count; ++q, row += cells, d += run.stride)
                for (std::size_t c = 0; c < cells; ++c)
                    row[c] = cellMap[c] >= 0 ? DimValue(d[cellMap[c]]) : DimValue();
            rows.size = end;
        }, nullptr);
    }
    catch (DATAIO::TextValuesError & e) {
        read.failed = true;
        if (reason != nullptr)
            appendExceptionReasons(e, *reason);
    }
    DimValueMatrix values;
    const std::size_t lines = result->timePoints.size();
    if (!read.failed && lines > 0) {
        DimValueMatrix taken(static_cast<std::uint32_t>(lines), static_cast<std::uint32_t>(cells), rows.data,
                             rows.block);
        values.swap(taken);
        read.rows = &values;
    }
    return fillFromQ6(result, geometry, &read) ? 1 : 0;
}

bool Dim3DOutp::fillFromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, const ReadRows * read) {
    static const char * const FUNC_ID = "[Dim3DOutp::fromQ6]";
    if (result == nullptr || geometry == nullptr || result->timePoints.empty())
        return false;

    // The cell map first, so that a result that does not fit its geometry
    // changes nothing.
    const int kind = EM::gridDimensionKind(geometry, result);
    std::vector<int> cellMap;
    DimValueVector centres;
    double first = 0.0, last = 0.0;
    const bool alongOneDirection = kind >= 1 && kind <= 3;
    if (alongOneDirection) {
        const std::vector<double> & lines = gridLines(*geometry, kind);
        if (!lines.empty()) {
            first = lines.front();
            last = lines.back();
        }
        std::string failure;
        if (!profileCells(*geometry, *result, kind, cellMap, centres, failure)) {
            ZBL::message(failure, ZBL::MSG_ERROR, FUNC_ID, -1);
            return false;
        }
    }

    resetBase();
    ZBL::Unit timeUnit("d");
    try {
        const ZBL::Unit stored(result->timeUnit);
        if (stored.baseUnitId() == ZBL::Unit("s").baseUnitId())
            timeUnit = stored;
    }
    catch (ZBL::Exception &) {
    }
    {
        // the times converted in a copy that goes before the rest is filled
        ZBL::UnitVector times(result->timePoints.begin(), result->timePoints.end(), ZBL::Unit("s"));
        times.convert(timeUnit);
        DimValueVector x(times.values.data(), static_cast<std::uint32_t>(times.size()));
        m_xValues.swap(x);
    }
    if (alongOneDirection)
        m_yValues = centres;
    if (read != nullptr) {
        // the values read already, in the rows of the profile
        if (read->failed || read->rows == nullptr || read->rows->rowCount() != xCount() ||
                read->rows->columnCount() != yCount()) {
            resize(0, 0);               // emptied as when a time point's values cannot be read
            return false;
        }
        m_values.swap(*read->rows);
    }
    else {
        DimValueMatrix values(xCount(), yCount());
        m_values.swap(values);

        // the values of every time point, read in blocks and not kept by the container
        try {
            result->forEachRecord(0, xCount(), [&](std::size_t t, const double * d) {
                DimValue * row = m_values[static_cast<std::uint32_t>(t)].data();
                for (std::size_t c = 0; c < cellMap.size(); ++c)
                    if (cellMap[c] >= 0)
                        row[c] = DimValue(d[cellMap[c]]);
            });
        }
        catch (ZBL::Exception &) {
            resize(0, 0);               // emptied; the creator (running this fill) stays
            return false;
        }
    }

    setName(result->filename.str());
    setSourceText(result->projectFileName);
    selectAll();
    updateExtremes();

    DimHeader & h = header();
    h.setXUnit(timeUnit);
    h.setXUnitAsRead(timeUnit);
    h.setValueUnit(ZBL::Unit("m"));
    h.setValueUnitAsRead(ZBL::Unit("m"));
    const ZBL::Unit valueUnit(result->valueUnit);      // an unknown unit throws to the caller
    h.setZUnit(valueUnit);
    h.setZUnitAsRead(valueUnit);
    h.setParameter(DimHeader::PRESENTATION, "3D", false);
    h.setParameter(DimHeader::X_TITLE, "Time in [" + timeUnit.name() + "]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    h.setParameter(DimHeader::Z_TITLE, result_header_texts::quantityTitle(*result, valueUnit), false);
    h.setQuantity(ZBL::trim_copy(result->quantity, " \t\r\n"));
    result_header_texts::setCommonParameters(h, *result, sourceText());
    h.setParameter(DimHeader::TIME_FORMAT, timeUnit.name(), false);
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
    h.setParameter(DimHeader::X_RANGE, result_header_texts::rangeText(first, last), false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
    h.setOutputType(2);
    return true;
}
