#include "post_processor/styling/TSeries3D_StyleDlg.h"

#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/StringUtils.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/styling/NamedControls.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/styling/PaletteFiles.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TColorPaletteDlg.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"

using PLATFORM::TColor;

namespace {

const int rangeSquare = 13;
const int rangeColumns = 5;
const int rangeRows = 7;
const int paletteImageWidth = 150;
const int paletteImageHeight = 150;

using NamedControls::check;
using NamedControls::named;

QSpinBox * spin(const char * name, int lo, int hi) {
    QSpinBox * s = named(new QSpinBox, name);
    s->setRange(lo, hi);
    // typed numbers count when the edit is left, not at every digit
    s->setKeyboardTracking(false);
    return s;
}

QLineEdit * numberEdit(const char * name, bool readOnly) {
    QLineEdit * e = named(new QLineEdit, name);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(110);
    return e;
}

/*! General floating-point text of 5 significant digits. */
QString numberText(double v) {
    return QString::number(v, 'g', 5);
}

void setSpin(QSpinBox * s, int value) {
    const QSignalBlocker quiet(s);
    s->setValue(value);
}

const QSize swatchSize(70, 14);

/*! The picture of a colour-list item: the colour, framed. */
QIcon swatch(TColor colour) {
    QPixmap pixmap(swatchSize);
    pixmap.fill(PLATFORM::toQColor(colour));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, swatchSize.width() - 1, swatchSize.height() - 1);
    return QIcon(pixmap);
}

void setCheck(QCheckBox * c, bool on) {
    const QSignalBlocker quiet(c);
    c->setChecked(on);
}

} // namespace

TSeries3D_StyleDlg::TSeries3D_StyleDlg(QWidget * owner, PLATFORM::ModalRunner & runner, PLATFORM::FileDialogs & files,
                                       PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    PageControl1(named(new QTabWidget, "PageControl1")),
    StyleSheet(named(new QWidget, "StyleSheet")),
    ColorSheet(named(new QWidget, "ColorSheet")),
    LinesSheet(named(new QWidget, "LinesSheet")),
    ts_Contour(named(new QWidget, "ts_Contour")),
    SViewGroup(named(new QGroupBox("Surface View"), "SViewGroup")),
    AxisViewBox(named(new QGroupBox("Depth Axis View"), "AxisViewBox")),
    MultZLabel(named(new QLabel("Multiplicator Depth Axis"), "MultZLabel")),
    MultZSpin(spin("MultZSpin", 0, 20)),
    MiscGroup(named(new QGroupBox("Miscellaneous"), "MiscGroup")),
    WaterLineCheck(check("WaterLineCheck", "Water Lines")),
    SmoothPaletteCheck(check("SmoothPaletteCheck", "Smooth Palette")),
    SideWallCheck(check("SideWallCheck", "Side Walls")),
    VisibleCheck(check("VisibleCheck", "Lines Visible")),
    TransparentCheck(check("TransparentCheck", "Transparent")),
    InterpolateCheck(check("InterpolateCheck", "Interpolation")),
    CheckBoxAdaptive(check("CheckBoxAdaptive", "Adaptive Bitmap")),
    ColorKindSelGroup(named(new QGroupBox("Coloring"), "ColorKindSelGroup")),
    ColorListLabel(named(new QLabel("Color"), "ColorListLabel")),
    ColorListBox(named(new QListWidget, "ColorListBox")),
    Notebook(named(new QStackedWidget, "Notebook")),
    NormColorGrid(named(new SixteenColourGrid, "NormColorGrid")),
    NormColorDlgBtn(named(new QPushButton("Color Dialog"), "NormColorDlgBtn")),
    RangeImage(named(new QLabel, "RangeImage")),
    RangeColorGrid(named(new SixteenColourGrid, "RangeColorGrid")),
    RangeColorDlgBtn(named(new QPushButton("Color Dialog"), "RangeColorDlgBtn")),
    MinRangeEdit(numberEdit("MinRangeEdit", true)),
    MaxRangeEdit(numberEdit("MaxRangeEdit", true)),
    RangeLevelLabel(named(new QLabel("Level Number"), "RangeLevelLabel")),
    RangeLevelSpin(spin("RangeLevelSpin", 2, 10000)),
    PaletteImage(named(new QLabel, "PaletteImage")),
    PaletteStepSpin(spin("PaletteStepSpin", 2, 10000)),
    CreatePalBtn(named(new QPushButton("Create"), "CreatePalBtn")),
    LoadPalBtn(named(new QPushButton("Load"), "LoadPalBtn")),
    MinPalEdit(numberEdit("MinPalEdit", false)),
    MaxPalEdit(numberEdit("MaxPalEdit", false)),
    PalLevelLabel(named(new QLabel("Level Number"), "PalLevelLabel")),
    PalLevelSpin(spin("PalLevelSpin", 2, 10000)),
    LineFrame(named(new TLineStyleFrameOCol, "LineStyleFrame")),
    chk_Contour_Filled(check("chk_Contour_Filled", "Filled")),
    chk_ContourSmoothing(check("chk_ContourSmoothing", "Smoothing")),
    chk_ContourMarks(check("chk_ContourMarks", "Marks Visible")),
    grp_ContSmoothing(named(new QGroupBox("Smoothing"), "grp_ContSmoothing")),
    chk_ContourSmoothInterpol(check("chk_ContourSmoothInterpol", "Interpolation")),
    grp_ContMarks(named(new QGroupBox("Marks"), "grp_ContMarks")),
    spedt_ContourMarksDensity(spin("spedt_ContourMarksDensity", 0, 100)),
    spedt_ContourMarksMargins(spin("spedt_ContourMarksMargins", 0, 100)),
    chk_ContMarksAtSegment(check("chk_ContMarksAtSegment", "At Segment")),
    OkBtn(named(new QPushButton("OK"), "OkBtn")),
    CancelBtn(named(new QPushButton("Cancel"), "CancelBtn")),
    m_runner(runner),
    m_files(files),
    m_boxes(boxes)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("Series3D_StyleDlg");
    setWindowTitle("Series Style");

    // page "Style"
    QVBoxLayout * views = new QVBoxLayout(SViewGroup);
    const char * viewNames[3] = {"Normal", "Wire Frame", "Dot Frame"};
    for (int i = 0; i < 3; ++i) {
        viewButtons[i] = named(new QRadioButton(viewNames[i]), "");
        viewButtons[i]->setObjectName(QString("SViewGroup_%1").arg(i));
        views->addWidget(viewButtons[i]);
        connect(viewButtons[i], &QRadioButton::clicked, this, [this, i]() { SViewGroupClick(i); });
    }
    QHBoxLayout * axis = new QHBoxLayout(AxisViewBox);
    axis->addWidget(MultZLabel);
    axis->addWidget(MultZSpin);
    QVBoxLayout * misc = new QVBoxLayout(MiscGroup);
    for (QCheckBox * c : {WaterLineCheck, SmoothPaletteCheck, SideWallCheck, VisibleCheck, TransparentCheck,
                          InterpolateCheck, CheckBoxAdaptive}) {
        misc->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &TSeries3D_StyleDlg::MiscCheckClick);
    }
    QGridLayout * style = new QGridLayout(StyleSheet);
    style->addWidget(SViewGroup, 0, 0);
    style->addWidget(AxisViewBox, 1, 0);
    style->addWidget(MiscGroup, 0, 1, 2, 1);
    style->setRowStretch(2, 1);

    // page "Color"
    QVBoxLayout * kinds = new QVBoxLayout(ColorKindSelGroup);
    const char * kindNames[3] = {"Normal", "Color Range", "Palette"};
    for (int i = 0; i < 3; ++i) {
        colouringButtons[i] = new QRadioButton(kindNames[i]);
        colouringButtons[i]->setObjectName(QString("ColorKindSelGroup_%1").arg(i));
        kinds->addWidget(colouringButtons[i]);
        connect(colouringButtons[i], &QRadioButton::clicked, this, [this, i]() { ColorKindSelGroupClick(i); });
    }
    ColorListBox->setFixedWidth(90);
    ColorListBox->setIconSize(swatchSize);
    RangeImage->setFixedSize(rangeColumns * rangeSquare, rangeRows * rangeSquare);
    PaletteImage->setFixedSize(paletteImageWidth, paletteImageHeight);

    QWidget * normalPage = named(new QWidget, "Normal");
    QGroupBox * oneColour = named(new QGroupBox("One Color"), "NormColorGroup");
    QVBoxLayout * one = new QVBoxLayout(oneColour);
    one->addWidget(NormColorGrid);
    one->addWidget(NormColorDlgBtn);
    one->addStretch(1);
    (new QVBoxLayout(normalPage))->addWidget(oneColour);

    QWidget * rangePage = named(new QWidget, "Range");
    QGroupBox * rangeGroup = named(new QGroupBox("Color Range"), "RangeColorGroup");
    QGridLayout * range = new QGridLayout(rangeGroup);
    range->addWidget(RangeImage, 0, 0, 2, 1, Qt::AlignTop);
    range->addWidget(RangeColorGrid, 0, 1);
    range->addWidget(RangeColorDlgBtn, 1, 1);
    range->addWidget(named(new QLabel("Min"), "MinRangeLabel"), 2, 0);
    range->addWidget(MinRangeEdit, 2, 1);
    range->addWidget(named(new QLabel("Max"), "MaxRangeLabel"), 3, 0);
    range->addWidget(MaxRangeEdit, 3, 1);
    range->addWidget(RangeLevelLabel, 4, 0);
    range->addWidget(RangeLevelSpin, 4, 1);
    range->setRowStretch(5, 1);
    (new QVBoxLayout(rangePage))->addWidget(rangeGroup);

    QWidget * palettePage = named(new QWidget, "Palette");
    QGroupBox * paletteGroup = named(new QGroupBox("Color Palette"), "PaletteGroup");
    QGridLayout * pal = new QGridLayout(paletteGroup);
    pal->addWidget(PaletteImage, 0, 0, 6, 1, Qt::AlignTop);
    pal->addWidget(named(new QLabel("Steps"), "PaletteStepLabel"), 0, 1);
    pal->addWidget(PaletteStepSpin, 0, 2);
    pal->addWidget(CreatePalBtn, 1, 1);
    pal->addWidget(LoadPalBtn, 1, 2);
    pal->addWidget(named(new QLabel("Min"), "MinPalLabel"), 2, 1);
    pal->addWidget(MinPalEdit, 2, 2);
    pal->addWidget(named(new QLabel("Max"), "MaxPalLabel"), 3, 1);
    pal->addWidget(MaxPalEdit, 3, 2);
    pal->addWidget(PalLevelLabel, 4, 1);
    pal->addWidget(PalLevelSpin, 4, 2);
    pal->setRowStretch(5, 1);
    (new QVBoxLayout(palettePage))->addWidget(paletteGroup);

    Notebook->addWidget(normalPage);
    Notebook->addWidget(rangePage);
    Notebook->addWidget(palettePage);

    QGridLayout * colour = new QGridLayout(ColorSheet);
    colour->addWidget(ColorKindSelGroup, 0, 0);
    colour->addWidget(ColorListLabel, 1, 0);
    colour->addWidget(ColorListBox, 2, 0);
    colour->addWidget(Notebook, 0, 1, 3, 1);
    colour->setColumnStretch(1, 1);

    // page "Lines"
    QVBoxLayout * lines = new QVBoxLayout(LinesSheet);
    lines->addWidget(LineFrame);
    lines->addStretch(1);

    // page "Contour Properties"
    QGroupBox * contourGroup = named(new QGroupBox("Contour"), "grp_Contour");
    QVBoxLayout * contour = new QVBoxLayout(contourGroup);
    for (QCheckBox * c : {chk_Contour_Filled, chk_ContourSmoothing, chk_ContourMarks}) {
        contour->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &TSeries3D_StyleDlg::ContourCheckClick);
    }
    (new QVBoxLayout(grp_ContSmoothing))->addWidget(chk_ContourSmoothInterpol);
    connect(chk_ContourSmoothInterpol, &QCheckBox::clicked, this, &TSeries3D_StyleDlg::ContourCheckClick);
    QGridLayout * marks = new QGridLayout(grp_ContMarks);
    marks->addWidget(named(new QLabel("Density"), "lbl_ContourMarksDensity"), 0, 0);
    marks->addWidget(spedt_ContourMarksDensity, 0, 1);
    marks->addWidget(named(new QLabel("Margins"), "lbl_ContourMarksMargins"), 1, 0);
    marks->addWidget(spedt_ContourMarksMargins, 1, 1);
    marks->addWidget(chk_ContMarksAtSegment, 2, 0, 1, 2);
    connect(spedt_ContourMarksDensity, qOverload<int>(&QSpinBox::valueChanged), this,
            &TSeries3D_StyleDlg::ContourMarksChange);
    connect(spedt_ContourMarksMargins, qOverload<int>(&QSpinBox::valueChanged), this,
            &TSeries3D_StyleDlg::ContourMarksChange);
    connect(chk_ContMarksAtSegment, &QCheckBox::clicked, this, &TSeries3D_StyleDlg::ContourMarksChange);
    QGridLayout * contourPage = new QGridLayout(ts_Contour);
    contourPage->addWidget(contourGroup, 0, 0, 2, 1, Qt::AlignTop);
    contourPage->addWidget(grp_ContSmoothing, 0, 1);
    contourPage->addWidget(grp_ContMarks, 1, 1);
    contourPage->setRowStretch(2, 1);

    PageControl1->addTab(StyleSheet, "Style");
    PageControl1->addTab(ColorSheet, "Color");
    PageControl1->addTab(LinesSheet, "Lines");
    PageControl1->addTab(ts_Contour, "Contour Properties");

    connect(ColorListBox, &QListWidget::currentRowChanged, this, &TSeries3D_StyleDlg::ColorListBoxClick);
    connect(NormColorGrid, &SixteenColourGrid::changed, this, &TSeries3D_StyleDlg::NormColorGridChange);
    connect(NormColorDlgBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::NormColorDlgBtnClick);
    connect(RangeColorGrid, &SixteenColourGrid::changed, this, &TSeries3D_StyleDlg::RangeColorGridChange);
    connect(RangeColorDlgBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::RangeColorDlgBtnClick);
    connect(PaletteStepSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TSeries3D_StyleDlg::PaletteStepSpinChange);
    connect(MinPalEdit, &QLineEdit::editingFinished, this, &TSeries3D_StyleDlg::MinPalEditExit);
    connect(MaxPalEdit, &QLineEdit::editingFinished, this, &TSeries3D_StyleDlg::MaxPalEditExit);
    PLATFORM::EnterKeyFocus::install(MinPalEdit, nullptr);
    PLATFORM::EnterKeyFocus::install(MaxPalEdit, nullptr);
    connect(CreatePalBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::CreatePalBtnClick);
    connect(LoadPalBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::LoadPalBtnClick);
    connect(RangeLevelSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TSeries3D_StyleDlg::RangeLevelSpinChange);
    connect(PalLevelSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TSeries3D_StyleDlg::PalLevelSpinChange);
    connect(MultZSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TSeries3D_StyleDlg::MultZSpinChange);
    connect(LineFrame, &TLineStyleFrameOCol::penChanged, this, [this]() {
        if (m_ready)
            m_style.penEdited();
    });
    connect(OkBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSeries3D_StyleDlg::CancelBtnClick);
    OkBtn->setDefault(true);

    chooseColor = desktopColorChoice(this);

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
}

bool TSeries3D_StyleDlg::Execute(PLATFORM::ChartModel * chart, int dataKind) {
    m_ready = false;
    m_dataKind = dataKind;
    m_paletteFile = ZBL::Path("Default");
    viewButtons[Series3DStyle::NormalView]->setChecked(true);
    for (QWidget * w : {static_cast<QWidget *>(RangeLevelLabel), static_cast<QWidget *>(RangeLevelSpin),
                        static_cast<QWidget *>(PalLevelLabel), static_cast<QWidget *>(PalLevelSpin)})
        w->setEnabled(false);
    if (chart == nullptr || !m_style.begin(*chart))
        return false;
    PLATFORM::PaletteSeries * series = m_style.series();
    m_openedWithRange = series->useColorRange;
    PageControl1->setTabVisible(PageControl1->indexOf(ts_Contour), false);

    if (m_style.surface())
        setUpSurface();
    else if (m_style.contour())
        setUpContour();
    else
        setUpColourMap();
    setCheck(VisibleCheck, series->pen.visible);
    PageControl1->setTabVisible(PageControl1->indexOf(LinesSheet), series->pen.visible);
    LineFrame->SetPen(&series->pen);

    showPaletteRange();
    const int colouring = m_style.colouring();
    colouringButtons[colouring]->setChecked(true);
    ColorKindSelGroupClick(colouring);

    ColorListBox->setCurrentRow(0);
    m_ready = true;
    PageControl1->setCurrentWidget(ColorSheet);
    m_runner.run(*this);
    return m_style.changed();
}

void TSeries3D_StyleDlg::setUpSurface() {
    PLATFORM::SurfaceSeries * s = m_style.surface();
    PageControl1->setTabText(PageControl1->indexOf(ColorSheet), "Surface Color");
    PageControl1->setTabText(PageControl1->indexOf(StyleSheet), "Surface Style");
    setCheck(WaterLineCheck, s->waterLinesVisible);
    setCheck(SmoothPaletteCheck, s->smoothPalette);
    setCheck(SideWallCheck, m_style.sideWalls());
    viewButtons[m_style.surfaceView()]->setChecked(true);
    setSpin(MultZSpin, s->timesZOrder);
    for (QCheckBox * c : {TransparentCheck, CheckBoxAdaptive, InterpolateCheck})
        c->setEnabled(false);
}

void TSeries3D_StyleDlg::setUpContour() {
    PLATFORM::ContourSeries * c = m_style.contour();
    showLevels(c->numLevels);
    for (QWidget * w : {static_cast<QWidget *>(RangeLevelLabel), static_cast<QWidget *>(RangeLevelSpin),
                        static_cast<QWidget *>(PalLevelLabel), static_cast<QWidget *>(PalLevelSpin)})
        w->setEnabled(true);
    PageControl1->setTabText(PageControl1->indexOf(ColorSheet), "Contour Color");
    PageControl1->setTabText(PageControl1->indexOf(StyleSheet), "Contour Style");
    for (QWidget * w : {static_cast<QWidget *>(AxisViewBox), static_cast<QWidget *>(SViewGroup),
                        static_cast<QWidget *>(WaterLineCheck), static_cast<QWidget *>(SideWallCheck),
                        static_cast<QWidget *>(SmoothPaletteCheck), static_cast<QWidget *>(TransparentCheck),
                        static_cast<QWidget *>(CheckBoxAdaptive), static_cast<QWidget *>(InterpolateCheck)})
        w->setEnabled(false);
    PageControl1->setTabVisible(PageControl1->indexOf(ts_Contour), true);
    setCheck(chk_Contour_Filled, c->filled);
    // the kit makes the smoothing when it is first asked for
    const bool smoothing = c->smoothing && c->smoothing->active;
    setCheck(chk_ContourSmoothing, smoothing);
    grp_ContSmoothing->setVisible(smoothing);
    setCheck(chk_ContourSmoothInterpol, smoothing && c->smoothing->interpolate);
    grp_ContMarks->setVisible(c->levelMarksVisible);
    setCheck(chk_ContourMarks, c->levelMarksVisible);
    setSpin(spedt_ContourMarksDensity, c->levelMarks.density);
    setSpin(spedt_ContourMarksMargins, c->levelMarks.margin);
    setCheck(chk_ContMarksAtSegment, c->levelMarks.atSegments);
}

void TSeries3D_StyleDlg::setUpColourMap() {
    const bool own = m_style.colorMap() != nullptr;
    PageControl1->setTabText(PageControl1->indexOf(ColorSheet), "Color Grid Color");
    PageControl1->setTabText(PageControl1->indexOf(StyleSheet), "Color Grid Style");
    for (QWidget * w : {static_cast<QWidget *>(SViewGroup), static_cast<QWidget *>(AxisViewBox),
                        static_cast<QWidget *>(WaterLineCheck), static_cast<QWidget *>(SideWallCheck),
                        static_cast<QWidget *>(SmoothPaletteCheck), static_cast<QWidget *>(CheckBoxAdaptive)})
        w->setEnabled(false);
    TransparentCheck->setEnabled(own);
    InterpolateCheck->setEnabled(own);
    if (own) {
        setCheck(TransparentCheck, m_style.colorMap()->Transparent());
        setCheck(CheckBoxAdaptive, m_style.colorMap()->GetAdaptiveBitmap());
        setCheck(InterpolateCheck, m_style.colorMap()->Interpolate());
    }
}

void TSeries3D_StyleDlg::ColorKindSelGroupClick(int colouring) {
    m_style.setColouring(colouring);
    showColouring();
}

void TSeries3D_StyleDlg::showColouring() {
    PLATFORM::PaletteSeries * series = m_style.series();
    if (series == nullptr)
        return;
    const int colouring = m_style.colouring();
    fillColourList();
    switch (colouring) {
    case Series3DStyle::ColourRange:
        selectColour(RangeColorGrid, series->startColor());
        ColorListLabel->setText("Start Color");
        showRangeValues();
        DrawRange();
        break;
    case Series3DStyle::Palette:
        setSpin(PaletteStepSpin, series->paletteSteps);
        ColorListLabel->setText("Color Palette");
        DrawPalette();
        showPaletteRange();
        break;
    default:
        selectColour(NormColorGrid, series->seriesColor);
        ColorListLabel->setText("Color");
    }
    Notebook->setCurrentIndex(colouring);
}

void TSeries3D_StyleDlg::fillColourList() {
    const std::vector<TColor> colours = m_style.listColours();
    const QSignalBlocker quiet(ColorListBox);
    if (ColorListBox->count() == static_cast<int>(colours.size())) {
        // the same items: repaint them, the selection stays
        for (int i = 0; i < ColorListBox->count(); ++i)
            ColorListBox->item(i)->setIcon(swatch(colours[static_cast<std::size_t>(i)]));
        return;
    }
    ColorListBox->clear();
    for (TColor c : colours)
        new QListWidgetItem(swatch(c), QString(), ColorListBox);
    ColorListBox->setCurrentRow(0);
}

void TSeries3D_StyleDlg::ColorListBoxClick() {
    if (!m_ready || m_style.colouring() != Series3DStyle::ColourRange)
        return;
    const bool end = ColorListBox->currentRow() == 1;
    ColorListLabel->setText(end ? "End Color" : "Start Color");
    selectColour(RangeColorGrid, end ? m_style.series()->endColor() : m_style.series()->startColor());
}

void TSeries3D_StyleDlg::selectColour(SixteenColourGrid * grid, TColor colour) {
    int found = -1;
    for (int i = 0; i < SixteenColourGrid::CELLS; ++i)
        if (SixteenColourGrid::standardColours()[static_cast<std::size_t>(i)] == colour)
            found = i;
    if (found < 0)
        return;
    const QSignalBlocker quiet(grid);
    grid->setForegroundIndex(found);
    grid->setSelection(found);
}

void TSeries3D_StyleDlg::NormColorGridChange() {
    if (!m_ready)
        return;
    m_style.setSeriesColour(NormColorGrid->foregroundColor());
    fillColourList();
}

void TSeries3D_StyleDlg::NormColorDlgBtnClick() {
    if (m_style.series() == nullptr)
        return;
    TColor c = m_style.series()->seriesColor;
    if (!chooseColor(c))
        return;
    m_style.setSeriesColour(c);
    selectColour(NormColorGrid, c);
    fillColourList();
}

void TSeries3D_StyleDlg::RangeColorGridChange() {
    if (m_ready)
        rangeColourChosen(RangeColorGrid->foregroundColor());
}

void TSeries3D_StyleDlg::RangeColorDlgBtnClick() {
    PLATFORM::PaletteSeries * series = m_style.series();
    if (series == nullptr)
        return;
    TColor c = ColorListBox->currentRow() == 1 ? series->endColor() : series->startColor();
    if (!chooseColor(c))
        return;
    rangeColourChosen(c);
    selectColour(RangeColorGrid, c);
}

void TSeries3D_StyleDlg::rangeColourChosen(TColor colour) {
    const int row = ColorListBox->currentRow();
    if (row != 0 && row != 1)
        return;
    m_style.setRangeColour(row, colour);
    DrawRange();
    fillColourList();
}

void TSeries3D_StyleDlg::DrawRange() {
    PLATFORM::PaletteSeries * series = m_style.series();
    QPixmap pixmap(RangeImage->size());
    pixmap.fill(palette().color(QPalette::Window));
    if (series != nullptr) {
        QPainter p(&pixmap);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < rangeColumns; ++i)
            for (int j = 0; j < rangeRows; ++j) {
                const int k = j + rangeRows * i;
                p.setBrush(PLATFORM::toQColor(Series3DStyle::rangePreviewColour(series->startColor(),
                                                                                series->endColor(), k)));
                p.drawRect(i * rangeSquare, j * rangeSquare, rangeSquare, rangeSquare);
            }
    }
    RangeImage->setPixmap(pixmap);
}

void TSeries3D_StyleDlg::DrawPalette() {
    PLATFORM::PaletteSeries * series = m_style.series();
    QPixmap pixmap(paletteImageWidth, paletteImageHeight);
    const QColor background = palette().color(QPalette::Window);
    pixmap.fill(background);
    if (series != nullptr) {
        const int steps = static_cast<int>(series->palette.size());
        const int s = Series3DStyle::previewCellSize(paletteImageWidth, paletteImageHeight, steps);
        const int columns = paletteImageWidth / s, rows = paletteImageHeight / s;
        QPainter p(&pixmap);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                const int index = j + rows * i;
                p.setBrush(index < steps ? PLATFORM::toQColor(series->palette[static_cast<std::size_t>(index)].color)
                                         : background);
                p.drawRect(i * s, j * s, s, s);
            }
    }
    PaletteImage->setPixmap(pixmap);
}

void TSeries3D_StyleDlg::showRangeValues() {
    double lo = 0, hi = 0;
    m_style.valueRange(lo, hi);
    MinRangeEdit->setText(numberText(lo));
    MaxRangeEdit->setText(numberText(hi));
}

void TSeries3D_StyleDlg::showPaletteRange() {
    MinPalEdit->setText(numberText(m_style.paletteMinimum()));
    MaxPalEdit->setText(numberText(m_style.paletteMaximum()));
}

void TSeries3D_StyleDlg::PaletteStepSpinChange() {
    if (!m_ready || !m_style.setPaletteSteps(PaletteStepSpin->value()))
        return;
    DrawPalette();
    fillColourList();
    ColorListBox->setCurrentRow(0);
}

void TSeries3D_StyleDlg::MinPalEditExit() {
    paletteEndEdited(MinPalEdit, true);
}

void TSeries3D_StyleDlg::MaxPalEditExit() {
    paletteEndEdited(MaxPalEdit, false);
}

void TSeries3D_StyleDlg::paletteEndEdited(QLineEdit * edit, bool minimum) {
    if (!m_ready)
        return;
    const double stored = minimum ? m_style.paletteMinimum() : m_style.paletteMaximum();
    double value = stored;
    try {
        value = ZBL::string2val<double>(ZBL::trim_copy(edit->text().toStdString()));
    } catch (const std::exception &) {
        value = stored;
    }
    if (!std::isfinite(value))
        value = stored;
    if (minimum)
        m_style.setPaletteMinimum(value);
    else
        m_style.setPaletteMaximum(value);
    edit->setText(numberText(value));
    DrawPalette();
}

void TSeries3D_StyleDlg::CreatePalBtnClick() {
    PLATFORM::PaletteSeries * series = m_style.series();
    if (series == nullptr)
        return;
    TColorPaletteDlg dialog(this, m_runner, m_files, m_boxes);
    dialog.chooseColor = chooseColor;
    if (!dialog.Execute(m_style.chart(), series, m_style.paletteMinimum(), m_style.paletteMaximum()))
        return;
    m_style.paletteEdited();
    setSpin(PaletteStepSpin, series->paletteSteps);
    DrawPalette();
    fillColourList();
}

void TSeries3D_StyleDlg::LoadPalBtnClick() {
    const std::string file = askPaletteFileToOpen(m_files, m_paletteFile.str());
    if (file.empty())
        return;
    const ZBL::Path path(file);
    m_paletteFile = path;
    if (!m_style.loadPalette(path)) {
        m_boxes.messageDlg("Cannot load file !", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    setSpin(PaletteStepSpin, m_style.series()->paletteSteps);
    DrawPalette();
    fillColourList();
    ColorListBox->setCurrentRow(0);
    rememberPaletteFolder(path);
    m_paletteFile = path.filename().withoutExtension();
}

void TSeries3D_StyleDlg::showLevels(int levels) {
    setSpin(RangeLevelSpin, levels);
    setSpin(PalLevelSpin, levels);
}

void TSeries3D_StyleDlg::RangeLevelSpinChange() {
    if (m_ready && m_style.setLevels(RangeLevelSpin->value(), false))
        showLevels(RangeLevelSpin->value());
}

void TSeries3D_StyleDlg::PalLevelSpinChange() {
    if (m_ready && m_style.setLevels(PalLevelSpin->value(), true))
        showLevels(PalLevelSpin->value());
}

void TSeries3D_StyleDlg::SViewGroupClick(int view) {
    if (m_ready)
        m_style.setSurfaceView(view);
}

void TSeries3D_StyleDlg::MultZSpinChange() {
    if (m_ready)
        m_style.setTimesZOrder(MultZSpin->value());
}

void TSeries3D_StyleDlg::MiscCheckClick() {
    if (!m_ready)
        return;
    QObject * from = sender();
    if (from == WaterLineCheck)
        m_style.setWaterLines(WaterLineCheck->isChecked());
    else if (from == SmoothPaletteCheck)
        m_style.setSmoothPalette(SmoothPaletteCheck->isChecked());
    else if (from == SideWallCheck)
        m_style.setSideWalls(SideWallCheck->isChecked());
    else if (from == VisibleCheck) {
        PageControl1->setTabVisible(PageControl1->indexOf(LinesSheet), VisibleCheck->isChecked());
        m_style.setLinesVisible(VisibleCheck->isChecked());
    } else if (from == TransparentCheck)
        m_style.setTransparent(TransparentCheck->isChecked());
    else if (from == InterpolateCheck)
        m_style.setInterpolate(InterpolateCheck->isChecked());
    else if (from == CheckBoxAdaptive)
        m_style.setAdaptiveBitmap(CheckBoxAdaptive->isChecked());
}

void TSeries3D_StyleDlg::ContourCheckClick() {
    if (!m_ready || m_style.contour() == nullptr)
        return;
    QObject * from = sender();
    if (from == chk_Contour_Filled)
        m_style.setContourFilled(chk_Contour_Filled->isChecked());
    else if (from == chk_ContourSmoothing) {
        grp_ContSmoothing->setVisible(chk_ContourSmoothing->isChecked());
        m_style.setContourSmoothing(chk_ContourSmoothing->isChecked());
    } else if (from == chk_ContourSmoothInterpol)
        m_style.setSmoothingInterpolation(chk_ContourSmoothInterpol->isChecked());
    else if (from == chk_ContourMarks && !m_style.marksFailure()) {
        grp_ContMarks->setVisible(chk_ContourMarks->isChecked());
        m_style.setMarksVisible(chk_ContourMarks->isChecked());
    }
}

void TSeries3D_StyleDlg::ContourMarksChange() {
    if (!m_ready || m_style.contour() == nullptr)
        return;
    m_style.setMarksDensity(spedt_ContourMarksDensity->value());
    m_style.setMarksMargin(spedt_ContourMarksMargins->value());
    m_style.setMarksAtSegments(chk_ContMarksAtSegment->isChecked());
}

void TSeries3D_StyleDlg::OkBtnClick() {
    closeWith(PLATFORM::mrOk);
}

void TSeries3D_StyleDlg::CancelBtnClick() {
    m_style.cancel();
    closeWith(PLATFORM::mrCancel);
}

void TSeries3D_StyleDlg::keyPressEvent(QKeyEvent * event) {
    // Escape presses Cancel; closing by the window frame keeps the edits
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtnClick();
        return;
    }
    PLATFORM::ModalForm::keyPressEvent(event);
}
