/*
 * Shows a running cut in a tool window of its own and ties the life of that window to the cut. The
 * factory creates, places and shows the window; UpdateDisplay then recomputes the chart model in
 * m_display and redraws the view on it. Ending works from both sides: closing the window toggles
 * the cut off, and the cut's Dispose hides the window and defers its deletion.
 */
#include "post_processor/chart_data/dialogs/TCutChartForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/gui/ChartSeries.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/WindowFrame.h"

TCutChartForm::TCutChartForm(CutChart & cut) : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
                                               m_cut(cut), m_display(cut) {
    setObjectName("TCutChartForm");
    setWindowTitle("Cut Chart");
    setMinimumSize(360, 260);
    resize(480, 340);

    cht_Cut = new PLATFORM::ChartView(this);
    cht_Cut->setObjectName("cht_Cut");
    cht_Cut->setBackground(Qt::white);
    cht_Cut->setModel(&m_display.chart());

    stat_1 = new QStatusBar(this);
    stat_1->setObjectName("stat_1");
    stat_1->setSizeGripEnabled(false);
    for (const char * text : {"CTRL-Click or INSERT to save the line", "ESC to end the process"}) {
        // The labels need no parent here, since addWidget makes the status bar their owner.
        QLabel * panel = new QLabel(text);
        panel->setMinimumWidth(300);
        stat_1->addWidget(panel);
    }

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cht_Cut, 1);
    layout->addWidget(stat_1);
}

// The model lives in the member m_display, which is destroyed before the QWidget base deletes the
// child view, so the view has to let go of it first.
TCutChartForm::~TCutChartForm() {
    cht_Cut->setModel(nullptr);
}

void TCutChartForm::UpdateDisplay() {
    m_display.UpdateDisplay();
    cht_Cut->refresh();
}

void TCutChartForm::Dispose() {
    // Marks the window as given up before anything else, so that a close event arriving before the
    // deletion does not toggle the cut again.
    m_disposing = true;
    hide();
    deleteLater();
}

void TCutChartForm::keyPressEvent(QKeyEvent * event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TCutChartForm::closeEvent(QCloseEvent * event) {
    // Toggling is limited to an active cut that still owns this very window; otherwise closing an
    // outdated window would switch the cut's state.
    QWidget::closeEvent(event);
    // the cut lets the window go; its deletion waits for the event loop
    if (!m_disposing && m_cut.isActive() && m_cut.cutWindow() == this)
        m_cut.Toggle();
}

CutChart::WindowFactory TCutChartForm::factory() {
    return [](CutChart & cut) -> CutChartWindow * {
        TCutChartForm * form = new TCutChartForm(cut);
        // its frame at the top right corner of the work area
        PLATFORM::WindowFrame::place(*form, [form]() {
            const QRect area = PLATFORM::WindowFrame::workArea();
            QRect frame = PLATFORM::WindowFrame::geometry(*form);
            // Both rectangles use QRect's inclusive right edge: with a work area of x 0 to 1919,
            // the last column of the frame is 1919.
            frame.moveTopRight(QPoint(area.right(), area.top()));
            return frame;
        });
        form->show();
        return form;
    };
}

CutChart::CursorValues TCutChartForm::cursorValues(PLATFORM::ChartView & view) {
    // The returned function may outlive the view, so it holds a guarded pointer and returns false
    // once the view is gone, leaving both values untouched.
    QPointer<PLATFORM::ChartView> guard(&view);
    return [guard](const PLATFORM::ChartSeries & series, int x, int y, double & first, double & second) {
        if (guard.isNull())
            return false;
        QCPAxis * horizontal = guard->plotAxis(series.horizAxis);
        QCPAxis * vertical = guard->plotAxis(series.vertAxis);
        if (horizontal == nullptr || vertical == nullptr)
            return false;
        first = horizontal->pixelToCoord(x);
        second = vertical->pixelToCoord(y);
        return true;
    };
}
