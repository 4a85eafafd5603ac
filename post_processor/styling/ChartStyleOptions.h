#ifndef POST_PROCESSOR_STYLING_CHARTSTYLEOPTIONS_H
#define POST_PROCESSOR_STYLING_CHARTSTYLEOPTIONS_H

#include <string>

#include "platform/gui/ChartModel.h"

/*! The working copy of the chart style dialog, without widgets: the 3D
    view (rotation, offsets, zoom, depth percentage, orthogonal projection)
    and the display switches (3D view, buffered display, clipped points,
    border, OpenGL) of one chart.

    In real time (the default) most edits change the chart at once; apply()
    writes every working value, restore() puts back what the chart had at
    begin() (3D view values and the 3D view, clipping, buffering switches;
    the border and the OpenGL switch stay). changed() is true once an edit
    changed the chart, and after restore() exactly when something that
    restore() keeps differs from begin(). The margins are the dialog's
    MarginRefs; their state at begin() counts for changed() too. */
class ChartStyleOptions {
public:
    /*! The numeric values, each with its track bar or spin edit. */
    enum Value { Elevation, Rotation, Tilt, Perspective, Zoom, Percent3D, HorizOffset, VertOffset };

    /*! Bounds of a value as its control offers them. */
    static int Lowest(Value v);
    static int Highest(Value v);

    /*! How an edit's text turns into a value. */
    struct EditedNumber {
        int     value = 0;
        bool    changed = false;    ///< the changed flag afterwards
        bool    moveTrack = false;  ///< the track bar goes to value (and applies it)
        bool    resetText = false;  ///< the edit shows value again (text was no number)
    };
    /*! A typed text (\a typed and not \a syncing and not empty) is clamped
        to the bounds and moves the track bar, and counts as a change; a
        typed text that is no integer puts \a previous back without
        counting. Other texts (written by the dialog itself) are taken as
        they stand, a text that is no integer keeping \a previous. A value
        other than \a previous always counts as a change. */
    static EditedNumber EditNumber(const std::string & text, bool typed, bool syncing, int previous, int lowest,
                                   int highest, bool changedBefore);

    /*! Reads the chart's values as working values and as the values to
        restore; \a withOpenGL: the chart's OpenGL switch may be changed.
        Real time on, changed off. */
    void begin(PLATFORM::ChartModel & chart, bool withOpenGL);

    PLATFORM::ChartModel * chart() const { return m_chart; }
    bool hasOpenGL() const { return m_withOpenGL; }

    int value(Value v) const;
    /*! A track bar or spin edit moved: the working value; in real time also
        the chart's (the perspective always). Changed when the chart changed
        or (in real time) the value was set. */
    void setValue(Value v, int value);
    /*! The working value only (OK takes the controls' values first). */
    void takeValue(Value v, int value);

    bool view3D() const { return m_work.view3D; }
    bool orthogonal() const { return m_work.orthogonal; }
    bool bufferedDisplay() const { return m_display.bufferedDisplay; }
    bool clipPoints() const { return m_display.clipPoints; }
    bool borderVisible() const { return m_display.borderVisible; }
    bool openGL() const { return m_display.openGL; }
    /*! The switches: the working value, in real time also the chart's.
        The border is a working value only (apply() writes it). */
    void setView3D(bool on);
    void setBufferedDisplay(bool on);
    void setClipPoints(bool on);
    void setOrthogonal(bool on);
    void setBorderVisible(bool on) { m_display.borderVisible = on; }
    void takeOrthogonal(bool on) { m_work.orthogonal = on; }
    /*! Switches OpenGL (only with it; returns false otherwise) at once:
        on makes the view perspective with zoom 70, off orthogonal. */
    bool setOpenGL(bool on);

    bool realTime() const { return m_realTime; }
    void setRealTime(bool on) { m_realTime = on; }

    /*! Every working value onto the chart (margins are the caller's). */
    void apply();
    /*! The values of begin() back onto the chart (margins are the
        caller's); changed off. */
    void restore();

    bool changed() const;
    void markChanged() { m_changed = true; }
    /*! The chart's margins differ from those at begin(). */
    bool marginsMoved() const;

private:
    void applyNow(Value v);
    int & field(PLATFORM::ChartView3DOptions & o, Value v) const;

    PLATFORM::ChartModel *          m_chart = nullptr;
    bool                            m_withOpenGL = false;
    PLATFORM::ChartView3DOptions    m_work;
    PLATFORM::ChartView3DOptions    m_atShow;
    PLATFORM::ChartDisplayOptions   m_display;
    PLATFORM::ChartDisplayOptions   m_displayAtShow;
    int                             m_marginsAtShow[4] = {0, 0, 0, 0};
    bool                            m_realTime = true;
    bool                            m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_CHARTSTYLEOPTIONS_H
