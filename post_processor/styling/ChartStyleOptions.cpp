/*
 * Holds the chart's 3D and display settings twice, as working values and as they were at begin(),
 * next to the live ones on the chart. Setters write the working values and, in real time, the
 * chart too; apply() and restore() copy one of the two sets onto the chart. begin() must come
 * first, and the chart must stay alive afterwards, since only its address is kept. changed()
 * combines a flag set by edits with a comparison of the live chart against the opening state.
 */
#include "post_processor/styling/ChartStyleOptions.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "post_processor/chart_model/MarginRefs.h"

using PLATFORM::ChartView3DOptions;

namespace {

const int OpenGLZoom = 70;

} // namespace

int ChartStyleOptions::Lowest(Value v) {
    return v == Percent3D ? 1 : (v == HorizOffset || v == VertOffset) ? -10000 : 0;
}

int ChartStyleOptions::Highest(Value v) {
    switch (v) {
    case Elevation:
    case Rotation:
    case Tilt:
        return 360;
    case HorizOffset:
    case VertOffset:
        return 10000;
    default:
        return 100;
    }
}

// With previous 90 and bounds 0 to 360, a typed "400" gives 360 and moves the track bar, while a
// typed "abc" keeps 90 and asks for the text to be reset. The same "400" written while syncing is
// taken unclamped as 400. A typed "90" still counts as a change, and changedBefore is carried
// over, so an earlier change is not lost.
ChartStyleOptions::EditedNumber ChartStyleOptions::EditNumber(const std::string & text, bool typed, bool syncing,
                                                              int previous, int lowest, int highest,
                                                              bool changedBefore) {
    EditedNumber r;
    r.value = previous;
    r.changed = changedBefore;
    int number = 0;
    // An empty text lands here even when typed, so resetText stays off and the user can clear the
    // edit before entering a new number.
    if (syncing || !typed || text.empty()) {
        if (PLATFORM::TryStrToInt(text, number))
            r.value = number;
    }
    else if (PLATFORM::TryStrToInt(text, number)) {
        r.changed = true;
        r.value = std::max(lowest, std::min(number, highest));
        r.moveTrack = true;
    }
    else {
        r.resetText = true;
    }
    if (r.value != previous)
        r.changed = true;
    return r;
}

// Maps a value to its member in the given options, so the same code serves the working copy and
// the chart. The reference points into o and lives no longer than it; VertOffset is the default
// case.
int & ChartStyleOptions::field(ChartView3DOptions & o, Value v) const {
    switch (v) {
    case Elevation: return o.elevation;
    case Rotation: return o.rotation;
    case Tilt: return o.tilt;
    case Perspective: return o.perspective;
    case Zoom: return o.zoom;
    case Percent3D: return o.chart3DPercent;
    case HorizOffset: return o.horizOffset;
    default: return o.vertOffset;
    }
}

void ChartStyleOptions::begin(PLATFORM::ChartModel & chart, bool withOpenGL) {
    m_chart = &chart;
    m_withOpenGL = withOpenGL;
    // The working and the opening values start out equal; later edits touch only the working ones.
    m_work = m_atShow = chart.view3D;
    m_display = m_displayAtShow = chart.display;
    for (int side = 0; side < 4; ++side)
        m_marginsAtShow[side] = MarginRefs::ChartMargin(chart, side);
    m_realTime = true;
    m_changed = false;
}

int ChartStyleOptions::value(Value v) const {
    // field() hands out a writable reference, hence the cast; the value is only read here.
    return field(const_cast<ChartView3DOptions &>(m_work), v);
}

void ChartStyleOptions::takeValue(Value v, int value) {
    field(m_work, v) = value;
}

// Needs a chart, which setValue() has checked. An equal value returns early and so causes no
// redraw.
void ChartStyleOptions::applyNow(Value v) {
    int & onChart = field(m_chart->view3D, v);
    if (onChart == value(v))
        return;
    onChart = value(v);
    m_chart->changed();
}

void ChartStyleOptions::setValue(Value v, int value) {
    if (!m_chart)
        return;
    takeValue(v, value);
    // the perspective shows at once in every mode; it counts as a change
    // when it changed the chart, as it stays there unless cancelled
    if (v == Perspective) {
        // Must be tested before applyNow(), which makes the chart's value equal to the new one.
        if (m_chart->view3D.perspective != value)
            m_changed = true;
        applyNow(v);
        return;
    }
    if (m_realTime)
        applyNow(v);
    m_changed = true;
}

// Does not touch m_changed; changed() compares the chart itself with the opening values.
void ChartStyleOptions::setView3D(bool on) {
    m_work.view3D = on;
    if (m_realTime && m_chart && m_chart->view3D.view3D != on) {
        m_chart->view3D.view3D = on;
        m_chart->changed();
    }
}

void ChartStyleOptions::setBufferedDisplay(bool on) {
    m_display.bufferedDisplay = on;
    if (m_realTime && m_chart)
        m_chart->display.bufferedDisplay = on;
}

void ChartStyleOptions::setClipPoints(bool on) {
    m_display.clipPoints = on;
    if (m_realTime && m_chart && m_chart->display.clipPoints != on) {
        m_chart->display.clipPoints = on;
        m_chart->changed();
    }
}

void ChartStyleOptions::setOrthogonal(bool on) {
    m_work.orthogonal = on;
    if (m_realTime && m_chart && m_chart->view3D.orthogonal != on) {
        m_chart->view3D.orthogonal = on;
        m_chart->changed();
    }
    m_changed = true;
}

// Acts on the chart at once, whether or not real time is on. Rotation values edited but not yet
// applied are replaced by the chart's own, while offsets and depth percentage keep their working
// values. Switching off leaves the zoom as it is.
bool ChartStyleOptions::setOpenGL(bool on) {
    if (!m_withOpenGL || !m_chart)
        return false;
    ChartView3DOptions & view = m_chart->view3D;
    m_chart->display.openGL = on;
    m_display.openGL = on;
    // the rotation shows the chart's own values again
    for (Value v : {Elevation, Rotation, Tilt, Perspective})
        takeValue(v, field(view, v));
    if (on) {
        view.orthogonal = false;
        view.zoom = OpenGLZoom;
    }
    else {
        view.orthogonal = true;
    }
    // Copied back so that a later apply(), which replaces the whole 3D view, does not undo the
    // projection and zoom set here.
    m_work.orthogonal = view.orthogonal;
    m_work.zoom = view.zoom;
    m_chart->changed();
    return true;
}

void ChartStyleOptions::apply() {
    if (!m_chart)
        return;
    // Replaces all 3D values in one go. The OpenGL switch is not among the display values below
    // because setOpenGL() has already written it.
    m_chart->view3D = m_work;
    m_chart->display.clipPoints = m_display.clipPoints;
    m_chart->display.bufferedDisplay = m_display.bufferedDisplay;
    m_chart->display.borderVisible = m_display.borderVisible;
    m_chart->changed();
}

void ChartStyleOptions::restore() {
    if (!m_chart)
        return;
    m_chart->view3D = m_atShow;
    m_chart->display.clipPoints = m_displayAtShow.clipPoints;
    m_chart->display.bufferedDisplay = m_displayAtShow.bufferedDisplay;
    // The working copy goes back as well, otherwise a later apply() would bring the cancelled
    // edits onto the chart again.
    m_work = m_atShow;
    m_display.clipPoints = m_displayAtShow.clipPoints;
    m_display.bufferedDisplay = m_displayAtShow.bufferedDisplay;
    m_chart->changed();
    m_changed = false;
}

bool ChartStyleOptions::marginsMoved() const {
    if (!m_chart)
        return false;
    for (int side = 0; side < 4; ++side)
        if (MarginRefs::ChartMargin(*m_chart, side) != m_marginsAtShow[side])
            return true;
    return false;
}

bool ChartStyleOptions::changed() const {
    if (!m_chart)
        return false;
    // The display comparison is why this can stay true after restore(): an OpenGL switch made
    // meanwhile is still on the chart.
    return m_changed || !(m_chart->view3D == m_atShow) || m_chart->display != m_displayAtShow || marginsMoved();
}
