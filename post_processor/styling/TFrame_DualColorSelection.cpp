/*
 * Draws the cells of a DualColorMarks as a grid of labels and lets the mouse move its two marks.
 * The labels hold no state of their own: a mouse release reaches eventFilter(), panelMouseUp()
 * turns the label into a cell number for the marks, and Refresh() copies the result back into the
 * labels.
 */
#include "post_processor/styling/TFrame_DualColorSelection.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/gui/QtConversions.h"

using namespace PLATFORM;

TFrame_DualColorSelection::TFrame_DualColorSelection(QWidget * owner) : QWidget(owner) {
    setObjectName(QStringLiteral("frm_dlclrslctn"));
    setFixedSize(FRAME_SIZE, FRAME_SIZE);
    for (int i = 0; i < DualColorMarks::CELLS; ++i) {
        QLabel * cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        // Four cells to a row: cell 6 is column 2, row 1, so it sits at x 66, y 33.
        cell->setGeometry((i % 4) * CELL_SIZE, (i / 4) * CELL_SIZE, CELL_SIZE, CELL_SIZE);
        cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        cell->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint the Window colour that Refresh() puts into its
        // palette.
        cell->setAutoFillBackground(true);
        QFont font = cell->font();
        font.setPointSize(7);
        cell->setFont(font);
        cell->installEventFilter(this);
        m_cells[static_cast<std::size_t>(i)] = cell;
    }
    Refresh();
    m_eventsEnabled = true;
}

void TFrame_DualColorSelection::SetColors(const std::string & firstCaption, const std::string & secondCaption,
                                          const std::string & sharedCaption, TColor first, TColor second) {
    m_marks.setColors(firstCaption, secondCaption, sharedCaption, first, second);
    Refresh();
}

void TFrame_DualColorSelection::Refresh() {
    for (int i = 0; i < DualColorMarks::CELLS; ++i) {
        QLabel * cell = m_cells[static_cast<std::size_t>(i)];
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, toQColor(m_marks.cellColor(i)));
        palette.setColor(QPalette::WindowText, toQColor(m_marks.cellTextColor(i)));
        cell->setPalette(palette);
        cell->setText(QString::fromStdString(m_marks.cellCaption(i)));
    }
}

void TFrame_DualColorSelection::panelMouseUp(QObject * sender, Qt::MouseButton button) {
    if (!m_eventsEnabled)
        return;
    int clicked = -1;
    // Finds the cell by pointer; a sender that is no cell leaves -1 and is ignored.
    for (int i = 0; i < DualColorMarks::CELLS; ++i)
        if (m_cells[static_cast<std::size_t>(i)] == sender)
            clicked = i;
    if (clicked < 0)
        return;
    // The result decides only about OnChange; the cells are redrawn either way.
    const bool notify = m_marks.click(clicked, button == Qt::LeftButton);
    Refresh();
    if (notify && OnChange)
        OnChange(this);
}

bool TFrame_DualColorSelection::eventFilter(QObject * watched, QEvent * event) {
    if (event->type() == QEvent::MouseButtonRelease)
        panelMouseUp(watched, static_cast<QMouseEvent *>(event)->button());
    // The release is watched, not consumed, so the label still receives it.
    return QWidget::eventFilter(watched, event);
}
