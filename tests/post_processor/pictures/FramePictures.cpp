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

using namespace PLATFORM;

namespace {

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

int stylingFramePictures(const QString & folder) {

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
    penFrame.UpdateView(&document);

    const bool ok = save(withColour, folder, "styling_line_style_frame.png") &&
                    save(withoutColour, folder, "styling_line_style_frame_without_colour.png") &&
                    save(penFrame, folder, "styling_chart_pen_frame.png");
    return ok ? 0 : 1;
}
