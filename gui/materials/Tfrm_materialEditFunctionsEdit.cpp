/*
 * Lets the user edit a material function as a table of x and y texts beside a chart, with an
 * optional formula parameter. showFunction() clears the page through reset() and fills it from the
 * model's view of the node. Edits then recolour the rows and notify the editor, but the texts are
 * handed to the model only by applyFunction(). m_shown keeps the cell texts as last filled, which
 * separates an edit from mere recolouring. The chart is drawn from the model's points, so it does
 * not follow typing in the table.
 */
#include "gui/materials/Tfrm_materialEditFunctionsEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "gui/materials/MaterialEditModel.h"
#include "gui/materials/MaterialEditQuestions.h"
#include "platform/gui/ChartView.h"

namespace MORVENA {

Tfrm_materialEditFunctionsEdit::Tfrm_materialEditFunctionsEdit(MaterialEditModel & model,
                                                               const std::function<int(int)> & changeCallback,
                                                               QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    setObjectName("frm_materialEditFunctionsEdit");
    setCaption("Edit Material Functions");
    // reset() and showFunction() use series(0), so this series must exist before the reset() that
    // ends the constructor.
    chart.addSeries("");
    chart.legend.visible = false;
    chart.axis(PLATFORM::AxisKind::Left).labelMask = "###0.###";
    chart_1 = new PLATFORM::ChartView(grp_main);
    chart_1->setObjectName("chart_1");
    // F1 on the chart (a click gives it the focus) opens the help of the chart
    chart_1->setProperty("helpKeyword", "MrcChart");
    chart_1->setFocusPolicy(Qt::ClickFocus);
    chart_1->setModel(&chart);
    chart_1->setMinimumHeight(220);
    mmo_comments = new QPlainTextEdit(grp_main);
    mmo_comments->setObjectName("mmo_comments");
    mmo_comments->setReadOnly(true);
    mmo_comments->setFrameStyle(0);
    mmo_comments->setMaximumHeight(50);
    strngrd_values = new QTableWidget(1, 2, grp_main);
    strngrd_values->setObjectName("strngrd_values");
    strngrd_values->setHorizontalHeaderLabels({"x-values", "y-values"});
    strngrd_values->horizontalHeader()->setStretchLastSection(true);
    strngrd_values->verticalHeader()->setDefaultSectionSize(strngrd_values->fontMetrics().height() + 4);
    strngrd_values->setMinimumWidth(220);
    grp_Formula = new QGroupBox("Modify AW - KLEFF or AW - DLEFF relation", grp_main);
    grp_Formula->setObjectName("grp_Formula");
    lbl_ParameterCaption = new QLabel("Parameter", grp_Formula);
    edt_parameter = new QLineEdit(grp_Formula);
    edt_parameter->setObjectName("edt_parameter");
    chk_formula = new QCheckBox("Scale Kl(Thetal) or Dl(Thetal)  to match new saturation value KLEFF or DLEFF.",
                                grp_Formula);
    chk_formula->setObjectName("chk_formula");
    lbl_explaination =
        new QLabel("Kl(Thetal) or Dl(Thetal) must be adjusted to match AW\r\n(do water uptake simulation to prove it).",
                   grp_Formula);
    QVBoxLayout * fl = new QVBoxLayout(grp_Formula);
    QHBoxLayout * prow = new QHBoxLayout;
    prow->addWidget(lbl_ParameterCaption);
    prow->addWidget(edt_parameter);
    fl->addLayout(prow);
    fl->addWidget(chk_formula);
    fl->addWidget(lbl_explaination);
    QHBoxLayout * top = new QHBoxLayout;
    top->addWidget(strngrd_values, 1);
    QVBoxLayout * right = new QVBoxLayout;
    right->addWidget(chart_1, 3);
    right->addWidget(mmo_comments);
    right->addWidget(grp_Formula);
    top->addLayout(right, 2);
    m_body->addLayout(top);
    // itemChanged fires for setItem() and colour changes as well as for typing; tableEdited() has
    // to tell them apart.
    connect(strngrd_values, &QTableWidget::itemChanged, this, [this]() { tableEdited(); });
    connect(edt_parameter, &QLineEdit::textChanged, this, [this]() {
        if (reacting())
            notifyChange(3);
    });
    connect(chk_formula, &QCheckBox::toggled, this, [this](bool on) {
        // There is no reacting() test here, so the field and the hint follow the box even while
        // the page fills itself.
        edt_parameter->setEnabled(on);
        lbl_explaination->setStyleSheet(on ? "color: black" : "color: gray");
    });
    reset();
}

void Tfrm_materialEditFunctionsEdit::reset() {
    // Clearing the parameter field can emit textChanged, which would otherwise be reported as a
    // user's edit.
    PageFillGuard guard(*this);
    strngrd_values->clearContents();
    strngrd_values->setRowCount(1);
    // A function that is not editable leaves the table without edit triggers, so they are restored
    // before the next one is shown.
    strngrd_values->setEditTriggers(QAbstractItemView::AllEditTriggers);
    chart.series(0).clear();
    chart.title.text.clear();
    chart.changed();
    mmo_comments->setStyleSheet("color: black");
    mmo_comments->clear();
    chk_formula->setChecked(false);
    chk_formula->setEnabled(false);
    grp_Formula->setEnabled(false);
    lbl_explaination->setStyleSheet("color: gray");
    edt_parameter->clear();
    // setChecked(false) emits toggled only if the box was checked, so the field is disabled
    // explicitly for the other case, such as the first call from the constructor.
    edt_parameter->setEnabled(false);
    lbl_ParameterCaption->setText("Parameter");
    m_shown.clear();
}

void Tfrm_materialEditFunctionsEdit::showFunction(const std::string & nodeText) {
    reset();
    // The guard inside reset() has already ended, so the filling needs its own. Each guard
    // restores the state it found, which lets showFunction() run inside another guard.
    PageFillGuard guard(*this);
    m_nodeText = nodeText;
    const MaterialEditModel::FunctionView v = m_model.functionView(nodeText);
    // A negative row leaves the page blank. A view without a table, tested further down, still
    // shows its comment.
    if (v.row < 0)
        return;
    mmo_comments->setPlainText(QString::fromStdString(v.comment));
    mmo_comments->setStyleSheet(v.warning ? "color: red" : "color: black");
    if (!v.showTable)
        return;
    chart.title.text = {v.chartTitle};
    chart.axis(PLATFORM::AxisKind::Bottom).title = v.xTitle;
    chart.axis(PLATFORM::AxisKind::Left).title = v.yTitle;
    for (const auto & p : v.chartPoints)
        chart.series(0).addXY(p.first, p.second);
    chart.series(0).pointer.visible = true;
    chart.series(0).pointer.style = PLATFORM::PointerStyle::Circle;
    chart.changed();
    if (!v.cells.empty()) {
        strngrd_values->setRowCount(static_cast<int>(v.cells.size()));
        for (std::size_t i = 0; i < v.cells.size(); ++i) {
            strngrd_values->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(v.cells[i].first)));
            strngrd_values->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::fromStdString(v.cells[i].second)));
        }
        // markRows() colours nothing until a function with cells has been shown.
        m_check = true;
    }
    if (!v.editable)
        strngrd_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (v.formula) {
        grp_Formula->setEnabled(true);
        chk_formula->setEnabled(true);
        lbl_ParameterCaption->setText(QString::fromStdString(v.parameterCaption));
        edt_parameter->setText(QString::fromStdString(v.parameterText));
        // Sent directly because the guard silences the textChanged handler; the code is 0 here,
        // not the 3 used for edits.
        notifyChange(0);
    }
    // Read back from the filled table rather than taken from the view, so it has the same form as
    // the cells() that tableEdited() compares with it.
    m_shown = cells();
    markRows();
}

// Gives one pair per table row in row order, so an index into the result is also a row number. A
// cell without an item counts as empty text: the cleared one-row table yields one pair of empty
// texts.
std::vector<std::pair<std::string, std::string>> Tfrm_materialEditFunctionsEdit::cells() const {
    std::vector<std::pair<std::string, std::string>> r;
    for (int i = 0; i < strngrd_values->rowCount(); ++i) {
        auto text = [&](int c) {
            const QTableWidgetItem * it = strngrd_values->item(i, c);
            return it != nullptr ? it->text().toStdString() : std::string();
        };
        r.emplace_back(text(0), text(1));
    }
    return r;
}

void Tfrm_materialEditFunctionsEdit::markRows() {
    if (!m_check)
        return;
    // Setting a colour emits itemChanged, which would lead through tableEdited() back into this
    // method. The earlier blocking state is restored at the end.
    const bool was = strngrd_values->blockSignals(true);
    // The answer is indexed by table row below, so it must hold an entry for each pair passed in.
    const std::vector<bool> marked = MaterialEditModel::markedRows(cells());
    for (int i = 0; i < strngrd_values->rowCount(); ++i)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem * it = strngrd_values->item(i, c);
            if (it == nullptr)
                continue;
            it->setBackground(marked[static_cast<std::size_t>(i)] ? QColor(Qt::red) : QColor(Qt::white));
            it->setForeground(marked[static_cast<std::size_t>(i)] ? QColor(Qt::gray) : QColor(Qt::black));
        }
    strngrd_values->blockSignals(was);
}

// Rows are recoloured even while the page is not reacting. A notification also needs texts that
// differ from m_shown: changing 0.5 to 0.6 notifies, while putting 0.5 back does not.
void Tfrm_materialEditFunctionsEdit::tableEdited() {
    markRows();
    if (reacting() && cells() != m_shown)
        notifyChange(3);
}

// Hands the table texts and the formula settings to the model and returns its verdict. On failure
// the typed texts stay in the table, so the user can correct them.
bool Tfrm_materialEditFunctionsEdit::applyFunction(const std::string & nodeText, MaterialEditQuestions & questions) {
    int bad = -1;
    const bool ok = m_model.applyFunction(nodeText, cells(), chk_formula->isChecked(),
                                          edt_parameter->text().toStdString(), questions, bad);
    // bad stays -1 unless the model names a row; only a named row is focused and selected.
    if (!ok && bad >= 0) {
        strngrd_values->setFocus();
        strngrd_values->selectRow(bad);
        return false;
    }
    // Reloading from the model also renews m_shown, so later edits are compared with the applied
    // function and not with the texts shown before.
    if (ok)
        showFunction(nodeText);
    return ok;
}

} // namespace MORVENA
