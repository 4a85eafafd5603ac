#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTMOUSESTATEMACHINE_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTMOUSESTATEMACHINE_H

#include "platform/gui/DrawingSurface.h"

class ChartInfos;

namespace PLATFORM {
class ChartModel;
}

/*! The mouse gestures on a chart of the chart window, without widgets: a
    gesture runs press -> moves -> release. A left press selects the arrow
    line under the mouse, grabs the end of a selected arrow, starts a new
    arrow (while arrows are being included), or grabs the text object, the
    legend or the title under the mouse; moves drag what was grabbed; the
    release creates or changes the arrow and says which popup a right click
    opens. The window turns mouse events into these calls and does what the
    answers ask for (repaint, the cut, popups, the changed flag). */
class ChartMouseStateMachine {
public:
    enum class Button { Left, Right, Middle };

    /*! The arrow lines drawn and reshaped by mouse: the window keeps it
        (its other commands select and delete arrows too). */
    struct ArrowEdit {
        bool dragging = false;
        bool createArrows = false;
        bool arrowSelected = false;
        bool endPointMoving = false;
        int hitPart = 0;            ///< 1 start, 2 end of the selected arrow
        int anchorX = 0, anchorY = 0;
        int endX = 0, endY = 0;
        int drawnX = 0, drawnY = 0;
        int selectedArrow = 0;
    };

    /*! Keeps the arrow state itself. */
    ChartMouseStateMachine() : m_arrows(m_ownArrows) {}
    /*! Works on \a arrows (not owned; it must outlive the machine). */
    explicit ChartMouseStateMachine(ArrowEdit & arrows) : m_arrows(arrows) {}
    ChartMouseStateMachine(const ChartMouseStateMachine &) = delete;
    ChartMouseStateMachine & operator=(const ChartMouseStateMachine &) = delete;
    enum class Popup { None, Arrows, Chart, Text };

    /*! Fewer pixels than this in both directions draw no arrow. */
    static const int MinArrowPixels = 6;

    /*! What the window knows of the chart under the mouse. */
    struct Scene {
        ChartInfos *            record = nullptr;   ///< its arrows and text objects
        PLATFORM::ChartModel *  chart = nullptr;    ///< its legend and title
        PLATFORM::SurfaceRect   legendRect;         ///< as last drawn (empty: not shown)
        PLATFORM::SurfaceRect   titleRect;
        bool                    cutActive = false;
        int                     width = 0;          ///< chart pixels
        int                     height = 0;
    };

    /*! What the window is to do after an event. */
    struct Effects {
        bool    repaint = false;
        bool    modified = false;
        bool    zoomOff = false;        ///< a drag took the mouse: no zooming meanwhile
        bool    keepCut = false;        ///< Ctrl+left click in a cut: chart the cut's data
        bool    drawCutLine = false;
        int     panX = 0;               ///< pixels the chart is to pan by (right drag)
        int     panY = 0;
        Popup   popup = Popup::None;    ///< after a right click
        int     textIndex = -1;         ///< the text object under the mouse at the release
    };

    Effects Press(Button button, bool ctrl, int x, int y, const Scene & scene);
    Effects Move(int x, int y, const Scene & scene, bool panningAllowed);
    /*! \a axisPopupShown: the window opened an axis popup for this release. */
    Effects Release(Button button, int x, int y, const Scene & scene, bool axisPopupShown, bool panningAllowed);

    /*! Selects arrow \a index of \a record (-1: none); whether one is
        selected. */
    bool SelectArrow(ChartInfos * record, int index);
    /*! Removes the selected arrow from \a record; false when none is
        selected. */
    bool DeleteSelectedArrow(ChartInfos & record);
    /*! Forgets the selection (the chart changed). */
    void ClearSelection();

    void SetCreateArrows(bool on) { m_arrows.createArrows = on; }
    bool CreateArrows() const { return m_arrows.createArrows; }
    bool ArrowSelected() const { return m_arrows.arrowSelected; }
    int SelectedArrow() const { return m_arrows.selectedArrow; }
    bool TextFieldMoving() const { return m_textFieldMoving; }
    bool LegendMoving() const { return m_legendMoving; }
    bool TitleMoving() const { return m_titleMoving; }
    bool Dragging() const { return m_arrows.dragging; }
    bool MouseDown() const { return m_mouseDown; }
    /*! The rubber line of an arrow being drawn or reshaped; false when none. */
    bool RubberLine(PLATFORM::SurfacePoint & from, PLATFORM::SurfacePoint & to) const;
    /*! Ends a gesture without effect (the chart went away). */
    void Reset();

private:
    static int TextFieldAt(ChartInfos & record, int x, int y, bool lastWins);

    bool    m_mouseDown = false;
    bool    m_mouseMoved = false;
    bool    m_rightDown = false;
    int     m_lastX = 0, m_lastY = 0;
    ArrowEdit   m_ownArrows;
    ArrowEdit & m_arrows;
    bool    m_textFieldMoving = false;
    int     m_movedTextField = -1;
    bool    m_legendMoving = false;
    bool    m_titleMoving = false;
    int     m_offsetX = 0, m_offsetY = 0;
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTMOUSESTATEMACHINE_H
