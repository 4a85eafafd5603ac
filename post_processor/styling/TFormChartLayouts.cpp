#include "post_processor/styling/TFormChartLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ChartModel.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace {

const char * const Hint =
    "A layout stores the following styles: LegendFont, AxisTitleFonts, AxisLableFonts,\n"
    "AxisGridLines, AxisMinorGridLines, AxisLabelSizes, AxisTitleSizes, Margins,ChartWindowSize\n"
    "The axis values will be stored for 5 axis types (left, right, bottom, top, depth";

/*! Entries of the per-axis lists that the summary shows. */
const std::size_t LeftAxis = 0;
const std::size_t BottomAxis = 3;

QLabel * label(const char * name, const char * text = "") {
    QLabel * l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QGroupBox * group(const char * name, const char * title) {
    QGroupBox * g = new QGroupBox(title);
    g->setObjectName(name);
    return g;
}

/*! The font's name drawn in the font's colour and style; its size. */
void showFont(QLabel * nameLabel, QLabel * sizeLabel, const TeeFontWrapper & font) {
    PLATFORM::FontRecord record;
    font.WriteTo(record);
    QFont shown = nameLabel->font();
    shown.setBold(record.bold());
    shown.setItalic(record.italic());
    shown.setUnderline(record.underline());
    shown.setStrikeOut(record.strikeOut());
    nameLabel->setFont(shown);
    nameLabel->setStyleSheet(QString("color: %1").arg(PLATFORM::toQColor(record.color).name()));
    nameLabel->setText(QString::fromStdString(record.name));
    sizeLabel->setText(QString::number(record.size));
}

int entry(const std::vector<int> & values, std::size_t index) {
    return index < values.size() ? values[index] : 0;
}

} // namespace

TFormChartLayouts::TFormChartLayouts(QWidget * owner, ChartLayoutManager & layoutManager, PLATFORM::ChartModel & chart,
                                     bool apply, PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    lbl_explanation(label("lbl_explanation")),
    cbb_Layouts(new QComboBox),
    grp_LeftAxis(group("grp_LeftAxis", "Left Axis")),
    lbl_AxisTitleFont(label("lbl_AxisTitleFont")),
    lbl_AxisTitleFontSize(label("lbl_AxisTitleFontSize", "Size")),
    lbl_AxisLabelFont(label("lbl_AxisLabelFont")),
    lbl_AxisLabelFontSize(label("lbl_AxisLabelFontSize", "Size")),
    grp_BottomAxis(group("grp_BottomAxis", "Bottom Axis")),
    lbl_BATitleFont(label("lbl_BATitleFont")),
    lbl_BATitleFontSize(label("lbl_BATitleFontSize", "Size")),
    lbl_BALabelFont(label("lbl_BALabelFont")),
    lbl_BALabelFontSize(label("lbl_BALabelFontSize", "Size")),
    grp_Margins(group("grp_Margins", "Margins")),
    lbl_MLeft(label("lbl_MLeft")),
    lbl_MRight(label("lbl_MRight")),
    lbl_MTop(label("lbl_MTop")),
    lbl_MBottom(label("lbl_MBottom")),
    grp_Chart(group("grp_Chart", "Chart Window")),
    lbl_Width(label("lbl_Width")),
    lbl_Height(label("lbl_Height")),
    btn_Ok(new QPushButton),
    btn_Cancel(new QPushButton("Cancel")),
    m_choice(layoutManager, chart, apply),
    m_boxes(boxes)
{
    setObjectName("FormChartLayouts");
    setWindowTitle("Chart Layouts");
    cbb_Layouts->setObjectName("cbb_Layouts");
    btn_Ok->setObjectName("btn_Ok");
    btn_Cancel->setObjectName("btn_Cancel");

    btn_Ok->setText(QString::fromStdString(m_choice.okCaption()));
    lbl_explanation->setText(QString::fromStdString(m_choice.explanation()));
    lbl_explanation->setWordWrap(true);
    // retrieving may store under a new name
    cbb_Layouts->setEditable(!apply);
    cbb_Layouts->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string & name : m_choice.names())
        cbb_Layouts->addItem(QString::fromStdString(name));
    const int selected = cbb_Layouts->findText(QString::fromStdString(m_choice.preselected()), Qt::MatchExactly);
    cbb_Layouts->setCurrentIndex(selected >= 0 ? selected : (cbb_Layouts->count() > 0 ? 0 : -1));
    if (cbb_Layouts->count() == 0)
        cbb_Layouts->setEditText(QString());

    const auto fontRows = [](QGroupBox * g, const char * titleName, QLabel * titleFont, QLabel * titleSize,
                             const char * labelName, QLabel * labelFont, QLabel * labelSize) {
        QGridLayout * grid = new QGridLayout(g);
        grid->addWidget(label(titleName, "Title Font:"), 0, 0);
        grid->addWidget(titleFont, 0, 1);
        grid->addWidget(titleSize, 0, 2);
        grid->addWidget(label(labelName, "Label Font:"), 1, 0);
        grid->addWidget(labelFont, 1, 1);
        grid->addWidget(labelSize, 1, 2);
        grid->setColumnStretch(1, 1);
    };
    fontRows(grp_LeftAxis, "lbl_1", lbl_AxisTitleFont, lbl_AxisTitleFontSize, "lbl_11", lbl_AxisLabelFont,
             lbl_AxisLabelFontSize);
    fontRows(grp_BottomAxis, "lbl_12", lbl_BATitleFont, lbl_BATitleFontSize, "lbl_15", lbl_BALabelFont,
             lbl_BALabelFontSize);
    QGridLayout * margins = new QGridLayout(grp_Margins);
    margins->addWidget(label("lbl_2", "Left:"), 0, 0);
    margins->addWidget(lbl_MLeft, 0, 1);
    margins->addWidget(label("lbl_13", "Right:"), 0, 2);
    margins->addWidget(lbl_MRight, 0, 3);
    margins->addWidget(label("lbl_14", "Top"), 1, 0);
    margins->addWidget(lbl_MTop, 1, 1);
    margins->addWidget(label("lbl_17", "Bottom:"), 1, 2);
    margins->addWidget(lbl_MBottom, 1, 3);
    QGridLayout * window = new QGridLayout(grp_Chart);
    window->addWidget(label("lbl_16", "Width:"), 0, 0);
    window->addWidget(lbl_Width, 0, 1);
    window->addWidget(label("lbl_19", "Height:"), 0, 2);
    window->addWidget(lbl_Height, 0, 3);

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(lbl_explanation);
    layout->addWidget(cbb_Layouts);
    layout->addWidget(grp_LeftAxis);
    layout->addWidget(grp_BottomAxis);
    layout->addWidget(grp_Margins);
    layout->addWidget(grp_Chart);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(367, 426);

    setToolTip(Hint);
    lbl_explanation->setToolTip(Hint);
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &TFormChartLayouts::btn_OkClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TFormChartLayouts::btn_CancelClick);
    connect(cbb_Layouts, &QComboBox::currentTextChanged, this, &TFormChartLayouts::cbb_LayoutsChange);
    cbb_LayoutsChange();
}

void TFormChartLayouts::cbb_LayoutsChange() {
    btn_Ok->setEnabled(ChartLayoutChoice::canConfirm(cbb_Layouts->currentText().toStdString()));
    ShowSelected();
}

void TFormChartLayouts::ShowSelected() {
    ChartLayout layout;
    if (m_choice.summary(cbb_Layouts->currentText().toStdString(), layout)) {
        ShowLayout(layout);
        return;
    }
    for (QLabel * l : {lbl_AxisTitleFont, lbl_AxisTitleFontSize, lbl_AxisLabelFont, lbl_AxisLabelFontSize,
                       lbl_BATitleFont, lbl_BATitleFontSize, lbl_BALabelFont, lbl_BALabelFontSize}) {
        l->setStyleSheet(QString());
        l->setText("Error");
    }
    grp_Margins->setVisible(false);
    grp_Chart->setVisible(false);
}

void TFormChartLayouts::ShowLayout(const ChartLayout & layout) {
    grp_Margins->setVisible(true);
    grp_Chart->setVisible(true);
    if (layout.axisTitleFonts.size() > BottomAxis && layout.axisLabelFonts.size() > BottomAxis) {
        showFont(lbl_AxisTitleFont, lbl_AxisTitleFontSize, layout.axisTitleFonts[LeftAxis]);
        showFont(lbl_AxisLabelFont, lbl_AxisLabelFontSize, layout.axisLabelFonts[LeftAxis]);
        showFont(lbl_BATitleFont, lbl_BATitleFontSize, layout.axisTitleFonts[BottomAxis]);
        showFont(lbl_BALabelFont, lbl_BALabelFontSize, layout.axisLabelFonts[BottomAxis]);
    }
    lbl_MLeft->setText(QString::number(entry(layout.margins, 0)));
    lbl_MRight->setText(QString::number(entry(layout.margins, 1)));
    lbl_MTop->setText(QString::number(entry(layout.margins, 2)));
    lbl_MBottom->setText(QString::number(entry(layout.margins, 3)));
    lbl_Width->setText(QString::number(layout.windowWidth));
    lbl_Height->setText(QString::number(layout.windowHeight));
}

void TFormChartLayouts::btn_OkClick() {
    closeWith(PLATFORM::mrOk);
}

void TFormChartLayouts::btn_CancelClick() {
    closeWith(PLATFORM::mrCancel);
}

bool TFormChartLayouts::closeQuery(int result) {
    if (!PLATFORM::ModalForm::closeQuery(result))
        return false;
    if (result != PLATFORM::mrOk)
        return true;
    const std::string name = cbb_Layouts->currentText().toStdString();
    const ChartLayoutChoice::Outcome outcome = m_choice.confirm(name);
    if (outcome == ChartLayoutChoice::Done)
        return true;
    m_boxes.error("Error!", ChartLayoutChoice::message(outcome, name));
    return false;
}
