#include "post_processor/styling/TArrowLinesProperties.h"

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/NumberText.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QPainterSurface.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"

using namespace PLATFORM;

namespace {

/*! The white area the sample arrow is drawn on. */
class ArrowSampleArea : public QWidget {
public:
    explicit ArrowSampleArea(QWidget * parent) : QWidget(parent) { setMinimumSize(180, 60); }
    std::function<void(DrawingSurface &)> draw;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QPainterSurface surface(painter);
        if (draw)
            draw(surface);
    }
};

QLineEdit * positionEdit(QWidget * parent, const char * name) {
    QLineEdit * e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(70);
    return e;
}

QSpinBox * headSpin(QWidget * parent, const char * name) {
    QSpinBox * s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 100);
    return s;
}

int number(const QLineEdit * edit) {
    int value = 0;
    TryStrToInt(edit->text().toStdString(), value);
    return value;
}

} // namespace

TArrowLinesProperties::TArrowLinesProperties(QWidget * owner, ArrowSelectCallback callback, void * chartWindow,
                                             ModalRunner & runner) :
    ModalForm(owner),
    m_runner(runner),
    m_pen(new ChartPen),
    m_chartWindow(chartWindow),
    m_callback(callback)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("ArrowLinesProperties"));
    setWindowTitle(QStringLiteral("Arrow Properties"));

    ListBoxArrows = new QListWidget(this);
    ListBoxArrows->setObjectName(QStringLiteral("ListBoxArrows"));
    ListBoxArrows->setMinimumWidth(190);
    pm_1 = new QMenu(ListBoxArrows);
    pm_1->setObjectName(QStringLiteral("pm_1"));
    DeleteSelected = pm_1->addAction(QStringLiteral("Delete selected"));
    DeleteSelected->setObjectName(QStringLiteral("DeleteSelected"));
    DeleteAll = pm_1->addAction(QStringLiteral("Delete all"));
    DeleteAll->setObjectName(QStringLiteral("DeleteAll"));
    ListBoxArrows->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBoxArrows, &QWidget::customContextMenuRequested, this,
            [this](const QPoint & at) { pm_1->popup(ListBoxArrows->viewport()->mapToGlobal(at)); });
    connect(DeleteSelected, &QAction::triggered, this, [this] { DeleteSelectedClick(); });
    connect(DeleteAll, &QAction::triggered, this, [this] { DeleteAllClick(); });
    connect(ListBoxArrows, &QListWidget::itemClicked, this, [this] { ListBoxArrowsClick(); });

    GroupBoxArrowProps = new QGroupBox(QStringLiteral("Properties"), this);
    GroupBoxArrowProps->setObjectName(QStringLiteral("GroupBoxArrowProps"));
    GroupBoxPosition = new QGroupBox(QStringLiteral("Position"), GroupBoxArrowProps);
    GroupBoxPosition->setObjectName(QStringLiteral("GroupBoxPosition"));
    GroupBoxPosition->setEnabled(false);
    edt_FromX = positionEdit(GroupBoxPosition, "edt_FromX");
    edt_FromY = positionEdit(GroupBoxPosition, "edt_FromY");
    edt_ToX = positionEdit(GroupBoxPosition, "edt_ToX");
    edt_ToY = positionEdit(GroupBoxPosition, "edt_ToY");
    QGridLayout * position = new QGridLayout(GroupBoxPosition);
    position->addWidget(new QLabel(QStringLiteral("From"), GroupBoxPosition), 0, 0);
    position->addWidget(edt_FromX, 0, 1);
    position->addWidget(edt_FromY, 0, 2);
    position->addWidget(new QLabel(QStringLiteral("To"), GroupBoxPosition), 1, 0);
    position->addWidget(edt_ToX, 1, 1);
    position->addWidget(edt_ToY, 1, 2);

    CheckBoxArrowVisible = new QCheckBox(QStringLiteral("Arrow visible"), GroupBoxArrowProps);
    CheckBoxArrowVisible->setObjectName(QStringLiteral("CheckBoxArrowVisible"));
    CheckBoxFilled = new QCheckBox(QStringLiteral("Filled"), GroupBoxArrowProps);
    CheckBoxFilled->setObjectName(QStringLiteral("CheckBoxFilled"));
    CheckBoxRelative = new QCheckBox(QStringLiteral("Relative Position"), GroupBoxArrowProps);
    CheckBoxRelative->setObjectName(QStringLiteral("CheckBoxRelative"));
    connect(CheckBoxArrowVisible, &QCheckBox::clicked, this, [this] { CheckBoxArrowVisibleClick(); });
    connect(CheckBoxFilled, &QCheckBox::clicked, this, [this] { CheckBoxFilledClick(); });
    connect(CheckBoxRelative, &QCheckBox::clicked, this, [this] { CheckBoxRelativeClick(); });

    LineStyleFrameOCol1 = new TLineStyleFrameOCol(GroupBoxArrowProps);
    LineStyleFrameOCol1->setObjectName(QStringLiteral("LineStyleFrameOCol1"));
    connect(LineStyleFrameOCol1, &LineStyleFrameBase::penChanged, this, [this] { penEdited(); });

    ArrowSampleArea * sample = new ArrowSampleArea(GroupBoxArrowProps);
    sample->draw = [this](DrawingSurface & surface) { m_editor.sample().Draw(surface); };
    ChartArrowSample = sample;
    ChartArrowSample->setObjectName(QStringLiteral("ChartArrowSample"));

    lbl_Width = new QLabel(QStringLiteral("Arrow Width"), GroupBoxArrowProps);
    spedt_Width = headSpin(GroupBoxArrowProps, "spedt_Width");
    lbl_Height = new QLabel(QStringLiteral("Arrow Height"), GroupBoxArrowProps);
    spedt_Height = headSpin(GroupBoxArrowProps, "spedt_Height");
    connect(spedt_Width, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { spedt_WidthChange(); });
    connect(spedt_Height, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { spedt_HeightChange(); });

    QGridLayout * props = new QGridLayout(GroupBoxArrowProps);
    props->addWidget(GroupBoxPosition, 0, 0, 1, 2);
    QVBoxLayout * checks = new QVBoxLayout;
    checks->addWidget(CheckBoxArrowVisible);
    checks->addWidget(CheckBoxFilled);
    checks->addWidget(CheckBoxRelative);
    checks->addStretch(1);
    props->addLayout(checks, 0, 2);
    props->addWidget(LineStyleFrameOCol1, 1, 0, 1, 2);
    QGridLayout * head = new QGridLayout;
    head->addWidget(lbl_Width, 0, 0);
    head->addWidget(spedt_Width, 0, 1);
    head->addWidget(lbl_Height, 1, 0);
    head->addWidget(spedt_Height, 1, 1);
    props->addLayout(head, 1, 2);
    props->addWidget(ChartArrowSample, 2, 0, 1, 3);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, [this] { closeWith(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { closeWith(mrCancel); });

    QHBoxLayout * top = new QHBoxLayout;
    top->addWidget(ListBoxArrows);
    top->addWidget(GroupBoxArrowProps, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    adjustSize();
}

TArrowLinesProperties::~TArrowLinesProperties() = default;

int TArrowLinesProperties::Execute(ChartManager & manager, int index) {
    if (!manager.HasCurrentChart())
        return mrCancel;
    std::vector<TArrowLines> & chartArrows = manager.GetCurrentChartInfos().GetArrowLines();
    if (!m_editor.open(chartArrows))
        return mrCancel;
    FillList(index);
    const int result = m_runner.run(*this);
    // the chart's selection mark goes with the dialog
    if (m_callback)
        m_callback(-1, m_chartWindow);
    if (result != mrOk)
        return result;
    const int selected = ListBoxArrows->currentRow();
    if (selected >= 0)
        StoreArrow(selected);
    const ChartModel * chart = manager.GetCurrentChart();
    m_editor.commit(chartArrows, chart ? chart->width : 0, chart ? chart->height : 0);
    return mrOk;
}

void TArrowLinesProperties::FillList(int index) {
    m_filling = true;
    ListBoxArrows->clear();
    for (const std::string & text : m_editor.entries())
        ListBoxArrows->addItem(QString::fromStdString(text));
    ListBoxArrows->setCurrentRow(index);
    if (index < 0)
        ListBoxArrows->clearSelection();
    m_filling = false;
    if (index >= 0 && index < ListBoxArrows->count())
        ShowArrow(index);
}

void TArrowLinesProperties::ShowArrow(int i) {
    if (i == -1) {
        GroupBoxArrowProps->hide();
        return;
    }
    GroupBoxArrowProps->show();
    if (m_editor.current() != -1 && m_editor.current() != i)
        StoreArrow(m_editor.current());
    m_editor.setCurrent(i);
    showFields(ArrowListEditor::fieldsOf(m_editor.currentArrow()));
    UpdateSample(i);
    m_editor.sample().ApplyPen(*m_pen);
    LineStyleFrameOCol1->SetPen(m_pen.get());
    ChartArrowSample->update();
}

void TArrowLinesProperties::StoreArrow(int i) {
    m_editor.store(i, shownFields(), *m_pen);
}

void TArrowLinesProperties::UpdateSample(int i) {
    m_editor.updateSample(i, ChartArrowSample->width(), ChartArrowSample->height());
}

ArrowFields TArrowLinesProperties::shownFields() const {
    ArrowFields f;
    f.relative = CheckBoxRelative->isChecked();
    f.visible = CheckBoxArrowVisible->isChecked();
    f.filled = CheckBoxFilled->isChecked();
    f.fromX = number(edt_FromX);
    f.fromY = number(edt_FromY);
    f.toX = number(edt_ToX);
    f.toY = number(edt_ToY);
    f.headWidth = spedt_Width->value();
    f.headHeight = spedt_Height->value();
    return f;
}

void TArrowLinesProperties::showFields(const ArrowFields & f) {
    m_filling = true;
    CheckBoxRelative->setChecked(f.relative);
    CheckBoxArrowVisible->setChecked(f.visible);
    CheckBoxFilled->setChecked(f.filled);
    edt_FromX->setText(QString::number(f.fromX));
    edt_ToX->setText(QString::number(f.toX));
    edt_FromY->setText(QString::number(f.fromY));
    edt_ToY->setText(QString::number(f.toY));
    spedt_Width->setValue(f.headWidth);
    spedt_Height->setValue(f.headHeight);
    m_filling = false;
}

void TArrowLinesProperties::redraw() {
    UpdateSample(m_editor.current());
    ChartArrowSample->update();
}

void TArrowLinesProperties::penEdited() {
    m_editor.sample().TakePen(*m_pen);
    ChartArrowSample->update();
}

void TArrowLinesProperties::ListBoxArrowsClick() {
    const int index = ListBoxArrows->currentRow();
    ShowArrow(index);
    if (m_callback)
        m_callback(index, m_chartWindow);
}

void TArrowLinesProperties::CheckBoxArrowVisibleClick() {
    if (m_filling || !m_editor.hasCurrent())
        return;
    m_editor.setHeadVisible(CheckBoxArrowVisible->isChecked(), m_pen->width);
    m_filling = true;
    spedt_Width->setValue(m_editor.currentArrow().headWidth);
    spedt_Height->setValue(m_editor.currentArrow().headHeight);
    m_filling = false;
    redraw();
}

void TArrowLinesProperties::CheckBoxFilledClick() {
    if (m_filling || !m_editor.hasCurrent())
        return;
    m_editor.currentArrow().filled = CheckBoxFilled->isChecked();
    redraw();
}

void TArrowLinesProperties::CheckBoxRelativeClick() {
    if (m_filling || !m_editor.hasCurrent())
        return;
    m_editor.currentArrow().relative = CheckBoxRelative->isChecked();
}

void TArrowLinesProperties::spedt_WidthChange() {
    if (m_filling || !m_editor.hasCurrent())
        return;
    m_editor.currentArrow().SetHeadWidth(spedt_Width->value());
    redraw();
}

void TArrowLinesProperties::spedt_HeightChange() {
    if (m_filling || !m_editor.hasCurrent())
        return;
    m_editor.currentArrow().SetHeadHeight(spedt_Height->value());
    redraw();
}

void TArrowLinesProperties::DeleteSelectedClick() {
    const int selected = ListBoxArrows->currentRow();
    if (selected < 0 || !ListBoxArrows->item(selected) || !ListBoxArrows->item(selected)->isSelected())
        return;
    FillList(m_editor.removeArrow(selected));
}

void TArrowLinesProperties::DeleteAllClick() {
    m_editor.removeAll();
    FillList(-1);
}
