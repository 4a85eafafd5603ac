/*
 * Recomputes an automatic discretisation at each edit of its inputs and shows the key figures of
 * the resulting grid. formShow() proposes the directions from the open project; a change of type
 * or limit passes through changeDiscType(), which sets what can be edited, and then, like the
 * other edits, ends in detailsBarChange(). That method hands input() and the project's grid to
 * AutoDiscRules::calculate() and keeps the result in columnWidths, rowHeights and assignments,
 * where the caller finds it after Ok. Without an open project nothing is computed.
 */
#include "gui/construction/TMorAutoDiscForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "model/MorProject.h"
#include "platform/NumberText.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorAutoDiscForm * MorAutoDiscForm = nullptr;

namespace {

// Read-only instead of disabled, so the user can still select and copy the figures.
QLineEdit * readOnlyEdit(QWidget * parent, const char * name) {
    QLineEdit * e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

void showNumber(QLineEdit * edit, double value) {
    edit->setText(PLATFORM::qtText(PLATFORM::FloatToStr(value)));
}

} // namespace

TMorAutoDiscForm::TMorAutoDiscForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorAutoDiscForm");
    setWindowTitle("Automatic Discretization");
    setProperty("helpKeyword", "DlgMorMorAutoDiscForm");

    QGroupBox * options = new QGroupBox(this);
    equiRadio = new QRadioButton("Equidistant discretization", options);
    variableRadio = new QRadioButton("Variable discretization", options);
    variableRadio->setChecked(true);
    detailsBar = new QSlider(Qt::Horizontal, options);
    detailsBar->setObjectName("detailsBar");
    // The position goes unchanged into input() as the detail level, so the rules get 1 to 100 and
    // never 0.
    detailsBar->setRange(1, 100);
    detailsBar->setTickInterval(10);
    detailsBar->setTickPosition(QSlider::TicksBelow);
    detailsBar->setValue(50);
    useMinThickness = new QCheckBox("minimum element width:", options);
    // Only the lower limit is on at the start; changeDiscType() keeps the upper field with its 20
    // greyed until useMaxThickness is checked.
    useMinThickness->setChecked(true);
    minEdit = new QLineEdit("1", options);
    minEdit->setObjectName("minEdit");
    minUnit = new QLabel("mm", options);
    useMaxThickness = new QCheckBox("maximum element width:", options);
    maxEdit = new QLineEdit("20", options);
    maxEdit->setObjectName("maxEdit");
    maxUnit = new QLabel("mm", options);
    xDiscCheck = new QCheckBox("Discretize in X-direction", options);
    yDiscCheck = new QCheckBox("Discretize in Y-direction", options);
    LabelDiscError = new QLabel(options);
    LabelDiscError->setObjectName("LabelDiscError");
    LabelDiscError->setStyleSheet("color: red");
    LabelDiscError->setWordWrap(true);
    LabelDiscError->hide();

    QGridLayout * o = new QGridLayout(options);
    o->addWidget(equiRadio, 0, 0, 1, 3);
    o->addWidget(variableRadio, 1, 0, 1, 3);
    o->addWidget(new QLabel("Detail level", options), 2, 0);
    QHBoxLayout * bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Low", options));
    bar->addWidget(detailsBar, 1);
    bar->addWidget(new QLabel("High", options));
    o->addLayout(bar, 2, 1, 1, 2);
    o->addWidget(useMinThickness, 3, 0);
    o->addWidget(minEdit, 3, 1);
    o->addWidget(minUnit, 3, 2);
    o->addWidget(useMaxThickness, 4, 0);
    o->addWidget(maxEdit, 4, 1);
    o->addWidget(maxUnit, 4, 2);
    o->addWidget(xDiscCheck, 5, 0, 1, 3);
    o->addWidget(yDiscCheck, 6, 0, 1, 3);
    o->addWidget(LabelDiscError, 7, 0, 1, 3);

    QGroupBox * info = new QGroupBox(this);
    EditNumElements = readOnlyEdit(info, "EditNumElements");
    EditMinDx = readOnlyEdit(info, "EditMinDx");
    EditMaxDx = readOnlyEdit(info, "EditMaxDx");
    EditMinDy = readOnlyEdit(info, "EditMinDy");
    EditMaxDy = readOnlyEdit(info, "EditMaxDy");
    EditStretchFactor = readOnlyEdit(info, "EditStretchFactor");
    StretchWarnLabel = new QLabel(info);
    StretchWarnLabel->setObjectName("StretchWarnLabel");
    StretchWarnLabel->hide();
    QGridLayout * i = new QGridLayout(info);
    i->addWidget(new QLabel("Elements (assigned/total):", info), 0, 0);
    i->addWidget(EditNumElements, 0, 1, 1, 4);
    // The table copies the pointers, so the four fields must exist before this line.
    const std::pair<const char *, QLineEdit *> lengths[] = {
        { "min dx:", EditMinDx }, { "max dx:", EditMaxDx }, { "min dy:", EditMinDy }, { "max dy:", EditMaxDy }
    };
    // Puts two groups of label, field and unit in each row. For k = 3 (max dy) the row is 1 + 3 /
    // 2 = 2 and the column 1 * 3 = 3, so the label is in column 3, the field in 4 and the unit in
    // 5.
    for (int k = 0; k < 4; ++k) {
        const int row = 1 + k / 2;
        const int column = (k % 2) * 3;
        i->addWidget(new QLabel(lengths[k].first, info), row, column);
        i->addWidget(lengths[k].second, row, column + 1);
        i->addWidget(new QLabel("mm", info), row, column + 2);
    }
    i->addWidget(new QLabel("Stretch factor:", info), 3, 0);
    i->addWidget(EditStretchFactor, 3, 1);
    i->addWidget(StretchWarnLabel, 3, 2, 1, 4);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(info);
    layout->addLayout(DialogParts::okCancelRow(this, true, "helpBtn"));

    // Connected last, so the start values set above trigger no calculation while fields are still
    // missing. The signal clicked comes from user actions only, so setChecked() in formShow() does
    // not get here.
    for (QAbstractButton * b : std::initializer_list<QAbstractButton *>{ equiRadio, variableRadio, useMinThickness,
                                                                          useMaxThickness })
        connect(b, &QAbstractButton::clicked, this, [this]() { changeDiscType(); });
    for (QCheckBox * c : { xDiscCheck, yDiscCheck })
        connect(c, &QCheckBox::clicked, this, [this]() { detailsBarChange(); });
    // Unlike clicked, valueChanged and textChanged also fire when code sets a new value, so
    // setting the slider or a limit text from a program recalculates too.
    connect(detailsBar, &QSlider::valueChanged, this, [this]() { detailsBarChange(); });
    for (QLineEdit * e : { minEdit, maxEdit })
        connect(e, &QLineEdit::textChanged, this, [this]() { detailsBarChange(); });
}

// Takes the controls as they stand, including the texts of disabled limit fields, and leaves the
// limits as unparsed text. detailsBarChange() and closeQuery() both use it, so the confirmation
// sees the same values as the calculation.
AutoDiscRules::Input TMorAutoDiscForm::input() const {
    AutoDiscRules::Input in;
    in.equidistant = equiRadio->isChecked();
    in.detail = detailsBar->value();
    in.useMin = useMinThickness->isChecked();
    in.minText = PLATFORM::modelText(minEdit->text());
    in.useMax = useMaxThickness->isChecked();
    in.maxText = PLATFORM::modelText(maxEdit->text());
    in.x = xDiscCheck->isChecked();
    in.y = yDiscCheck->isChecked();
    return in;
}

// Only the two directions are proposed afresh at each show; type, detail level and limits keep
// their current values. The calculation runs before the base class's formShow().
void TMorAutoDiscForm::formShow() {
    if (currentProject != nullptr) {
        bool x = true;
        bool y = true;
        AutoDiscRules::presetDirections(currentProject->disc.xStepsInMetres(), currentProject->disc.yStepsInMetres(),
                                        x, y);
        // While this flag is set detailsBarChange() returns at once. It must be cleared before
        // changeDiscType() below, or the calculation for the new project state would be skipped.
        m_updating = true;
        xDiscCheck->setChecked(x);
        yDiscCheck->setChecked(y);
        m_updating = false;
        changeDiscType();
    }
    PLATFORM::ModalForm::formShow();
}

// A limit field is editable only with variable discretisation and its own box checked. Disabling
// clears neither box nor text, so switching to equidistant and back restores the earlier limits.
void TMorAutoDiscForm::changeDiscType() {
    const bool variable = variableRadio->isChecked();
    useMinThickness->setEnabled(variable);
    useMaxThickness->setEnabled(variable);
    minEdit->setEnabled(variable && useMinThickness->isChecked());
    minUnit->setEnabled(variable && useMinThickness->isChecked());
    maxEdit->setEnabled(variable && useMaxThickness->isChecked());
    maxUnit->setEnabled(variable && useMaxThickness->isChecked());
    detailsBarChange();
}

// Each run starts from the project's grid and not from the previous result, so moving the slider
// back and forth accumulates no changes.
void TMorAutoDiscForm::detailsBarChange() {
    if (m_updating || currentProject == nullptr)
        return;
    const bool x = xDiscCheck->isChecked();
    const bool y = yDiscCheck->isChecked();
    // The colour comes from the form's palette, not from the field's own, which an earlier call
    // may have changed. That way the normal background returns when a direction is switched on
    // again.
    const auto shade = [this](QLineEdit * e, bool active) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(active ? QPalette::Base : QPalette::Button));
        e->setPalette(p);
    };
    for (QLineEdit * e : { EditMinDx, EditMaxDx })
        shade(e, x);
    for (QLineEdit * e : { EditMinDy, EditMaxDy })
        shade(e, y);
    // Both messages of the last run are hidden before the new one, since the early return on an
    // error would otherwise leave an old stretch warning standing.
    LabelDiscError->hide();
    StretchWarnLabel->hide();
    AutoDiscRules::Result r;
    const bool ok = AutoDiscRules::calculate(input(), currentProject->disc.xStepsInMetres(),
                                             currentProject->disc.yStepsInMetres(), currentProject->assignments, r);
    // The working copies are replaced before ok is tested, so the grid of an earlier input does
    // not stay behind a shown error.
    columnWidths = r.columnWidths;
    rowHeights = r.rowHeights;
    assignments = r.assignments;
    // On an error the figures below are not touched and still show the last successful
    // calculation.
    if (!ok) {
        LabelDiscError->setText(PLATFORM::qtText(r.error));
        LabelDiscError->show();
        return;
    }
    EditNumElements->setText(PLATFORM::qtText(std::to_string(r.assigned) + "/" + std::to_string(r.total)));
    // The warning is judged by this shown value and not by r.stretch, so the text agrees with the
    // number the user reads.
    const double s = AutoDiscRules::shownStretch(r.stretch);
    showNumber(EditStretchFactor, s);
    showNumber(EditMinDx, AutoDiscRules::shownMillimetres(r.minDx));
    showNumber(EditMaxDx, AutoDiscRules::shownMillimetres(r.maxDx));
    showNumber(EditMinDy, AutoDiscRules::shownMillimetres(r.minDy));
    showNumber(EditMaxDy, AutoDiscRules::shownMillimetres(r.maxDy));
    // Starts as false so that the warning is black unless stretchWarning() asks for red. An empty
    // warning leaves the label hidden, as set above.
    bool red = false;
    const std::string warning = AutoDiscRules::stretchWarning(s, red);
    if (!warning.empty()) {
        StretchWarnLabel->setText(PLATFORM::qtText(warning));
        StretchWarnLabel->setStyleSheet(red ? "color: red" : "color: black");
        StretchWarnLabel->show();
    }
}

// The confirmation is asked for Ok only, so Cancel never meets it. A refusal returns false before
// the base class is asked.
bool TMorAutoDiscForm::closeQuery(int result) {
    if (result == PLATFORM::mrOk && !AutoDiscRules::confirm(input()))
        return false;
    return PLATFORM::ModalForm::closeQuery(result);
}

} // namespace MORVENA
