#ifndef POST_PROCESSOR_STYLING_SIXTEENCOLOURGRID_H
#define POST_PROCESSOR_STYLING_SIXTEENCOLOURGRID_H

#include <array>

#include <QWidget>

#include "platform/TColor.h"

/*! A 4 x 4 grid of the 16 standard colours (black, maroon, green, olive,
    navy, purple, teal, gray, silver, red, lime, yellow, blue, fuchsia,
    aqua, white, row by row). One cell is the foreground cell (marked
    "FG"), chosen by a left click or from code; either raises changed().
    The selection is a cell framed for the eye only. A grid with a
    background cell (setBackgroundIndex()) also has a second colour, chosen
    by a right click and marked "BG" ("FB" on a cell holding both). */
class SixteenColourGrid : public QWidget {
    Q_OBJECT
public:
    static const int CELLS = 16;
    static const std::array<PLATFORM::TColor, CELLS> & standardColours();

    explicit SixteenColourGrid(QWidget * parent = nullptr);

    int foregroundIndex() const { return m_foreground; }
    /*! Sets the foreground cell (0 to 15; others are ignored); raises
        changed() when it moves. */
    void setForegroundIndex(int index);
    PLATFORM::TColor foregroundColor() const { return standardColours()[m_foreground]; }

    int selection() const { return m_selection; }
    void setSelection(int index);

    /*! The cell at \a pos, -1 outside the cells. */
    int cellAt(const QPoint & pos) const;
    QRect cellRect(int index) const;

    QSize sizeHint() const override;

    /*! The background cell; -1 (the start) for a grid without one. */
    int backgroundIndex() const { return m_background; }
    /*! Sets the background cell (0 to 15; others are ignored); raises
        changed() when it moves. */
    void setBackgroundIndex(int index);
    PLATFORM::TColor backgroundColor() const { return m_background < 0 ? PLATFORM::clNone : standardColours()[m_background]; }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent * event) override;
    void mousePressEvent(QMouseEvent * event) override;

private:
    int m_foreground = 0;
    int m_selection = 0;
    int m_background = -1;
};

#endif // POST_PROCESSOR_STYLING_SIXTEENCOLOURGRID_H
