/*
 * Keeps one data set id per side, -1 meaning none, and leaves the data itself in the data manager.
 * Read() adds the file, hands the new id to replaceId() and then checks series and unit, going
 * back to -1 through Release() when a check fails. The query methods look the data up again
 * through Data() on each call and report an empty result when it is null. Init() has to supply the
 * manager before a read can do anything.
 */
#include "post_processor/styling/TwoFileSelection.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/Parameter.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

void TwoFileSelection::Init(kx_lib::DataManager * manager, const ZBL::Path & baseFolder,
                            const ZBL::Unit & demandedX, const ZBL::Unit & demandedY) {
    m_manager = manager;
    m_baseFolder = baseFolder;
    m_demanded[X] = demandedX;
    m_demanded[Y] = demandedY;
}

Dim2DOutp * TwoFileSelection::Data(Side side) const {
    return m_manager == nullptr || m_ids[side] < 0 ? nullptr : m_manager->data2D(m_ids[side]);
}

void TwoFileSelection::replaceId(Side side, int id) {
    const int old = m_ids[side];
    m_ids[side] = id;
    // The old data set stays when the same id came back or the other side still holds it. With X
    // and Y both on id 4, a new X file leaves 4 in place for Y.
    if (m_manager == nullptr || old < 0 || old == id || old == m_ids[side == X ? Y : X])
        return;
    const DimOutp * data = m_manager->data(old);
    if (data != nullptr && !data->inChart())
        m_manager->removeById(old);
}

void TwoFileSelection::Release(Side side) {
    replaceId(side, -1);
}

TwoFileSelection::ReadResult TwoFileSelection::Read(Side side, const std::string & file) {
    ReadResult result;
    if (m_manager == nullptr)
        return result;
    if (file.empty()) {
        Release(side);
        return result;
    }
    std::string errorText;
    const int id = m_manager->addFileOfKind(ZBL::Path(file), m_baseFolder, 1, errorText);
    if (id < 0) {
        Release(side);
        result.message = "Data file not valid";
        return result;
    }
    // Stored before the checks below, so that their Release() calls reach the new data set. The
    // side's previous data set is therefore given up even when the new one is then refused.
    replaceId(side, id);
    Dim2DOutp * data = m_manager->data2D(id);
    const ZBL::Unit & demanded = m_demanded[side];
    if (data == nullptr) {
        Release(side);
        result.message = "Data file cannot be read.";
        return result;
    }
    const ZBL::Unit & unit = data->header().valueUnit();
    // Only the base units are compared, so a unit that differs from the demanded one but shares
    // its base unit is accepted.
    if (demanded != ZBL::Unit() && unit.baseUnitId() != demanded.baseUnitId()) {
        // The message is built before Release(), because unit refers into the data set that
        // Release() may remove.
        result.message = "Y Unit of data set: '" + unit.name() + "' doesnt fit to demanded unit: '"
                         + demanded.name() + "'.";
        Release(side);
        return result;
    }
    result.ok = true;
    return result;
}

bool TwoFileSelection::SelectionTimes(Side side, double & begin, double & end) const {
    const Dim2DOutp * data = Data(side);
    if (data == nullptr)
        return false;
    begin = data->selection().startValue(0).value();
    end = data->selection().endValue(0).value();
    return true;
}

std::string TwoFileSelection::TimeUnitName(Side side) const {
    const Dim2DOutp * data = Data(side);
    return data == nullptr ? std::string() : data->header().xUnit().name();
}

std::string TwoFileSelection::ValueUnitText(Side side) const {
    const Dim2DOutp * data = Data(side);
    return data == nullptr ? std::string() : "Unit: " + data->header().valueUnit().name();
}

bool TwoFileSelection::CommonRange(double & begin, double & end) const {
    double xBegin, xEnd, yBegin, yEnd;
    // SelectionTimes() leaves its outputs unset on failure, so the four times may be used only
    // after both calls succeed.
    if (!SelectionTimes(X, xBegin, xEnd) || !SelectionTimes(Y, yBegin, yEnd))
        return false;
    // the Y times in the X time unit (both are times)
    const ZBL::Unit xUnit = Data(X)->header().xUnit();
    const ZBL::Unit yUnit = Data(Y)->header().xUnit();
    if (xUnit != yUnit && xUnit != ZBL::Unit() && yUnit != ZBL::Unit()) {
        try {
            yBegin = ZBL::Parameter("t", yBegin, yUnit).get_value(xUnit);
            yEnd = ZBL::Parameter("t", yEnd, yUnit).get_value(xUnit);
        } catch (const ZBL::Exception &) {
            // units of other quantities: taken as they stand
        }
    }
    // With X from 0 to 10 h and Y from 120 to 1200 min, Y becomes 2 to 20 h and the result is 2 to
    // 10 h. Selections that do not overlap give a begin after the end, still with true.
    begin = std::max(xBegin, yBegin);
    end = std::min(xEnd, yEnd);
    return true;
}

// For duplicate keys the first pair wins: key 3 in (3,7), (3,9) gives 7.
int TwoFileSelection::findPairedValue(int key, const std::vector<std::pair<int, int>> & pairs) {
    for (const std::pair<int, int> & p : pairs)
        if (p.first == key)
            return p.second;
    return -1;
}
