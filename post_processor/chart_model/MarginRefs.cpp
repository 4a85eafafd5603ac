/*
 * Ties one margin of a chart to a track bar and an edit field. Moving the bar or typing sets the
 * value held here, and Apply carries it to the chart and from there into the global options. With
 * linked margins a move of the bar also shifts the opposite side or all the others, which it
 * reaches through the shared vector. That vector must hold four entries, with entry n serving side
 * n.
 */
#include "post_processor/chart_model/MarginRefs.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"

namespace {

// Sides 0 and 1 face each other, and so do 2 and 3. Side 0 therefore has 1 as its opposite and 2
// and 3 as its cross sides.
const int OppositeOf[4] = {1, 0, 3, 2};
const int Cross1Of[4] = {2, 2, 0, 0};
const int Cross2Of[4] = {3, 3, 1, 1};

} // namespace

// Masking with 3 keeps the side inside the tables above, so 5 becomes 1. The chart's margin at
// this moment is also what Restore goes back to.
MarginRefs::MarginRefs(int side, PLATFORM::ChartModel * chart, TrackBar * trackBar, Edit * edit,
                       std::vector<MarginRefs> * all)
    : m_side(side & 3), m_chart(chart), m_trackBar(trackBar), m_edit(edit), m_all(all) {
    m_value = m_initial = m_chart ? ChartMargin(*m_chart, m_side) : 0;
    m_opposite = OppositeOf[m_side];
    m_cross1 = Cross1Of[m_side];
    m_cross2 = Cross2Of[m_side];
}

int MarginRefs::ChartMargin(const PLATFORM::ChartModel & chart, int side) {
    switch (side) {
    case Left: return chart.marginLeft;
    case Right: return chart.marginRight;
    case Top: return chart.marginTop;
    default: return chart.marginBottom;
    }
}

void MarginRefs::SetChartMargin(PLATFORM::ChartModel & chart, int side, int value) {
    switch (side) {
    case Left: chart.marginLeft = value; break;
    case Right: chart.marginRight = value; break;
    case Top: chart.marginTop = value; break;
    default: chart.marginBottom = value; break;
    }
}

void MarginRefs::Show() {
    if (m_trackBar)
        m_trackBar->SetPosition(m_value);
    if (m_edit)
        m_edit->SetText(std::to_string(m_value));
}

void MarginRefs::setMargin(int value) {
    if (!m_chart)
        return;
    SetChartMargin(*m_chart, m_side, value);
    // A colour map has its bitmaps refreshed in place of the plain change notice.
    if (ChartSeriesHelpers::GetChartKind(*m_chart) == SeriesEnums::stColorMap)
        ChartSeriesHelpers::RefreshColorMapBitmaps(*m_chart);
    else
        m_chart->changed();
    StoreChartMargins(*m_chart);
}

void MarginRefs::StoreChartMargins(const PLATFORM::ChartModel & chart) {
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    options.MarginLeft = chart.marginLeft;
    options.MarginRight = chart.marginRight;
    options.MarginTop = chart.marginTop;
    options.MarginBottom = chart.marginBottom;
}

void MarginRefs::Apply() {
    setMargin(m_value);
}

void MarginRefs::Restore() {
    // Only the chart and the options go back; the held value and the controls stay until they are
    // set themselves.
    setMargin(m_initial);
}

void MarginRefs::moveSide(int side, int v, bool applyNow) {
    MarginRefs & r = (*m_all)[static_cast<std::size_t>(side)];
    r.m_value = v;
    if (r.m_trackBar)
        r.m_trackBar->SetPosition(v);
    if (r.m_edit)
        r.m_edit->SetText(std::to_string(v));
    if (applyNow)
        r.Apply();
}

void MarginRefs::TrackBarChanged(bool linked, bool & guard, bool allSides, bool applyNow) {
    const int old = m_value;
    const int now = m_trackBar ? m_trackBar->Position() : m_value;
    m_value = now;
    if (linked && m_chart && m_all && m_all->size() == 4) {
        // Positive when the margin shrinks: from 20 on the chart to 25 on the bar gives -5.
        const int b = ChartMargin(*m_chart, m_side) - now;
        if (b != 0 && guard) {
            // Lowered while other controls are moved, so that a nested call with the same flag
            // skips the linked part.
            guard = false;
            const auto position = [this](int side) {
                const MarginRefs & r = (*m_all)[static_cast<std::size_t>(side)];
                return r.m_trackBar ? r.m_trackBar->Position() : r.m_value;
            };
            const auto follow = [this](int v) {
                m_value = v;
                if (m_trackBar)
                    m_trackBar->SetPosition(v);
            };
            if (!allSides) {
                int opposite = position(m_opposite) + b;
                // The opposite side moves the other way, which keeps the sum of both. Going from
                // 20 to 25 with 3 opposite would need -2 there, so this side stops at 23 and the
                // opposite one at 0.
                if (opposite < 0) {
                    follow(old + position(m_opposite));
                    opposite = 0;
                }
                moveSide(m_opposite, opposite, applyNow);
            }
            else {
                const int po = position(m_opposite);
                const int p1 = position(m_cross1);
                const int p2 = position(m_cross2);
                int s = b;
                // All sides move by the same amount, so the smallest margin limits a shrink. Going
                // from 20 to 15 with the others at 3, 10 and 10 takes off only 3: this side ends
                // at 17, the others at 0, 7 and 7.
                if (po - b < 0 || p1 - b < 0 || p2 - b < 0) {
                    s = std::min({po, p1, p2});
                    follow(old - s);
                }
                if ((po - b) + (now - b) > 90) {
                    s = (po + position(m_side) - 90) / 2;
                    follow(old - s);
                }
                // Holds the two cross sides to a sum of 90. With 40 and 45 and a step from 20 to
                // 25 they would reach 95; s becomes -5 / 2 = -2, so they end at 42 and 47 and this
                // side at 22.
                if ((p1 - b) + (p2 - b) > 90) {
                    s = (p1 + p2 - 90) / 2;
                    follow(old - s);
                }
                moveSide(m_opposite, po - s, applyNow);
                moveSide(m_cross1, p1 - s, applyNow);
                moveSide(m_cross2, p2 - s, applyNow);
            }
            guard = true;
        }
    }
    if (m_edit) {
        guard = false;
        // The bar is read again because the linked part may have moved it back.
        m_edit->SetText(PLATFORM::FloatToStr(m_trackBar ? m_trackBar->Position() : m_value));
        guard = true;
    }
    if (applyNow)
        Apply();
}

bool MarginRefs::EditChanged(bool & guard) {
    bool result = false;
    int number = m_value;
    const std::string text = m_edit ? m_edit->Text() : std::string();
    if (!guard && m_edit && m_edit->Modified() && !text.empty()) {
        // A typed margin may take up to half the chart: with a width of 600, an entry of 400
        // becomes 300. Without a chart the limit is 0.
        const int extent = m_chart ? ((m_edit->Tag() < 2) ? m_chart->width : m_chart->height) : 0;
        const int limit = extent / 2;
        if (!PLATFORM::TryStrToInt(text, number)) {
            number = m_value;
            m_edit->SetText(std::to_string(m_value));
        }
        else {
            number = std::max(0, std::min(number, limit));
        }
        // Typed text counts as a change even if it was no number and the old value was put back.
        result = true;
    }
    else if (!PLATFORM::TryStrToInt(text, number)) {
        // nothing usable to take: the value stays
        number = m_value;
    }
    if (number != m_value)
        result = true;
    m_value = number;
    if (m_trackBar)
        m_trackBar->SetPosition(m_value);
    guard = false;
    return result;
}
