/*
 * Builds the options dialog's controls and copies an OptionsStruct into them and back. The
 * constructor creates pages, controls and buttons but reads no options. Execute drives the rest:
 * load fills the controls, the runner shows the form until it is closed, and store copies the
 * controls back after mrOk. Radio groups exchange item indices with the record, so the order of
 * their captions is part of the data mapping. A new option needs a control and a line in both load
 * and store.
 */
#include "post_processor/chart_window/TOptionsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/chart_model/OptionsStruct.h"

namespace {

// The constructor passes the dialog as parent. Adding the box to a page's layout later moves it
// under that page, and Qt's parent ownership deletes it.
QCheckBox * checkBox(QWidget * parent, const char * name, const char * text) {
    QCheckBox * box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QSpinBox * spinEdit(QWidget * parent, const char * name, int minimum, int maximum) {
    QSpinBox * spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // Must precede load, since QSpinBox clamps setValue to its range: with the default 0 to 99, an
    // interval of 500 would end up as 99.
    spin->setRange(minimum, maximum);
    return spin;
}

/*! A tab page with a vertical layout. */
QVBoxLayout * page(QTabWidget * tabs, const char * name, const char * title) {
    QWidget * w = new QWidget(tabs);
    w->setObjectName(name);
    // Tabs are numbered from 0 in the order of these calls, which the constructor relies on when
    // it picks the page shown first.
    tabs->addTab(w, title);
    return new QVBoxLayout(w);
}

} // namespace

// The runner is kept by reference and used by Execute, so it must outlive the dialog.
TOptionsDialog::TOptionsDialog(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    PageControl(new QTabWidget(this)),
    OKBtn(new QPushButton("OK", this)),
    CancelBtn(new QPushButton("Cancel", this)),
    m_runner(runner)
{
    setObjectName("OptionsDialog");
    setWindowTitle("Options");
    PageControl->setObjectName("PageControl");

    QVBoxLayout * update = page(PageControl, "ts_Update", "Update");
    cb_AllowAll = checkBox(this, "cb_AllowAll", "Allow needless Updates");
    cb_CheckUpdate = checkBox(this, "cb_CheckUpdate", "Enable Update Check Timer");
    cb_DisableLiveUpdate = checkBox(this, "cb_DisableLiveUpdate", "Disable needless Live Update");
    // Clamping also reaches the record: a stored interval of 50 is shown as 100, and OK writes 100
    // back even if nobody touched the field.
    se_LiveUpdateTime = spinEdit(this, "se_LiveUpdateTime", 100, 10000);
    se_CheckUpdateTime = spinEdit(this, "se_CheckUpdateTime", 100, 10000);
    se_DisableLiveUpdateTime = spinEdit(this, "se_DisableLiveUpdateTime", 1, 100);
    update->addWidget(cb_AllowAll);
    update->addWidget(cb_CheckUpdate);
    update->addWidget(cb_DisableLiveUpdate);
    // Created without a parent; addLayout below hands it to the page's layout, which also moves
    // its spin boxes and labels onto the page.
    QFormLayout * times = new QFormLayout;
    times->addRow("Live Update \r\nInterval", se_LiveUpdateTime);
    times->addRow("Update Ceck\r\nTimer Interval", se_CheckUpdateTime);
    times->addRow("Waiting time for\r\ndisable Live Update", se_DisableLiveUpdateTime);
    update->addLayout(times);
    update->addStretch(1);

    QVBoxLayout * link = page(PageControl, "ts_DataLink", "DataLink");
    // Item 0 has to remain the automatic link, because load and store translate between this index
    // and the AutoLink flag.
    rg_DataLink = new RadioGroupBox("rg_DataLink", "Data Link", { "Automatic Link", "Copy without Link" }, this);
    cb_AskBeforePaste = checkBox(this, "cb_AskBeforePaste", "Ask Before Paste");
    link->addWidget(rg_DataLink);
    link->addWidget(cb_AskBeforePaste);
    link->addStretch(1);

    QVBoxLayout * window = page(PageControl, "ts_ChartWindow", "ChartWindow");
    cb_HeightConstraint = checkBox(this, "cb_HeightConstraint", "Auto Height Constraint");
    cb_AllowResize = checkBox(this, "cb_AllowResize", "Allow Resize");
    // The four placement fields share one range, so a window partly off the top or left edge, say
    // at -20, keeps its position through an edit.
    se_Top = spinEdit(this, "se_Top", -100, 10000);
    se_Left = spinEdit(this, "se_Left", -100, 10000);
    se_Width = spinEdit(this, "se_Width", -100, 10000);
    se_Height = spinEdit(this, "se_Height", -100, 10000);
    window->addWidget(cb_HeightConstraint);
    window->addWidget(cb_AllowResize);
    QFormLayout * place = new QFormLayout;
    place->addRow("Top", se_Top);
    place->addRow("Left", se_Left);
    place->addRow("Width", se_Width);
    place->addRow("Height", se_Height);
    window->addLayout(place);
    window->addStretch(1);

    QVBoxLayout * colors = page(PageControl, "ts_Colors", "Colors");
    cb_ColorPaletteDlg = checkBox(this, "cb_ColorPaletteDlg", "Show Palette Selection Dialog");
    cb_IntPaletteEntries = checkBox(this, "cb_IntPaletteEntries", "Calculate Palette Values");
    colors->addWidget(cb_ColorPaletteDlg);
    colors->addWidget(cb_IntPaletteEntries);
    colors->addStretch(1);

    QVBoxLayout * animation = page(PageControl, "ts_Animation", "Animation");
    QGroupBox * course = new QGroupBox("Course", this);
    course->setObjectName("gb_Course");
    // The item index goes to and from BeginPoint unchanged (0 first, 1 last, 2 actual chart), so
    // reordering the captions would change the meaning of stored values.
    RadioGroupBegin = new RadioGroupBox("RadioGroupBegin", "Begin", { "First chart", "Last chart", "Actual chart" },
                                        course);
    se_StepSize = spinEdit(course, "se_StepSize", 1, 100);
    se_WaitingTime = spinEdit(course, "se_WaitingTime", 1, 10000);
    // The group box has its own layout; it joins the page as one widget, carrying the radio group
    // and both spin boxes with it.
    QVBoxLayout * courseLayout = new QVBoxLayout(course);
    courseLayout->addWidget(RadioGroupBegin);
    QFormLayout * steps = new QFormLayout;
    steps->addRow("Default step size", se_StepSize);
    steps->addRow("Waiting time in ms", se_WaitingTime);
    courseLayout->addLayout(steps);
    animation->addWidget(course);
    animation->addStretch(1);

    QVBoxLayout * axis = page(PageControl, "ts_Axis", "Axis");
    QGroupBox * axisTitle = new QGroupBox("Axis Title", this);
    axisTitle->setObjectName("gb_AxisTitle");
    // As with the begin choice, the index itself is the stored ASizing value: 0 automatic, 1
    // MaxMinLabelsSize, 2 fixed.
    rg_AxisLabelsSizing = new RadioGroupBox("rg_AxisLabelsSizing", "Axis Label Sizing",
                                            { "Automatic (0)", "MaxMinLabelsSize", "Fixed" }, axisTitle);
    se_AxisLabelsSize = spinEdit(axisTitle, "se_AxisLabelsSize", 0, 100);
    QVBoxLayout * axisLayout = new QVBoxLayout(axisTitle);
    axisLayout->addWidget(rg_AxisLabelsSizing);
    QFormLayout * size = new QFormLayout;
    size->addRow("Axis Label Size", se_AxisLabelsSize);
    axisLayout->addLayout(size);
    axis->addWidget(axisTitle);
    axis->addStretch(1);

    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn->setObjectName("CancelBtn");
    // Both buttons only report a result code; copying the values is left to Execute, so Cancel has
    // nothing to undo.
    connect(OKBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // Index 5 is the sixth page added, "Axis". This has to follow the page calls, since QTabWidget
    // ignores an index that has no tab yet, and a page inserted earlier would shift it.
    PageControl->setCurrentIndex(5);
    resize(360, 300);
}

// Overwrites every option control, so edits left from an earlier cancelled run don't reappear.
// Numbers outside a spin box's range are clamped here.
void TOptionsDialog::load(const OptionsStruct & o) {
    cb_AllowAll->setChecked(o.AllowAll);
    cb_CheckUpdate->setChecked(o.CheckUpdate);
    cb_DisableLiveUpdate->setChecked(o.DisableLiveUpdate);
    se_LiveUpdateTime->setValue(o.LiveUpdateTime);
    se_CheckUpdateTime->setValue(o.CheckUpdateTime);
    se_DisableLiveUpdateTime->setValue(o.DisableLiveUpdateTime);
    rg_DataLink->SetItemIndex(o.AutoLink ? 0 : 1);
    cb_AskBeforePaste->setChecked(o.AskBeforePaste);
    cb_HeightConstraint->setChecked(o.HeightConstraint);
    cb_AllowResize->setChecked(o.AllowResize);
    se_Top->setValue(o.windowTop);
    se_Left->setValue(o.windowLeft);
    se_Width->setValue(o.windowWidth);
    se_Height->setValue(o.windowHeight);
    cb_ColorPaletteDlg->setChecked(o.ColorPaletteDlg);
    cb_IntPaletteEntries->setChecked(o.IntPaletteEntries);
    RadioGroupBegin->SetItemIndex(o.BeginPoint);
    se_StepSize->setValue(o.StepSize);
    se_WaitingTime->setValue(o.WaitingTime);
    rg_AxisLabelsSizing->SetItemIndex(o.ASizing);
    se_AxisLabelsSize->setValue(o.AxisLabelsSize);
}

// Mirror of load, field by field. A field handled in only one of the two would either be shown and
// never saved, or be overwritten with a value that was not loaded.
void TOptionsDialog::store(OptionsStruct & o) const {
    o.AllowAll = cb_AllowAll->isChecked();
    o.CheckUpdate = cb_CheckUpdate->isChecked();
    o.DisableLiveUpdate = cb_DisableLiveUpdate->isChecked();
    o.LiveUpdateTime = se_LiveUpdateTime->value();
    o.CheckUpdateTime = se_CheckUpdateTime->value();
    o.DisableLiveUpdateTime = se_DisableLiveUpdateTime->value();
    // Inverse of the mapping in load: index 0 gives true, any other index false.
    o.AutoLink = rg_DataLink->ItemIndex() == 0;
    o.AskBeforePaste = cb_AskBeforePaste->isChecked();
    o.HeightConstraint = cb_HeightConstraint->isChecked();
    o.AllowResize = cb_AllowResize->isChecked();
    o.windowTop = se_Top->value();
    o.windowLeft = se_Left->value();
    o.windowWidth = se_Width->value();
    o.windowHeight = se_Height->value();
    o.ColorPaletteDlg = cb_ColorPaletteDlg->isChecked();
    o.IntPaletteEntries = cb_IntPaletteEntries->isChecked();
    o.BeginPoint = RadioGroupBegin->ItemIndex();
    o.StepSize = se_StepSize->value();
    o.WaitingTime = se_WaitingTime->value();
    o.ASizing = rg_AxisLabelsSizing->ItemIndex();
    o.AxisLabelsSize = se_AxisLabelsSize->value();
}

bool TOptionsDialog::Execute(OptionsStruct & options) {
    load(options);
    // Any result other than mrOk counts as a cancel and leaves the caller's record as it was.
    if (m_runner.run(*this) != PLATFORM::mrOk)
        return false;
    store(options);
    return true;
}
