// Writes pictures of the GUI pieces to the folder given as argument:
// the string grid with colours, flags and ranges, a chart and the rich-text
// view, each alone and together in one window. Exit code 0 when every
// picture was written.

#include <cmath>
#include <iostream>

#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "base/Exception.h"
#include "grid/TXRStringGrid.h"
#include "platform/NumberText.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/WindowCapture.h"

using namespace PLATFORM;

namespace {

// Fills a 6 by 9 grid so that one picture shows its different looks. The flagged cells in rows 2
// and 3 stay clear of the selected ranges below, because a selected cell is painted in the
// selection colour even when it is also flagged as changed.
void fillGrid(TXRStringGrid & grid) {
    grid.SetColCount(6);
    grid.SetRowCount(9);
    grid.SetExtOptions(xrOption(xrgoMultiSelect) | xrOption(xrgoBorderSelect) | xrOption(xrgoChangedColoring)
                       | xrOption(xrgoInsertedColoring));
    // Five heads for six columns: column 5 gets no text.
    const char * heads[] = { "No.", "Length", "Width", "Area", "Note" };
    for (int c = 0; c < 5; ++c)
        grid.SetCells(c, 0, heads[c]);
    // Row 0 holds the heads, so the data runs from row 1 to row 8. Row 4, for example, shows 3.00,
    // 1.90 and 5.700.
    for (int r = 1; r < grid.RowCount(); ++r) {
        grid.SetCells(0, r, std::to_string(r));
        grid.SetCells(1, r, FormatFloat("0.00", 0.75 * r));
        grid.SetCells(2, r, FormatFloat("0.00", 1.5 + 0.1 * r));
        grid.SetCells(3, r, FormatFloat("0.000", 0.75 * r * (1.5 + 0.1 * r)));
        for (int c = 1; c <= 3; ++c)
            grid.GetProperty(c, r).Alignment = 2;
    }
    grid.SetCells(4, 1, "centred");
    grid.GetProperty(4, 1).Alignment = 1;
    grid.SetCellColor(4, 2, clLime);
    grid.SetCells(4, 2, "lime");
    grid.SetCellColor(4, 3, clWhite);
    // The cell and its font get the same colour on purpose: the drawing decision replaces white on
    // white by black text, so the note stays readable in the picture.
    grid.GetProperty(4, 3).Font().color = clWhite;
    grid.SetCells(4, 3, "white on white");
    grid.GetProperty(4, 4).Font().style = FontRecord::fsBold | FontRecord::fsItalic;
    grid.SetCells(4, 4, "bold italic");
    // These flags show as colours because changed and inserted colouring were switched on in the
    // extended options above.
    grid.GetProperty(1, 2).include(XRGridProperties::changed);
    grid.GetProperty(2, 2).include(XRGridProperties::changed);
    grid.GetProperty(1, 3).include(XRGridProperties::inserted);
    grid.GetProperty(2, 3).include(XRGridProperties::inserted);
    // Two ranges: a dragged rectangle and one added with Ctrl.
    XRGridModel & m = grid.model();
    // Press at (1,5) and release at (2,6) select 2 by 2 cells. The later press carries Ctrl, and
    // with multi-select on it adds (3,8) instead of replacing them.
    m.mouseDown(XRGridModel::MB_LEFT, 0, 1, 5);
    m.mouseMove(2, 6);
    m.mouseUp(XRGridModel::MB_LEFT, 2, 6);
    m.mouseDown(XRGridModel::MB_LEFT, XRGridModel::SS_CTRL, 3, 8);
    m.mouseUp(XRGridModel::MB_LEFT, 3, 8);
}

// Sets up two decay curves over 0 to 100 days. Their values stay above zero, as the logarithmic
// axis needs: the first falls from 202 to about 3.35, the second from 55 to about 9.1.
void fillChart(ChartModel & chart) {
    chart.title.text = { "Moisture content over time" };
    chart.axis(AxisKind::Bottom).title = "Time [d]";
    chart.axis(AxisKind::Left).title = "Moisture [kg/m3]";
    chart.axis(AxisKind::Left).logarithmic = true;
    // Labels just the powers of ten: 100 gives the exponent 2 and is written, 50 gives about 1.699
    // and gets an empty label. The tolerance absorbs rounding in log10.
    chart.axis(AxisKind::Left).labelCallback = [](double v) {
        const double e = std::log10(v);
        return std::fabs(e - std::round(e)) < 1e-9 ? FloatToStr(v) : std::string();
    };
    chart.axis(AxisKind::Bottom).labelMask = "##0.#";
    LineSeries & a = chart.addSeries("Brick");
    a.pen.color = clRed;
    a.pen.width = 2;
    LineSeries & b = chart.addSeries("Mortar");
    b.pen.color = clBlue;
    b.pointer.visible = true;
    b.pointer.style = PointerStyle::Circle;
    for (int i = 0; i <= 40; ++i) {
        const double t = i * 2.5;
        a.addXY(t, 2.0 + 200.0 * std::exp(-t / 20.0));
        // Every fourth step gives 11 marked points, against 41 points in the first series.
        if (i % 4 == 0)
            b.addXY(t, 5.0 + 50.0 * std::exp(-t / 40.0));
    }
}

} // namespace

int main(int argc, char ** argv) {
    GuiApplication app(argc, argv);
    app.setApplicationName("Gallery");
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
    if (!QDir().mkpath(folder)) {
        std::cerr << "cannot create " << folder.toStdString() << "\n";
        return 1;
    }
    const std::string out = folder.toStdString() + "/";

    // Declared before the window, so these two are destroyed after it; the chart view is handed a
    // pointer to the chart.
    RichDocument document;
    ChartModel chart;
    QWidget window;
    window.setObjectName("Gallery");
    window.setWindowTitle("Gallery");
    auto * layout = new QHBoxLayout(&window);
    auto * left = new QVBoxLayout;
    layout->addLayout(left, 0);

    // Created without a parent: adding it to a layout that belongs to the window makes the window
    // its owner, which also deletes it. The same holds for the two views below.
    auto * grid = new TXRStringGrid;
    grid->setObjectName("XRStringGrid");
    fillGrid(*grid);
    grid->SetColWidth(4, 110);
    grid->setFixedSize(440, 240);
    left->addWidget(grid);

    document.setHtml("<h3>Chart text</h3><p>Plain, <b>bold</b>, <i>italic</i> and "
                     "<span style='color:#c00000'>red</span> text.</p><ul><li>one item</li><li>another</li></ul>");
    auto * rich = new RichTextView;
    rich->setObjectName("RichTextView");
    rich->showDocument(document);
    rich->setFixedSize(440, 170);
    left->addWidget(rich);

    fillChart(chart);
    auto * view = new ChartView;
    view->setObjectName("ChartView");
    view->setMinimumSize(520, 420);
    view->setModel(&chart);
    layout->addWidget(view, 1);

    window.resize(1000, 440);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::cerr << "the gallery window was not shown\n";
        return 1;
    }
    // Keeps the event loop running a little longer, so that events still queued after the exposure
    // are handled before the captures.
    QTest::qWait(100);
    // The first picture that fails ends the run with exit code 1; the ones after it are not tried.
    try {
        saveWindowPng(window, out + "gallery.png");
        saveWindowPng(*grid, out + "xrstringgrid.png");
        saveWindowPng(*view, out + "chart.png");
        saveWindowPng(*rich, out + "richtext.png");
    }
    catch (const ZBL::Exception & ex) {
        std::cerr << ex.what() << "\n";
        return 1;
    }
    std::cout << "pictures written to " << out << "\n";
    return 0;
}
