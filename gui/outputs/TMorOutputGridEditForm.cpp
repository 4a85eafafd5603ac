#include "gui/outputs/TMorOutputGridEditForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/StringUtils.h"
#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "gui/outputs/OutputFileModel.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorOutputGridEditForm * MorOutputGridEditForm = nullptr;

namespace {

enum { ROW_DURATION, ROW_STEP, ROW_OUTPUTS, ROW_START };

PLATFORM::MessageBoxes & boxes() {
    return PLATFORM::GuiServices::messageBoxes();
}

} // namespace

TMorOutputGridEditForm::TMorOutputGridEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorOutputGridEditForm");
    setWindowTitle("Edit output grid");
    setProperty("helpKeyword", "DlgMorOutputGridEditForm");

    auto * group = new QGroupBox("Output grid definition", this);
    auto * groupLayout = new QVBoxLayout(group);
    auto * top = new QHBoxLayout;
    nameEdit = new QLineEdit(group);
    nameEdit->setObjectName("nameEdit");
    numIntervalsSpin = new QSpinBox(group);
    numIntervalsSpin->setObjectName("numIntervalsSpin");
    numIntervalsSpin->setRange(1, 1000);
    top->addWidget(new QLabel("Name", group));
    top->addWidget(nameEdit, 1);
    top->addWidget(new QLabel("Intervals", group));
    top->addWidget(numIntervalsSpin);
    groupLayout->addLayout(top);

    grid = new QTableWidget(4, 1, group);
    grid->setObjectName("grid");
    grid->setVerticalHeaderLabels({ "Duration", "Time step", "Outputs", "Interval start" });
    grid->verticalHeader()->setFixedWidth(120);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultSectionSize(100);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setMinimumHeight(130);
    groupLayout->addWidget(grid, 1);
    groupLayout->addWidget(new QLabel("Format for durations/time steps: <value> <unit>, for example: 5 h\n"
                                      "Available units: s, min, h, d, a\n"
                                      "A duration of 0 means 'infinite'",
                                      group));

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(560, 330);

    connect(numIntervalsSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this]() {
        if (!m_filling)
            numIntervalsSpinModified();
    });
    connect(grid, &QTableWidget::itemChanged, this, [this]() {
        if (!m_filling)
            parseIntervals(false);
    });
}

void TMorOutputGridEditForm::formShow() {
    if (currentProject == nullptr)
        return;
    nameEdit->setText(PLATFORM::qtText(outputGrid.name));
    // a proposed name with the focus whenever the dialog opens: typing
    // replaces it
    nameEdit->selectAll();
    nameEdit->setFocus();
    existingNames.clear();
    for (const MorOutputGrid & g : currentProject->outputs.grids)
        existingNames.push_back(g.name);
    intervals.load(outputGrid);
    m_filling = true;
    numIntervalsSpin->setValue(static_cast<int>(intervals.intervalCount()));
    m_filling = false;
    fillGrid();
}

void TMorOutputGridEditForm::numIntervalsSpinModified() {
    intervals.setIntervalCount(numIntervalsSpin->value());
    fillGrid();
}

void TMorOutputGridEditForm::fillGrid() {
    m_filling = true;
    const int n = static_cast<int>(intervals.intervalCount());
    grid->setColumnCount(std::max(1, n));
    QStringList heads;
    for (int c = 0; c < n; ++c)
        heads << QString("Interval #%1").arg(c + 1);
    grid->setHorizontalHeaderLabels(heads);
    for (int c = 0; c < n; ++c) {
        grid->setColumnWidth(c, 100);
        const std::string texts[4] = { intervals.durationCell(static_cast<std::size_t>(c)),
                                       intervals.stepCell(static_cast<std::size_t>(c)), "---", "" };
        for (int r = 0; r < 4; ++r) {
            auto * item = new QTableWidgetItem(PLATFORM::qtText(texts[r]));
            if (r >= ROW_OUTPUTS) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(QColor(224, 224, 255));
            }
            grid->setItem(r, c, item);
        }
    }
    m_filling = false;
    updateIntervalStarts();
    parseIntervals(false);
}

void TMorOutputGridEditForm::updateIntervalStarts() {
    const bool filling = m_filling;
    m_filling = true;
    const std::vector<std::string> starts = intervals.startTexts();
    for (std::size_t c = 0; c < starts.size() && static_cast<int>(c) < grid->columnCount(); ++c)
        if (QTableWidgetItem * item = grid->item(ROW_START, static_cast<int>(c)))
            item->setText(PLATFORM::qtText(starts[c]));
    m_filling = filling;
}

bool TMorOutputGridEditForm::parseIntervals(bool messages) {
    const int n = static_cast<int>(intervals.intervalCount());
    std::vector<std::string> durations, steps, outputs;
    for (int c = 0; c < n; ++c) {
        QTableWidgetItem * d = grid->item(ROW_DURATION, c);
        QTableWidgetItem * s = grid->item(ROW_STEP, c);
        durations.push_back(d == nullptr ? std::string() : PLATFORM::modelText(d->text()));
        steps.push_back(s == nullptr ? std::string() : PLATFORM::modelText(s->text()));
    }
    OutputGridModel::ParseError error;
    const bool ok = intervals.parse(durations, steps, outputs, error);
    const bool filling = m_filling;
    m_filling = true;
    for (int c = 0; c < n; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (QTableWidgetItem * item = grid->item(ROW_OUTPUTS, c))
            item->setText(PLATFORM::qtText(i < outputs.size() ? outputs[i] : std::string("---")));
        // the duration cells read so far are shown as read
        QTableWidgetItem * item = grid->item(ROW_DURATION, c);
        if (item != nullptr && item->text() != PLATFORM::qtText(durations[i]))
            item->setText(PLATFORM::qtText(durations[i]));
    }
    m_filling = filling;
    updateIntervalStarts();
    if (!ok && messages && error.column >= 0) {
        const int row = error.row == 1 ? ROW_DURATION : ROW_STEP;
        grid->setCurrentCell(row, error.column);
        grid->setFocus();
        boxes().messageDlg(error.message, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    return ok;
}

bool TMorOutputGridEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk || currentProject == nullptr)
        return true;
    bool infoBox = false;
    const std::string name = PLATFORM::modelText(nameEdit->text());
    const std::string refusal = OutputGridModel::nameRefusal(name, outputGrid.name, existingNames, infoBox);
    if (!refusal.empty()) {
        if (infoBox)
            boxes().messageBox(refusal, "Morvena Info", PLATFORM::MB_OK);
        else
            boxes().messageDlg(refusal, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        nameEdit->setFocus();
        return false;
    }
    if (!parseIntervals(true))
        return false;
    outputGrid.name = ZBL::trim_copy(name, " \t\r\n");
    outputGrid.durations = intervals.durations;
    outputGrid.stepSizes = intervals.steps;
    return true;
}

bool TMorOutputGridEditForm::editGrid(std::size_t position) {
    MorProject * p = currentProject;
    if (p == nullptr || position >= p->outputs.grids.size())
        return true;
    outputGrid = p->outputs.grids[position];
    if (SimServices::runner().run(*this) != PLATFORM::mrOk)
        return true;
    if (!OutputFileModel::renameReferences(*p, true, p->outputs.grids[position].name, outputGrid.name, boxes()))
        return false;
    p->outputs.grids[position] = outputGrid;
    return true;
}

} // namespace MORVENA
