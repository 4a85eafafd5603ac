/*
 * Keeps a set of chosen line indexes over the value texts of one profile axis. SetProfile loads
 * the texts and resets the rule, Add merges the lines of the rule into the set, and Request copies
 * the set out. Distances are measured on the shown texts parsed back into numbers, so the rounding
 * of the display influences which lines are picked.
 */
#include "post_processor/chart_data/dialogs/CutLineSelection.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "platform/ValueText.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim3DOutp.h"

void CutLineSelection::SetProfile(const Dim3DOutp & profile, int direction) {
    m_direction = direction;
    m_values.clear();
    if (direction == 2) {
        m_rangeDescription = profile.header().value(11);
        for (std::uint32_t i = 0; i < profile.yCount(); ++i)
            m_values.push_back(PLATFORM::formatValue(profile.yValueAsDouble(i), true));
    }
    else {
        m_rangeDescription = profile.header().value(10);
        for (std::uint32_t i = 0; i < profile.xCount(); ++i)
            m_values.push_back(PLATFORM::formatValue(profile.xValueAsDouble(i), true));
    }
    std::string first;
    if (!ChartSeriesHelpers::SplitTitleWords(m_rangeDescription, first, m_unitText))
        m_unitText.clear();
    m_chosen.clear();
    kind = ByNumbers;
    m_step = 1;
    m_begin = 0;
    // A profile without lines gives an end of -1, which makes Add return without choosing
    // anything.
    m_end = LineCount() - 1;
    m_distance = 0.0;
}

void CutLineSelection::Toggle(int line) {
    if (line < 0 || line >= LineCount())
        return;
    // erase returns the number of removed entries, so 0 means the line was not chosen yet and is
    // added.
    if (!m_chosen.erase(line))
        m_chosen.insert(line);
}

void CutLineSelection::ChooseLines(int first, int last) {
    for (int i = std::max(first, 0); i <= last && i < LineCount(); ++i)
        m_chosen.insert(i);
}

void CutLineSelection::DropLines(int first, int last) {
    for (int i = first; i <= last; ++i)
        m_chosen.erase(i);
}

void CutLineSelection::ChooseAll() {
    ChooseLines(0, LineCount() - 1);
}

double CutLineSelection::ShownValue(int i) const {
    try {
        return ZBL::string2val<double>(ZBL::trim_copy(ValueText(i)));
    }
    catch (ZBL::Exception &) {
        return 0.0;
    }
}

void CutLineSelection::Add() {
    // SetBegin and SetEnd store their values unchecked, so the range is clamped to existing lines
    // here.
    const int first = std::max(m_begin, 0);
    const int last = std::min(m_end, LineCount() - 1);
    if (first > last)
        return;
    if (kind == ByNumbers) {
        const int step = std::max(m_step, 1);
        // Begin 0, end 10 and step 4 choose 0, 4 and 8; the end line is chosen only when a step
        // lands on it.
        for (int i = first; i <= last; i += step)
            m_chosen.insert(i);
        return;
    }
    m_chosen.insert(first);
    double reference = ShownValue(first);
    for (int i = first + 1; i <= last; ++i) {
        const double w = ShownValue(i);
        // The reference moves only when a line is taken. Shown values 0, 1, 2.5, 3 with distance 2
        // give 0 and 2.5, and then 3 as the last line, which is chosen whatever its distance.
        if (w >= reference + m_distance) {
            m_chosen.insert(i);
            reference = w;
        }
    }
    m_chosen.insert(last);
}

void CutLineSelection::Exchange() {
    m_chosen.clear();
    Add();
}

bool CutLineSelection::SetDistanceText(const std::string & text) {
    try {
        const double d = ZBL::string2val<double>(ZBL::trim_copy(text));
        // The negated comparison also rejects NaN, which d < 0.0 would let through.
        if (!(d >= 0.0))
            return false;
        m_distance = d;
        return true;
    }
    catch (ZBL::Exception &) {
        return false;
    }
}

int CutLineSelection::StepMaximum() const {
    // A range of 0 to 10 allows steps up to 9; a difference of 3 or less gives 2.
    return m_end - m_begin > 2 ? m_end - m_begin - 1 : 2;
}

TCut3DInfoStruct CutLineSelection::Request(int profileId) const {
    TCut3DInfoStruct request;
    request.lines = m_chosen;
    request.direction = m_direction;
    request.profileId = profileId;
    return request;
}
