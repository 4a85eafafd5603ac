#include "post_processor/data/Dim4DOutp.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "base/StringUtils.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileNames.h"
#include "post_processor/data/SizedString.h"

namespace {

std::string numberText(const DimValue & v) {
    return ZBL::val2string<double>(v.value());
}

} // namespace


Dim4DOutp::Dim4DOutp() :
    DimOutp(3)
{
    resetExtremes();
    selectWhole();
}


Dim4DOutp::Dim4DOutp(const DimHeader & header) :
    DimOutp(header)
{
    resetExtremes();
}


Dim4DOutp::~Dim4DOutp() {
}


void Dim4DOutp::resetExtremes() {
    m_xMax = m_xMin = m_yMax = m_yMin = m_valueMax = m_valueMin = m_timeMax = m_timeMin = DimValue(0.0);
}


bool Dim4DOutp::resize(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt) {
    resizeWith(nx, ny, nt, nullptr, nullptr);
    return true;
}


void Dim4DOutp::resizeTaking(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt, DimValue * values,
                             SharedValueBlock * block)
{
    resizeWith(nx, ny, nt, values, block);
}


void Dim4DOutp::resizeWith(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt, DimValue * taken,
                           SharedValueBlock * takenBlock)
{
    m_values.clear();
    m_xValues.resize(nx);
    m_yValues.resize(ny);
    m_timeValues.resize(nt);
    m_auxiliaryValues.resize(nx, ny);
    ensureSlice();
    m_sliceValid = false;
    m_timeIndex = static_cast<int>(nt) - 1;
    // the values of all time steps in one block
    const std::size_t perStep = static_cast<std::size_t>(nx) * ny;
    if (nt > 0 && nx > 0) {
        SharedValueBlock * block = takenBlock;
        DimValue * values = taken;
        if (block != nullptr)
            block->retain();
        else {
            block = DimValueMatrix::newBlock(perStep * nt);
            values = static_cast<DimValue *>(block->data());
        }
        // the row objects of all time steps in one block as well
        SharedValueBlock * rowBlock = nullptr;
        try {
            rowBlock = DimValueMatrix::newRowBlock(static_cast<std::size_t>(nx) * nt);
            for (std::uint32_t t = 0; t < nt; ++t)
                m_values.emplace_back(nx, ny, values + perStep * t, block,
                                      DimValueMatrix::rowObject(rowBlock, static_cast<std::size_t>(nx) * t), rowBlock);
        }
        catch (...) {
            m_values.clear();
            if (rowBlock != nullptr)
                rowBlock->release();
            block->release();
            throw;
        }
        rowBlock->release();
        block->release();   // the time steps hold them now
    }
    else {
        m_values.assign(nt, DimValueMatrix(nx, ny));
    }
    selectWhole();
    resetExtremes();
    m_useGlobalMaxMin = false;
    setOutputType(3);
}


void Dim4DOutp::ensureSlice() {
    if (xCount() == 0 || yCount() == 0) {
        m_slice.reset();
        m_sliceValid = false;
    }
    else if (m_slice) {
        m_slice->resize(xCount(), yCount());
    }
    else {
        m_slice.reset(new Dim3DOutp(xCount(), yCount()));
    }
}


void Dim4DOutp::assign(const Dim4DOutp & other) {
    if (&other == this)
        return;
    m_xValues = other.m_xValues;
    m_yValues = other.m_yValues;
    m_timeValues = other.m_timeValues;
    m_auxiliaryValues = other.m_auxiliaryValues;
    m_values = other.m_values;
    if (other.m_slice) {
        std::unique_ptr<Dim3DOutp> slice(new Dim3DOutp(*other.m_slice));
        m_slice.swap(slice);
    }
    else {
        m_slice.reset();
    }
    m_timeIndex = other.m_timeIndex;
    m_selection = other.m_selection;
    m_xMax = other.m_xMax;
    m_xMin = other.m_xMin;
    m_yMax = other.m_yMax;
    m_yMin = other.m_yMin;
    m_valueMax = other.m_valueMax;
    m_valueMin = other.m_valueMin;
    m_timeMax = other.m_timeMax;
    m_timeMin = other.m_timeMin;
    m_useGlobalMaxMin = other.m_useGlobalMaxMin;
    m_sliceValid = other.m_sliceValid;
    // name, texts, header, flags, chart indices and a creator cloned for this field
    assignBase(other);
}


bool Dim4DOutp::setValue(std::uint32_t xi, std::uint32_t yi, std::uint32_t ti, const DimValue & v) {
    if (xi >= xCount() || yi >= yCount() || ti >= timeCount())
        return false;
    m_values[ti][xi].set(yi, v);
    computeExtremes();
    // the profile of the shown time step holds the value too, as it is
    // charted and listed from there
    if (m_slice && m_sliceValid && static_cast<int>(ti) == m_timeIndex)
        m_slice->setValue(xi, yi, v);
    return true;
}


// --- time step and slice --------------------------------------------------------

bool Dim4DOutp::buildSlice(std::uint32_t k) {
    if (!m_slice)
        ensureSlice();
    if (!m_slice)
        return false;
    Dim3DOutp & s = *m_slice;
    s.header().assign(header());
    s.header().setParameter(DimHeader::PRESENTATION, "3D", false);
    s.header().setParameter(DimHeader::CUT_MODE, "Area at T=" + numberText(m_timeValues[k]), false);
    s.header().clearParameter(DimHeader::T_TITLE);
    s.header().clearParameter(DimHeader::Y_GEOMETRY);
    s.header().clearParameter(DimHeader::Y_RANGE);
    s.resize(xCount(), yCount());
    s.setName(insertBeforeExtension(name(), "T" + std::to_string(k)));
    s.xValues() = m_xValues;
    s.yValues() = m_yValues;
    s.values() = m_values[k];
    finishProfile(s);
    return true;
}


void Dim4DOutp::finishProfile(Dim3DOutp & target) const {
    target.setSelection(target.selectionXFirst(), target.selectionXLast(), target.selectionYFirst(),
                        target.selectionYLast());
    target.updateExtremes();
    target.setOutputType(2);
    target.setModified(true);
    target.completeHeader();
}


bool Dim4DOutp::setTimeIndex(int i) {
    if (timeCount() == 0)
        return false;
    if (i == -1)
        i = static_cast<int>(timeCount()) - 1;
    if (i < 0 || i > static_cast<int>(timeCount()) - 1)
        return true;
    m_sliceValid = true;
    m_timeIndex = i;
    return buildSlice(static_cast<std::uint32_t>(i));
}


Dim3DOutp * Dim4DOutp::current3D() {
    if (!m_sliceValid)
        setTimeIndex(m_timeIndex);
    return m_slice.get();
}


// --- selection ------------------------------------------------------------------

bool Dim4DOutp::isAllSelected() const {
    const Dim4DSelection & s = m_selection;
    return s.xFirst == 0 && s.xLast + 1 == xCount() && s.yFirst == 0 && s.yLast + 1 == yCount() &&
           s.tFirst == 0 && s.tLast + 1 == timeCount();
}


bool Dim4DOutp::setSelection(std::uint32_t x0, std::uint32_t x1, std::uint32_t y0, std::uint32_t y1,
                             std::uint32_t t0, std::uint32_t t1)
{
    if (x0 >= xCount() || x1 >= xCount() || y0 >= yCount() || y1 >= yCount() || t0 >= timeCount() ||
        t1 >= timeCount())
        return false;
    Dim4DSelection & s = m_selection;
    s.xFirst = x0;
    s.xLast = x1;
    s.yFirst = y0;
    s.yLast = y1;
    s.tFirst = t0;
    s.tLast = t1;
    s.xFirstValue = m_xValues[x0];
    s.xLastValue = m_xValues[x1];
    s.yFirstValue = m_yValues[y0];
    s.yLastValue = m_yValues[y1];
    s.tFirstValue = m_timeValues[t0];
    s.tLastValue = m_timeValues[t1];
    return passSelectionToSlice();
}


bool Dim4DOutp::selectWhole() {
    return setSelection(0, xCount() - 1, 0, yCount() - 1, 0, timeCount() - 1);
}


bool Dim4DOutp::rangeByValue(const DimValueVector & axis, const DimValue & from, const DimValue & to,
                             std::uint32_t & first, std::uint32_t & last, DimValue & firstValue, DimValue & lastValue)
{
    if (from > to || axis.size() == 0)
        return false;
    const std::uint32_t n = axis.size();
    std::uint32_t i = 0;
    while (i < n && from > axis[i])
        ++i;
    if (i == n)
        i = n - 1;
    first = i;
    firstValue = axis[i];
    while (i < n && to > axis[i])
        ++i;
    if (i == n)
        i = n - 1;
    last = i;
    lastValue = axis[i];
    return true;
}


bool Dim4DOutp::selectXRange(const DimValue & from, const DimValue & to) {
    Dim4DSelection & s = m_selection;
    return rangeByValue(m_xValues, from, to, s.xFirst, s.xLast, s.xFirstValue, s.xLastValue) && passSelectionToSlice();
}


bool Dim4DOutp::selectYRange(const DimValue & from, const DimValue & to) {
    Dim4DSelection & s = m_selection;
    return rangeByValue(m_yValues, from, to, s.yFirst, s.yLast, s.yFirstValue, s.yLastValue) && passSelectionToSlice();
}


bool Dim4DOutp::passSelectionToSlice() {
    if (!m_slice)
        ensureSlice();
    if (m_slice)
        m_slice->setSelection(m_selection.xFirst, m_selection.xLast, m_selection.yFirst, m_selection.yLast);
    return true;
}


// --- extremes -------------------------------------------------------------------

void Dim4DOutp::computeExtremes() {
    computeExtremesWith(nullptr);
}


void Dim4DOutp::computeExtremesWith(const ReadSteps * read) {
    if (xCount() > 0) {
        m_xMax = m_xValues.maxInRange(0, xCount() - 1);
        m_xMin = m_xValues.minInRange(0, xCount() - 1);
    }
    if (yCount() > 0) {
        m_yMax = m_yValues.maxInRange(0, yCount() - 1);
        m_yMin = m_yValues.minInRange(0, yCount() - 1);
    }
    if (timeCount() > 0) {
        m_timeMax = m_timeValues.maxInRange(0, timeCount() - 1);
        m_timeMin = m_timeValues.minInRange(0, timeCount() - 1);
    }
    // without time steps or cells there are no value extremes to take
    if (timeCount() == 0 || xCount() == 0 || yCount() == 0)
        return;
    Dim4DSelection & s = m_selection;
    if (s.tLast > timeCount() - 1)
        s.tLast = timeCount() - 1;
    if (s.tFirst > timeCount() - 1)
        return;
    if (read != nullptr && s.tFirst == 0 && s.tLast == timeCount() - 1) {
        m_valueMin = read->valueMin;
        m_valueMax = read->valueMax;
        return;
    }
    m_values[s.tFirst].extremesInBlock(0, xCount() - 1, 0, yCount() - 1, m_valueMin, m_valueMax);
    for (std::uint32_t k = s.tFirst + 1; k <= s.tLast; ++k) {
        DimValue mn, mx;
        m_values[k].extremesInBlock(0, xCount() - 1, 0, yCount() - 1, mn, mx);
        if (mx > m_valueMax)
            m_valueMax = mx;
        if (mn < m_valueMin)
            m_valueMin = mn;
    }
}


// --- cuts -----------------------------------------------------------------------

bool Dim4DOutp::cutPoint(Dim2DOutp & target, int kind, std::uint32_t a, std::uint32_t b) const {
    if (kind < 6 || kind > 8)
        return false;
    const DimHeader & h = header();
    DimHeader & th = target.header();
    th.assign(h);
    th.setParameter(DimHeader::PRESENTATION, "2D", false);
    for (int p = DimHeader::DAT_FORMAT; p <= DimHeader::Y_RANGE; ++p)
        th.clearParameter(p);
    DimValueVector abscissa, ordinate;
    int titleFrom = 0;
    ZBL::Unit xUnit, xAsRead;
    std::string label, suffix;
    std::uint32_t first = 0, last = 0;
    switch (kind) {
        case 6 :
            if (a >= xCount() || b >= yCount())
                return false;
            abscissa = m_timeValues;
            ordinate.resize(timeCount());
            for (std::uint32_t k = 0; k < timeCount(); ++k)
                ordinate.set(k, m_values[k][a][b]);
            titleFrom = DimHeader::T_TITLE;
            xUnit = h.tUnit();
            xAsRead = h.tUnitAsRead();
            label = "Point by X=" + numberText(m_xValues[a]) + " and Y=" + numberText(m_yValues[b]);
            suffix = "X" + std::to_string(a) + "Y" + std::to_string(b);
            first = m_selection.tFirst;
            last = m_selection.tLast;
            break;
        case 7 :
            if (a >= xCount() || b >= timeCount())
                return false;
            abscissa = m_yValues;
            ordinate = m_values[b][a];
            titleFrom = DimHeader::Y_TITLE;
            xUnit = h.valueUnit();
            xAsRead = h.valueUnitAsRead();
            label = "Point by X=" + numberText(m_xValues[a]) + " and T=" + numberText(m_timeValues[b]);
            suffix = "X" + std::to_string(a) + "T" + std::to_string(b);
            first = m_selection.yFirst;
            last = m_selection.yLast;
            break;
        default :
            if (a >= yCount() || b >= timeCount())
                return false;
            abscissa = m_xValues;
            ordinate = m_values[b].column(a);
            titleFrom = DimHeader::X_TITLE;
            xUnit = h.xUnit();
            xAsRead = h.xUnitAsRead();
            label = "Point by Y=" + numberText(m_yValues[a]) + " and T=" + numberText(m_timeValues[b]);
            suffix = "Y" + std::to_string(a) + "T" + std::to_string(b);
            first = m_selection.xFirst;
            last = m_selection.xLast;
    }
    target.resize(abscissa.size());
    th.copyParameter(h, titleFrom, DimHeader::X_TITLE);
    th.copyParameter(h, DimHeader::Z_TITLE, DimHeader::Y_TITLE);
    th.setParameter(DimHeader::CUT_MODE, label, false);
    target.setName(insertBeforeExtension(name(), suffix));
    target.setValues(abscissa, ordinate, xUnit, h.zUnit(), false);
    th.setXUnitAsRead(xAsRead);
    target.setSelection(first, last);
    target.setOutputType(1);
    target.setModified(true);
    return true;
}


bool Dim4DOutp::cutArea(Dim3DOutp & target, int kind, std::uint32_t a) const {
    if (kind < 3 || kind > 5)
        return false;
    const DimHeader & h = header();
    DimHeader & th = target.header();
    th.assign(h);
    th.setParameter(DimHeader::PRESENTATION, "3D", false);
    th.clearParameter(DimHeader::T_TITLE);
    th.clearParameter(DimHeader::Y_GEOMETRY);
    th.clearParameter(DimHeader::Y_RANGE);
    std::string label, suffix;
    switch (kind) {
        case 3 :
            if (a >= xCount())
                return false;
            target.resize(timeCount(), yCount());
            th.copyParameter(h, DimHeader::T_TITLE, DimHeader::X_TITLE);
            th.copyParameter(h, DimHeader::Y_TITLE, DimHeader::Y_TITLE);
            th.setXUnit(h.tUnit());
            th.setXUnitAsRead(h.tUnitAsRead());
            target.xValues() = m_timeValues;
            target.yValues() = m_yValues;
            for (std::uint32_t k = 0; k < timeCount(); ++k)
                target.values()[k] = m_values[k][a];
            label = "Area at X=" + numberText(m_xValues[a]);
            suffix = "X" + std::to_string(a);
            break;
        case 4 :
            if (a >= yCount())
                return false;
            target.resize(timeCount(), xCount());
            th.copyParameter(h, DimHeader::T_TITLE, DimHeader::X_TITLE);
            th.copyParameter(h, DimHeader::X_TITLE, DimHeader::Y_TITLE);
            th.setXUnit(h.tUnit());
            th.setXUnitAsRead(h.tUnitAsRead());
            th.setValueUnit(h.xUnit());
            th.setValueUnitAsRead(h.xUnitAsRead());
            target.xValues() = m_timeValues;
            target.yValues() = m_xValues;
            for (std::uint32_t k = 0; k < timeCount(); ++k)
                target.values()[k] = m_values[k].column(a);
            label = "Area at Y=" + numberText(m_yValues[a]);
            suffix = "Y" + std::to_string(a);
            break;
        default :
            if (a >= timeCount())
                return false;
            target.resize(xCount(), yCount());
            target.xValues() = m_xValues;
            target.yValues() = m_yValues;
            target.values() = m_values[a];
            label = "Area at T=" + numberText(m_timeValues[a]);
            suffix = "T" + std::to_string(a);
    }
    th.copyParameter(h, DimHeader::Z_TITLE, DimHeader::Z_TITLE);
    th.setParameter(DimHeader::CUT_MODE, label, false);
    target.setName(insertBeforeExtension(name(), suffix));
    finishProfile(target);
    return true;
}


// --- comparison and binary form ---------------------------------------------------

bool Dim4DOutp::isEqual(const DimOutp & other) const {
    const Dim4DOutp * p = dynamic_cast<const Dim4DOutp *>(&other);
    return p != nullptr && m_xValues == p->m_xValues && m_yValues == p->m_yValues && name() == p->name();
}


void Dim4DOutp::serialize(std::ostream & out) const {
    serialize(out, nullptr);
}

void Dim4DOutp::serialize(std::ostream & out, clib::Notification * notification) const {
    binary_buffer::writeInt32(out, VERSION);
    header().serialize(out);
    writeSizedString(out, name(), false);
    writeSizedString(out, sourceText(), false);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(xCount()));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(yCount()));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(timeCount()));
    writeFlags(out);
    const Dim4DSelection & s = m_selection;
    for (std::uint32_t index : { s.xFirst, s.xLast, s.yFirst, s.yLast, s.tFirst, s.tLast })
        binary_buffer::writeInt32(out, static_cast<std::int32_t>(index));
    for (const DimValue * v : { &s.xFirstValue, &s.xLastValue, &s.yFirstValue, &s.yLastValue, &s.tFirstValue,
                                &s.tLastValue })
        writeValueRecord16(out, *v);
    writeChartIndices(out);
    binary_buffer::writeInt32(out, m_timeIndex);
    if (m_slice) {
        m_slice->serialize(out);
    }
    else {
        // a field without cells has no slice: an empty profile stands in
        Dim3DOutp empty(0, 0);
        empty.serialize(out);
    }
    for (std::uint32_t i = 0; i < xCount(); ++i)
        for (std::uint32_t j = 0; j < yCount(); ++j)
            m_auxiliaryValues[i][j].serialize(out);
    for (std::uint32_t i = 0; i < xCount(); ++i)
        m_xValues[i].serialize(out);
    for (std::uint32_t j = 0; j < yCount(); ++j)
        m_yValues[j].serialize(out);
    for (std::uint32_t k = 0; k < timeCount(); ++k) {
        m_timeValues[k].serialize(out);
        const DimValueMatrix & m = m_values[k];
        for (std::uint32_t i = 0; i < xCount(); ++i)
            for (std::uint32_t j = 0; j < yCount(); ++j)
                m[i][j].serialize(out);
        if (notification != nullptr)
            notification->progress(std::trunc(static_cast<double>(k) / timeCount() * 1000.0));
    }
    for (const DimValue * v : { &m_xMax, &m_xMin, &m_yMax, &m_yMin, &m_valueMax, &m_valueMin, &m_timeMax,
                                &m_timeMin })
        writeValueRecord16(out, *v);
    binary_buffer::writeByte(out, m_useGlobalMaxMin ? 1 : 0);
    writeCreator(out);
}


void Dim4DOutp::deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                            clib::Notification * notification)
{
    bool headerRead = false;
    const std::int32_t version = readDataSetVersion(*this, in, bufferVersion, info, headerRead);
    if (version < 0 || version > VERSION)
        throw OutpReadError("Wrong version number");
    readDataSetNames(*this, in, version);
    const std::int32_t nx = readInt32(in);
    const std::int32_t ny = readInt32(in);
    const std::int32_t nt = readInt32(in);
    // every count must fit into what the buffer still holds, before anything is allocated
    if (nx < 0 || ny < 0 || nt < 0)
        throw read_error("Invalid field size");
    const double cells = static_cast<double>(nx) * static_cast<double>(ny);
    const double records = cells * (static_cast<double>(nt) + 1.0) + nx + ny + nt;
    const std::int64_t left = binary_buffer::bytesLeft(in);
    if (left >= 0 && records * 9.0 > static_cast<double>(left))
        throw read_error("Invalid field size: " + std::to_string(nx) + " x " + std::to_string(ny) + " x " +
                         std::to_string(nt));
    readFlags(in);
    Dim4DSelection stored;
    std::uint32_t * indices[] = { &stored.xFirst, &stored.xLast, &stored.yFirst, &stored.yLast, &stored.tFirst,
                                  &stored.tLast };
    for (std::uint32_t * index : indices)
        *index = static_cast<std::uint32_t>(readInt32(in));
    for (DimValue * v : { &stored.xFirstValue, &stored.xLastValue, &stored.yFirstValue, &stored.yLastValue,
                          &stored.tFirstValue, &stored.tLastValue })
        *v = readValueRecord16(in);
    readChartIndices(in);
    if (version < 4 || !headerRead)
        header().deserialize(in, bufferVersion);

    const std::uint32_t xc = static_cast<std::uint32_t>(nx);
    const std::uint32_t yc = static_cast<std::uint32_t>(ny);
    const std::uint32_t tc = static_cast<std::uint32_t>(nt);
    if (!selectionIndexFits(stored.xFirst, xc) || !selectionIndexFits(stored.xLast, xc) || !selectionIndexFits(stored.yFirst, yc) ||
        !selectionIndexFits(stored.yLast, yc) || !selectionIndexFits(stored.tFirst, tc) || !selectionIndexFits(stored.tLast, tc))
        throw read_error("Invalid selection in field buffer");
    resize(xc, yc, tc);
    setSelectionRecord(stored);
    m_timeIndex = readInt32(in);

    if (m_slice) {
        m_slice->deserialize(in, bufferVersion, HeaderInformation(), nullptr);
    }
    else {
        Dim3DOutp ignored(0, 0);
        ignored.deserialize(in, bufferVersion, HeaderInformation(), nullptr);
    }

    for (std::uint32_t i = 0; i < xc; ++i)
        for (std::uint32_t j = 0; j < yc; ++j)
            m_auxiliaryValues[i].set(j, readValue(in));
    for (std::uint32_t i = 0; i < xc; ++i)
        m_xValues.set(i, readValue(in));
    for (std::uint32_t j = 0; j < yc; ++j)
        m_yValues.set(j, readValue(in));
    if (notification != nullptr)
        notification->progress(0);
    for (std::uint32_t k = 0; k < tc; ++k) {
        m_timeValues.set(k, readValue(in));
        DimValueMatrix & m = m_values[k];
        for (std::uint32_t i = 0; i < xc; ++i)
            for (std::uint32_t j = 0; j < yc; ++j)
                m[i].set(j, readValue(in));
        if (notification != nullptr)
            notification->progress(tc <= 1 ? 1000.0 : static_cast<double>(static_cast<std::uint64_t>(k) * 1000 / (tc - 1)));
    }
    for (DimValue * v : { &m_xMax, &m_xMin, &m_yMax, &m_yMin, &m_valueMax, &m_valueMin, &m_timeMax, &m_timeMin })
        *v = readValueRecord16(in);
    m_useGlobalMaxMin = readByte(in) != 0;
    if (version > 4)
        readCreator(in);
    computeExtremes();
}
