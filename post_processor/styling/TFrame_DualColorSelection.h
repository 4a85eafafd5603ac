#ifndef POST_PROCESSOR_STYLING_TFRAME_DUALCOLORSELECTION_H
#define POST_PROCESSOR_STYLING_TFRAME_DUALCOLORSELECTION_H

#include <array>
#include <functional>
#include <string>

#include <QWidget>

#include "platform/TColor.h"
#include "post_processor/styling/DualColorMarks.h"

class QLabel;

/*! Chooses two colours at once from 16 colour cells (DualColorMarks):
    a left click moves the first mark, a right or middle click the second.
    The frame stores nothing into a chart; its dialog reads FirstColor()
    and SecondColor(). OnChange runs after clicks, from the first click
    that moved a mark on. */
class TFrame_DualColorSelection : public QWidget {
    Q_OBJECT
public:
    static const int CELL_SIZE = 33;
    static const int FRAME_SIZE = 135;

    explicit TFrame_DualColorSelection(QWidget * owner = nullptr);

    /*! Stores captions and colours and shows the marks. */
    void SetColors(const std::string & firstCaption, const std::string & secondCaption,
                   const std::string & sharedCaption, PLATFORM::TColor first, PLATFORM::TColor second);
    PLATFORM::TColor FirstColor() const { return m_marks.firstColor(); }
    PLATFORM::TColor SecondColor() const { return m_marks.secondColor(); }

    /*! A mouse release on \a sender (one of the cells) with \a button. */
    void panelMouseUp(QObject * sender, Qt::MouseButton button);

    const DualColorMarks & marks() const { return m_marks; }
    /*! The cells in number order (row * 4 + column). */
    const std::array<QLabel *, DualColorMarks::CELLS> & cells() const { return m_cells; }

    std::function<void(TFrame_DualColorSelection *)> OnChange;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void Refresh();

    bool                                        m_eventsEnabled = false;
    std::array<QLabel *, DualColorMarks::CELLS> m_cells{};
    DualColorMarks                              m_marks;
};

#endif // POST_PROCESSOR_STYLING_TFRAME_DUALCOLORSELECTION_H
