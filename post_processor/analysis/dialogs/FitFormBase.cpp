#include "post_processor/analysis/dialogs/FitFormBase.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/analysis/dialogs/FitDialogModel.h"

FitFormBase::FitFormBase(QWidget * owner, PLATFORM::ModalRunner & runner, FitDialogModel & model) :
    PLATFORM::ModalForm(owner),
    OkButton(new QPushButton("OK", this)),
    CancelButton(new QPushButton("Cancel", this)),
    m_runner(runner),
    m_model(model)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() {
        m_model.cancel();
        closeWith(PLATFORM::mrCancel);
    });
}

int FitFormBase::showModal() {
    return m_runner.run(*this);
}

QHBoxLayout * FitFormBase::buttonRow(QPushButton * calculate) {
    QHBoxLayout * row = new QHBoxLayout;
    if (calculate != nullptr) {
        calculate->setAutoDefault(false);
        row->addWidget(calculate);
    }
    row->addStretch(1);
    row->addWidget(OkButton);
    row->addWidget(CancelButton);
    return row;
}

QGroupBox * FitFormBase::panel(const char * title, QGridLayout *& grid) {
    QGroupBox * box = new QGroupBox(title, this);
    grid = new QGridLayout(box);
    return box;
}

QLabel * FitFormBase::valueLabel(const char * name) {
    QLabel * label = new QLabel(this);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(110);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit * FitFormBase::numberEdit(const char * name) {
    QLineEdit * edit = new QLineEdit("0", this);
    edit->setObjectName(name);
    edit->setMinimumWidth(90);
    return edit;
}

QLabel * FitFormBase::equation(const char * formula) {
    QLabel * label = new QLabel(formula, this);
    label->setObjectName("Image1");
    QFont font = label->font();
    font.setItalic(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(8);
    return label;
}

void FitFormBase::layOutRatedFit(const char * formula, std::initializer_list<QLayout *> rows, QLabel * regKoeff,
                                 QLabel * maxDist, QWidget * weighted, QPushButton * calculate)
{
    QGridLayout * grid = nullptr;
    QGroupBox * rating = panel("Correlation", grid);
    grid->addWidget(new QLabel("DetKoeff =", this), 0, 0);
    grid->addWidget(regKoeff, 0, 1);
    grid->addWidget(new QLabel("max. Dist. =", this), 1, 0);
    grid->addWidget(maxDist, 1, 1);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(equation(formula));
    for (QLayout * row : rows)
        layout->addLayout(row);
    layout->addWidget(rating);
    layout->addWidget(weighted);
    layout->addLayout(buttonRow(calculate));
}

void FitFormBase::validateOnFocusLoss(QLineEdit * edit, std::function<std::string(const std::string &)> validate,
                                      QLineEdit * target)
{
    edit->installEventFilter(this);
    // leaving the edit for OK runs the check; the key presses no button
    PLATFORM::EnterKeyFocus::install(edit, OkButton, target);
    m_validators[edit] = validate;
}

void FitFormBase::validateEdit(QLineEdit * edit) {
    const auto found = m_validators.find(edit);
    if (found == m_validators.end())
        return;
    const std::string shown = found->second(PLATFORM::modelText(edit->text()));
    if (PLATFORM::modelText(edit->text()) != shown)
        edit->setText(PLATFORM::qtText(shown));
}

bool FitFormBase::eventFilter(QObject * watched, QEvent * event) {
    if (event->type() == QEvent::FocusOut)
        validateEdit(qobject_cast<QLineEdit *>(watched));
    return PLATFORM::ModalForm::eventFilter(watched, event);
}
