#include "post_processor/analysis/dialogs/TimeAreaEvaluation.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "platform/NumberText.h"
#include "post_processor/analysis/TimeArea.h"
#include "post_processor/analysis/dialogs/AbsoluteDataName.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

namespace {

int itemOf(const std::vector<int> & ids, int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace

TimeAreaEvaluation::TimeAreaEvaluation(kx_lib::DataManager & data, int secondId, int firstId) :
    m_data(data)
{
    m_ids = m_data.dataIds(1);
    for (int id : m_ids)
        m_items.push_back(absoluteDataName(*m_data.data2D(id)));
    if (m_ids.empty())
        return;
    if (firstId < 0)
        firstId = m_ids.front();
    m_first = std::max(itemOf(m_ids, firstId), 0);
    m_selection1.reset(new T2DSelection(&series(m_first), series(m_first).selection()));
    if (secondId == -1)
        for (int id : m_ids)
            if (id != m_ids[std::size_t(m_first)]) {
                secondId = id;
                break;
            }
    chooseSecond(itemOf(m_ids, secondId));
}

Dim2DOutp & TimeAreaEvaluation::series(int item) const {
    return *m_data.data2D(m_ids[std::size_t(item)]);
}

void TimeAreaEvaluation::chooseFirst(int item) {
    if (item < 0 || item >= static_cast<int>(m_ids.size()))
        return;
    m_first = item;
    m_selection1.reset(new T2DSelection(&series(item), series(item).selection()));
}

void TimeAreaEvaluation::chooseSecond(int item) {
    if (item < 0 || item >= static_cast<int>(m_ids.size())) {
        m_second = -1;
        m_selection2.reset();
        return;
    }
    m_second = item;
    m_selection2.reset(new T2DSelection(&series(item), series(item).selection()));
}

std::string TimeAreaEvaluation::startText() const {
    return PLATFORM::FloatToStr(m_selection1->startValue(0).value());
}

std::string TimeAreaEvaluation::endText() const {
    return PLATFORM::FloatToStr(m_selection1->endValue(0).value());
}

std::string TimeAreaEvaluation::minTimeText() const {
    return PLATFORM::FloatToStr(series(m_first).minX().value());
}

std::string TimeAreaEvaluation::maxTimeText() const {
    return PLATFORM::FloatToStr(series(m_first).maxX().value());
}

std::string TimeAreaEvaluation::timeCaption() const {
    const DimHeader & h = series(m_first).header();
    return h.isSet(DimHeader::X_TITLE) ? h.value(DimHeader::X_TITLE) : std::string();
}

bool TimeAreaEvaluation::setStartText(const std::string & text) {
    DimValue time;
    if (!DimValue::fromText(text, time))
        return false;
    m_selection1->setStartByValue(time, 0);
    if (m_selection2)
        m_selection2->setStartByValue(time, 0);
    return true;
}

bool TimeAreaEvaluation::setEndText(const std::string & text) {
    DimValue time;
    if (!DimValue::fromText(text, time))
        return false;
    m_selection1->setEndByValue(time, 0);
    if (m_selection2)
        m_selection2->setEndByValue(time, 0);
    return true;
}

void TimeAreaEvaluation::describe(const Dim2DOutp & s, Side & side) const {
    side.unit = s.header().valueUnit().name();
    side.minimum = s.minValue().toString() + side.unit;
    side.maximum = s.maxValue().toString() + side.unit;
}

bool TimeAreaEvaluation::update(std::string & errorText) {
    if (!valid())
        return false;
    describe(series(m_first), side1);
    if (hasSecond())
        describe(series(m_second), side2);
    double limit1, limit2 = 0;
    try {
        limit1 = ZBL::string2val<double>(side1.limitText);
        if (hasSecond())
            limit2 = ZBL::string2val<double>(side2.limitText);
    }
    catch (ZBL::Exception & e) {
        errorText = e.what();
        return false;
    }
    const Time_Periods p1 = time_area::periodsBeyondLimit(series(m_first), limit1, side1.lower,
                                                          m_selection1->start(0), m_selection1->end(0));
    const std::string u1 = p1.unitName();
    if (!hasSecond()) {
        m_total = time_area::figureText(p1.totalLength(), u1);
        m_longest = time_area::figureText(p1.longestPeriod(cyclic), u1, true);
        return true;
    }
    const Time_Periods p2 = time_area::periodsBeyondLimit(series(m_second), limit2, side2.lower,
                                                          m_selection2->start(0), m_selection2->end(0));
    const std::string u2 = series(m_second).header().xUnit().name();
    side1.duration = time_area::figureText(p1.totalLength(), u1);
    side1.longestPeriod = time_area::figureText(p1.longestPeriod(cyclic), u1);
    side2.duration = time_area::figureText(p2.totalLength(), u2);
    side2.longestPeriod = time_area::figureText(p2.longestPeriod(cyclic), u2);
    time_area::commonResult(p1, p2, cyclic, m_total, m_longest);
    return true;
}
