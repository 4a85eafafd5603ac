#include "post_processor/analysis/dialogs/Tfrm_analyzeSmoothing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/BoundedValueCheck.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"
#include "post_processor/data/Dim2DOutp.h"

using PLATFORM::Tfrm_validatingDoubleEdit;

namespace {

const int EXCLUSIVE = PLATFORM::BoundedValueCheck::Exclusive;
const int INCLUSIVE = PLATFORM::BoundedValueCheck::Inclusive;

Tfrm_validatingDoubleEdit * numberEdit(const char * name, QWidget * parent) {
    auto * edit = new Tfrm_validatingDoubleEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QSlider * trackBar(const char * name, int minimum, int maximum, QWidget * parent) {
    auto * bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    return bar;
}

/*! One page: the range's two ends over their edits, the value edit and
    the track bar. */
void layOutPage(QWidget * page, QWidget * extra, const char * valueCaption, Tfrm_validatingDoubleEdit * lower,
                Tfrm_validatingDoubleEdit * upper, Tfrm_validatingDoubleEdit * value, QSlider * bar) {
    auto * grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Minimum", page), 0, 0);
    grid->addWidget(new QLabel(valueCaption, page), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Maximum", page), 0, 2, Qt::AlignRight);
    grid->addWidget(lower, 1, 0);
    grid->addWidget(value, 1, 1);
    grid->addWidget(upper, 1, 2);
    grid->addWidget(bar, 2, 0, 1, 3);
    if (extra != nullptr)
        grid->addWidget(extra, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
}

} // namespace

Tfrm_analyzeSmoothing::Tfrm_analyzeSmoothing(QWidget * owner, ChartWindowServices & window,
                                             PLATFORM::MessageBoxes & boxes)
    : PLATFORM::ModalForm(owner), m_curve(window)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("frm_analyzeSmoothing");
    setWindowTitle("Smoothing Curve");

    lbl_dataName = new QLabel(this);
    lbl_dataName->setObjectName("lbl_dataName");
    lbl_dataName->setMinimumWidth(300);
    pgc_1 = new QTabWidget(this);
    pgc_1->setObjectName("pgc_1");
    ts_exponential = new QWidget;
    ts_exponential->setObjectName("ts_exponential");
    ts_movingAverage = new QWidget;
    ts_movingAverage->setObjectName("ts_movingAverage");
    pgc_1->addTab(ts_exponential, "Exponential");
    pgc_1->addTab(ts_movingAverage, "Moving Average");

    chk_doubleSmooth = new QCheckBox("Trend correction", ts_exponential);
    chk_doubleSmooth->setObjectName("chk_doubleSmooth");
    frm_dbledt_min = numberEdit("frm_dbledt_min", ts_exponential);
    frm_dbledt_max = numberEdit("frm_dbledt_max", ts_exponential);
    frm_dbledt_value = numberEdit("frm_dbledt_value", ts_exponential);
    trckbr_alpha = trackBar("trckbr_alpha", 0, 100, ts_exponential);
    layOutPage(ts_exponential, chk_doubleSmooth, "Alpha", frm_dbledt_min, frm_dbledt_max, frm_dbledt_value,
               trckbr_alpha);

    frm_dbledt_minMA = numberEdit("frm_dbledt_minMA", ts_movingAverage);
    frm_dbledt_maxMA = numberEdit("frm_dbledt_maxMA", ts_movingAverage);
    frm_dbledt_valMA = numberEdit("frm_dbledt_valMA", ts_movingAverage);
    trckbr_movingAverage = trackBar("trckbr_movingAverage", 1, 100, ts_movingAverage);
    layOutPage(ts_movingAverage, nullptr, "Points", frm_dbledt_minMA, frm_dbledt_maxMA, frm_dbledt_valMA,
               trckbr_movingAverage);

    btn_Cancel = new QPushButton("Close", this);
    btn_Cancel->setObjectName("btn_Cancel");
    auto * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Cancel);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(lbl_dataName);
    layout->addWidget(pgc_1);
    layout->addLayout(buttons);

    const auto alphaConfirmed = [this](Tfrm_validatingDoubleEdit & e) { alphaEditConfirmed(e); };
    const auto windowConfirmed = [this](Tfrm_validatingDoubleEdit & e) { windowEditConfirmed(e); };

    frm_dbledt_min->setMinValue(0, INCLUSIVE, "");
    frm_dbledt_min->setMaxValue(SmoothingCurve::INITIAL_ALPHA, EXCLUSIVE, "");
    frm_dbledt_min->OnEditingDone = alphaConfirmed;
    frm_dbledt_min->setValue(0);
    frm_dbledt_max->setMinValue(SmoothingCurve::INITIAL_ALPHA, EXCLUSIVE, "");
    frm_dbledt_max->setMaxValue(1, INCLUSIVE, "");
    frm_dbledt_max->OnEditingDone = alphaConfirmed;
    frm_dbledt_max->setValue(1);
    frm_dbledt_value->setMinValue(0, EXCLUSIVE, "");
    frm_dbledt_value->setMaxValue(1, EXCLUSIVE, "");
    frm_dbledt_value->OnEditingDone = alphaConfirmed;
    frm_dbledt_value->setValue(SmoothingCurve::INITIAL_ALPHA);
    moveQuietly(trckbr_alpha, SmoothingCurve::alphaToPosition(SmoothingCurve::INITIAL_ALPHA, 0, 1));

    const double window0 = SmoothingCurve::INITIAL_WINDOW;
    frm_dbledt_minMA->setMinValue(1, INCLUSIVE, "");
    frm_dbledt_minMA->setMaxValue(window0, EXCLUSIVE, "");
    frm_dbledt_minMA->OnEditingDone = windowConfirmed;
    frm_dbledt_minMA->setValue(1);
    frm_dbledt_maxMA->setMinValue(window0, EXCLUSIVE, "");
    frm_dbledt_maxMA->OnEditingDone = windowConfirmed;
    frm_dbledt_maxMA->setValue(100);
    frm_dbledt_valMA->setMinValue(1, INCLUSIVE, "");
    frm_dbledt_valMA->setMaxValue(100, INCLUSIVE, "");
    frm_dbledt_valMA->OnEditingDone = windowConfirmed;
    frm_dbledt_valMA->setValue(window0);
    moveQuietly(trckbr_movingAverage, SmoothingCurve::INITIAL_WINDOW);

    connect(trckbr_alpha, &QSlider::valueChanged, this, [this]() { trckbr_alphaChange(); });
    connect(trckbr_movingAverage, &QSlider::valueChanged, this, [this]() { trckbr_movingAverageChange(); });
    connect(chk_doubleSmooth, &QCheckBox::clicked, this, [this]() { chk_doubleSmoothClick(); });
    connect(pgc_1, &QTabWidget::currentChanged, this, [this]() { pgc_1Change(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    std::string errorText;
    if (!m_curve.create(errorText)) {
        boxes.messageDlg("Data not valid.\n" + errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    if (m_curve.source() != nullptr)
        lbl_dataName->setText(QString::fromStdString(
            elidedPath(m_curve.source()->name(), lbl_dataName->minimumWidth(), lbl_dataName->font())));
    pgc_1->setCurrentIndex(0);
    adjustSize();
}

void Tfrm_analyzeSmoothing::formShow() {
    PLATFORM::ModalForm::formShow();
    if (m_curve.smoothedId() == -1)
        closeWith(PLATFORM::mrCancel);
}

void Tfrm_analyzeSmoothing::moveQuietly(QSlider * bar, int position) {
    const bool react = m_reactToChanges;
    m_reactToChanges = false;
    bar->setValue(position);
    m_reactToChanges = react;
}

void Tfrm_analyzeSmoothing::trckbr_alphaChange() {
    if (!active())
        return;
    const double alpha = SmoothingCurve::positionToAlpha(trckbr_alpha->value(), frm_dbledt_min->value(),
                                                         frm_dbledt_max->value());
    frm_dbledt_value->setValue(alpha);
    m_curve.setAlpha(alpha);
}

void Tfrm_analyzeSmoothing::chk_doubleSmoothClick() {
    m_curve.setTrendCorrection(chk_doubleSmooth->isChecked());
}

void Tfrm_analyzeSmoothing::trckbr_movingAverageChange() {
    if (!active())
        return;
    frm_dbledt_valMA->setValue(trckbr_movingAverage->value());
    m_curve.setWindow(trckbr_movingAverage->value());
}

void Tfrm_analyzeSmoothing::pgc_1Change() {
    if (!active())
        return;
    if (pgc_1->currentIndex() != 0)
        m_curve.setWindow(trckbr_movingAverage->value());
    else
        m_curve.useExponential(chk_doubleSmooth->isChecked(),
                               SmoothingCurve::positionToAlpha(trckbr_alpha->value(), frm_dbledt_min->value(),
                                                               frm_dbledt_max->value()));
}

void Tfrm_analyzeSmoothing::alphaEditConfirmed(Tfrm_validatingDoubleEdit & sender) {
    // A number the edit refuses (red, outside its bounds or no number) moves
    // neither the other bounds nor the track bar: an end typed onto the other
    // one would leave an empty range, whose positions divide by zero.
    if (!sender.isValid())
        return;
    const double a = frm_dbledt_min->value();
    const double b = frm_dbledt_max->value();
    const double c = frm_dbledt_value->value();
    if (&sender == frm_dbledt_min) {
        frm_dbledt_max->setMinValue(a, EXCLUSIVE, "");
        frm_dbledt_value->setMinValue(a, EXCLUSIVE, "");
        moveQuietly(trckbr_alpha, SmoothingCurve::alphaToPosition(c, a, b));
    }
    else if (&sender == frm_dbledt_max) {
        frm_dbledt_min->setMaxValue(b, EXCLUSIVE, "");
        frm_dbledt_value->setMaxValue(b, EXCLUSIVE, "");
        moveQuietly(trckbr_alpha, SmoothingCurve::alphaToPosition(c, a, b));
    }
    else if (&sender == frm_dbledt_value) {
        frm_dbledt_max->setMinValue(c, EXCLUSIVE, "");
        frm_dbledt_min->setMaxValue(c, EXCLUSIVE, "");
        trckbr_alpha->setValue(SmoothingCurve::alphaToPosition(c, a, b));
    }
}

void Tfrm_analyzeSmoothing::windowEditConfirmed(Tfrm_validatingDoubleEdit & sender) {
    // as for the factor: a refused number leaves the range and the bar alone
    if (!sender.isValid())
        return;
    const double a = frm_dbledt_minMA->value();
    const double b = frm_dbledt_maxMA->value();
    const double c = frm_dbledt_valMA->value();
    if (&sender == frm_dbledt_valMA) {
        frm_dbledt_maxMA->setMinValue(c, EXCLUSIVE, "");
        frm_dbledt_minMA->setMaxValue(c, EXCLUSIVE, "");
        trckbr_movingAverage->setValue(SmoothingCurve::trackNumber(c));
        return;
    }
    const bool lower = &sender == frm_dbledt_minMA;
    if (!lower && &sender != frm_dbledt_maxMA)
        return;
    if (lower) {
        frm_dbledt_maxMA->setMinValue(a, EXCLUSIVE, "");
        frm_dbledt_valMA->setMinValue(a, EXCLUSIVE, "");
    }
    else {
        frm_dbledt_minMA->setMaxValue(b, EXCLUSIVE, "");
        frm_dbledt_valMA->setMaxValue(b, EXCLUSIVE, "");
    }
    const bool react = m_reactToChanges;
    m_reactToChanges = false;
    if (lower)
        trckbr_movingAverage->setMinimum(SmoothingCurve::trackNumber(a));
    else
        trckbr_movingAverage->setMaximum(SmoothingCurve::trackNumber(b));
    trckbr_movingAverage->setValue(SmoothingCurve::trackNumber(c));
    m_reactToChanges = react;
}

void runSmoothingDialog(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner) {
    Tfrm_analyzeSmoothing dialog(nullptr, window, boxes);
    if (dialog.smoothedId() != -1)
        runner.run(dialog);
}

void runSmoothingDialog(ChartWindowServices & window) {
    PLATFORM::QtModalRunner runner;
    runSmoothingDialog(window, PLATFORM::GuiServices::messageBoxes(), runner);
}
