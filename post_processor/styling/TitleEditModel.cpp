/*
 * Applies the title dialog's edits straight to the ChartTitle that open() was given. Most setters
 * go through set(), which writes, marks the change and runs the edit callback only when the value
 * differs; frame visibility, frame style, the track position and transparency do so on every call.
 * Without an open title the setters store nothing. open() has to come first; accept() or cancel()
 * settles the outcome but leaves the title attached until close().
 */
#include "post_processor/styling/TitleEditModel.h"

#include <algorithm>

using namespace PLATFORM;

namespace {

const int ALIGNMENTS[3] = { 0, 2, 1 }; // left, centred, right by row

int clampPercent(int value) { return std::max(0, std::min(100, value)); }

} // namespace

void TitleEditModel::open(ChartTitle & title) {
    m_title = &title;
    // Taken before the colours are replaced, so that cancel() brings back the scroll-bar colour
    // instead of black or white.
    m_snapshot = title;
    if (title.frame.color == clScrollBar)
        title.frame.color = clBlack;
    if (title.color == clScrollBar)
        title.color = clWhite;
    // A frame that is already visible counts as initialised, so hiding and showing it keeps its
    // own pen rather than the defaults.
    m_frameInitialised = title.frame.visible;
    m_changed = false;
}

std::string TitleEditModel::text() const {
    std::string joined;
    if (m_title == nullptr)
        return joined;
    for (std::size_t i = 0; i < m_title->text.size(); ++i)
        joined += (i == 0 ? "" : "\n") + m_title->text[i];
    return joined;
}

void TitleEditModel::setText(const std::string & text) {
    if (m_title == nullptr)
        return;
    const std::vector<std::string> lines = ChartTitleWrapper::TextLines(text);
    set(m_title->text, lines);
}

// Searches ALIGNMENTS backwards: alignment 2 gives row 1, alignment 1 gives row 2. A value outside
// the table falls back to row 1, centred.
int TitleEditModel::alignmentRow(int alignment) {
    for (int row = 0; row < 3; ++row)
        if (ALIGNMENTS[row] == alignment)
            return row;
    return 1;
}

void TitleEditModel::setAlignmentRow(int row) {
    if (m_title != nullptr && row >= 0 && row < 3)
        set(m_title->alignment, ALIGNMENTS[row]);
}

void TitleEditModel::setFont(const FontRecord & font) {
    if (m_title != nullptr)
        set(m_title->font, font);
}

void TitleEditModel::setColours(TColor frame, TColor back) {
    if (m_title == nullptr)
        return;
    set(m_title->frame.color, frame);
    set(m_title->color, back);
}

void TitleEditModel::setFrameVisible(bool visible) {
    if (m_title == nullptr)
        return;
    ChartPen & pen = m_title->frame;
    if (visible) {
        if (!m_frameInitialised) {
            pen.color = clBlack;
            pen.width = 1;
            pen.style = psSolid;
            m_frameInitialised = true;
        }
        // A dashed pen 3 wide becomes 1 wide here and a clear one 0, while a solid pen keeps its
        // 3.
        if (pen.style != psSolid)
            pen.width = pen.style == psClear ? 0 : 1;
    }
    pen.visible = visible;
    m_changed = true;
    edited();
}

void TitleEditModel::setFrameStyle(int style) {
    if (m_title == nullptr)
        return;
    ChartPen & pen = m_title->frame;
    pen.style = style;
    // Going from clear back to solid finds width 0 and raises it to 1; a solid pen 3 wide stays at
    // 3.
    if (style != psSolid)
        pen.width = style == psClear ? 0 : 1;
    else if (pen.width < 1)
        pen.width = 1;
    m_changed = true;
    edited();
}

void TitleEditModel::setFrameWidth(int width) {
    if (m_title != nullptr)
        set(m_title->frame.width, width);
}

void TitleEditModel::setTopFromTrack(int position) {
    if (m_title == nullptr)
        return;
    m_title->top = position;
    m_changed = true;
    edited();
}

// Typing 80 stores 80 but returns 50, the end of the track; 150 is stored as 100.
int TitleEditModel::setTopTyped(int value) {
    value = clampPercent(value);
    if (m_title != nullptr)
        set(m_title->top, value);
    return std::min(value, TOP_TRACK_MAX);
}

void TitleEditModel::setCustomPosition(bool on) {
    if (m_title != nullptr)
        set(m_title->customPosition, on);
}

void TitleEditModel::setTransparency(int percent) {
    if (m_title == nullptr)
        return;
    m_changed = true;
    m_title->transparency = clampPercent(percent);
    edited();
}

void TitleEditModel::setTransparent(bool on) {
    if (m_title != nullptr)
        set(m_title->transparent, on);
}

void TitleEditModel::accept() {
    if (m_title == nullptr)
        return;
    bool hasText = false;
    for (const std::string & line : m_title->text)
        hasText = hasText || !line.empty();
    m_title->visible = hasText;
}

void TitleEditModel::cancel() {
    if (m_title != nullptr)
        m_snapshot.Apply(m_title);
    // Reset before the callback runs, so that a listener asking changed() already gets false.
    m_changed = false;
    edited();
}
