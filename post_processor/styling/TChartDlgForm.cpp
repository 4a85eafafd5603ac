#include "post_processor/styling/TChartDlgForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "post_processor/styling/NamedControls.h"
#include "post_processor/chart_model/ChartInfos.h"

using V = ChartStyleOptions::Value;

namespace {

using NamedControls::check;
using NamedControls::named;

QSlider * track(const char * name, int lo, int hi) {
    QSlider * s = named(new QSlider(Qt::Horizontal), name);
    s->setRange(lo, hi);
    s->setMinimumWidth(180);
    return s;
}

QLineEdit * edit(const char * name, int tag = -1) {
    QLineEdit * e = named(new QLineEdit, name);
    e->setMaximumWidth(60);
    if (tag >= 0)
        e->setProperty("tag", tag);
    return e;
}

QSpinBox * offsetSpin(const char * name) {
    QSpinBox * s = named(new QSpinBox, name);
    s->setRange(ChartStyleOptions::Lowest(ChartStyleOptions::HorizOffset),
                ChartStyleOptions::Highest(ChartStyleOptions::HorizOffset));
    s->setSingleStep(10);
    s->setKeyboardTracking(false);
    return s;
}

QLabel * number(const char * name) {
    QLabel * l = named(new QLabel, name);
    l->setMinimumWidth(30);
    return l;
}

} // namespace

/*! A margin's track bar as the margin references see it. */
class TChartDlgForm::MarginTrack : public MarginRefs::TrackBar {
public:
    explicit MarginTrack(QSlider * s) : m_slider(s) {}
    int Position() const override { return m_slider->value(); }
    void SetPosition(int position) override { m_slider->setValue(position); }

private:
    QSlider * m_slider;
};

/*! A margin's edit as the margin references see it: typed text is what
    the user changed since the text was last set by the dialog. */
class TChartDlgForm::MarginEdit : public MarginRefs::Edit {
public:
    MarginEdit(QLineEdit * e, int tag) : m_edit(e), m_tag(tag) {}
    std::string Text() const override { return m_edit->text().toStdString(); }
    void SetText(const std::string & text) override { m_edit->setText(QString::fromStdString(text)); }
    bool Modified() const override { return m_edit->isModified(); }
    int Tag() const override { return m_tag; }

private:
    QLineEdit * m_edit;
    int         m_tag;
};

TChartDlgForm::TChartDlgForm(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    PageControl(named(new QTabWidget, "PageControl")),
    ViewSheet(named(new QWidget, "ViewSheet")),
    MarginSheet(named(new QWidget, "MarginSheet")),
    Style3DSheet(named(new QWidget, "Style3DSheet")),
    MoveSheet(named(new QWidget, "MoveSheet")),
    View3DCheck(check("View3DCheck", "View3D")),
    BufferCheck(check("BufferCheck", "Buffered Display")),
    ClipPointsCheck(check("ClipPointsCheck", "Clip Points")),
    OpenGLCheck(check("OpenGLCheck", "Use OpenGL")),
    chk_border(check("chk_border", "Visible Border")),
    LeftMTrack(track("LeftMTrack", 0, 50)),
    RightMTrack(track("RightMTrack", 0, 50)),
    TopMTrack(track("TopMTrack", 0, 50)),
    BottomMTrack(track("BottomMTrack", 0, 50)),
    LeftMEdit(edit("LeftMEdit", 0)),
    RightMEdit(edit("RightMEdit", 1)),
    TopMEdit(edit("TopMEdit", 2)),
    BottomMEdit(edit("BottomMEdit", 3)),
    BitBtn2(named(new QPushButton("Update"), "BitBtn2")),
    RadioGroupPropOptions(named(new QGroupBox("Proportional Options"), "RadioGroupPropOptions")),
    ElevatTrack(track("ElevatTrack", 0, 360)),
    RotateTrack(track("RotateTrack", 0, 360)),
    TiltTrack(track("TiltTrack", 0, 360)),
    PerspectTrack(track("PerspectTrack", 0, 100)),
    ElevatEdit(edit("ElevatEdit")),
    RotateEdit(edit("RotateEdit")),
    TiltEdit(edit("TiltEdit")),
    PerspectEdit(edit("PerspectEdit")),
    ElevatLabel(named(new QLabel("Elevation"), "ElevatLabel")),
    RotateLabel(named(new QLabel("Rotation"), "RotateLabel")),
    TiltLabel(named(new QLabel("Tilt"), "TiltLabel")),
    PerspectLabel(named(new QLabel("Perspective"), "PerspectLabel")),
    ElevatNumber(number("ElevatNumber")),
    RotateNumber(number("RotateNumber")),
    TiltNumber(number("TiltNumber")),
    PerspectNumber(number("PerspectNumber")),
    OrthoCheck(check("OrthoCheck", "Orthogonal")),
    UpdateBtn(named(new QPushButton("Update"), "UpdateBtn")),
    HorizOSpin(offsetSpin("HorizOSpin")),
    VertOSpin(offsetSpin("VertOSpin")),
    ZoomTrack(track("ZoomTrack", 0, 100)),
    Percent3DTrack(track("Percent3DTrack", 1, 100)),
    ZoomEdit(edit("ZoomEdit")),
    Percent3DEdit(edit("Percent3DEdit")),
    ZoomNumber(number("ZoomNumber")),
    Percent3DNumber(number("Percent3DNumber")),
    BitBtn1(named(new QPushButton("Update"), "BitBtn1")),
    OkBtn(named(new QPushButton("Ok"), "OkBtn")),
    CancelBtn(named(new QPushButton("Cancel"), "CancelBtn")),
    RealTimeCheck(check("RealTimeCheck", "RealTime Change")),
    m_runner(runner)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("ChartDlgForm");
    setWindowTitle("Chart Style");

    // page "ViewOptions"
    QVBoxLayout * view = new QVBoxLayout(ViewSheet);
    for (QCheckBox * c : {View3DCheck, BufferCheck, ClipPointsCheck, OpenGLCheck, chk_border})
        view->addWidget(c);
    view->addStretch(1);
    connect(View3DCheck, &QCheckBox::clicked, this, &TChartDlgForm::View3DCheckClick);
    connect(BufferCheck, &QCheckBox::clicked, this, &TChartDlgForm::BufferCheckClick);
    connect(ClipPointsCheck, &QCheckBox::clicked, this, &TChartDlgForm::ClipPointsCheckClick);
    connect(OpenGLCheck, &QCheckBox::clicked, this, &TChartDlgForm::OpenGLCheckClick);
    connect(chk_border, &QCheckBox::clicked, this, &TChartDlgForm::BorderCheckClick);

    // page "Margins"
    QGridLayout * margins = new QGridLayout(MarginSheet);
    const char * sideNames[4] = {"Left", "Right", "Top", "Bottom"};
    QSlider * const marginTracks[4] = {LeftMTrack, RightMTrack, TopMTrack, BottomMTrack};
    QLineEdit * const marginEdits[4] = {LeftMEdit, RightMEdit, TopMEdit, BottomMEdit};
    for (int side = 0; side < 4; ++side) {
        marginTracks[side]->setProperty("tag", side);
        margins->addWidget(new QLabel(sideNames[side]), side, 0);
        margins->addWidget(marginTracks[side], side, 1);
        margins->addWidget(marginEdits[side], side, 2);
        m_marginTracks.emplace_back(new MarginTrack(marginTracks[side]));
        m_marginEdits.emplace_back(new MarginEdit(marginEdits[side], side));
        connect(marginTracks[side], &QSlider::valueChanged, this, [this, side]() { MTrackChange(side); });
        connect(marginEdits[side], &QLineEdit::textChanged, this, [this, side]() { MEditChange(side); });
    }
    QVBoxLayout * prop = new QVBoxLayout(RadioGroupPropOptions);
    const char * propNames[2] = {"Move", "Resize"};
    for (int i = 0; i < 2; ++i) {
        propOptionButtons[i] = new QRadioButton(propNames[i]);
        propOptionButtons[i]->setObjectName(QString("RadioGroupPropOptions_%1").arg(i));
        prop->addWidget(propOptionButtons[i]);
    }
    propOptionButtons[0]->setChecked(true);
    margins->addWidget(RadioGroupPropOptions, 4, 0, 1, 2);
    margins->addWidget(BitBtn2, 4, 2, Qt::AlignBottom);
    margins->setRowStretch(5, 1);

    // page "3D-Style"
    QGridLayout * rotation = new QGridLayout(Style3DSheet);
    const V rotationValues[4] = {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                                 ChartStyleOptions::Perspective};
    QLabel * const captions[4] = {ElevatLabel, RotateLabel, TiltLabel, PerspectLabel};
    for (int i = 0; i < 4; ++i) {
        rotation->addWidget(captions[i], i, 0);
        rotation->addWidget(trackOf(rotationValues[i]), i, 1);
        rotation->addWidget(numberOf(rotationValues[i]), i, 2);
        rotation->addWidget(editOf(rotationValues[i]), i, 3);
    }
    rotation->addWidget(OrthoCheck, 4, 0, 1, 2);
    rotation->addWidget(UpdateBtn, 4, 3);
    rotation->setRowStretch(5, 1);
    connect(OrthoCheck, &QCheckBox::clicked, this, &TChartDlgForm::OrthoCheckClick);

    // page "Move"
    QGridLayout * move = new QGridLayout(MoveSheet);
    move->addWidget(new QLabel("Horiz. Offset"), 0, 0);
    move->addWidget(HorizOSpin, 0, 1);
    move->addWidget(new QLabel("Vert. Offset"), 1, 0);
    move->addWidget(VertOSpin, 1, 1);
    move->addWidget(new QLabel("Zoom"), 2, 0);
    move->addWidget(ZoomTrack, 2, 1);
    move->addWidget(ZoomNumber, 2, 2);
    move->addWidget(ZoomEdit, 2, 3);
    move->addWidget(new QLabel("3D %"), 3, 0);
    move->addWidget(Percent3DTrack, 3, 1);
    move->addWidget(Percent3DNumber, 3, 2);
    move->addWidget(Percent3DEdit, 3, 3);
    move->addWidget(BitBtn1, 4, 3);
    move->setRowStretch(5, 1);
    connect(HorizOSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this]() { OffsetSpinChange(ChartStyleOptions::HorizOffset); });
    connect(VertOSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this]() { OffsetSpinChange(ChartStyleOptions::VertOffset); });

    for (V v : {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                ChartStyleOptions::Perspective, ChartStyleOptions::Zoom, ChartStyleOptions::Percent3D}) {
        connect(trackOf(v), &QSlider::valueChanged, this, [this, v]() { TrackChange(v); });
        connect(editOf(v), &QLineEdit::textChanged, this, [this, v]() { EditChange(v); });
    }
    for (QPushButton * b : {BitBtn1, BitBtn2, UpdateBtn})
        connect(b, &QPushButton::clicked, this, &TChartDlgForm::UpdateBtnClick);

    PageControl->addTab(ViewSheet, "ViewOptions");
    PageControl->addTab(MarginSheet, "Margins");
    PageControl->addTab(Style3DSheet, "3D-Style");
    PageControl->addTab(MoveSheet, "Move");

    RealTimeCheck->setChecked(true);
    connect(RealTimeCheck, &QCheckBox::clicked, this, &TChartDlgForm::RealTimeCheckClick);
    connect(OkBtn, &QPushButton::clicked, this, &TChartDlgForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TChartDlgForm::CancelBtnClick);
    OkBtn->setDefault(true);

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(RealTimeCheck);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // the window cannot be made smaller than its controls need
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

TChartDlgForm::~TChartDlgForm() = default;

QSlider * TChartDlgForm::trackOf(V v) const {
    switch (v) {
    case ChartStyleOptions::Elevation: return ElevatTrack;
    case ChartStyleOptions::Rotation: return RotateTrack;
    case ChartStyleOptions::Tilt: return TiltTrack;
    case ChartStyleOptions::Perspective: return PerspectTrack;
    case ChartStyleOptions::Zoom: return ZoomTrack;
    case ChartStyleOptions::Percent3D: return Percent3DTrack;
    default: return nullptr;
    }
}

QLineEdit * TChartDlgForm::editOf(V v) const {
    switch (v) {
    case ChartStyleOptions::Elevation: return ElevatEdit;
    case ChartStyleOptions::Rotation: return RotateEdit;
    case ChartStyleOptions::Tilt: return TiltEdit;
    case ChartStyleOptions::Perspective: return PerspectEdit;
    case ChartStyleOptions::Zoom: return ZoomEdit;
    case ChartStyleOptions::Percent3D: return Percent3DEdit;
    default: return nullptr;
    }
}

QLabel * TChartDlgForm::numberOf(V v) const {
    switch (v) {
    case ChartStyleOptions::Elevation: return ElevatNumber;
    case ChartStyleOptions::Rotation: return RotateNumber;
    case ChartStyleOptions::Tilt: return TiltNumber;
    case ChartStyleOptions::Perspective: return PerspectNumber;
    case ChartStyleOptions::Zoom: return ZoomNumber;
    case ChartStyleOptions::Percent3D: return Percent3DNumber;
    default: return nullptr;
    }
}

bool TChartDlgForm::Execute(ChartInfos * chart, bool withOpenGL) {
    m_chart = chart;
    m_margins.clear();
    if (chart == nullptr || chart->GetChart() == nullptr)
        return false;
    PLATFORM::ChartModel & model = *chart->GetChart();
    m_ready = false;
    m_margins.reserve(4);
    for (int side = 0; side < 4; ++side) {
        m_margins.emplace_back(side, &model, m_marginTracks[static_cast<std::size_t>(side)].get(),
                               m_marginEdits[static_cast<std::size_t>(side)].get(), &m_margins);
        m_margins.back().Show();
    }
    m_style.begin(model, withOpenGL);
    RadioGroupPropOptions->setVisible(chart->IsProportional());
    showTabs3D(model.view3D.view3D);
    PageControl->setCurrentWidget(model.view3D.view3D ? Style3DSheet : ViewSheet);
    m_ready = true;
    m_runner.run(*this);
    return m_style.changed();
}

void TChartDlgForm::showTabs3D(bool on) {
    PageControl->setTabVisible(PageControl->indexOf(Style3DSheet), on);
    PageControl->setTabVisible(PageControl->indexOf(MoveSheet), on);
}

void TChartDlgForm::formShow() {
    m_ready = false;
    ReadChart();
    m_ready = true;
    PLATFORM::ModalForm::formShow();
}

void TChartDlgForm::showValue(V v) {
    const QString text = QString::number(m_style.value(v));
    if (QSlider * t = trackOf(v)) {
        const QSignalBlocker quiet(t);
        t->setValue(m_style.value(v));
    }
    if (QLabel * n = numberOf(v))
        n->setText(text);
    if (QLineEdit * e = editOf(v)) {
        const QSignalBlocker quiet(e);
        e->setText(text);
    }
}

void TChartDlgForm::ReadChart() {
    // filled from the chart with the controls' own change handling off
    const PLATFORM::ChartModel & chart = *m_style.chart();
    for (V v : {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                ChartStyleOptions::Perspective, ChartStyleOptions::Zoom, ChartStyleOptions::Percent3D})
        showValue(v);
    const auto setSpin = [](QSpinBox * s, int value) {
        const QSignalBlocker quiet(s);
        s->setValue(value);
    };
    setSpin(HorizOSpin, m_style.value(ChartStyleOptions::HorizOffset));
    setSpin(VertOSpin, m_style.value(ChartStyleOptions::VertOffset));
    OrthoCheck->setChecked(m_style.orthogonal());
    View3DCheck->setChecked(m_style.view3D());
    BufferCheck->setChecked(m_style.bufferedDisplay());
    ClipPointsCheck->setChecked(m_style.clipPoints());
    OpenGLCheck->setEnabled(m_style.hasOpenGL());
    OpenGLCheck->setChecked(m_style.hasOpenGL() && m_style.openGL());
    chk_border->setChecked(chart.display.borderVisible);
    EnableRotation(!m_style.orthogonal());
    RealTimeCheck->setChecked(true);
    m_style.setRealTime(true);
    m_syncing = false;
}

void TChartDlgForm::EnableRotation(bool on) {
    for (V v : {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                ChartStyleOptions::Perspective}) {
        trackOf(v)->setEnabled(on);
        editOf(v)->setEnabled(on);
        numberOf(v)->setEnabled(on);    // grey while off
    }
    for (QLabel * caption : {ElevatLabel, RotateLabel, TiltLabel, PerspectLabel})
        caption->setEnabled(on);
}

void TChartDlgForm::TrackChange(V v) {
    m_style.setValue(v, trackOf(v)->value());
    const QString text = QString::number(trackOf(v)->value());
    numberOf(v)->setText(text);
    m_syncing = true;
    {
        const QSignalBlocker quiet(editOf(v));
        editOf(v)->setText(text);
    }
    m_syncing = false;
}

void TChartDlgForm::EditChange(V v) {
    QLineEdit * e = editOf(v);
    const int previous = m_style.value(v);
    const ChartStyleOptions::EditedNumber r =
        ChartStyleOptions::EditNumber(e->text().toStdString(), e->isModified(), m_syncing, previous,
                                      ChartStyleOptions::Lowest(v), ChartStyleOptions::Highest(v), false);
    if (r.resetText) {
        const QSignalBlocker quiet(e);
        e->setText(QString::number(previous));
    }
    else if (r.moveTrack) {
        // the track bar applies the value; the edit and label show what it took
        trackOf(v)->setValue(r.value);
        m_style.setValue(v, r.value);
        showValue(v);
    }
    else {
        m_style.takeValue(v, r.value);
    }
    if (r.changed)
        m_style.markChanged();
    m_syncing = false;
}

void TChartDlgForm::OffsetSpinChange(V v) {
    m_style.setValue(v, (v == ChartStyleOptions::HorizOffset ? HorizOSpin : VertOSpin)->value());
}

void TChartDlgForm::MTrackChange(int side) {
    if (!m_ready || m_margins.size() != 4)
        return;
    const bool proportional = m_chart && m_chart->IsProportional();
    const bool allSides = propOptionButtons[1]->isChecked();
    m_syncing = true;
    m_margins[static_cast<std::size_t>(side)].TrackBarChanged(proportional, m_ready, allSides, m_style.realTime());
    m_syncing = false;
    m_style.markChanged();
}

void TChartDlgForm::MEditChange(int side) {
    if (!m_ready || m_margins.size() != 4)
        return;
    if (m_margins[static_cast<std::size_t>(side)].EditChanged(m_syncing))
        m_style.markChanged();
}

void TChartDlgForm::RealTimeCheckClick() {
    m_style.setRealTime(RealTimeCheck->isChecked());
}

void TChartDlgForm::View3DCheckClick() {
    m_style.setView3D(View3DCheck->isChecked());
    showTabs3D(View3DCheck->isChecked());
}

void TChartDlgForm::BufferCheckClick() {
    m_style.setBufferedDisplay(BufferCheck->isChecked());
}

void TChartDlgForm::ClipPointsCheckClick() {
    m_style.setClipPoints(ClipPointsCheck->isChecked());
}

void TChartDlgForm::BorderCheckClick() {
    m_style.setBorderVisible(chk_border->isChecked());
}

void TChartDlgForm::OrthoCheckClick() {
    m_style.setOrthogonal(OrthoCheck->isChecked());
    EnableRotation(!OrthoCheck->isChecked());
}

void TChartDlgForm::OpenGLCheckClick() {
    if (!m_style.setOpenGL(OpenGLCheck->isChecked()))
        return;
    for (V v : {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                ChartStyleOptions::Perspective, ChartStyleOptions::Zoom})
        showValue(v);
    OrthoCheck->setChecked(m_style.orthogonal());
    EnableRotation(!m_style.orthogonal());
}

void TChartDlgForm::ApplyValues() {
    m_style.apply();
    for (MarginRefs & m : m_margins)
        m.Apply();
}

void TChartDlgForm::UpdateBtnClick() {
    ApplyValues();
}

void TChartDlgForm::TakeControls() {
    for (V v : {ChartStyleOptions::Elevation, ChartStyleOptions::Rotation, ChartStyleOptions::Tilt,
                ChartStyleOptions::Zoom, ChartStyleOptions::Percent3D})
        m_style.takeValue(v, trackOf(v)->value());
    m_style.takeValue(ChartStyleOptions::Perspective, m_style.chart()->view3D.perspective);
    m_style.takeValue(ChartStyleOptions::HorizOffset, HorizOSpin->value());
    m_style.takeValue(ChartStyleOptions::VertOffset, VertOSpin->value());
    m_style.takeOrthogonal(OrthoCheck->isChecked());
}

void TChartDlgForm::OkBtnClick() {
    if (m_style.chart()) {
        TakeControls();
        ApplyValues();
    }
    closeWith(PLATFORM::mrOk);
}

void TChartDlgForm::RestoreSaved() {
    m_style.restore();
    for (MarginRefs & m : m_margins)
        m.Restore();
}

void TChartDlgForm::CancelBtnClick() {
    if (m_style.chart())
        RestoreSaved();
    closeWith(PLATFORM::mrCancel);
}

void TChartDlgForm::keyPressEvent(QKeyEvent * event) {
    // Escape presses Cancel; closing by the window frame keeps what was applied
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtnClick();
        return;
    }
    PLATFORM::ModalForm::keyPressEvent(event);
}
