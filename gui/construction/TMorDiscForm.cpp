/*
 * Turns the length of a selected range and the user's choices into a list of element widths, with
 * a preview that follows the input. input gathers the widget states, DiscretisationRules
 * calculates, and calculateDiscretisation stores the widths in elementWidths and writes derived
 * values back into the widgets. Those writes emit the same signals that start a recalculation, so
 * the shared flag updating makes updateDiscretisation return at once meanwhile. The caller sets
 * xDirection, selectedRange and rangeSize (in metres) before the dialog is shown, and closeQuery
 * calculates once more on Ok.
 */
#include "gui/construction/TMorDiscForm.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorDiscForm * MorDiscForm = nullptr;

namespace {

/*! The preview: one line per element boundary. */
class DiscPreview : public QWidget {
public:
    DiscPreview(TMorDiscForm & form, QWidget * parent) : QWidget(parent), m_form(form) {
        setObjectName("previewPaint");
        setMinimumSize(240, 60);
    }

protected:
    // The line positions are asked for at each paint, so they fit the widget's current size and a
    // resize needs no new calculation of the widths.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel outline extends one pixel past the rectangle's size, so it is shrunk by one:
        // at 240 by 60 the right and bottom edges fall on 239 and 59 and stay visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        for (int at : m_form.previewLines()) {
            if (m_form.xDirection)
                p.drawLine(at, 0, at, height());
            else
                p.drawLine(0, at, width(), at);
        }
    }

private:
    // The form owns the preview through the widget tree; the preview keeps no copy of the widths
    // and reads the form's current ones.
    TMorDiscForm & m_form;
};

} // namespace

TMorDiscForm::TMorDiscForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorDiscForm");
    setWindowTitle("Discretization");
    setProperty("helpKeyword", "DlgMorDiscForm");
    discGroup = new QGroupBox("Discretization in X direction", this);
    discPages = new QTabWidget(discGroup);
    QWidget * equiPage = new QWidget;
    QWidget * variaPage = new QWidget;
    discPages->addTab(equiPage, "Equidistant");
    discPages->addTab(variaPage, "Variable");

    equiNumRadio = new QRadioButton("Number of elements", equiPage);
    equiNumRadio->setChecked(true);
    equiNum = new QSpinBox(equiPage);
    equiNum->setRange(0, 200000);
    equiSizeRadio = new QRadioButton("Layer size", equiPage);
    equiSize = new QLineEdit(equiPage);
    // Matches the number radio button checked above; updateEnabled keeps the two in step from then
    // on.
    equiSize->setEnabled(false);
    equiUnits = new QComboBox(equiPage);
    PLATFORM::fillUnitCombo("m", equiUnits);
    QFormLayout * equi = new QFormLayout(equiPage);
    equi->addRow(equiNumRadio, equiNum);
    QHBoxLayout * sizeRow = new QHBoxLayout;
    sizeRow->addWidget(equiSize, 1);
    sizeRow->addWidget(equiUnits);
    equi->addRow(equiSizeRadio, sizeRow);

    firstCheck = new QCheckBox("Left", variaPage);
    secondCheck = new QCheckBox("Right", variaPage);
    firstCheck->setChecked(true);
    secondCheck->setChecked(true);
    CheckUseMinWidth = new QCheckBox("Minimum width/height:", variaPage);
    CheckUseMinWidth->setChecked(true);
    variaMin = new QLineEdit(variaPage);
    CheckUseMaxWidth = new QCheckBox("Maximum width/height:", variaPage);
    variaMax = new QLineEdit(variaPage);
    variaStretch = new QSpinBox(variaPage);
    // The value is the factor times 100, so the range means 1.01 to 50 and the initial 125 means
    // 1.25. The lower bound keeps the factor above 1.
    variaStretch->setRange(101, 5000);
    variaStretch->setValue(125);
    QFormLayout * varia = new QFormLayout(variaPage);
    QHBoxLayout * ends = new QHBoxLayout;
    ends->addWidget(firstCheck);
    ends->addWidget(secondCheck);
    varia->addRow(new QLabel("Discretize to"), ends);
    varia->addRow(CheckUseMinWidth, variaMin);
    varia->addRow(CheckUseMaxWidth, variaMax);
    varia->addRow(new QLabel("Stretch factor (*100)"), variaStretch);

    QGroupBox * info = new QGroupBox("Discretization info", this);
    QFormLayout * labels = new QFormLayout;
    rangeCaption = new QLabel("Selected column(s)");
    rangeLabel = new QLabel;
    sizeCaption = new QLabel("Total width");
    sizeLabel = new QLabel;
    minCaption = new QLabel("Min element width");
    minLabel = new QLabel("---");
    maxCaption = new QLabel("Max element width");
    maxLabel = new QLabel("---");
    labels->addRow(rangeCaption, rangeLabel);
    labels->addRow(sizeCaption, sizeLabel);
    labels->addRow(minCaption, minLabel);
    labels->addRow(maxCaption, maxLabel);
    previewPaint = new DiscPreview(*this, info);
    QVBoxLayout * infoLayout = new QVBoxLayout(info);
    infoLayout->addLayout(labels);
    infoLayout->addWidget(previewPaint, 1);

    QVBoxLayout * group = new QVBoxLayout(discGroup);
    group->addWidget(discPages);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true, "helpBtn");
    // The buttons are created by okCancelRow and found by object name; a changed name there would
    // leave a null pointer here.
    okBtn = findChild<QPushButton *>("okBtn");
    cancelBtn = findChild<QPushButton *>("cancelBtn");
    helpBtn = findChild<QPushButton *>("helpBtn");
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(discGroup);
    layout->addWidget(info, 1);
    layout->addLayout(buttons);

    // The signals are connected after all widgets exist, so the initial values set above cannot
    // start a calculation that reads widgets not yet created.
    const auto recalculate = [this]() { updateDiscretisation(); };
    connect(discPages, &QTabWidget::currentChanged, this, recalculate);
    connect(equiNum, qOverload<int>(&QSpinBox::valueChanged), this, recalculate);
    connect(equiSize, &QLineEdit::textChanged, this, recalculate);
    connect(equiUnits, qOverload<int>(&QComboBox::currentIndexChanged), this, recalculate);
    connect(variaMin, &QLineEdit::textChanged, this, recalculate);
    connect(variaMax, &QLineEdit::textChanged, this, recalculate);
    connect(variaStretch, qOverload<int>(&QSpinBox::valueChanged), this, recalculate);
    // Choosing one radio button also unchecks the other, so both emit toggled and the handler runs
    // for each of them.
    for (QRadioButton * r : { equiNumRadio, equiSizeRadio })
        connect(r, &QRadioButton::toggled, this, [this]() {
            updateEnabled();
            updateDiscretisation();
        });
    // At least one end stays selected.
    connect(firstCheck, &QCheckBox::clicked, this, [this]() {
        // Unchecking the last marked end marks the opposite one: with only the first checked, a
        // click on it leaves only the second. setChecked does not emit clicked, so the other
        // handler is not entered and one calculation follows.
        if (!firstCheck->isChecked() && !secondCheck->isChecked())
            secondCheck->setChecked(true);
        updateDiscretisation();
    });
    connect(secondCheck, &QCheckBox::clicked, this, [this]() {
        if (!firstCheck->isChecked() && !secondCheck->isChecked())
            firstCheck->setChecked(true);
        updateDiscretisation();
    });
    for (QCheckBox * c : { CheckUseMinWidth, CheckUseMaxWidth })
        connect(c, &QCheckBox::toggled, this, [this]() {
            updateEnabled();
            updateDiscretisation();
        });
}

// Prepares a new showing for the current direction and range. The element number, unit and both
// limits get fixed start values, while the radio buttons, check boxes and stretch factor keep
// their state from the previous showing. updating is set meanwhile, so these changes lead to a
// single calculation at the end instead of one per widget.
void TMorDiscForm::formShow() {
    updating = true;
    const bool x = xDirection;
    discGroup->setTitle(x ? "Discretization in X direction" : "Discretization in Y direction");
    equiSizeRadio->setText(x ? "Element widths" : "Element heights");
    CheckUseMinWidth->setText(x ? "Minimum element width" : "Minimum element height");
    CheckUseMaxWidth->setText(x ? "Maximum element width" : "Maximum element height");
    firstCheck->setText(x ? "Left" : "Top");
    secondCheck->setText(x ? "Right" : "Bottom");
    rangeCaption->setText(x ? "Selected column(s)" : "Selected row(s)");
    sizeCaption->setText(x ? "Total width" : "Total height");
    minCaption->setText(x ? "Min element width" : "Min element height");
    maxCaption->setText(x ? "Max element width" : "Max element height");
    // Only the side of the rectangle along the direction counts: columns from left to right, or
    // rows from top to bottom.
    const int first = x ? selectedRange.left : selectedRange.top;
    const int last = x ? selectedRange.right : selectedRange.bottom;
    rangeLabel->setText(PLATFORM::qtText(DiscretisationRules::rangeText(first, last)));
    discPages->setCurrentIndex(0);
    PLATFORM::selectComboItem(equiUnits, "mm");
    equiNum->setValue(10);
    variaMin->setText("1");
    variaMax->setText("20");
    // Rounds to four decimals for display: 0.123456 becomes 1235.06 before floor, then 1235, and
    // is shown as 0.1235 m. The calculation itself uses the unrounded rangeSize.
    sizeLabel->setText(PLATFORM::qtText(PLATFORM::FloatToStr(std::floor(rangeSize * 10000 + 0.5) / 10000) + " m"));
    elementWidths.clear();
    minLabel->setText("---");
    maxLabel->setText("---");
    // Must be cleared before updateDiscretisation, which would otherwise return without
    // calculating.
    updating = false;
    updateEnabled();
    updateDiscretisation();
    PLATFORM::ModalForm::formShow();
}

// Only the enabled state changes. A disabled edit keeps its text, and input still reads it,
// together with the flag that tells whether it applies.
void TMorDiscForm::updateEnabled() {
    equiNum->setEnabled(equiNumRadio->isChecked());
    equiSize->setEnabled(!equiNumRadio->isChecked());
    equiUnits->setEnabled(!equiNumRadio->isChecked());
    variaMin->setEnabled(CheckUseMinWidth->isChecked());
    variaMax->setEnabled(CheckUseMaxWidth->isChecked());
}

// Collects one snapshot of all widgets for the rules. Sizes and limits are passed as the typed
// text, so an unreadable entry reaches the rules unchanged.
DiscretisationRules::Input TMorDiscForm::input() const {
    DiscretisationRules::Input in;
    in.length = rangeSize;
    // Relies on the equidistant page being added first to the tab widget.
    in.equidistant = discPages->currentIndex() == 0;
    in.byNumber = equiNumRadio->isChecked();
    in.number = equiNum->value();
    in.sizeText = PLATFORM::modelText(equiSize->text());
    in.sizeUnit = PLATFORM::modelText(equiUnits->currentText());
    in.useMin = CheckUseMinWidth->isChecked();
    in.minText = PLATFORM::modelText(variaMin->text());
    in.useMax = CheckUseMaxWidth->isChecked();
    in.maxText = PLATFORM::modelText(variaMax->text());
    in.stretchPercent = variaStretch->value();
    in.first = firstCheck->isChecked();
    in.second = secondCheck->isChecked();
    return in;
}

// The widths and the two labels are taken over even when the calculation fails, so the preview
// does not go on showing the previous result. The input widgets are adjusted only after success;
// on failure the user's entries stay and false is returned with the rules' message.
bool TMorDiscForm::calculateDiscretisation(std::string & message) {
    DiscretisationRules::Result r;
    const bool ok = DiscretisationRules::calculate(input(), r, message);
    elementWidths = r.widths;
    minLabel->setText(PLATFORM::qtText(r.minLabel));
    maxLabel->setText(PLATFORM::qtText(r.maxLabel));
    if (!ok)
        return false;
    // The previous state is restored rather than cleared, because the callers have already set the
    // flag and still rely on it after this call.
    const bool wasUpdating = updating;
    updating = true;
    if (input().equidistant) {
        if (equiNumRadio->isChecked()) {
            // The number is written back only when the rules changed it, which leaves the box
            // alone while the user types in it.
            if (equiNum->value() != r.number)
                equiNum->setValue(r.number);
            // The calculated size is in millimetres, so the unit has to be switched along with the
            // text.
            PLATFORM::selectComboItem(equiUnits, "mm");
            equiSize->setText(PLATFORM::qtText(PLATFORM::FloatToStr(r.sizeInMm)));
        }
        else {
            // Here the size is the user's input and stays as typed, with its unit; only the number
            // of elements follows from it.
            equiNum->setValue(r.number);
        }
    }
    updating = wasUpdating;
    return true;
}

// The handler behind the widget signals. The message is dropped, so an incomplete entry does not
// raise an error box during typing; closeQuery reports it on Ok.
void TMorDiscForm::updateDiscretisation() {
    if (updating)
        return;
    updating = true;
    std::string message;
    calculateDiscretisation(message);
    previewPaint->update();
    updating = false;
}

// The extent passed is the preview's size along the direction, so the returned positions are
// pixels that paintEvent can use directly.
std::vector<int> TMorDiscForm::previewLines() const {
    return DiscretisationRules::previewLines(elementWidths,
                                             xDirection ? previewPaint->width() : previewPaint->height());
}

// Ok calculates again, so elementWidths matches the widgets at that moment, and a failure shows
// the message and keeps the dialog open. Other results skip this and leave the last previewed
// widths in elementWidths, so a caller must look at the dialog's result before using them.
bool TMorDiscForm::closeQuery(int result) {
    if (result == PLATFORM::mrOk) {
        std::string message;
        updating = true;
        const bool ok = calculateDiscretisation(message);
        updating = false;
        if (!ok) {
            PLATFORM::GuiServices::messageBoxes().messageDlg(message, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            return false;
        }
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

} // namespace MORVENA
