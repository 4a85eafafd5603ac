/*
 * Refills a time series from two stored vectors and writes those vectors into the binary creator
 * record. update() makes all its checks before it changes the series, then saves what the refill
 * must not lose and puts it back afterwards. The copies made by clone() and cloneFor() hold their
 * own vectors, so they do not depend on this creator's lifetime.
 */
#include "post_processor/data/Creator2DFromArray.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

Creator2DFromArray::Creator2DFromArray(DimOutp * data, const ZBL::UnitVector & x, const ZBL::UnitVector & y,
                                       const std::string & description) :
    CalculatedCreatorBase(data, description),
    m_x(x),
    m_y(y)
{
}

bool Creator2DFromArray::update(std::string & message, clib::Notification *) {
    if (m_x.empty()) {
        message = "No x values";
        return false;
    }
    if (m_y.empty()) {
        message = "No y values";
        return false;
    }
    if (m_x.size() != m_y.size()) {
        message = "Size for x values and y values not equal";
        return false;
    }
    // Null both for a data set of another class and for a missing one.
    Dim2DOutp * series = dynamic_cast<Dim2DOutp *>(data());
    if (series == nullptr) {
        message = "Data set is not a time series";
        return false;
    }
    // A rebuild changes the points only: the series keeps its name, source
    // and place in the charts.
    const std::string name = series->name(), source = series->sourceText();
    std::vector<std::int32_t> charts;
    for (std::uint32_t i = 0; i < series->chartIndexCount(); ++i)
        charts.push_back(series->chartIndex(i));
    // Both flags are read before the refill and set back last, so that the setters in between
    // cannot leave them changed.
    const bool inChart = series->inChart(), modified = series->isModified();
    series->setFromUnitVectors(m_x, m_y);
    // A series without a name takes the creator's description.
    series->setName(name.empty() ? description() : name);
    series->setSourceText(source);
    for (std::int32_t c : charts)
        series->addChartIndex(c);
    series->setInChart(inChart);
    series->setModified(modified);
    return true;
}

Creator2DFromArray * Creator2DFromArray::clone() const {
    return cloneFor(data());
}

Creator2DFromArray * Creator2DFromArray::cloneFor(DimOutp * data) const {
    return new Creator2DFromArray(data, m_x, m_y, description());
}

std::string & Creator2DFromArray::serialize(std::string & buffer) const {
    // The base part must come first and x before y, the order in which createCreator() reads them.
    CalculatedCreatorBase::serialize(buffer);
    std::ostringstream out;
    m_x.writeBinary(out);
    m_y.writeBinary(out);
    buffer += out.str();
    return buffer;
}

} // namespace morvena_data
