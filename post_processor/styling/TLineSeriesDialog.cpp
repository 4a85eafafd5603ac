#include "post_processor/styling/TLineSeriesDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LineStyleFrameBase.h"
#include "post_processor/styling/PenStyleItemDelegate.h"
#include "post_processor/styling/SixteenColourGrid.h"

using namespace PLATFORM;

namespace {

template <std::size_t N>
QGroupBox * radioGroup(QWidget * parent, const char * name, const QString & title, const char * const (&texts)[N],
                       std::array<QRadioButton *, N> & buttons, QButtonGroup *& group) {
    QGroupBox * box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    group = new QButtonGroup(box);
    QVBoxLayout * layout = new QVBoxLayout(box);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(QString::fromLatin1(texts[i]), box);
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(buttons[i], static_cast<int>(i));
        layout->addWidget(buttons[i]);
    }
    return box;
}

} // namespace

TLineSeriesDialog::TLineSeriesDialog(QWidget * owner, ModalRunner & runner) : ModalForm(owner), m_runner(runner) {
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("LineSeriesDialog"));
    setWindowTitle(QStringLiteral("Line Series Dialog"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabStyle = new QWidget;
    TabStyle->setObjectName(QStringLiteral("TabStyle"));
    TabPen = new QWidget;
    TabPen->setObjectName(QStringLiteral("TabPen"));
    PageControl->addTab(TabStyle, QStringLiteral("Line Series Style"));
    PageControl->addTab(TabPen, QStringLiteral("Line Pen"));

    // The style page.
    static const char * const stairs[] = { "Without", "Normal", "Inverted" };
    static const char * const stacked[] = { "None", "Overlap", "Stack", "Stack100" };
    QButtonGroup * stairsGroup = nullptr;
    QButtonGroup * stackedGroup = nullptr;
    rg_StairsGroup = radioGroup(TabStyle, "rg_StairsGroup", QStringLiteral("Stairs"), stairs, StairsButtons, stairsGroup);
    rg_StackedGroup =
        radioGroup(TabStyle, "rg_StackedGroup", QStringLiteral("Stacked"), stacked, StackedButtons, stackedGroup);
    connect(stairsGroup, &QButtonGroup::idClicked, this, &TLineSeriesDialog::StairsGroupClick);
    connect(stackedGroup, &QButtonGroup::idClicked, this, &TLineSeriesDialog::StackedGroupClick);

    OptionsGroup = new QGroupBox(QStringLiteral("Options"), TabStyle);
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    chk_DrawArea = new QCheckBox(QStringLiteral("DrawArea"), OptionsGroup);
    chk_View3D = new QCheckBox(QStringLiteral("View 3D"), OptionsGroup);
    chk_Dark3D = new QCheckBox(QStringLiteral("Dark 3D"), OptionsGroup);
    chk_Clickable = new QCheckBox(QStringLiteral("Clickable"), OptionsGroup);
    chk_ColorEachPoint = new QCheckBox(QStringLiteral("Color Each Point"), OptionsGroup);
    QVBoxLayout * options = new QVBoxLayout(OptionsGroup);
    const std::array<QCheckBox *, 5> checks = { chk_DrawArea, chk_View3D, chk_Dark3D, chk_Clickable,
                                                chk_ColorEachPoint };
    const char * const checkNames[] = { "chk_DrawArea", "chk_View3D", "chk_Dark3D", "chk_Clickable",
                                        "chk_ColorEachPoint" };
    for (int i = 0; i < 5; ++i) {
        QCheckBox * check = checks[static_cast<std::size_t>(i)];
        check->setObjectName(QString::fromLatin1(checkNames[i]));
        options->addWidget(check);
        connect(check, &QCheckBox::clicked, this, [this, i] { OptionClick(i); });
    }

    SizeGroup = new QGroupBox(QStringLiteral("Size"), TabStyle);
    SizeGroup->setObjectName(QStringLiteral("SizeGroup"));
    LineHeightSpin = new QSpinBox(SizeGroup);
    LineHeightSpin->setObjectName(QStringLiteral("LineHeightSpin"));
    LineHeightSpin->setRange(-1000, 1000);
    LineDepthSpin = new QSpinBox(SizeGroup);
    LineDepthSpin->setObjectName(QStringLiteral("LineDepthSpin"));
    LineDepthSpin->setRange(-1, 1000);
    QGridLayout * size = new QGridLayout(SizeGroup);
    size->addWidget(new QLabel(QStringLiteral("Line Height"), SizeGroup), 0, 0);
    size->addWidget(LineHeightSpin, 0, 1);
    size->addWidget(new QLabel(QStringLiteral("Line Depth"), SizeGroup), 1, 0);
    size->addWidget(LineDepthSpin, 1, 1);
    connect(LineHeightSpin, &QSpinBox::valueChanged, this, &TLineSeriesDialog::LineHeightSpinChange);
    connect(LineDepthSpin, &QSpinBox::valueChanged, this, &TLineSeriesDialog::LineDepthSpinChange);

    QGridLayout * stylePage = new QGridLayout(TabStyle);
    stylePage->addWidget(rg_StairsGroup, 0, 0);
    stylePage->addWidget(rg_StackedGroup, 0, 1);
    stylePage->addWidget(OptionsGroup, 1, 0);
    stylePage->addWidget(SizeGroup, 1, 1, Qt::AlignTop);

    // The pen page.
    LineGroup = new QGroupBox(QStringLiteral("Line"), TabPen);
    LineGroup->setObjectName(QStringLiteral("LineGroup"));
    LineWidthEdit = new KnownTextSpinBox(LineGroup);
    LineWidthEdit->setObjectName(QStringLiteral("LineWidthEdit"));
    LineWidthEdit->setRange(LineStyleRules::MIN_WIDTH, LineStyleRules::MAX_WIDTH);
    LineStyleEdit = new QComboBox(LineGroup);
    LineStyleEdit->setObjectName(QStringLiteral("LineStyleEdit"));
    for (const std::string & text : penStyleRowTexts())
        LineStyleEdit->addItem(QString::fromStdString(text));
    LineStyleEdit->setItemDelegate(new PenStyleItemDelegate(LineStyleEdit));
    QGridLayout * line = new QGridLayout(LineGroup);
    line->addWidget(new QLabel(QStringLiteral("Width"), LineGroup), 0, 0);
    line->addWidget(LineWidthEdit, 0, 1);
    line->addWidget(new QLabel(QStringLiteral("Style"), LineGroup), 1, 0);
    line->addWidget(LineStyleEdit, 1, 1);
    connect(LineWidthEdit, &QSpinBox::textChanged, this, [this] { LineWidthEditChange(); });
    connect(LineStyleEdit, qOverload<int>(&QComboBox::activated), this, [this] { LineStyleEditChange(); });

    ColorGroup = new QGroupBox(QStringLiteral("Color"), TabPen);
    ColorGroup->setObjectName(QStringLiteral("ColorGroup"));
    CLineColorGrid = new SixteenColourGrid(ColorGroup);
    CLineColorGrid->setObjectName(QStringLiteral("CLineColorGrid"));
    LineColPanel = new QLabel(ColorGroup);
    LineColPanel->setObjectName(QStringLiteral("LineColPanel"));
    LineColPanel->setAutoFillBackground(true);
    LineColPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LineColPanel->setFixedSize(80, 28);
    ColDlgBtn = new QPushButton(QStringLiteral("ColorDialog"), ColorGroup);
    ColDlgBtn->setObjectName(QStringLiteral("ColDlgBtn"));
    QGridLayout * colour = new QGridLayout(ColorGroup);
    colour->addWidget(CLineColorGrid, 0, 0, 3, 1);
    colour->addWidget(LineColPanel, 0, 1);
    colour->addWidget(ColDlgBtn, 1, 1);
    colour->setRowStretch(2, 1);
    connect(CLineColorGrid, &SixteenColourGrid::changed, this, &TLineSeriesDialog::CLineColorGridClick);
    connect(ColDlgBtn, &QPushButton::clicked, this, &TLineSeriesDialog::ColDlgBtnClick);

    QHBoxLayout * penPage = new QHBoxLayout(TabPen);
    penPage->addWidget(LineGroup, 0, Qt::AlignTop);
    penPage->addWidget(ColorGroup, 1);

    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (m_editor)
            m_editor->ok();
        closeWith(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { closeWith(mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
}

TLineSeriesDialog::~TLineSeriesDialog() = default;

bool TLineSeriesDialog::Execute(LineSeries & series) {
    PageControl->setCurrentWidget(TabPen);
    m_editor.reset(new LineSeriesStyleEditor(series));
    showSeries();
    const int result = m_runner.run(*this);
    if (result != mrOk) // Cancel, Escape or the window frame
        m_editor->cancel();
    series.repaintChart();
    const bool changed = m_editor->changed();
    m_editor.reset();
    return changed;
}

void TLineSeriesDialog::showSeries() {
    m_updating = true;
    const LineSeriesStyleEditor & e = *m_editor;
    StairsButtons[static_cast<std::size_t>(e.stairsIndex())]->setChecked(true);
    StackedButtons[static_cast<std::size_t>(e.stackedIndex())]->setChecked(true);
    chk_DrawArea->setChecked(e.option(LineSeriesStyleEditor::DrawArea));
    chk_View3D->setChecked(e.option(LineSeriesStyleEditor::View3D));
    chk_Dark3D->setChecked(e.option(LineSeriesStyleEditor::Dark3D));
    chk_Clickable->setChecked(e.option(LineSeriesStyleEditor::Clickable));
    chk_ColorEachPoint->setChecked(e.option(LineSeriesStyleEditor::ColorEachPoint));
    LineHeightSpin->setValue(e.lineHeight());
    LineDepthSpin->setValue(e.depth());
    showColour();
    SelectGridColor();
    showPen();
    m_updating = false;
}

void TLineSeriesDialog::showPen() {
    const bool updating = m_updating;
    m_updating = true;
    const LineStyleRules & pen = m_editor->pen();
    LineWidthEdit->setValueFromCode(pen.editValue());
    LineWidthEdit->setEnabled(pen.editEnabled());
    LineStyleEdit->setCurrentIndex(pen.styleRow());
    m_updating = updating;
}

void TLineSeriesDialog::showColour() {
    QPalette palette = LineColPanel->palette();
    palette.setColor(QPalette::Window, toQColor(m_editor->colour()));
    LineColPanel->setPalette(palette);
}

void TLineSeriesDialog::SelectGridColor() {
    const bool updating = m_updating;
    m_updating = true;
    CLineColorGrid->setForegroundIndex(m_editor->gridCell());
    CLineColorGrid->setSelection(m_editor->gridCell());
    m_updating = updating;
}

void TLineSeriesDialog::edited() { m_editor->series().repaintChart(); }

void TLineSeriesDialog::StairsGroupClick(int index) {
    if (!m_editor)
        return;
    m_editor->stairsChosen(index);
    edited();
}

void TLineSeriesDialog::StackedGroupClick(int index) {
    if (!m_editor)
        return;
    m_editor->stackedChosen(index);
    edited();
}

void TLineSeriesDialog::OptionClick(int index) {
    if (!m_editor || m_updating)
        return;
    const std::array<QCheckBox *, 5> checks = { chk_DrawArea, chk_View3D, chk_Dark3D, chk_Clickable,
                                                chk_ColorEachPoint };
    m_editor->optionClicked(static_cast<LineSeriesStyleEditor::Option>(index),
                            checks[static_cast<std::size_t>(index)]->isChecked());
    edited();
}

void TLineSeriesDialog::LineHeightSpinChange() {
    if (!m_editor || m_updating)
        return;
    m_editor->lineHeightChanged(LineHeightSpin->value());
    edited();
}

void TLineSeriesDialog::LineDepthSpinChange() {
    if (!m_editor || m_updating)
        return;
    m_editor->depthChanged(LineDepthSpin->value());
    edited();
}

void TLineSeriesDialog::CLineColorGridClick() {
    if (!m_editor || m_updating)
        return;
    m_editor->colourChosen(CLineColorGrid->foregroundColor());
    showColour();
    edited();
}

void TLineSeriesDialog::ColDlgBtnClick() {
    if (!m_editor)
        return;
    TColor colour = m_editor->colour();
    if (!ColourChooser::instance().execute(colour))
        return;
    m_editor->colourChosen(colour);
    showColour();
    SelectGridColor();
    edited();
}

void TLineSeriesDialog::LineWidthEditChange() {
    if (!m_editor || m_updating)
        return;
    m_editor->widthChanged(LineWidthEdit->textTypedByUser(), LineWidthEdit->typedText().toStdString(),
                           LineWidthEdit->value());
    m_updating = true;
    const LineStyleRules & pen = m_editor->pen();
    LineStyleFrameBase::showEditedWidth(LineWidthEdit, LineStyleEdit, pen.editValue(), pen.editEnabled(),
                                        pen.styleRow());
    m_updating = false;
    edited();
}

void TLineSeriesDialog::LineStyleEditChange() {
    if (!m_editor || m_updating)
        return;
    m_editor->styleChosen(LineStyleEdit->currentIndex());
    showPen();
    edited();
}
