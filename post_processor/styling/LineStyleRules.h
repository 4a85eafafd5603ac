#ifndef POST_PROCESSOR_STYLING_LINESTYLERULES_H
#define POST_PROCESSOR_STYLING_LINESTYLERULES_H

#include <string>

#include "platform/gui/ChartStyles.h"

/*! What a line-style frame shows and writes, without its widgets: the width
    edit (0 to 10), the style row, and the pen bound to the frame.

    Width and style follow each other: width 0 goes with style clear and
    clear with width 0; a width above 1 forces solid; while the style is not
    solid the width edit is disabled and holds 1 (0 for clear). Every edit of
    the user is written into the bound pen at once; binding only shows the
    pen's values and corrects nothing. */
class LineStyleRules {
public:
    static const int MIN_WIDTH = 0;
    static const int MAX_WIDTH = 10;

    /*! \a withColour: the colour is part of the frame and written into the
        pen with style and width. */
    explicit LineStyleRules(bool withColour);

    /*! Binds \a pen (not owned; null leaves the binding as it was) and shows
        its width (within the edit's range) and style; the pen keeps its
        values and the edit keeps its enabled state. */
    void bind(PLATFORM::ChartPen * pen);
    PLATFORM::ChartPen * pen() const { return m_pen; }

    /*! The width edit changed. \a typed: its text was typed by the user;
        \a text: the edit's text; \a value: the edit's value. A typed text
        that is not a whole number is undone: the edit shows the old width
        again. */
    void widthChanged(bool typed, const std::string & text, int value);
    /*! Row \a row of the style list was chosen. */
    void styleChosen(int row);
    /*! The colour was chosen (frames with colour only). */
    void colourChosen(PLATFORM::TColor colour);

    int width() const { return m_width; }
    int style() const { return m_style; }
    PLATFORM::TColor colour() const { return m_colour; }
    /*! What the controls show. */
    int editValue() const { return m_editValue; }
    bool editEnabled() const { return m_editEnabled; }
    int styleRow() const { return m_styleRow; }

    /*! Writes colour (frames with colour), style and width into the bound pen. */
    void writePen();

private:
    void showWidth(int width);

    bool                 m_withColour;
    PLATFORM::ChartPen * m_pen = nullptr;
    PLATFORM::TColor     m_colour = 0;
    int                  m_width = 1;
    int                  m_style = PLATFORM::psSolid;
    int                  m_editValue = 1;
    bool                 m_editEnabled = true;
    int                  m_styleRow = 0;
};

#endif // POST_PROCESSOR_STYLING_LINESTYLERULES_H
