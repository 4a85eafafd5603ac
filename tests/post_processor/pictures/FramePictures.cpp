// Shows the line-style frames and the chart-pen frame bound to pens and
// writes a picture of each to the given folder.

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "platform/gui/ChartStyles.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/PictureRunner.h"

using namespace PLATFORM;

namespace {

// Shows the widget and writes its picture, returning false if it is not exposed in time or the
// file cannot be written. The widget stays shown, so the caller can grab it again for its checks.
bool save(QWidget & widget, const QString & folder, const char * name) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Works in two stages: first all three pictures are written, then the frames are grabbed again and
// examined for pen colours and label texts. Returns 1 as soon as either stage fails.
int stylingFramePictures(const QString & folder) {

    // The frames and the document receive the address of their pen, so each pen is declared before
    // its user and outlives it.
    ChartPen dashed;
    dashed.color = clMaroon;
    dashed.style = psDash;
    TLineStyleFrame withColour;
    withColour.SetPen(&dashed);

    ChartPen wide;
    wide.width = 3;
    TLineStyleFrameOCol withoutColour;
    withoutColour.SetPen(&wide);

    ChartPen grid;
    grid.color = clSilver;
    grid.width = 12;
    ChartPenDocument document("MajorGrid", &grid);
    TFrame_TChartPen penFrame;
    penFrame.SetDocument(&document);
    // The view is filled by an explicit call after the document is set, before the frame is shown.
    penFrame.UpdateView(&document);

    // The chain stops at the first failure, so later frames are then neither shown nor written.
    const bool ok = save(withColour, folder, "styling_line_style_frame.png") &&
                    save(withoutColour, folder, "styling_line_style_frame_without_colour.png") &&
                    save(penFrame, folder, "styling_chart_pen_frame.png");
    if (!ok)
        return 1;
    // The frames show their pens: the maroon of the dashed pen in the frame
    // with colour, the silver of the grid pen in the pen frame, and every
    // label its text.
    try {
        // The check looks at a fresh grab, not at the saved file. Converting to RGB32 gives the
        // pixel checks one known format on every platform.
        const QImage coloured = withColour.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A few stray pixels are not enough: with fewer than 10 matches the pen counts as not
        // shown.
        if (test_support::countColour(coloured, coloured.rect(), clMaroon, 30) < 10)
            throw std::runtime_error("styling_line_style_frame.png: the pen's maroon is not shown");
        test_support::checkFormLabels(withColour, coloured, "styling_line_style_frame.png");
        // This pen was given only a width and its frame offers no colour, so just the labels are
        // checked.
        const QImage plain = withoutColour.grab().toImage().convertToFormat(QImage::Format_RGB32);
        test_support::checkFormLabels(withoutColour, plain, "styling_line_style_frame_without_colour.png");
        const QImage pen = penFrame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (test_support::countColour(pen, pen.rect(), clSilver, 16) < 10)
            throw std::runtime_error("styling_chart_pen_frame.png: the grid pen's silver is not shown");
        test_support::checkFormLabels(penFrame, pen, "styling_chart_pen_frame.png");
    }
    catch (const std::runtime_error & e) {
        // Each check names its picture in the message, so the printed line tells which frame
        // failed.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
