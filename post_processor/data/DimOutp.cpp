/*
 * Implements the part of a data set that does not depend on its kind: ownership of the creator,
 * the flags, the list of chart indices and the shared pieces of the binary form. The constructors
 * shown install a creator bound to the new object, and later replacements go through setCreator(),
 * which frees the previous one. The stored pieces carry no tags, so a derived kind must call the
 * read helpers in exactly the order in which it called the write helpers. The readers report a
 * short buffer by throwing, so their callers need no checks of their own.
 */
#include "post_processor/data/DimOutp.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/Unit.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/NoCreator.h"

DimOutp::DimOutp(int kind) :
    m_header(kind, 0),
    m_creator(new morvena_data::NoCreator<DimOutp>(this))
{
}

DimOutp::DimOutp(std::int32_t reserved, bool inChart) :
    m_header(0, 0),
    m_reserved(reserved),
    m_inChart(inChart),
    m_creator(new morvena_data::NoCreator<DimOutp>(this))
{
}

DimOutp::DimOutp(const DimHeader & header) :
    m_header(header),
    m_creator(new morvena_data::NoCreator<DimOutp>(this))
{
}

// Members are initialised in the order of their declaration, so the name and source text of the
// new object do not exist yet while the creator is cloned. The clone must not reach for them
// through the pointer it receives.
DimOutp::DimOutp(const DimOutp & other) :
    kxlib::ChartValuesBase(other),
    m_header(other.m_header),
    m_reserved(other.m_reserved),
    m_inChart(other.m_inChart),
    m_modified(other.m_modified),
    m_filled(other.m_filled),
    m_chartIndices(other.m_chartIndices),
    m_creator(other.m_creator->cloneForDataSet(this)),
    m_name(other.m_name),
    m_sourceText(other.m_sourceText)
{
}

DimOutp::~DimOutp() {
    // The derived part is already gone at this point, but the header, indices and texts still
    // exist.
    delete m_creator;
}

void DimOutp::assignBase(const DimOutp & other) {
    if (this == &other)
        return;
    // Cloning comes first so that an exception from it leaves this data set unchanged. The old
    // creator stays in place until setCreator() at the end. The ChartValuesBase part is not
    // assigned, so the data set keeps its own id.
    morvena_data::CreatorBase * creator = other.m_creator->cloneForDataSet(this);
    m_header = other.m_header;
    m_reserved = other.m_reserved;
    m_inChart = other.m_inChart;
    m_modified = other.m_modified;
    m_filled = other.m_filled;
    m_chartIndices = other.m_chartIndices;
    m_name = other.m_name;
    m_sourceText = other.m_sourceText;
    setCreator(creator);
}

// --- virtual interface ---

bool DimOutp::completeHeader() {
    // Goes by the flag and not by the text: a parameter that is set but empty stays empty.
    for (int i = DimHeader::PROJECT; i <= DimHeader::INTG_MODE; ++i)
        if (!m_header.isSet(i))
            m_header.setParameter(i, "Dummy", false);
    return true;
}

morvena_data::CreatorBase * DimOutp::setCreator(morvena_data::CreatorBase * creator) {
    // Without this test, passing the creator already installed would delete it and keep a dangling
    // pointer. Null must not be passed, because updateStatus(), writeCreator() and copying use
    // m_creator untested.
    if (creator != m_creator) {
        delete m_creator;
        m_creator = creator;
    }
    return m_creator;
}

morvena_data::CreatorBase * DimOutp::creator() const {
    return m_creator;
}

bool DimOutp::isFromQ5File() const {
    return m_creator != nullptr && m_creator->creatorKind() == 1 && m_creator->fileKind() == 2;
}

bool DimOutp::isFromQ4File() const {
    return m_creator != nullptr && m_creator->creatorKind() == 1 && m_creator->fileKind() == 1;
}

// --- identity and flags ---

bool DimOutp::resetBase() {
    // The header, the id and the creator are left as they are.
    m_name.clear();
    m_sourceText.clear();
    m_reserved = -1;
    m_inChart = false;
    m_modified = false;
    m_filled = false;
    m_chartIndices.clear();
    return true;
}

int DimOutp::updateStatus() const {
    return m_creator->updateStatus();
}

std::string DimOutp::fileName() const {
    return m_header.fileName().str();
}

bool DimOutp::isClimateSeries() const {
    if (outputType() != 1)
        return false;
    // Comparing base unit ids instead of the units themselves accepts every unit that shares the
    // base unit, not just "s", "C" and "%".
    const unsigned int time = ZBL::Unit("s").baseUnitId();
    const unsigned int value = m_header.valueUnit().baseUnitId();
    return m_header.xUnit().baseUnitId() == time
        && (value == ZBL::Unit("C").baseUnitId() || value == ZBL::Unit("%").baseUnitId());
}

// --- chart indices ---

bool DimOutp::hasChartIndex(std::int32_t i) const {
    return std::find(m_chartIndices.begin(), m_chartIndices.end(), i) != m_chartIndices.end();
}

bool DimOutp::addChartIndex(std::int32_t i) {
    if (hasChartIndex(i))
        return false;
    // Sorting after the append puts the new index in its place: adding 3 to {1, 5} gives {1, 3,
    // 5}, and chartIndex(1) then returns 3 instead of 5.
    m_chartIndices.push_back(i);
    std::sort(m_chartIndices.begin(), m_chartIndices.end());
    m_inChart = true;
    return true;
}

bool DimOutp::removeChartIndex(std::int32_t i) {
    const auto it = std::find(m_chartIndices.begin(), m_chartIndices.end(), i);
    if (it == m_chartIndices.end())
        return false;
    m_chartIndices.erase(it);
    if (m_chartIndices.empty())
        m_inChart = false;
    return true;
}

void DimOutp::shiftChartIndices(std::int32_t offset) {
    // One offset for all entries keeps their relative order; inChart is not touched.
    for (std::int32_t & i : m_chartIndices)
        i += offset;
}

void DimOutp::remapChartIndices(const std::vector<std::int32_t> & table) {
    std::vector<std::int32_t> mapped;
    for (std::int32_t i : m_chartIndices)
        if (static_cast<std::uint32_t>(i) < table.size())
            mapped.push_back(table[static_cast<std::uint32_t>(i)]);
    m_chartIndices.swap(mapped);
}

void DimOutp::clearChartIndices() {
    m_chartIndices.clear();
    m_inChart = false;
}

void DimOutp::startReading(const std::string & fileName, const std::string & sourceText) {
    clearChartIndices();
    setName(fileName);
    setSourceText(sourceText);
}

std::int32_t DimOutp::chartIndex(std::uint32_t position) const {
    // The result -1 cannot be told from a stored index of -1, so loops should be bounded by
    // chartIndexCount().
    return position < m_chartIndices.size() ? m_chartIndices[position] : -1;
}

// --- binary form ---

std::int32_t DimOutp::readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw read_error("Data set buffer incomplete");
    return v;
}

unsigned char DimOutp::readByte(std::istream & in) {
    unsigned char v;
    if (!binary_buffer::readByte(in, v))
        throw read_error("Data set buffer incomplete");
    return v;
}

DimValue DimOutp::readValue(std::istream & in) {
    DimValue v;
    if (!v.deserialize(in))
        throw read_error("Data set buffer incomplete");
    return v;
}

void DimOutp::writeFlags(std::ostream & out) const {
    // Six bytes in all: four for the reserved number and one for each flag. m_filled is not
    // stored.
    binary_buffer::writeInt32(out, m_reserved);
    binary_buffer::writeByte(out, m_inChart ? 1 : 0);
    binary_buffer::writeByte(out, m_modified ? 1 : 0);
}

void DimOutp::readFlags(std::istream & in) {
    m_reserved = readInt32(in);
    m_inChart = readByte(in) != 0;
    m_modified = readByte(in) != 0;
}

void DimOutp::writeChartIndices(std::ostream & out) const {
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_chartIndices.size()));
    for (std::int32_t i : m_chartIndices)
        binary_buffer::writeInt32(out, i);
}

void DimOutp::readChartIndices(std::istream & in) {
    const std::int32_t k = readInt32(in);
    // Checked before the loop so that a damaged count cannot make it run on: a count of 3 needs 12
    // more bytes.
    if (!binary_buffer::countFits(in, k, 4))
        throw read_error("Invalid number of chart indices: " + std::to_string(k));
    std::vector<std::int32_t> indices;
    for (std::int32_t n = 0; n < k; ++n)
        indices.push_back(readInt32(in));
    // The old list is replaced only after every index was read, so a failed read leaves it intact.
    // inChart is not derived from the list here; it comes from readFlags().
    m_chartIndices.swap(indices);
}

void DimOutp::writeCreator(std::ostream & out) const {
    std::string buffer;
    m_creator->serialize(buffer);
    // No length is written ahead of the creator's bytes, so createCreator() has to find their end
    // from the content.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

void DimOutp::readCreator(std::istream & in) {
    try {
        // The new creator is built completely before setCreator() deletes the old one, so a
        // failure in the factory leaves the old one installed.
        setCreator(morvena_data::createCreator(in, this));
    }
    catch (ZBL::Exception & e) {
        throw read_error(e.what());         // a damaged unit vector or parameter record
    }
}

// --- free functions ---

bool readBufferVersion(std::istream & in, int bufferVersion, std::int32_t & version, DimHeader & header) {
    if (bufferVersion < 320) {
        version = 0;
        return false;
    }
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw DimOutp::read_error("Data set buffer incomplete");
    // Assigned before the range check, so the caller's variable holds the rejected number when the
    // exception is thrown.
    version = v;
    if (v < 0 || v > 100)
        throw DimOutp::read_error("Wrong version number: " + std::to_string(v));
    // Versions 0 to 3 keep the header further back in the buffer. On false the caller must read it
    // there itself: version 3 returns here, version 4 goes on to the header.
    if (v < 4)
        return false;
    header.deserialize(in, bufferVersion);
    return true;
}

std::string readErrorText(int code) {
    switch (code) {
        case 1:  return "Unknown file type";
        case 2:  return "Wrong 2D-file";
        case 3:  return "Wrong 3D-file";
        case 4:  return "Wrong 4D-file";
        case 5:  return "Unable to read values";
        case 6:  return "Unable to read X-values";
        case 7:  return "Unable to read Y-values";
        case 8:  return "Unable to read Z-values";
        case 9:  return "Unable to read time values";
        case 10: return "Too less amount of values";
        case 11: return "Too less amount of X-values (<= 1)";
        case 12: return "Too less amount of Y-values (<= 1)";
        case 13: return "Too less amount of time values (== 0)";
        case 18: return "Windows Error";
        case 22: return "Unknown Morvena5 output";
        case 23: return "Unknown Morvena4 output";
        case 24: return "Time values not monotonic increasing";
        // Codes without a text of their own, 0 among them, end up here. The text stops after "in
        // ", so the caller has to append the place.
        default: return "Unknown error in ";
    }
}
