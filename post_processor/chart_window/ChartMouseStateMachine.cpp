/*
 * Turns mouse presses, moves and releases over a chart into edits of its arrows, text fields,
 * legend and title, and tells the caller through the returned effects what to repaint, pan, mark
 * as modified or pop up. A press selects what is under the mouse and stores an anchor or offset,
 * moves apply it, and the release commits the result and ends the gesture. The record and chart
 * come in with each call while only indices and flags are kept between calls, so a stored index is
 * checked again before it is used.
 */
#include "post_processor/chart_window/ChartMouseStateMachine.h"

#include <cstdlib>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/ChartInfos.h"

namespace {

// An empty or inverted rectangle counts as not shown. Without this test inside(), which includes
// the borders, would report a hit at (0, 0) for an all-zero rectangle.
bool shown(const PLATFORM::SurfaceRect & r) {
    return r.right > r.left && r.bottom > r.top;
}

/*! Borders included. */
bool inside(const PLATFORM::SurfaceRect & r, int x, int y) {
    return shown(r) && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

} // namespace

// With lastWins false the lowest matching index is returned, otherwise the highest; -1 means no
// hit. If fields 0 and 2 overlap under the mouse, Press() drags field 0 while Release() reports
// field 2.
int ChartMouseStateMachine::TextFieldAt(ChartInfos & record, int x, int y, bool lastWins) {
    int hit = -1;
    for (std::size_t i = 0; i < record.GetTextFieldCount(); ++i) {
        if (!record.GetTextField(i).Contains(x, y))
            continue;
        hit = static_cast<int>(i);
        if (!lastWins)
            break;
    }
    return hit;
}

ChartMouseStateMachine::Effects ChartMouseStateMachine::Press(Button button, bool ctrl, int x, int y,
                                                              const Scene & scene) {
    Effects effects;
    // The button state and position are stored before the record is tested, so that panning in
    // Move() works without a record too.
    m_mouseDown = true;
    m_mouseMoved = false;
    m_rightDown = button == Button::Right;
    m_lastX = x;
    m_lastY = y;
    ChartInfos * record = scene.record;
    if (record == nullptr)
        return effects;

    // the first arrow under the mouse is selected, or none
    int hit = -1;
    const std::vector<TArrowLines> & arrows = record->GetArrowLines();
    for (std::size_t i = 0; i < arrows.size() && hit < 0; ++i)
        if (arrows[i].HitTest(x, y) != 0)
            hit = static_cast<int>(i);
    // Taken before SelectArrow() changes it: a repaint is also needed when the press only removes
    // an earlier selection.
    const bool wasSelected = m_arrows.arrowSelected;
    SelectArrow(record, hit);
    effects.repaint = wasSelected || m_arrows.arrowSelected;
    // A right press stops after the selection, which Release() uses to choose the popup; it starts
    // no drag.
    if (button != Button::Left)
        return effects;

    if (m_arrows.arrowSelected) {
        m_arrows.dragging = true;
        const TArrowLines & arrow = record->GetArrowLines()[static_cast<std::size_t>(m_arrows.selectedArrow)];
        const int part = arrow.HitTest(x, y);
        if (part == 1 || part == 2) {
            m_arrows.endPointMoving = true;
            m_arrows.hitPart = part;
            // The anchor is the end that stays put: grabbing part 1, the start, anchors the
            // arrow's end, and the other way round.
            const PLATFORM::SurfacePoint anchor = part == 1 ? arrow.end : arrow.start;
            m_arrows.anchorX = anchor.x;
            m_arrows.anchorY = anchor.y;
            m_arrows.endX = m_arrows.drawnX = x;
            m_arrows.endY = m_arrows.drawnY = y;
        }
    }
    if (m_arrows.createArrows && !m_arrows.endPointMoving) {
        // (a grabbed end is reshaped, not drawn anew from)
        m_arrows.dragging = true;
        m_arrows.anchorX = m_arrows.endX = m_arrows.drawnX = x;
        m_arrows.anchorY = m_arrows.endY = m_arrows.drawnY = y;
    }
    else if (scene.cutActive) {
        effects.keepCut = ctrl;
        effects.repaint = true;
        effects.drawCutLine = true;
    }
    else {
        const int field = TextFieldAt(*record, x, y, false);
        if (field >= 0) {
            const TRVTField & f = record->GetTextField(static_cast<std::size_t>(field));
            effects.zoomOff = true;
            m_textFieldMoving = true;
            m_movedTextField = field;
            // The offset keeps the grabbed point under the mouse. A field with left 100 pressed at
            // x = 110 stores -10, so a move to x = 150 puts its left at 140.
            m_offsetX = f.Left() - x;
            m_offsetY = f.Top() - y;
        }
        else if (scene.chart != nullptr) {
            PLATFORM::ChartModel & chart = *scene.chart;
            if (chart.legend.customPosition && inside(scene.legendRect, x, y)) {
                effects.zoomOff = true;
                m_legendMoving = true;
                m_offsetX = chart.legend.left - x;
                m_offsetY = chart.legend.top - y;
            }
            // The title is tried only if the legend was not taken, so where both overlap the
            // legend moves.
            if (!m_legendMoving && chart.title.customPosition && inside(scene.titleRect, x, y)) {
                effects.zoomOff = true;
                m_titleMoving = true;
                m_offsetX = chart.title.left - x;
                m_offsetY = chart.title.top - y;
            }
        }
    }
    return effects;
}

ChartMouseStateMachine::Effects ChartMouseStateMachine::Move(int x, int y, const Scene & scene,
                                                             bool panningAllowed) {
    Effects effects;
    // The pan step is the distance from the previous event, so it must be computed before the last
    // position is overwritten. A press at x = 100 followed by moves to 104 and 109 pans by 4 and
    // then 5.
    if (m_mouseDown && m_rightDown && panningAllowed) {
        effects.panX = x - m_lastX;
        effects.panY = y - m_lastY;
    }
    m_lastX = x;
    m_lastY = y;
    // The cut line follows the mouse even with no button held, hence its place before the button
    // test.
    if (scene.cutActive)
        effects.drawCutLine = true;
    if (!m_mouseDown)
        return effects;
    m_mouseMoved = true;
    // An arrow drag takes precedence and returns here, so nothing else moves with it. The record's
    // arrow stays unchanged until Release(); until then only the end point held here follows the
    // mouse.
    if (m_arrows.dragging) {
        if (m_arrows.createArrows || m_arrows.endPointMoving) {
            m_arrows.endX = m_arrows.drawnX = x;
            m_arrows.endY = m_arrows.drawnY = y;
            effects.repaint = true;
        }
        return effects;
    }
    ChartInfos * record = scene.record;
    if (m_textFieldMoving && record != nullptr &&
        m_movedTextField < static_cast<int>(record->GetTextFieldCount())) {
        TRVTField & field = record->GetTextField(static_cast<std::size_t>(m_movedTextField));
        field.SetPosition(x + m_offsetX, y + m_offsetY);
        field.UpdateBounds(field.Width(), field.Height());
        effects.repaint = true;
    }
    else if ((m_legendMoving || m_titleMoving) && scene.chart != nullptr) {
        int & left = m_legendMoving ? scene.chart->legend.left : scene.chart->title.left;
        int & top = m_legendMoving ? scene.chart->legend.top : scene.chart->title.top;
        top = y + m_offsetY;
        left = x + m_offsetX;
        effects.repaint = true;
    }
    return effects;
}

ChartMouseStateMachine::Effects ChartMouseStateMachine::Release(Button button, int x, int y, const Scene & scene,
                                                                bool axisPopupShown, bool panningAllowed) {
    (void)x;
    (void)y;
    Effects effects;
    m_mouseDown = false;
    m_rightDown = false;
    ChartInfos * record = scene.record;
    // Looked up before the branches below, since both return it and the popup choice depends on
    // it.
    if (record != nullptr)
        effects.textIndex = TextFieldAt(*record, x, y, true);

    // Everything except a plain right click ends its gesture here without a popup. That includes a
    // right drag that was allowed to pan, and a click for which the axis popup is already shown.
    if (axisPopupShown || button != Button::Right || (m_mouseMoved && panningAllowed)) {
        if (m_arrows.dragging && record != nullptr) {
            m_arrows.dragging = false;
            const PLATFORM::SurfacePoint a { m_arrows.anchorX, m_arrows.anchorY };
            const PLATFORM::SurfacePoint e { m_arrows.endX, m_arrows.endY };
            // The two directions are tested separately, so a level or upright arrow qualifies if
            // it is long enough in one of them. A shorter drag adds nothing, which keeps a mere
            // click from leaving a tiny arrow.
            if (m_arrows.createArrows && !m_arrows.endPointMoving && m_mouseMoved &&
                (std::abs(a.x - e.x) >= MinArrowPixels || std::abs(a.y - e.y) >= MinArrowPixels)) {
                TArrowLines arrow(a.x, a.y, e.x, e.y, 5, 8, 8);
                arrow.penWidth = 1;
                arrow.colour = PLATFORM::clBlack;
                arrow.penStyle = PLATFORM::psSolid;
                arrow.visible = true;
                arrow.relative = false;
                arrow.filled = false;
                // Height is passed first here, whereas UpdateRelativePosition() further down is
                // given the width first.
                arrow.SetRelativePosition(scene.height, scene.width);
                record->GetArrowLines().push_back(arrow);
                effects.modified = true;
            }
            if (m_arrows.endPointMoving) {
                if (m_mouseMoved && m_arrows.arrowSelected &&
                    m_arrows.selectedArrow < static_cast<int>(record->GetArrowLines().size())) {
                    TArrowLines & arrow = record->GetArrowLines()[static_cast<std::size_t>(m_arrows.selectedArrow)];
                    // The dragged end takes the mouse position and the other keeps the anchor:
                    // with part 1, start becomes e and end becomes a.
                    arrow.SetStart(m_arrows.hitPart == 1 ? e : a);
                    arrow.SetEnd(m_arrows.hitPart == 1 ? a : e);
                    arrow.SetRelativePosition(scene.height, scene.width);
                    // the arrow as the chart shows it now is what its file keeps
                    effects.modified = true;
                }
                m_arrows.endPointMoving = false;
            }
            effects.repaint = true;
        }
        // Repeated outside the block above, because without a record that block is skipped and the
        // drag would otherwise outlive the button.
        m_arrows.dragging = false;
        m_arrows.endPointMoving = false;
        // Has to be read before the three flags are cleared below. A press and release without a
        // move leaves the chart unmodified.
        if ((m_legendMoving || m_titleMoving) && m_mouseMoved)
            effects.modified = true;
        m_mouseMoved = false;
        m_legendMoving = false;
        m_titleMoving = false;
        if (m_textFieldMoving) {
            m_textFieldMoving = false;
            if (record != nullptr && m_movedTextField < static_cast<int>(record->GetTextFieldCount())) {
                TRVTField & field = record->GetTextField(static_cast<std::size_t>(m_movedTextField));
                field.UpdateBounds(field.Width(), field.Height());
                // The relative position is brought up to date once, at the drop; Move() changes
                // only the absolute one.
                field.UpdateRelativePosition(scene.width, scene.height);
                effects.modified = true;
            }
            effects.repaint = true;
        }
        return effects;
    }

    // a right click without axis and without panning
    m_mouseMoved = false;
    // A selected arrow comes before a text field, and the chart's own popup is what remains when
    // neither was hit.
    if (m_arrows.arrowSelected)
        effects.popup = Popup::Arrows;
    else if (effects.textIndex < 0)
        effects.popup = Popup::Chart;
    else
        effects.popup = Popup::Text;
    return effects;
}

// Keeps the selected mark inside the record in step with the index held here, with at most one
// arrow selected through this class. The old mark is removed first, so an index of -1 or one out
// of range simply deselects and returns false.
bool ChartMouseStateMachine::SelectArrow(ChartInfos * record, int index) {
    if (m_arrows.arrowSelected) {
        if (record != nullptr && m_arrows.selectedArrow >= 0 &&
            m_arrows.selectedArrow < static_cast<int>(record->GetArrowLines().size()))
            record->GetArrowLines()[static_cast<std::size_t>(m_arrows.selectedArrow)].selected = false;
        m_arrows.arrowSelected = false;
    }
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->GetArrowLines().size()))
        return false;
    record->GetArrowLines()[static_cast<std::size_t>(index)].selected = true;
    m_arrows.arrowSelected = true;
    m_arrows.selectedArrow = index;
    return true;
}

bool ChartMouseStateMachine::DeleteSelectedArrow(ChartInfos & record) {
    if (!m_arrows.arrowSelected)
        return false;
    std::vector<TArrowLines> & arrows = record.GetArrowLines();
    // The selection is dropped before erasing because later arrows move down: after deleting arrow
    // 1 of three, index 1 would name the former arrow 2.
    m_arrows.arrowSelected = false;
    if (m_arrows.selectedArrow < 0 || m_arrows.selectedArrow >= static_cast<int>(arrows.size()))
        return false;
    arrows.erase(arrows.begin() + m_arrows.selectedArrow);
    return true;
}

// Forgets the selection without touching any record, so an arrow's own selected mark stays as it
// is; SelectArrow() with -1 clears both.
void ChartMouseStateMachine::ClearSelection() {
    m_arrows.arrowSelected = false;
    m_arrows.selectedArrow = -1;
}

// Gives the line to draw during an arrow drag, from the fixed anchor to the latest mouse position.
// Before the first move it returns false and leaves both points untouched.
bool ChartMouseStateMachine::RubberLine(PLATFORM::SurfacePoint & from, PLATFORM::SurfacePoint & to) const {
    if (!m_arrows.dragging || !m_mouseMoved || !(m_arrows.createArrows || m_arrows.endPointMoving))
        return false;
    from = { m_arrows.anchorX, m_arrows.anchorY };
    to = { m_arrows.drawnX, m_arrows.drawnY };
    return true;
}

// Abandons a gesture in progress without committing it. The arrow selection and the arrow-drawing
// mode are kept.
void ChartMouseStateMachine::Reset() {
    m_mouseDown = m_mouseMoved = m_rightDown = false;
    m_arrows.dragging = m_arrows.endPointMoving = false;
    m_textFieldMoving = m_legendMoving = m_titleMoving = false;
}
