#include "post_processor/analysis/dialogs/TFormLineLength.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "grid/TXRStringGrid.h"
#include "platform/NumberText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/NamedWidget.h"

namespace {

const int COLUMN_WIDTHS[] = {273, 295, 42, 84, 75};

/*! A number typed into \a edit; false when it holds none. */
bool numberOf(const QLineEdit & edit, double & value) {
    try {
        value = ZBL::string2val<double>(edit.text().toStdString());
        return true;
    }
    catch (ZBL::Exception &) {
        return false;
    }
}

} // namespace

TFormLineLength::TFormLineLength(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    m_evaluation(data),
    m_runner(runner)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("FormLineLength");
    setWindowTitle("Line Length Calculation");

    xrstrngrd_Data = named(new TXRStringGrid(this), "xrstrngrd_Data");
    xrstrngrd_Data->SetColCount(5);
    xrstrngrd_Data->SetRowCount(2);
    xrstrngrd_Data->SetFixedCols(0);
    xrstrngrd_Data->SetFixedRows(1);
    // whole rows, one at a time
    xrstrngrd_Data->SetOptions((PLATFORM::StringGrid::DEFAULT_OPTIONS
                                & ~PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRangeSelect))
                               | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect));
    const char * headers[] = {"Series Name", "Data name", "Data Number", "norm. Length", "full Length"};
    for (int c = 0; c < 5; ++c) {
        xrstrngrd_Data->SetCells(c, 0, headers[c]);
        xrstrngrd_Data->SetColWidth(c, COLUMN_WIDTHS[c]);
    }
    xrstrngrd_Data->setMinimumHeight(140);

    btn_Ok = named(new QPushButton("OK", this), "btn_Ok");
    btn_Ok->setDefault(true);

    grp_SelectionBox = named(new QGroupBox("Selection", this), "grp_SelectionBox");
    spedt_Start = named(new QSpinBox(grp_SelectionBox), "spedt_Start");
    edt_XStart = named(new QLineEdit(grp_SelectionBox), "edt_XStart");
    lbl_MaxStart = named(new QLabel(grp_SelectionBox), "lbl_MaxStart");
    spedt_End = named(new QSpinBox(grp_SelectionBox), "spedt_End");
    edt_XEnd = named(new QLineEdit(grp_SelectionBox), "edt_XEnd");
    lbl_MaxEnd = named(new QLabel(grp_SelectionBox), "lbl_MaxEnd");
    QGridLayout * selection = new QGridLayout(grp_SelectionBox);
    selection->addWidget(new QLabel("Index", grp_SelectionBox), 0, 1);
    selection->addWidget(new QLabel("X-Value", grp_SelectionBox), 0, 2);
    selection->addWidget(new QLabel("Max", grp_SelectionBox), 0, 3);
    selection->addWidget(new QLabel("Begin", grp_SelectionBox), 1, 0);
    selection->addWidget(spedt_Start, 1, 1);
    selection->addWidget(edt_XStart, 1, 2);
    selection->addWidget(lbl_MaxStart, 1, 3);
    selection->addWidget(new QLabel("End", grp_SelectionBox), 2, 0);
    selection->addWidget(spedt_End, 2, 1);
    selection->addWidget(edt_XEnd, 2, 2);
    selection->addWidget(lbl_MaxEnd, 2, 3);

    grp_Section = named(new QGroupBox("Sections", this), "grp_Section");
    lbl_2 = named(new QLabel("Whole time:", grp_Section), "lbl_2");
    lbl_WholeTime = named(new QLabel(grp_Section), "lbl_WholeTime");
    lbl_15 = named(new QLabel("Section time:", grp_Section), "lbl_15");
    lbl_Value = named(new QLabel(grp_Section), "lbl_Value");
    cbb_Operator = named(new QComboBox(grp_Section), "cbb_Operator");
    for (const char * op : {"<", "<=", ">", ">=", "="})
        cbb_Operator->addItem(op);
    cbb_Operator->setCurrentIndex(m_evaluation.op);
    edt_Value = named(new QLineEdit("1.0", grp_Section), "edt_Value");
    QGridLayout * section = new QGridLayout(grp_Section);
    section->addWidget(lbl_2, 0, 0);
    section->addWidget(lbl_WholeTime, 0, 1);
    section->addWidget(lbl_15, 1, 0);
    section->addWidget(lbl_Value, 1, 1);
    section->addWidget(cbb_Operator, 2, 0);
    section->addWidget(edt_Value, 2, 1);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(xrstrngrd_Data, 1);
    QHBoxLayout * lower = new QHBoxLayout;
    lower->addWidget(grp_SelectionBox);
    lower->addWidget(grp_Section);
    lower->addStretch(1);
    lower->addWidget(btn_Ok, 0, Qt::AlignBottom);
    layout->addLayout(lower);

    connect(btn_Ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(spedt_Start, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int) { spedt_StartChange(); });
    connect(spedt_End, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int) { spedt_EndChange(); });
    connect(edt_XStart, &QLineEdit::editingFinished, this, [this]() { edt_XStartExit(); });
    connect(edt_XEnd, &QLineEdit::editingFinished, this, [this]() { edt_XEndExit(); });
    connect(edt_Value, &QLineEdit::editingFinished, this, [this]() { edt_ValueExit(); });
    PLATFORM::EnterKeyFocus::install(edt_XStart, spedt_Start);
    PLATFORM::EnterKeyFocus::install(edt_XEnd, spedt_End);
    PLATFORM::EnterKeyFocus::install(edt_Value, spedt_End);
    connect(cbb_Operator, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbb_OperatorChange(); });
    connect(xrstrngrd_Data, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { xrstrngrd_DataSelectCell(row); });

    resize(880, 360);
    setMinimumSize(sizeHint());
    xrstrngrd_Data->installEventFilter(this);
}

bool TFormLineLength::Fill(const PLATFORM::ChartModel & chart) {
    if (!m_evaluation.fill(chart))
        return false;
    m_filling = true;
    const std::vector<LineLengthEvaluation::Row> & rows = m_evaluation.rows();
    xrstrngrd_Data->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        xrstrngrd_Data->SetCells(0, row, rows[r].seriesTitle);
        xrstrngrd_Data->SetCells(1, row, rows[r].dataName);
        xrstrngrd_Data->SetCells(2, row, rows[r].count);
        // the whole name where the column cuts it off
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem * cell = xrstrngrd_Data->item(row, c))
                cell->setToolTip(cell->text());
    }
    ShowSelection();
    m_filling = false;
    Recompute();
    return true;
}

bool TFormLineLength::ShowForChart(const PLATFORM::ChartModel & chart) {
    if (!Fill(chart))
        return false;
    m_runner.run(*this);
    return true;
}

void TFormLineLength::ShowSelection() {
    const bool filling = m_filling;
    m_filling = true;
    const T2DSelection & s = m_evaluation.selection();
    const int points = static_cast<int>(m_evaluation.selectionSeries().size());
    const int start = static_cast<int>(s.start(0)), end = static_cast<int>(s.end(0));
    spedt_Start->setRange(1, end + 1);
    spedt_Start->setValue(start + 1);
    spedt_End->setRange(start + 1, points);
    spedt_End->setValue(end + 1);
    edt_XStart->setText(PLATFORM::qtText(PLATFORM::FloatToStr(s.startValue(0).value())));
    edt_XEnd->setText(PLATFORM::qtText(PLATFORM::FloatToStr(s.endValue(0).value())));
    lbl_MaxStart->setText(QString::number(end + 1));
    lbl_MaxEnd->setText(QString::number(points));
    m_filling = filling;
}

void TFormLineLength::Recompute() {
    m_evaluation.recompute();
    const std::vector<LineLengthEvaluation::Row> & rows = m_evaluation.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        xrstrngrd_Data->SetCells(3, static_cast<int>(r) + 1, rows[r].normLength);
        xrstrngrd_Data->SetCells(4, static_cast<int>(r) + 1, rows[r].fullLength);
    }
    lbl_WholeTime->setText(PLATFORM::qtText(m_evaluation.wholeTime()));
    lbl_Value->setText(PLATFORM::qtText(m_evaluation.sectionTime()));
}

void TFormLineLength::spedt_StartChange() {
    if (m_filling)
        return;
    m_evaluation.setStartIndex(static_cast<unsigned int>(spedt_Start->value() - 1));
    ShowSelection();
    Recompute();
}

void TFormLineLength::spedt_EndChange() {
    if (m_filling)
        return;
    m_evaluation.setEndIndex(static_cast<unsigned int>(spedt_End->value() - 1));
    ShowSelection();
    Recompute();
}

void TFormLineLength::edt_XStartExit() {
    double time;
    if (numberOf(*edt_XStart, time))
        m_evaluation.setStartByTime(DimValue(time));
    ShowSelection();
    Recompute();
}

void TFormLineLength::edt_XEndExit() {
    double time;
    if (numberOf(*edt_XEnd, time))
        m_evaluation.setEndByTime(DimValue(time));
    ShowSelection();
    Recompute();
}

void TFormLineLength::edt_ValueExit() {
    double limit;
    if (numberOf(*edt_Value, limit))
        m_evaluation.limit = limit;
    edt_Value->setText(PLATFORM::qtText(PLATFORM::FloatToStr(m_evaluation.limit)));
    Recompute();
}

void TFormLineLength::cbb_OperatorChange() {
    m_evaluation.op = cbb_Operator->currentIndex();
    Recompute();
}

void TFormLineLength::xrstrngrd_DataSelectCell(int row) {
    if (m_filling || row < 1)
        return;
    m_evaluation.chosenRow = row - 1;
    Recompute();
}

bool TFormLineLength::eventFilter(QObject * watched, QEvent * event) {
    if (watched == xrstrngrd_Data && event->type() == QEvent::Resize)
        FormResize();
    return PLATFORM::ModalForm::eventFilter(watched, event);
}

void TFormLineLength::FormResize() {
    int fixed = 0;
    for (int c = 2; c < 5; ++c)
        fixed += xrstrngrd_Data->ColWidth(c);
    fixed += 2 * xrstrngrd_Data->frameWidth() + 4 * xrstrngrd_Data->GridLineWidth() + 5;
    const int free = xrstrngrd_Data->width() - fixed - xrstrngrd_Data->GridLineWidth();
    if (free > 80) {
        xrstrngrd_Data->SetColWidth(0, free / 2);
        xrstrngrd_Data->SetColWidth(1, free / 2);
    }
}
