/*
 * Shows one VOC's saturation vapour density curve, with its properties in labels below.
 * showVocData() stores the substance and runs the form; formShow() then empties the series and
 * calls drawChart(), which takes the points from VocChartModel and fills series 0, the axes and
 * the labels. The one chart model is shared: the view displays it, the check box changes it, and
 * copyPoints() reads points and axis titles back from it.
 */
#include "gui/simulation/TVOCChartForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/simulation/PollutantOptionsModel.h"
#include "gui/common/SimServices.h"
#include "platform/ValueText.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "substances/VocData.h"

namespace MORVENA {

TVOCChartForm::TVOCChartForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("VOCChartForm");
    setWindowTitle("VOC chart");
    setProperty("helpKeyword", "VaporTransChart");
    // Series 0 has to exist before the pointer settings below; the other methods address it by
    // this index as well.
    chart.addSeries("rhosat");
    chart.series(0).pointer.visible = true;
    chart.series(0).pointer.style = PLATFORM::PointerStyle::Circle;
    chart.series(0).pointer.size = 2;
    chart.legend.visible = false;
    view = new PLATFORM::ChartView(this);
    view->setModel(&chart);
    view->setMinimumSize(480, 300);
    auto * options = new QGroupBox("Chart options", this);
    auto * grid = new QGridLayout(options);
    // The order of these captions is tied to labels[] and to the texts array in drawChart(): row i
    // shows captions[i] beside texts[i], so an inserted property has to take the same place in
    // both.
    const char * captions[6] = { "VOC name:", "Alternative names:", "Molecular formula:", "Molar weight in kg/mol:",
                                 "Liquid density in kg/m3:", "Diffusion coeff. in m2/s:" };
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(captions[i], options), i, 0);
        labels[i] = new QLabel(options);
        grid->addWidget(labels[i], i, 1);
    }
    showPointsCheck = new QCheckBox("Show points", options);
    // Set before the toggled signal is connected, so the initial state does not run the handler;
    // it matches the visible pointers set on the series above.
    showPointsCheck->setChecked(true);
    auto * redraw = new QPushButton("Redraw chart", options);
    auto * copy = new QPushButton("Copy data points to clipboard...", options);
    grid->addWidget(showPointsCheck, 0, 2);
    grid->addWidget(redraw, 1, 2);
    grid->addWidget(copy, 2, 2);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(options);
    // Switching the points needs no new calculation: only the pointer flag changes, and the series
    // keeps its data.
    connect(showPointsCheck, &QCheckBox::toggled, this, [this](bool on) {
        chart.series(0).pointer.visible = on;
        chart.changed();
    });
    connect(redraw, &QPushButton::clicked, this, [this]() { drawChart(); });
    connect(copy, &QPushButton::clicked, this, [this]() { copyPoints(); });
}

int TVOCChartForm::showVocData(const POLLUTANT_LIB::VocData & data, const std::string & name) {
    // Only the address is kept, so the substance has to live as long as the form may redraw. Both
    // members are set before the run because drawChart() reads them.
    voc = &data;
    vocName = name;
    setWindowTitle(PLATFORM::qtText("VOC data: " + name));
    return SimServices::runner().run(*this);
}

void TVOCChartForm::formShow() {
    // Cleared here because drawChart() returns early without a substance or without points, and
    // would then leave an earlier curve in place.
    chart.series(0).clear();
    drawChart();
    PLATFORM::ModalForm::formShow();
}

void TVOCChartForm::drawChart() {
    if (voc == nullptr)
        return;
    const std::vector<VocChartPoint> points = VocChartModel::points(*voc);
    if (points.empty())
        return;
    // The literal is split because a hex escape takes in every hex digit that follows: "\xB0C"
    // would be read as one escape, whereas the two parts give the UTF-8 degree sign and then the
    // letter C.
    chart.axis(PLATFORM::AxisKind::Bottom).title = "Temperature [\xC2\xB0" "C]";
    chart.axis(PLATFORM::AxisKind::Bottom).labelMask = "#.###";
    chart.axis(PLATFORM::AxisKind::Left).title = "rhosat in [kg/m3]";
    chart.axis(PLATFORM::AxisKind::Left).labelMask = "#.###";
    PLATFORM::ChartSeries & s = chart.series(0);
    s.clear();
    for (const VocChartPoint & p : points)
        s.addXY(p.x, p.y);
    // Takes the state from the check box again, so that a redraw agrees with what the user chose.
    s.pointer.visible = showPointsCheck->isChecked();
    // The lower end is fixed at 0 and only the upper end follows the data.
    chart.axis(PLATFORM::AxisKind::Left).setMinMax(0, VocChartModel::axisMaximum(points));
    const std::string texts[6] = { vocName, voc->alternativeNames, voc->formula,
                                   PLATFORM::generalFormat(voc->molarMass), PLATFORM::generalFormat(voc->liquidDensity),
                                   VocChartModel::dairLabel(*voc) };
    for (int i = 0; i < 6; ++i)
        labels[i]->setText(PLATFORM::qtText(texts[i]));
    chart.changed();
}

void TVOCChartForm::copyPoints() {
    // Copies what the series holds rather than calculating anew, so the clipboard agrees with the
    // drawn curve. The column titles come from the axes, which drawChart() has set.
    std::vector<VocChartPoint> points;
    const PLATFORM::ChartSeries & s = chart.series(0);
    for (std::size_t i = 0; i < s.count(); ++i)
        points.push_back({ s.x(i), s.y(i) });
    PLATFORM::QtClipboard clipboard;
    clipboard.setText(VocChartModel::clipboardText(points, chart.axis(PLATFORM::AxisKind::Bottom).title,
                                                   chart.axis(PLATFORM::AxisKind::Left).title));
    PLATFORM::GuiServices::messageBoxes().messageDlg("Chart data points have been copied to clipboard (tab separated)!",
                                                     PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
}

} // namespace MORVENA
