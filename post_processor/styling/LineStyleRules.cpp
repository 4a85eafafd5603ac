/*
 * Keeps width, style, style row and the edit's shown value in step. widthChanged() and
 * styleChosen() each settle a consistent set first and then call writePen(), while bind() only
 * reads the pen.
 */
#include "post_processor/styling/LineStyleRules.h"

#include <algorithm>
#include <charconv>

#include "post_processor/chart_model/PenStyleFunctions.h"

using namespace PLATFORM;

namespace {

/*! A whole number and nothing else (an optional sign, no blanks). */
bool readWholeNumber(const std::string & text, int & value) {
    const char * first = text.data();
    const char * last = first + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped: "+7" gives 7.
    // "3x" fails because parsing stops before the end.
    if (first != last && *first == '+')
        ++first;
    std::from_chars_result r = std::from_chars(first, last, value);
    return r.ec == std::errc() && r.ptr == last && first != last;
}

} // namespace

LineStyleRules::LineStyleRules(bool withColour) : m_withColour(withColour) {}

void LineStyleRules::bind(ChartPen * pen) {
    if (pen == nullptr)
        return;
    m_pen = pen;
    if (m_withColour)
        m_colour = pen->color;
    m_width = pen->width;
    m_style = pen->style;
    // Only the shown value is clamped: a pen of width 15 shows 10 while m_width stays 15.
    showWidth(m_width);
    m_styleRow = indexFromPenStyle(m_style);
}

void LineStyleRules::showWidth(int width) { m_editValue = std::clamp(width, MIN_WIDTH, MAX_WIDTH); }

void LineStyleRules::widthChanged(bool typed, const std::string & text, int value) {
    const int old = m_width;
    int width = value;
    m_editValue = value;
    if (typed && !text.empty()) {
        if (!readWholeNumber(text, width)) {
            // A refused "3x" has already put 3 into width, so the old width must be put back.
            width = old;
            showWidth(old);
        }
    }
    m_width = width;
    if (m_width == 0)
        m_styleRow = indexFromPenStyle(psClear);
    // The style is derived from the row, so the row for width 0 must be set first. Going from 0 to
    // 3 finds the clear row here, and the next check turns it into solid, row 0.
    m_style = penStyleFromIndex(m_styleRow);
    if (m_width != 0 && m_style == psClear) {
        m_style = psSolid;
        m_styleRow = 0;
    }
    if (m_width > 1 && m_style != psSolid) {
        m_style = psSolid;
        m_styleRow = 0;
    }
    if (m_style == psSolid)
        m_editEnabled = true;
    writePen();
}

void LineStyleRules::styleChosen(int row) {
    m_styleRow = row;
    m_style = penStyleFromIndex(row);
    if (m_style != psSolid) {
        m_editValue = m_style == psClear ? 0 : 1;
        m_editEnabled = false;
    } else {
        m_editEnabled = true;
        if (m_editValue == 0)
            m_editValue = 1;
    }
    // The shown value becomes the width: a dashed row chosen at width 5 gives 1, and solid chosen
    // after clear turns 0 into 1.
    m_width = m_editValue;
    writePen();
}

void LineStyleRules::colourChosen(TColor colour) {
    m_colour = colour;
    writePen();
}

void LineStyleRules::writePen() {
    if (m_pen == nullptr)
        return;
    if (m_withColour)
        m_pen->color = m_colour;
    m_pen->style = m_style;
    m_pen->width = m_width;
}
