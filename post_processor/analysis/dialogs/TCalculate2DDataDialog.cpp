#include "post_processor/analysis/dialogs/TCalculate2DDataDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/SettingsStore.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim2DOutp.h"
#include "platform/gui/TEditOneString.h"

using PLATFORM::StringGrid;

namespace {

/// The item role under which the series lists keep their items' objects.
const int ObjectRole = Qt::UserRole + 1;

/*! The green check mark of marked rows. */
QPixmap checkMark() {
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return mark;
}

/*! The list of the add-up page: column 0 of a marked row shows the check
    mark, column 1 the file name shortened to the cell. */
class AddUpGrid : public StringGrid {
public:
    AddUpGrid(const DataSetCalculator & calc, const QLabel & image, QWidget * parent)
        : StringGrid(parent), m_calc(calc), m_image(image) {}

    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override {
        if (row < 1 || canvas.painter == nullptr || col > 1) {
            StringGrid::DrawCell(canvas, col, row, rect, state);
            return;
        }
        inheritedDrawCell(canvas, col, row, rect, state, false);
        if (col == 0) {
            if (m_calc.isMarked(row - 1))
                canvas.painter->drawPixmap(rect, m_image.pixmap());
            return;
        }
        const std::string text = elidedPath(Cells(col, row), rect.width() - 4, canvas.painter->font());
        canvas.painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromStdString(text));
    }

private:
    const DataSetCalculator &   m_calc;
    const QLabel &              m_image;
};

QLabel * namedLabel(const char * name, const char * caption, QWidget * parent) {
    auto * label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QRadioButton * namedRadio(const char * name, const char * caption, QWidget * parent) {
    auto * button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QPushButton * namedButton(const char * name, const char * caption, QWidget * parent) {
    auto * button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QComboBox * seriesBox(const char * name, QWidget * parent) {
    auto * box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumContentsLength(40);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

/*! Adds the three describing labels of a series under their captions. */
void addSeriesLabels(QGridLayout * grid, int row, QLabel * parameter, QLabel * unit, QLabel * count) {
    QWidget * parent = parameter->parentWidget();
    grid->addWidget(new QLabel("Parameter:", parent), row, 0);
    grid->addWidget(parameter, row, 1);
    grid->addWidget(new QLabel("Unit:", parent), row, 2);
    grid->addWidget(unit, row, 3);
    grid->addWidget(new QLabel("Values:", parent), row, 4);
    grid->addWidget(count, row, 5);
}

} // namespace

TCalculate2DDataDialog::TCalculate2DDataDialog(QWidget * owner, DimDataManager & dataManager,
                                               PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner,
                                               PLATFORM::SettingsStore * settings)
    : PLATFORM::ModalForm(owner), m_calc(dataManager), m_boxes(boxes), m_runner(runner), m_settings(settings)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("Calculate2DDataDialog");
    setWindowTitle("Calculate2DDataDialog");

    pgc_calculation = new QTabWidget(this);
    pgc_calculation->setObjectName("pgc_calculation");
    ts_addUpData = new QWidget;
    ts_addUpData->setObjectName("ts_addUpData");
    ts_oneSeriesCalc = new QWidget;
    ts_oneSeriesCalc->setObjectName("ts_oneSeriesCalc");
    ts_twoSeriesCalc = new QWidget;
    ts_twoSeriesCalc->setObjectName("ts_twoSeriesCalc");
    pgc_calculation->addTab(ts_addUpData, "Add up data");
    pgc_calculation->addTab(ts_oneSeriesCalc, "One Series Calc");
    pgc_calculation->addTab(ts_twoSeriesCalc, "Two Series Calc");
    buildAddUpPage();
    buildOneSeriesPage();
    buildTwoSeriesPage();

    btn_Cancel = namedButton("btn_Cancel", "Cancel", this);
    auto * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Cancel);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(pgc_calculation);
    layout->addLayout(buttons);

    connect(btn_Cancel, &QPushButton::clicked, this, [this]() {
        m_resultKind = DataSetCalculator::rkNothing;
        closeWith(PLATFORM::mrCancel);
    });
    connect(pgc_calculation, &QTabWidget::currentChanged, this, [this]() { pgc_calculationChange(); });

    fillOperatorList(nullptr);
    if (dataManager.dataIds(1).size() < 2) {
        pgc_calculation->setTabVisible(0, false);
        pgc_calculation->setTabVisible(2, false);
    }
    lbl_dataName->clear();
    lbl_2SeriesErrorDesc->clear();
    rb_vaporPressure->setEnabled(false);
    rb_absoluteMoisture->setEnabled(false);
    adjustSize();
    setFixedHeight(height());
    setMinimumWidth(width());
    m_hints = std::make_unique<PLATFORM::HintOverride>(
        [this](PLATFORM::HintInfo & info) { return showHint(info); });
}

TCalculate2DDataDialog::~TCalculate2DDataDialog() = default;

bool TCalculate2DDataDialog::showHint(PLATFORM::HintInfo & info) const {
    const int reshowPause = 200, hidePause = 4000;
    // The open list of a combo box is a window of its own and keeps the
    // hints of its items; the search stops at the control's window.
    for (QWidget * w = info.control; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const QComboBox * box = qobject_cast<const QComboBox *>(w)) {
            info.text = box->currentText().toStdString();
            info.reshowPause = reshowPause;
            info.hidePause = hidePause;
            info.show = true;
            return true;
        }
        if (w == strngrd_dataList) {
            const QPoint at = strngrd_dataList->viewport()->mapFromGlobal(info.control->mapToGlobal(info.cursorPos));
            int col = -1, row = -1;
            strngrd_dataList->MouseToCell(at.x(), at.y(), col, row);
            if (row < 0 || row >= strngrd_dataList->RowCount()) {
                info.show = false;
                return true;
            }
            info.text = strngrd_dataList->Cells(1, row);
            info.reshowPause = reshowPause;
            info.hidePause = hidePause;
            info.show = true;
            return true;
        }
    }
    return false;
}

void TCalculate2DDataDialog::buildAddUpPage() {
    CheckImage = new QLabel(ts_addUpData);
    CheckImage->setObjectName("CheckImage");
    CheckImage->setPixmap(checkMark());
    CheckImage->hide();
    Label1 = namedLabel("Label1", "Select data to add up by double click\r\nat the line (shows a green hook).",
                        ts_addUpData);
    strngrd_dataList = new AddUpGrid(m_calc, *CheckImage, ts_addUpData);
    strngrd_dataList->setObjectName("strngrd_dataList");
    strngrd_dataList->SetOptions(StringGrid::DEFAULT_OPTIONS | StringGrid::bit(StringGrid::goRowSelect));
    strngrd_dataList->SetColCount(5);
    strngrd_dataList->SetRowCount(2);
    strngrd_dataList->SetFixedCols(1);
    strngrd_dataList->SetFixedRows(1);
    strngrd_dataList->SetCells(1, 0, "Filename");
    strngrd_dataList->SetCells(2, 0, "Parameter");
    strngrd_dataList->SetCells(3, 0, "y-unit");
    strngrd_dataList->SetCells(4, 0, "No.");
    strngrd_dataList->SetColWidth(0, 24);
    strngrd_dataList->SetColWidth(1, 330);
    // the file names take what the other columns leave, also when the form grows
    strngrd_dataList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    strngrd_dataList->SetColWidth(2, 110);
    strngrd_dataList->SetColWidth(3, 50);
    strngrd_dataList->SetColWidth(4, 50);
    strngrd_dataList->setMinimumSize(590, 160);
    strngrd_dataList->OnDblClick = [this](StringGrid &) { strngrd_dataListDblClick(); };
    btn_OkAddUp = namedButton("btn_OkAddUp", "Create Chart", ts_addUpData);
    connect(btn_OkAddUp, &QPushButton::clicked, this, [this]() { btn_OkAddUpClick(); });

    auto * layout = new QVBoxLayout(ts_addUpData);
    layout->addWidget(Label1);
    layout->addWidget(strngrd_dataList, 1);
    auto * row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btn_OkAddUp);
    layout->addLayout(row);
}

void TCalculate2DDataDialog::buildOneSeriesPage() {
    SelectionGroupBox = new QGroupBox("Data Selection", ts_oneSeriesCalc);
    SelectionGroupBox->setObjectName("SelectionGroupBox");
    SelectionGroupBox->setFocusPolicy(Qt::StrongFocus);
    cbb_Data1C = seriesBox("cbb_Data1C", SelectionGroupBox);
    XRadioButton = namedRadio("XRadioButton", "x-value", SelectionGroupBox);
    YRadioButton = namedRadio("YRadioButton", "y-value", SelectionGroupBox);
    YRadioButton->setChecked(true);
    lbl_dataName = namedLabel("lbl_dataName", "", SelectionGroupBox);
    lbl_dataName->setMinimumWidth(420);
    lbl_Parameter1C = namedLabel("lbl_Parameter1C", "Parameter", SelectionGroupBox);
    lbl_Unit1C = namedLabel("lbl_Unit1C", "Unit", SelectionGroupBox);
    lbl_Value1C = namedLabel("lbl_Value1C", "Value number", SelectionGroupBox);
    auto * selection = new QGridLayout(SelectionGroupBox);
    selection->addWidget(cbb_Data1C, 0, 0, 1, 6);
    selection->addWidget(lbl_dataName, 1, 0, 1, 6);
    addSeriesLabels(selection, 2, lbl_Parameter1C, lbl_Unit1C, lbl_Value1C);
    auto * axis = new QHBoxLayout;
    axis->addWidget(XRadioButton);
    axis->addWidget(YRadioButton);
    axis->addStretch(1);
    selection->addLayout(axis, 3, 0, 1, 6);

    CalculationGroupBox = new QGroupBox("Calculation", ts_oneSeriesCalc);
    CalculationGroupBox->setObjectName("CalculationGroupBox");
    cbb_CalcOperatorList = new QComboBox(CalculationGroupBox);
    cbb_CalcOperatorList->setObjectName("cbb_CalcOperatorList");
    edt_Value = new QLineEdit("0", CalculationGroupBox);
    edt_Value->setObjectName("edt_Value");
    ValueCaptLabel = namedLabel("ValueCaptLabel", "Value", CalculationGroupBox);
    CalcDescriptionLabel = namedLabel("CalcDescriptionLabel", "Ynew =", CalculationGroupBox);
    OperatLabel = namedLabel("OperatLabel", "Y +", CalculationGroupBox);
    ValueValueLabel = namedLabel("ValueValueLabel", "0", CalculationGroupBox);
    lbl_UnitOPOne = namedLabel("lbl_UnitOPOne", "", CalculationGroupBox);
    auto * calculation = new QGridLayout(CalculationGroupBox);
    calculation->addWidget(new QLabel("Operator", CalculationGroupBox), 0, 0);
    calculation->addWidget(cbb_CalcOperatorList, 1, 0);
    calculation->addWidget(ValueCaptLabel, 0, 1);
    calculation->addWidget(edt_Value, 1, 1);
    auto * formula = new QHBoxLayout;
    formula->setSpacing(6);
    formula->addWidget(CalcDescriptionLabel);
    formula->addWidget(OperatLabel);
    formula->addWidget(ValueValueLabel);
    formula->addWidget(lbl_UnitOPOne);
    formula->addStretch(1);
    calculation->addLayout(formula, 2, 0, 1, 3);
    calculation->setColumnStretch(2, 1);

    btn_OkOneSeriesCalc = namedButton("btn_OkOneSeriesCalc", "Create Chart", ts_oneSeriesCalc);
    auto * layout = new QVBoxLayout(ts_oneSeriesCalc);
    layout->addWidget(SelectionGroupBox);
    layout->addWidget(CalculationGroupBox);
    auto * row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btn_OkOneSeriesCalc);
    layout->addLayout(row);
    layout->addStretch(1);

    connect(cbb_Data1C, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (m_filling)
            return;
        SelectionGroupBox->setFocus();
        updateOneSeriesPage();
    });
    connect(cbb_CalcOperatorList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_filling)
            updateOneSeriesPage();
    });
    // one of the two is switched on whenever the other is switched off
    connect(YRadioButton, &QRadioButton::toggled, this, [this]() { updateOneSeriesPage(); });
    connect(edt_Value, &QLineEdit::editingFinished, this, [this]() { edt_ValueExit(); });
    // Enter takes the number (through the operator list and back), it does
    // not create the chart
    PLATFORM::EnterKeyFocus::install(edt_Value, cbb_CalcOperatorList);
    connect(btn_OkOneSeriesCalc, &QPushButton::clicked, this, [this]() { btn_OkOneSeriesCalcClick(); });
}

void TCalculate2DDataDialog::buildTwoSeriesPage() {
    GroupBox1 = new QGroupBox("Data Selection", ts_twoSeriesCalc);
    GroupBox1->setObjectName("GroupBox1");
    cbb_2SeriesCalcData1 = seriesBox("cbb_2SeriesCalcData1", GroupBox1);
    cbb_2SeriesCalcData2 = seriesBox("cbb_2SeriesCalcData2", GroupBox1);
    lbl_Param2C1 = namedLabel("lbl_Param2C1", "Parameter", GroupBox1);
    lbl_Unit2C1 = namedLabel("lbl_Unit2C1", "Unit", GroupBox1);
    lbl_ValNum2C1 = namedLabel("lbl_ValNum2C1", "Value number", GroupBox1);
    lbl_Param2C2 = namedLabel("lbl_Param2C2", "Parameter", GroupBox1);
    lbl_Unit2C2 = namedLabel("lbl_Unit2C2", "Unit", GroupBox1);
    lbl_ValNum2C2 = namedLabel("lbl_ValNum2C2", "Value number", GroupBox1);
    lbl_2SeriesErrorDesc = namedLabel("lbl_2SeriesErrorDesc", "", GroupBox1);
    lbl_2SeriesErrorDesc->setStyleSheet("color: red");
    auto * selection = new QGridLayout(GroupBox1);
    selection->addWidget(cbb_2SeriesCalcData1, 0, 0, 1, 6);
    addSeriesLabels(selection, 1, lbl_Param2C1, lbl_Unit2C1, lbl_ValNum2C1);
    selection->addWidget(cbb_2SeriesCalcData2, 2, 0, 1, 6);
    addSeriesLabels(selection, 3, lbl_Param2C2, lbl_Unit2C2, lbl_ValNum2C2);
    selection->addWidget(lbl_2SeriesErrorDesc, 4, 0, 1, 6);

    grp_Operation = new QGroupBox("Operation for Y-Values", ts_twoSeriesCalc);
    grp_Operation->setObjectName("grp_Operation");
    RadioButtonDifference = namedRadio("RadioButtonDifference", "Difference", grp_Operation);
    RadioButtonSum = namedRadio("RadioButtonSum", "Sum", grp_Operation);
    rb_vaporPressure = namedRadio("rb_vaporPressure", "Vapor Pressure", grp_Operation);
    rb_absoluteMoisture = namedRadio("rb_absoluteMoisture", "Air Absolute Moisture", grp_Operation);
    rb_dewPoint = namedRadio("rb_dewPoint", "Dew point", grp_Operation);
    RadioButtonDifference->setChecked(true);
    auto * operations = new QGridLayout(grp_Operation);
    operations->addWidget(RadioButtonDifference, 0, 0);
    operations->addWidget(RadioButtonSum, 1, 0);
    operations->addWidget(rb_vaporPressure, 0, 1);
    operations->addWidget(rb_absoluteMoisture, 1, 1);
    operations->addWidget(rb_dewPoint, 2, 1);

    btn_OkTwoSeriesCalc = namedButton("btn_OkTwoSeriesCalc", "Create Chart", ts_twoSeriesCalc);
    btn_help = namedButton("btn_help", "Help", ts_twoSeriesCalc);
    auto * layout = new QVBoxLayout(ts_twoSeriesCalc);
    layout->addWidget(GroupBox1);
    layout->addWidget(grp_Operation);
    auto * row = new QHBoxLayout;
    row->addWidget(btn_help);
    row->addStretch(1);
    row->addWidget(btn_OkTwoSeriesCalc);
    layout->addLayout(row);
    layout->addStretch(1);

    const auto changed = [this]() {
        if (m_filling)
            return;
        showTwoSeriesLabels(cbb_2SeriesCalcData1, lbl_Param2C1, lbl_Unit2C1, lbl_ValNum2C1);
        showTwoSeriesLabels(cbb_2SeriesCalcData2, lbl_Param2C2, lbl_Unit2C2, lbl_ValNum2C2);
        checkTwoSeriesUnits();
    };
    connect(cbb_2SeriesCalcData1, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
    connect(cbb_2SeriesCalcData2, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
    connect(btn_OkTwoSeriesCalc, &QPushButton::clicked, this, [this]() { btn_OkTwoSeriesCalcClick(); });
    connect(btn_help, &QPushButton::clicked, this, [this]() { btn_helpClick(); });
}

// --- run ----------------------------------------------------------------------

int TCalculate2DDataDialog::Execute(int chartIndex, std::vector<int> & newIds) {
    m_calc.collect();
    m_newDataIds.clear();
    newIds.clear();
    if (m_calc.seriesIds().empty())
        return DataSetCalculator::rkNothing;
    fillLists(chartIndex);
    m_runner.run(*this);
    m_filling = true;
    cbb_Data1C->clear();
    cbb_2SeriesCalcData1->clear();
    cbb_2SeriesCalcData2->clear();
    m_filling = false;
    m_itemObjects.clear();
    newIds = m_newDataIds;
    return m_resultKind;
}

void TCalculate2DDataDialog::fillLists(int chartIndex) {
    const std::vector<int> & ids = m_calc.seriesIds();
    strngrd_dataList->SetRowCount(static_cast<int>(ids.size()) + 1);
    m_filling = true;
    for (int r = 0; r < static_cast<int>(ids.size()); ++r) {
        const Dim2DOutp * s = m_calc.series(r);
        const std::string file = s->fileName();
        // a derived series has no file: its name stands for it
        const std::string shown = file.empty() ? s->name() : ZBL::Path(file).absolutePath().str();
        strngrd_dataList->SetCells(1, r + 1, shown);
        strngrd_dataList->SetCells(2, r + 1, s->header().quantity());
        strngrd_dataList->SetCells(3, r + 1, s->header().valueUnit().name());
        strngrd_dataList->SetCells(4, r + 1, std::to_string(s->size()));
        const QString text = QString::fromStdString(shown);
        for (QComboBox * box : {cbb_Data1C, cbb_2SeriesCalcData1, cbb_2SeriesCalcData2}) {
            m_itemObjects.push_back(std::make_unique<morvena_data::Calculate::ObjectDim2D>(
                m_calc.series(r), s->hasChartIndex(chartIndex)));
            box->addItem(text, r);
            box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
            box->setItemData(box->count() - 1, QVariant::fromValue(static_cast<void *>(m_itemObjects.back().get())),
                             ObjectRole);
        }
    }
    m_filling = false;
}

const morvena_data::Calculate::ObjectDim2D * TCalculate2DDataDialog::itemObject(const QComboBox * box,
                                                                               int index) const {
    if (box == nullptr || index < 0 || index >= box->count())
        return nullptr;
    return static_cast<const morvena_data::Calculate::ObjectDim2D *>(box->itemData(index, ObjectRole).value<void *>());
}

void TCalculate2DDataDialog::formShow() {
    PLATFORM::ModalForm::formShow();
    if (m_calc.data().isEmpty()) {
        closeWith(PLATFORM::mrCancel);
        return;
    }
    if (pgc_calculation->currentIndex() == 1)
        ts_oneSeriesCalcShow();
    else
        pgc_calculation->setCurrentIndex(1);
    m_resultKind = DataSetCalculator::rkNothing;
}

bool TCalculate2DDataDialog::closeQuery(int result) {
    double value = 0;
    if (!readValue(value))
        return false;
    if (m_settings != nullptr) {
        const int code = selectedOperator();
        try {
            DataSetCalculator::writeLast(*m_settings, code < 0 ? DataSetCalculator::NO_OPERATOR : code, value);
        }
        catch (ZBL::Exception & e) {
            m_boxes.messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        }
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

void TCalculate2DDataDialog::pgc_calculationChange() {
    if (pgc_calculation->currentWidget() == ts_oneSeriesCalc)
        ts_oneSeriesCalcShow();
    else if (pgc_calculation->currentWidget() == ts_twoSeriesCalc)
        ts_twoSeriesCalcShow();
}

bool TCalculate2DDataDialog::readValue(double & value) {
    try {
        value = ZBL::string2val<double>(ZBL::trim_copy(edt_Value->text().toStdString()));
        return true;
    }
    catch (ZBL::Exception & e) {
        m_boxes.messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
}

QString TCalculate2DDataDialog::generalFormat(double value) {
    return QString::number(value, 'g', 6);
}

// --- add up -------------------------------------------------------------------

void TCalculate2DDataDialog::strngrd_dataListDblClick() {
    const PLATFORM::GridRect selection = strngrd_dataList->Selection();
    m_calc.toggleMarks(selection.top - 1, selection.bottom - 1);
    strngrd_dataList->Repaint();
}

void TCalculate2DDataDialog::btn_OkAddUpClick() {
    int id = -1;
    std::string errorText;
    switch (m_calc.addUp(id, errorText)) {
    case DataSetCalculator::auDifferentLength:
        m_boxes.messageDlg("Data sets has different length", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    case DataSetCalculator::auFailed:
        m_boxes.messageDlg("Unable to create new data.\n" + errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    case DataSetCalculator::auDone:
        break;
    }
    if (id != -1) {
        std::string name = m_calc.addUpName(id);
        TEditOneString edit(nullptr, m_runner);
        if (edit.Execute(name, "Name for new dataset"))
            m_calc.data().data(id)->setName(name);
        m_newDataIds.push_back(id);
    }
    m_resultKind = DataSetCalculator::rkAddedUp;
    closeWith(PLATFORM::mrOk);
}

// --- one series -----------------------------------------------------------------

int TCalculate2DDataDialog::selectedOperator() const {
    const int i = cbb_CalcOperatorList->currentIndex();
    return i < 0 ? -1 : cbb_CalcOperatorList->itemData(i).toInt();
}

void TCalculate2DDataDialog::fillOperatorList(const Dim2DOutp * data) {
    const std::vector<int> allowed = DataSetCalculator::allowedOperators(data, YRadioButton->isChecked());
    int wanted = DataSetCalculator::NO_OPERATOR;
    if (data == nullptr && m_settings != nullptr) {
        double value = 0;
        DataSetCalculator::readLast(*m_settings, wanted, value);
        edt_Value->setText(QString::number(value, 'g', 15));
        ValueValueLabel->setText(generalFormat(value));
    }
    if (wanted == DataSetCalculator::NO_OPERATOR)
        wanted = std::max(selectedOperator(), 0);
    const bool filling = m_filling;
    m_filling = true;
    cbb_CalcOperatorList->clear();
    int position = 0;
    for (int code : allowed) {
        if (code == wanted)
            position = cbb_CalcOperatorList->count();
        cbb_CalcOperatorList->addItem(QString::fromStdString(DataSetCalculator::operatorText(code)), code);
    }
    cbb_CalcOperatorList->setCurrentIndex(position);
    m_filling = filling;
}

void TCalculate2DDataDialog::updateOneSeriesPage() {
    const Dim2DOutp * data = m_calc.series(cbb_Data1C->currentIndex());
    if (data != nullptr) {
        fillOperatorList(data);     // keeps the operator when it is still offered
        lbl_dataName->setText(QString::fromStdString(
            elidedPath(data->name(), lbl_dataName->minimumWidth(), lbl_dataName->font())));
    }
    const int code = selectedOperator();
    const bool takes = DataSetCalculator::takesValue(code);
    edt_Value->setEnabled(takes);
    ValueCaptLabel->setStyleSheet(takes ? "color: black" : "color: gray");
    const QString axis = YRadioButton->isChecked() ? "Y" : "X";
    const QString op = QString::fromStdString(DataSetCalculator::operatorText(code));
    if (takes) {
        OperatLabel->setText(axis + " " + op);
        edt_ValueExit();
        edt_Value->setFocus();
    }
    else {
        OperatLabel->setText(op + "(" + axis + ")");
        ValueValueLabel->clear();
    }
    CalcDescriptionLabel->setText(axis + "new =");
    showOneSeriesLabels();
}

void TCalculate2DDataDialog::showOneSeriesLabels() {
    lbl_Parameter1C->clear();
    lbl_Value1C->clear();
    const Dim2DOutp * data = m_calc.series(cbb_Data1C->currentIndex());
    if (data == nullptr) {
        lbl_Unit1C->clear();
        lbl_UnitOPOne->clear();
        return;
    }
    lbl_Parameter1C->setText(QString::fromStdString(data->header().quantity()));
    lbl_Value1C->setText(QString::number(data->size()));
    const std::string unit =
        YRadioButton->isChecked() ? data->header().valueUnit().name() : data->header().xUnit().name();
    lbl_Unit1C->setText(QString::fromStdString(unit));
    const int code = selectedOperator();
    lbl_UnitOPOne->setText(code == 0 || code == 1 ? QString::fromStdString(unit) : QString());
}

void TCalculate2DDataDialog::edt_ValueExit() {
    if (!DataSetCalculator::takesValue(selectedOperator())) {
        ValueValueLabel->clear();
        return;
    }
    try {
        ValueValueLabel->setText(generalFormat(ZBL::string2val<double>(ZBL::trim_copy(edt_Value->text().toStdString()))));
    }
    catch (ZBL::Exception &) {
        ValueValueLabel->setText(edt_Value->text());    // told when the number is used
    }
}

void TCalculate2DDataDialog::ts_oneSeriesCalcShow() {
    if (cbb_Data1C->count() > 0 && cbb_Data1C->currentIndex() != 0) {
        m_filling = true;
        cbb_Data1C->setCurrentIndex(0);
        m_filling = false;
    }
    updateOneSeriesPage();
}

void TCalculate2DDataDialog::btn_OkOneSeriesCalcClick() {
    const int code = selectedOperator();
    double value = 0;
    if (!readValue(value))
        return;
    if (value == 0) {
        const DataSetCalculator::ZeroCheck check = DataSetCalculator::zeroValueCheck(code);
        if (check.kind == DataSetCalculator::ZeroCheck::Refuse) {
            m_boxes.messageDlg(check.text, check.type, PLATFORM::mbOK);
            return;
        }
        if (check.kind == DataSetCalculator::ZeroCheck::Ask &&
            m_boxes.messageDlg(check.text, check.type, PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
            return;
        if (code == 2) {
            m_boxes.messageDlg("Multiplication with 0 makes no sense!", PLATFORM::MsgDlgType::Warning, PLATFORM::mbOK);
            m_resultKind = DataSetCalculator::rkNothing;
            closeWith(PLATFORM::mrCancel);
            return;
        }
    }
    std::string errorText;
    const int id = m_calc.createOneSeries(cbb_Data1C->currentIndex(), code, value, YRadioButton->isChecked(), errorText);
    if (id == -1) {
        m_boxes.messageDlg("Cannot create data set!" + errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    m_newDataIds.push_back(id);
    m_resultKind = DataSetCalculator::rkCreated;
    closeWith(PLATFORM::mrOk);
}

// --- two series -----------------------------------------------------------------

void TCalculate2DDataDialog::ts_twoSeriesCalcShow() {
    m_filling = true;
    cbb_2SeriesCalcData1->setCurrentIndex(cbb_2SeriesCalcData1->count() > 0 ? 0 : -1);
    cbb_2SeriesCalcData2->setCurrentIndex(cbb_2SeriesCalcData2->count() == 1 ? 0 : std::min(1, cbb_2SeriesCalcData2->count() - 1));
    m_filling = false;
    showTwoSeriesLabels(cbb_2SeriesCalcData1, lbl_Param2C1, lbl_Unit2C1, lbl_ValNum2C1);
    showTwoSeriesLabels(cbb_2SeriesCalcData2, lbl_Param2C2, lbl_Unit2C2, lbl_ValNum2C2);
    checkTwoSeriesUnits();
}

void TCalculate2DDataDialog::showTwoSeriesLabels(QComboBox * box, QLabel * parameter, QLabel * unit, QLabel * count) {
    const Dim2DOutp * data = m_calc.series(box->currentIndex());
    if (data == nullptr) {
        parameter->clear();
        unit->clear();
        count->clear();
        return;
    }
    parameter->setText(QString::fromStdString(data->header().quantity()));
    unit->setText(QString::fromStdString(data->header().valueUnit().name()));
    count->setText(QString::number(data->size()));
}

void TCalculate2DDataDialog::checkTwoSeriesUnits() {
    const DataSetCalculator::UnitFit fit = DataSetCalculator::checkUnits(
        m_calc.series(cbb_2SeriesCalcData1->currentIndex()), m_calc.series(cbb_2SeriesCalcData2->currentIndex()));
    rb_vaporPressure->setEnabled(fit.climate);
    rb_absoluteMoisture->setEnabled(fit.climate);
    rb_dewPoint->setEnabled(fit.climate);
    RadioButtonDifference->setEnabled(fit.same);
    RadioButtonSum->setEnabled(fit.same);
    if (!fit.climate)
        RadioButtonDifference->setChecked(true);
    else if (!fit.same && (RadioButtonDifference->isChecked() || RadioButtonSum->isChecked()))
        rb_vaporPressure->setChecked(true);     // never leave a switched-off operation chosen
    lbl_2SeriesErrorDesc->setText(QString::fromStdString(fit.errorText));
    btn_OkTwoSeriesCalc->setEnabled(fit.climate || fit.same);
}

int TCalculate2DDataDialog::selectedTwoSeriesModel() const {
    if (RadioButtonDifference->isChecked())
        return 6;
    if (RadioButtonSum->isChecked())
        return 5;
    if (rb_vaporPressure->isChecked())
        return 3;
    if (rb_dewPoint->isChecked())
        return 7;
    return 4;
}

void TCalculate2DDataDialog::btn_OkTwoSeriesCalcClick() {
    std::string errorText;
    const int id = m_calc.createTwoSeries(cbb_2SeriesCalcData1->currentIndex(), cbb_2SeriesCalcData2->currentIndex(),
                                          selectedTwoSeriesModel(), errorText);
    if (id == -1) {
        m_boxes.messageDlg("Cannot create new data set.\n" + errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        m_resultKind = DataSetCalculator::rkNothing;
        closeWith(PLATFORM::mrCancel);
        return;
    }
    if (!confirmCreatorWarning(id)) {
        closeWith(PLATFORM::mrCancel);
        return;
    }
    m_newDataIds.push_back(id);
    m_resultKind = DataSetCalculator::rkCreated;
    closeWith(PLATFORM::mrOk);
}

bool TCalculate2DDataDialog::confirmCreatorWarning(int id) {
    std::string warning;
    if (!DataSetCalculator::creatorWarning(m_calc.data(), id, warning))
        return true;
    m_resultKind = DataSetCalculator::rkNothing;
    if (m_boxes.messageDlg(warning + "\nDo you want to continue?", PLATFORM::MsgDlgType::Error,
                           PLATFORM::mbYes | PLATFORM::mbNo) == PLATFORM::mrYes)
        return true;
    m_calc.data().RemoveData(id);
    return false;
}

void TCalculate2DDataDialog::btn_helpClick() {
    PLATFORM::MessageBoxRequest help;
    help.type = PLATFORM::MsgDlgType::Information;
    help.caption = "Help";
    help.text = std::string("There exist some requirements for data sets for the calculations.\n") +
                "Difference and sum need same units for values (y).\n" +
                "Vapor pressure and Air absolute moisture need a temperature in the first selection and a "
                "relative humidity in the second one.\n" +
                "If the requirement is not fulfilled a calculation is not possible.";
    help.buttons = PLATFORM::mbOK;
    m_boxes.show(help);
}

int runCalculateDialog(DimDataManager & data, int chartIndex, std::vector<int> & newIds,
                       PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner,
                       PLATFORM::SettingsStore * settings)
{
    TCalculate2DDataDialog dialog(nullptr, data, boxes, runner, settings);
    return dialog.Execute(chartIndex, newIds);
}

int runCalculateDialog(DimDataManager & data, int chartIndex, std::vector<int> & newIds) {
    PLATFORM::QtModalRunner runner;
    return runCalculateDialog(data, chartIndex, newIds, PLATFORM::GuiServices::messageBoxes(), runner,
                              &single::KurvexGlobals::instance()->settingsStore());
}
