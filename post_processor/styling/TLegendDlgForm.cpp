#include "post_processor/styling/TLegendDlgForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/NamedWidget.h"
#include "post_processor/styling/PenStyleItemDelegate.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "post_processor/styling/TFrame_Font.h"

using namespace PLATFORM;

namespace {

KnownTextSpinBox * spin(QWidget * parent, const char * name, int min, int max) {
    KnownTextSpinBox * s = named(new KnownTextSpinBox(parent), name);
    s->setRange(min, max);
    return s;
}

QLabel * label(QWidget * parent, const char * name, const char * text) {
    return named(new QLabel(QString::fromLatin1(text), parent), name);
}

/*! A box enabled or not, its caption black or grey. */
void enableBox(QWidget * box, bool on) {
    box->setEnabled(on);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, on ? Qt::black : Qt::gray);
    box->setPalette(p);
}

std::vector<std::string> memoLines(const QPlainTextEdit * memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString & line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace

TLegendDlgForm::TLegendDlgForm(QWidget * owner, ModalRunner & runner) :
    ModalForm(owner),
    m_runner(runner)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("LegendDlgForm"));
    setWindowTitle(QStringLiteral("Legend Dialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildStyleSheet(), QStringLiteral("Legend Style"));
    PageControl1->addTab(buildPosSheet(), QStringLiteral("Rectangle"));
    PageControl1->addTab(buildLineSheet(), QStringLiteral("Lines"));
    PageControl1->addTab(buildColorSheet(), QStringLiteral("Colors"));
    PageControl1->addTab(buildFontSheet(), QStringLiteral("Text"));
    PageControl1->addTab(buildSymbolSheet(), QStringLiteral("Symbol"));
    PageControl1->addTab(buildTitleSheet(), QStringLiteral("Title"));

    OkButton = named(new QPushButton(QStringLiteral("Ok"), this), "OkButton");
    OkButton->setDefault(true);
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    connect(OkButton, &QPushButton::clicked, this, [this] { closeWith(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { closeWith(mrCancel); });

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(679, 515);

    CLineColorGrid->setForegroundIndex(0);
    CLineColorGrid->setSelection(0);
    showSwatch(clBlack);
    connectHandlers();
}

TLegendDlgForm::~TLegendDlgForm() = default;

QWidget * TLegendDlgForm::buildStyleSheet() {
    QWidget * sheet = named(new QWidget, "StyleSheet");
    AlignGroup1 = new RadioGroupBox("AlignGroup1", QStringLiteral("Alignment"), { "Left", "Right", "Top", "Bottom" },
                                    sheet);
    rg_legendStyle = new RadioGroupBox("rg_legendStyle", QStringLiteral("LegendStyle"),
                                       { "Auto", "Series", "Values", "Last Values", "Series Groups" }, sheet);
    FlagBox1 = named(new QGroupBox(QStringLiteral("Flags"), sheet), "FlagBox1");
    ResizeChartCheck = named(new QCheckBox(QStringLiteral("Resize Chart"), FlagBox1), "ResizeChartCheck");
    DivideCheck = named(new QCheckBox(QStringLiteral("Dividing Lines"), FlagBox1), "DivideCheck");
    InvertCheck = named(new QCheckBox(QStringLiteral("Inverted Text"), FlagBox1), "InvertCheck");
    CheckBoxCheck = named(new QCheckBox(QStringLiteral("Check Boxes"), FlagBox1), "CheckBoxCheck");
    FontColorCheck = named(new QCheckBox(QStringLiteral("Font Series Color"), FlagBox1), "FontColorCheck");
    CustomPosCheck = named(new QCheckBox(QStringLiteral("Custom Position"), FlagBox1), "CustomPosCheck");
    QVBoxLayout * flags = new QVBoxLayout(FlagBox1);
    for (QCheckBox * box : { ResizeChartCheck, DivideCheck, InvertCheck, CheckBoxCheck, FontColorCheck, CustomPosCheck })
        flags->addWidget(box);
    QGroupBox * misc = named(new QGroupBox(QStringLiteral("Misc"), sheet), "MiscBox");
    FirstValueSpin = spin(misc, "FirstValueSpin", 0, 100000);
    ColorWidthSpin = spin(misc, "ColorWidthSpin", 0, 100);
    QGridLayout * m = new QGridLayout(misc);
    m->addWidget(label(misc, "Label5", "First Value"), 0, 0);
    m->addWidget(FirstValueSpin, 0, 1);
    m->addWidget(label(misc, "Label6", "Color Width"), 1, 0);
    m->addWidget(ColorWidthSpin, 1, 1);

    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(AlignGroup1, 0, 0);
    layout->addWidget(rg_legendStyle, 0, 1);
    layout->addWidget(FlagBox1, 0, 2, 2, 1);
    layout->addWidget(misc, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildPosSheet() {
    QWidget * sheet = named(new QWidget, "PosSheet");
    DefPositionBox = named(new QGroupBox(QStringLiteral("Default Position"), sheet), "DefPositionBox");
    TopPosSpin = spin(DefPositionBox, "TopPosSpin", 0, 100);
    MarginLabel = label(DefPositionBox, "MarginLabel", "Horizontal Margin");
    MarginSpin = spin(DefPositionBox, "MarginSpin", 0, 1000);
    QGridLayout * def = new QGridLayout(DefPositionBox);
    def->addWidget(label(DefPositionBox, "Label7", "Top Position"), 0, 0);
    def->addWidget(TopPosSpin, 0, 1);
    def->addWidget(MarginLabel, 1, 0);
    def->addWidget(MarginSpin, 1, 1);

    CustomBox = named(new QGroupBox(QStringLiteral("Custom Position"), sheet), "CustomBox");
    TopCustomSpin = spin(CustomBox, "TopCustomSpin", -10000, 10000);
    LeftCustomSpin = spin(CustomBox, "LeftCustomSpin", -10000, 10000);
    QGridLayout * custom = new QGridLayout(CustomBox);
    custom->addWidget(label(CustomBox, "Label1", "Top Position"), 0, 0);
    custom->addWidget(TopCustomSpin, 0, 1);
    custom->addWidget(label(CustomBox, "Label2", "Left Position"), 1, 0);
    custom->addWidget(LeftCustomSpin, 1, 1);

    ShapeStyleGroup1 = new RadioGroupBox("ShapeStyleGroup1", QStringLiteral("Shape Style"),
                                         { "Rectangle", "Rounded Rectangle" }, sheet);

    QGroupBox * transparency = named(new QGroupBox(QStringLiteral("Transparency"), sheet), "TransparencyGroup");
    TransparentCheck = named(new QCheckBox(QStringLiteral("Transparent"), transparency), "TransparentCheck");
    TransparencyTrack = named(new QSlider(Qt::Horizontal, transparency), "TransparencyTrack");
    TransparencyTrack->setRange(0, 100);
    TransparencyTrack->setPageStep(10);
    TransparencyTrack->setTickInterval(2);
    TransparencyTrack->setTickPosition(QSlider::TicksBelow);
    TransparencyEdit = named(new QLineEdit(QStringLiteral("0"), transparency), "TransparencyEdit");
    TransparencyEdit->setMaximumWidth(60);
    QGridLayout * t = new QGridLayout(transparency);
    t->addWidget(TransparentCheck, 0, 0, 1, 3);
    t->addWidget(label(transparency, "Label9", "0%"), 1, 0);
    t->addWidget(TransparencyTrack, 1, 1);
    t->addWidget(label(transparency, "Label10", "100%"), 1, 2);
    QHBoxLayout * edit = new QHBoxLayout;
    edit->addWidget(label(transparency, "Label3", "Transparency"));
    edit->addWidget(TransparencyEdit);
    edit->addWidget(label(transparency, "Label8", "%"));
    edit->addStretch(1);
    t->addLayout(edit, 2, 0, 1, 3);

    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(DefPositionBox, 0, 0);
    layout->addWidget(CustomBox, 0, 1);
    layout->addWidget(ShapeStyleGroup1, 1, 0);
    layout->addWidget(transparency, 1, 1);
    layout->setRowStretch(2, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildLineSheet() {
    QWidget * sheet = named(new QWidget, "LineSheet");
    rg_whichLine = new RadioGroupBox("rg_whichLine", QStringLiteral("Which Line"), { "Frame", "Dividing Lines", "Title" },
                                     sheet);
    LineStyleGroup = named(new QGroupBox(QStringLiteral("Line"), sheet), "LineStyleGroup");
    LineWidthSpin = spin(LineStyleGroup, "LineWidthSpin", 0, 10);
    LineWidthSpin->setValueFromCode(1);
    LineStyleEdit = named(new QComboBox(LineStyleGroup), "LineStyleEdit");
    for (const std::string & text : penStyleRowTexts())
        LineStyleEdit->addItem(QString::fromStdString(text));
    LineStyleEdit->setItemDelegate(new PenStyleItemDelegate(LineStyleEdit));
    VisibleCheck = named(new QCheckBox(QStringLiteral("Visible"), LineStyleGroup), "VisibleCheck");
    QGridLayout * line = new QGridLayout(LineStyleGroup);
    line->addWidget(label(LineStyleGroup, "LineWLabel", "Width"), 0, 0);
    line->addWidget(LineWidthSpin, 0, 1);
    line->addWidget(label(LineStyleGroup, "LineSLabel", "Style"), 1, 0);
    line->addWidget(LineStyleEdit, 1, 1);
    line->addWidget(VisibleCheck, 2, 0, 1, 2);

    LineColorGroup = named(new QGroupBox(QStringLiteral("Color"), sheet), "LineColorGroup");
    CLineColorGrid = named(new SixteenColourGrid(LineColorGroup), "CLineColorGrid");
    QWidget * panel = named(new QWidget(LineColorGroup), "LineColPanel");
    LineColShape = label(panel, "LineColShape", "");
    LineColShape->setFixedSize(40, 20);
    ColDlgBtn = named(new QPushButton(QStringLiteral("ColorDialog"), LineColorGroup), "ColDlgBtn");
    QVBoxLayout * swatch = new QVBoxLayout(panel);
    swatch->addWidget(LineColShape);
    QGridLayout * colour = new QGridLayout(LineColorGroup);
    colour->addWidget(CLineColorGrid, 0, 0, 2, 1);
    colour->addWidget(panel, 0, 1);
    colour->addWidget(ColDlgBtn, 1, 1);

    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(rg_whichLine, 0, 0);
    layout->addWidget(LineStyleGroup, 1, 0);
    layout->addWidget(LineColorGroup, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildColorSheet() {
    QWidget * sheet = named(new QWidget, "ColorSheet1");
    frm_dlclrslctn_Colors = named(new TFrame_DualColorSelection(sheet), "frm_dlclrslctn_Colors");
    BevelRadioGroup = new RadioGroupBox("BevelRadioGroup", QStringLiteral("Bevel"),
                                        { "None", "Lowered", "Raised", "Space" }, sheet);
    spedt_ShadowSize = spin(sheet, "spedt_ShadowSize", 0, 100);
    QWidget * preview = named(new QWidget(sheet), "PreviewPanel");
    preview->setFixedSize(150, 110);
    ShadowShape = label(preview, "ShadowShape", "");
    FrameShape = label(preview, "FrameShape", "");
    FrameShape->setGeometry(20, 15, 100, 70);
    ShadowShape->setGeometry(23, 18, 100, 70);

    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(frm_dlclrslctn_Colors, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(label(sheet, "StaticText1", "Left Mouse Button: BackGround (Bkg)"), 0, 1, 1, 2);
    layout->addWidget(label(sheet, "StaticText2", "Right Mouse Button: Shadow (Shd)"), 1, 1, 1, 2);
    layout->addWidget(BevelRadioGroup, 2, 1);
    layout->addWidget(preview, 2, 2);
    QHBoxLayout * shadow = new QHBoxLayout;
    shadow->addWidget(label(sheet, "Label4", "Shadow Size"));
    shadow->addWidget(spedt_ShadowSize);
    shadow->addStretch(1);
    layout->addLayout(shadow, 3, 1, 1, 2);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(3, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildFontSheet() {
    QWidget * sheet = named(new QWidget, "FontSheet");
    QGroupBox * box = named(new QGroupBox(QStringLiteral("Font"), sheet), "FontBox");
    frm_fnt_Text = named(new TFrame_Font(box), "frm_fnt_Text");
    QVBoxLayout * font = new QVBoxLayout(box);
    font->addWidget(frm_fnt_Text);
    TextStyleGroup = new RadioGroupBox("TextStyleGroup", QStringLiteral("TextStyle"),
                                       { "Plain", "LeftValue", "RightValue", "LeftPercent", "RightPercent", "XValue" },
                                       sheet);
    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(box, 0, 0, Qt::AlignTop);
    layout->addWidget(TextStyleGroup, 0, 1, Qt::AlignTop);
    layout->setRowStretch(1, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildSymbolSheet() {
    QWidget * sheet = named(new QWidget, "TabSheet1");
    ContinuousCheck = named(new QCheckBox(QStringLiteral("Continuous"), sheet), "ContinuousCheck");
    PositionGroup = new RadioGroupBox("PositionGroup", QStringLiteral("Position"), { "Left", "Right" }, sheet);
    QGroupBox * width = named(new QGroupBox(QStringLiteral("Color Box Width"), sheet), "WidthGroup");
    spedt_ColorBoxWidth = spin(width, "spedt_ColorBoxWidth", 0, 100);
    QVBoxLayout * w = new QVBoxLayout(width);
    w->addWidget(spedt_ColorBoxWidth);
    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(ContinuousCheck, 0, 0);
    layout->addWidget(PositionGroup, 1, 0);
    layout->addWidget(width, 1, 1, Qt::AlignTop);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    return sheet;
}

QWidget * TLegendDlgForm::buildTitleSheet() {
    QWidget * sheet = named(new QWidget, "ts_Title");
    rg_Alignment = new RadioGroupBox("rg_Alignment", QStringLiteral("Alignment"), { "Left", "Right", "Center" }, sheet);
    mmo_Title = named(new QPlainTextEdit(sheet), "mmo_Title");
    frm_fnt_Title = named(new TFrame_Font(sheet), "frm_fnt_Title");
    QGridLayout * layout = new QGridLayout(sheet);
    layout->addWidget(rg_Alignment, 0, 0, Qt::AlignTop);
    layout->addWidget(mmo_Title, 0, 1);
    layout->addWidget(frm_fnt_Title, 1, 0, 1, 2, Qt::AlignLeft);
    return sheet;
}

void TLegendDlgForm::connectHandlers() {
    // handlers of simple controls: settings operation while active
    auto onClick = [this](QCheckBox * box, void (LegendSettings::*op)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, box, op] {
            if (m_active)
                (m_settings.*op)(box->isChecked());
        });
    };
    onClick(ResizeChartCheck, &LegendSettings::resizeChartChecked);
    onClick(InvertCheck, &LegendSettings::invertedChecked);
    onClick(FontColorCheck, &LegendSettings::fontSeriesColorChecked);
    onClick(DivideCheck, &LegendSettings::dividingLinesChecked);
    onClick(CheckBoxCheck, &LegendSettings::checkBoxesChecked);
    onClick(TransparentCheck, &LegendSettings::transparentChecked);
    onClick(ContinuousCheck, &LegendSettings::continuousChecked);
    auto onChoice = [this](RadioGroupBox * group, void (LegendSettings::*op)(int)) {
        group->OnClick = [this, op](int index) {
            if (m_active)
                (m_settings.*op)(index);
        };
    };
    onChoice(rg_legendStyle, &LegendSettings::legendStyleChosen);
    onChoice(TextStyleGroup, &LegendSettings::textStyleChosen);
    onChoice(ShapeStyleGroup1, &LegendSettings::shapeChosen);
    onChoice(PositionGroup, &LegendSettings::symbolPositionChosen);
    onChoice(BevelRadioGroup, &LegendSettings::bevelChosen);
    auto onSpin = [this](KnownTextSpinBox * box, void (LegendSettings::*op)(int)) {
        connect(box, &QSpinBox::valueChanged, this, [this, op](int value) {
            if (m_active)
                (m_settings.*op)(value);
        });
    };
    onSpin(MarginSpin, &LegendSettings::marginChanged);
    onSpin(TopPosSpin, &LegendSettings::topPosChanged);
    onSpin(FirstValueSpin, &LegendSettings::firstValueChanged);
    // two spins edit the colour box width: each shows what the other set
    for (KnownTextSpinBox * box : { ColorWidthSpin, spedt_ColorBoxWidth }) {
        connect(box, &QSpinBox::valueChanged, this, [this, box](int value) {
            if (!m_active)
                return;
            m_settings.colorWidthChanged(value);
            m_active = false;
            (box == ColorWidthSpin ? spedt_ColorBoxWidth : ColorWidthSpin)->setValueFromCode(value);
            m_active = true;
        });
    }
    onSpin(TopCustomSpin, &LegendSettings::customTopChanged);
    onSpin(LeftCustomSpin, &LegendSettings::customLeftChanged);

    AlignGroup1->OnClick = [this](int index) { AlignGroup1Click(index); };
    rg_whichLine->OnClick = [this](int index) { rg_whichLineClick(index); };
    connect(CustomPosCheck, &QCheckBox::clicked, this, &TLegendDlgForm::CustomPosCheckClick);
    connect(TransparencyTrack, &QSlider::valueChanged, this, &TLegendDlgForm::TransparencyTrackChange);
    connect(TransparencyEdit, &QLineEdit::textEdited, this, &TLegendDlgForm::TransparencyEditChange);
    connect(LineStyleEdit, qOverload<int>(&QComboBox::activated), this, [this] { LineStyleEditChange(); });
    connect(LineWidthSpin, &QSpinBox::valueChanged, this, [this] { LineWidthSpinChange(); });
    connect(VisibleCheck, &QCheckBox::clicked, this, &TLegendDlgForm::VisibleCheckClick);
    connect(CLineColorGrid, &SixteenColourGrid::changed, this, &TLegendDlgForm::CLineColorGridClick);
    connect(ColDlgBtn, &QPushButton::clicked, this, &TLegendDlgForm::ColDlgBtnClick);
    connect(spedt_ShadowSize, &QSpinBox::valueChanged, this, &TLegendDlgForm::spedt_ShadowSizeChange);
    frm_dlclrslctn_Colors->OnChange = [this](TFrame_DualColorSelection *) { ColorFrameChange(); };
    frm_fnt_Title->OnChange = [this](TFrame_Font *) { FontTitleChange(); };
}

bool TLegendDlgForm::Execute(ChartModel & chart) {
    m_active = false;
    m_settings.open(chart);
    const ChartLegend & l = chart.legend;
    showPositionBoxes(m_settings.customPosition);
    frm_dlclrslctn_Colors->SetColors("Bkg", "Shd", "B/S", l.color, l.shadowColor);
    spedt_ShadowSize->setValueFromCode(l.shadowSize);
    MarginLabel->setText(QString::fromStdString(m_settings.marginCaption()));
    frm_fnt_Text->ShowFont(l.font);
    frm_fnt_Title->ShowFont(l.title.font);
    mmo_Title->setFont(toQFont(l.title.font));

    ShowValues();
    ShapeStyleGroup1->SetItemIndex(l.shapeStyle != 0 ? 1 : 0);
    TransparencyEdit->setText(QString::number(l.transparency));
    TransparentCheck->setChecked(l.transparent);
    ContinuousCheck->setChecked(l.symbolContinuous);
    PositionGroup->SetItemIndex(0);
    spedt_ColorBoxWidth->setValueFromCode(l.symbolWidth);
    BevelRadioGroup->SetItemIndex(std::clamp(l.bevel, 0, 3));
    rg_Alignment->SetItemIndex(std::clamp(l.title.alignment, 0, 2));
    QStringList lines;
    for (const std::string & line : l.title.text)
        lines << QString::fromStdString(line);
    mmo_Title->setPlainText(lines.join(QLatin1Char('\n')));

    m_active = true;
    const int result = m_runner.run(*this);
    m_active = false;
    if (result == mrOk) {
        frm_fnt_Text->ApplyTo(chart.legend.font);
        frm_fnt_Title->ApplyTo(chart.legend.title.font);
        ReadControls();
        m_settings.applyAll(frm_dlclrslctn_Colors->FirstColor(), frm_dlclrslctn_Colors->SecondColor(),
                            rg_Alignment->ItemIndex(), memoLines(mmo_Title));
    }
    else {
        m_settings.restoreSaved();
    }
    return m_settings.result();
}

void TLegendDlgForm::formShow() {
    ModalForm::formShow();
    PageControl1->setCurrentIndex(0);
    m_settings.setChanged(false);
    m_active = true;
}

void TLegendDlgForm::ShowValues() {
    const bool wasActive = m_active;
    m_active = false;
    rg_whichLine->SetItemIndex(LegendSettings::wlFrame);
    showLine(m_settings.frameView());
    AlignGroup1->SetItemIndex(m_settings.alignment);
    rg_legendStyle->SetItemIndex(indexFromLegendStyle(m_settings.legendStyle));
    TextStyleGroup->SetItemIndex(indexFromLegendTextStyle(m_settings.textStyle));
    InvertCheck->setChecked(m_settings.inverted);
    ResizeChartCheck->setChecked(m_settings.resizeChart);
    DivideCheck->setChecked(m_settings.divideVisible());
    UpdatePreview();
    TopPosSpin->setValueFromCode(m_settings.topPos);
    MarginSpin->setValueFromCode(m_settings.marginValue);
    FirstValueSpin->setValueFromCode(m_settings.firstValue);
    ColorWidthSpin->setValueFromCode(m_settings.colorBoxWidth);
    CheckBoxCheck->setChecked(m_settings.checkBoxes);
    FontColorCheck->setChecked(m_settings.fontSeriesColor);
    TopCustomSpin->setValueFromCode(m_settings.customTop);
    LeftCustomSpin->setValueFromCode(m_settings.customLeft);
    CustomPosCheck->setChecked(m_settings.customPosition);
    m_settings.setChanged(false);
    m_active = wasActive;
}

void TLegendDlgForm::showSwatch(TColor colour) {
    LineColShape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                    .arg(toQColor(colour).name()));
    LineColShape->setProperty("colour", static_cast<qlonglong>(colour));
}

void TLegendDlgForm::showLine(const LegendSettings::LineView & view) {
    const bool wasActive = m_active;
    m_active = false;
    showSwatch(view.colour);
    bool found = false;
    const int index = LegendSettings::gridIndexOf(view.colour, found);
    CLineColorGrid->blockSignals(true);
    CLineColorGrid->setForegroundIndex(index);
    CLineColorGrid->setSelection(index);
    CLineColorGrid->blockSignals(false);
    VisibleCheck->setChecked(view.visible);
    LineStyleEdit->setCurrentIndex(view.styleRow);
    LineStyleEdit->setEnabled(view.controlsEnabled);
    LineWidthSpin->setValueFromCode(view.width);
    LineWidthSpin->setEnabled(view.widthEnabled);
    LineColorGroup->setEnabled(view.controlsEnabled);
    m_active = wasActive;
}

void TLegendDlgForm::UpdatePreview() {
    const ChartLegend & l = m_settings.legend();
    const QColor frame = toQColor(l.frame.color);
    const QString border = l.frame.visible && l.frame.style != psClear
                               ? QStringLiteral("%1px %2 %3")
                                     .arg(std::max(1, l.frame.width))
                                     .arg(l.frame.style == psSolid ? "solid" : (l.frame.style == psDot ? "dotted" : "dashed"))
                                     .arg(frame.name())
                               : QStringLiteral("none");
    FrameShape->setStyleSheet(QStringLiteral("background-color: %1; border: %2;")
                                  .arg(toQColor(frm_dlclrslctn_Colors->FirstColor()).name(), border));
    ShadowShape->setStyleSheet(QStringLiteral("background-color: %1;")
                                   .arg(toQColor(frm_dlclrslctn_Colors->SecondColor()).name()));
    const int size = m_settings.shadowSize();
    ShadowShape->move(FrameShape->x() + size, FrameShape->y() + size);
    ShadowShape->setVisible(size > 0);
}

void TLegendDlgForm::showPositionBoxes(bool custom) {
    enableBox(AlignGroup1, !custom);
    enableBox(DefPositionBox, !custom);
    enableBox(CustomBox, custom);
    ResizeChartCheck->setEnabled(!custom);
}

void TLegendDlgForm::AlignGroup1Click(int index) {
    if (!m_active)
        return;
    const int margin = m_settings.alignmentChosen(index);
    MarginLabel->setText(QString::fromStdString(m_settings.marginCaption()));
    m_active = false;
    MarginSpin->setValueFromCode(margin);
    m_active = true;
}

void TLegendDlgForm::CustomPosCheckClick() {
    if (!m_active)
        return;
    const bool on = CustomPosCheck->isChecked();
    const bool resize = m_settings.customPositionChecked(on, ResizeChartCheck->isChecked());
    showPositionBoxes(on);
    m_active = false;
    ResizeChartCheck->setChecked(resize);
    TopCustomSpin->setValueFromCode(m_settings.customTop);
    LeftCustomSpin->setValueFromCode(m_settings.customLeft);
    m_active = true;
}

void TLegendDlgForm::TransparencyTrackChange(int position) {
    if (!m_active)
        return;
    const LegendSettings::TransparencyView v = m_settings.transparencyTracked(position);
    TransparencyEdit->setText(QString::fromStdString(v.editText));
}

void TLegendDlgForm::TransparencyEditChange(const QString & text) {
    if (!m_active)
        return;
    const LegendSettings::TransparencyView v = m_settings.transparencyTyped(text.trimmed().toStdString());
    if (v.editReset)
        TransparencyEdit->setText(QString::fromStdString(v.editText));
    m_active = false;
    TransparencyTrack->setValue(v.trackPosition);
    m_active = true;
}

void TLegendDlgForm::rg_whichLineClick(int index) {
    if (!m_active)
        return;
    const bool changed = m_settings.changed();
    showLine(m_settings.lineChosen(index));
    m_settings.setChanged(changed);
    UpdatePreview();
}

void TLegendDlgForm::LineStyleEditChange() {
    if (!m_active)
        return;
    showLine(m_settings.lineStyleChosen(LineStyleEdit->currentIndex()));
    UpdatePreview();
}

void TLegendDlgForm::LineWidthSpinChange() {
    if (!m_active)
        return;
    showLine(m_settings.lineWidthChanged(LineWidthSpin->value()));
    UpdatePreview();
}

void TLegendDlgForm::VisibleCheckClick() {
    if (!m_active)
        return;
    showLine(m_settings.lineVisibleChecked(VisibleCheck->isChecked()));
    m_active = false;
    DivideCheck->setChecked(m_settings.dividingLinesVisible());
    m_active = true;
    UpdatePreview();
}

void TLegendDlgForm::CLineColorGridClick() {
    if (!m_active)
        return;
    const TColor colour = CLineColorGrid->foregroundColor();
    m_settings.lineColourChosen(colour);
    showSwatch(colour);
    UpdatePreview();
}

void TLegendDlgForm::ColDlgBtnClick() {
    if (!m_active)
        return;
    TColor colour = static_cast<TColor>(LineColShape->property("colour").toLongLong());
    if (!ColourChooser::instance().execute(colour))
        return;
    m_settings.lineColourChosen(colour);
    bool found = false;
    const int index = LegendSettings::gridIndexOf(colour, found);
    m_active = false;
    CLineColorGrid->setForegroundIndex(index);
    CLineColorGrid->setSelection(index);
    m_active = true;
    showSwatch(colour);
    UpdatePreview();
}

void TLegendDlgForm::ColorFrameChange() { UpdatePreview(); }

void TLegendDlgForm::FontTitleChange() {
    FontRecord font = m_settings.legend().title.font;
    if (frm_fnt_Title->HasValidSize() && frm_fnt_Title->ApplyTo(font))
        mmo_Title->setFont(toQFont(font));
}

void TLegendDlgForm::spedt_ShadowSizeChange() {
    m_settings.shadowSizeChanged(spedt_ShadowSize->value());
    UpdatePreview();
}

void TLegendDlgForm::ReadControls() {
    m_settings.readControls(rg_legendStyle->ItemIndex(), TextStyleGroup->ItemIndex(), AlignGroup1->ItemIndex(),
                            InvertCheck->isChecked(), ResizeChartCheck->isChecked(), MarginSpin->value(),
                            TopPosSpin->value(), FirstValueSpin->value(), ColorWidthSpin->value());
}
