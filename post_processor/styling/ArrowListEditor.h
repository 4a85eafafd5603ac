#ifndef POST_PROCESSOR_STYLING_ARROWLISTEDITOR_H
#define POST_PROCESSOR_STYLING_ARROWLISTEDITOR_H

#include <string>
#include <vector>

#include "platform/gui/ChartStyles.h"
#include "post_processor/chart_model/TArrowLines.h"

/*! What the arrow dialog's property controls show of one arrow. */
struct ArrowFields {
    bool relative = false;
    bool visible = true;
    bool filled = false;
    int  fromX = 0, fromY = 0, toX = 0, toY = 0;
    int  headWidth = 4, headHeight = 4;
};

/*! The arrow dialog without widgets: a working copy of a chart's arrows,
    the arrow shown in the property controls and the sample arrow. The
    chart's list is replaced only by commit(). */
class ArrowListEditor {
public:
    /*! Takes a copy of \a arrows; nothing is shown. False when empty. */
    bool open(const std::vector<TArrowLines> & arrows);

    /*! "From.x: <x> From.y: <y>" of the arrow's start point. */
    static std::string entryText(const TArrowLines & arrow);
    std::vector<std::string> entries() const;

    static ArrowFields fieldsOf(const TArrowLines & arrow);
    /*! Writes the controls' values and the pen's width, colour and style into
        arrow \a i (nothing for an index out of range). */
    void store(int i, const ArrowFields & fields, const PLATFORM::ChartPen & pen);

    /*! Index of the arrow shown, -1 for none. */
    int current() const { return m_current; }
    void setCurrent(int i) { m_current = i; }
    bool hasCurrent() const { return m_current >= 0 && m_current < static_cast<int>(m_arrows.size()); }
    TArrowLines & currentArrow() { return m_arrows[static_cast<std::size_t>(m_current)]; }

    /*! Shows or hides the current arrow's head: a hidden head that is shown
        again gets \a penWidth + 4 as width and height, a hidden one 0 and 0. */
    void setHeadVisible(bool on, int penWidth);

    /*! Removes arrow \a selected (nothing when out of range); the shown
        arrow is forgotten. Returns the index to select: the last arrow, -1
        when none is left. */
    int removeArrow(int selected);
    /*! Empties the working list; nothing is shown. */
    void removeAll();

    /*! The sample takes arrow \a i's style and lies across a sample area of
        \a width x \a height pixels, 5 pixels from its ends, at half height. */
    void updateSample(int i, int width, int height);
    const TArrowLines & sample() const { return m_sample; }
    TArrowLines & sample() { return m_sample; }

    /*! Replaces \a chartArrows by the working list; arrows placed relative
        to the chart first get their fractions of \a chartWidth and
        \a chartHeight (kept as they were while the chart has no size). */
    void commit(std::vector<TArrowLines> & chartArrows, int chartWidth, int chartHeight);

    /*! The chart window's "Delete all": empties \a chartArrows; true when
        there was an arrow, that is, when the chart changed. */
    static bool clearArrows(std::vector<TArrowLines> & chartArrows);

    std::vector<TArrowLines> & arrows() { return m_arrows; }
    const std::vector<TArrowLines> & arrows() const { return m_arrows; }

private:
    std::vector<TArrowLines> m_arrows;
    TArrowLines              m_sample;
    int                      m_current = -1;
};

#endif // POST_PROCESSOR_STYLING_ARROWLISTEDITOR_H
