/*
 * Ties the controls of a non-modal window to a TimePointFilm, which holds the index, step size,
 * delay and play state. User actions on the film run through act, which reports exceptions and
 * afterwards lets showState copy the film's state back into the controls. showState also starts or
 * stops the timer, whose ticks go through act again and so keep the film playing. InitForField or
 * InitForProfile has to open the film before the window is of use. Closing by any route ends in
 * closeEvent, which shuts the film down and calls the owner's callback once.
 */
#include "post_processor/chart_data/dialogs/TTimePointForm.h"

#include <exception>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/OpenRangeSpinBox.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/KurvexGlobals.h"

namespace {

// The button belongs to its parent, whose style supplies the icon. Auto-raise shows the frame
// while the mouse is over the button.
QToolButton * speedButton(QWidget * parent, const char * name, const char * hint, QStyle::StandardPixmap glyph) {
    auto * b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setAutoRaise(true);
    return b;
}

QLabel * label(QWidget * parent, const char * name, const char * text) {
    auto * l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TTimePointForm::TTimePointForm(QWidget * owner, const KX::CloseCallback & onClose, DimDataManager & data,
                               ChartWindowServices & window) :
    QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
    m_film(new TimePointFilm(data, window, PLATFORM::GuiServices::messageBoxes(),
                             PLATFORM::GuiServices::fileDialogs())),
    m_onClose(onClose)
{
    setObjectName("TimePointForm");
    setWindowTitle("Time Point");
    // Closing frees the form, so it must be created with new, and callers must not use their
    // pointer after a close. Qt deletes it through deleteLater, so methods here that call close()
    // can still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Label1 = label(this, "Label1", "Time Point Number");
    TimeSpin = new PLATFORM::OpenRangeSpinBox(this);
    TimeSpin->setObjectName("TimeSpin");
    // Without keyboard tracking valueChanged waits until the entry is complete. Otherwise typing
    // 12 would first show time point 1.
    TimeSpin->setKeyboardTracking(false);
    TimeLabel = label(this, "TimeLabel", "0");
    TimePointEdit = new QLineEdit(this);
    TimePointEdit->setObjectName("TimePointEdit");
    TimeDescriptLabel = label(this, "TimeDescriptLabel", "");
    MaxMinNumLabel = label(this, "MaxMinNumLabel", "");
    MaxMinTimeLabel = label(this, "MaxMinTimeLabel", "");

    TimeStepPanel = new QWidget(this);
    TimeStepPanel->setObjectName("TimeStepPanel");
    StopButton = speedButton(TimeStepPanel, "StopButton", "Stop", QStyle::SP_MediaStop);
    PauseButton = speedButton(TimeStepPanel, "PauseButton", "Pause", QStyle::SP_MediaPause);
    // The click toggles the button by itself, but showState then sets the check mark from
    // film.paused(), so the film has the last word.
    PauseButton->setCheckable(true);
    PlayButton = speedButton(TimeStepPanel, "PlayButton", "Play", QStyle::SP_MediaPlay);
    BackButton = speedButton(TimeStepPanel, "BackButton", "One step backward", QStyle::SP_MediaSeekBackward);
    ForButton = speedButton(TimeStepPanel, "ForButton", "One step forward", QStyle::SP_MediaSeekForward);
    BackPlayButton = speedButton(TimeStepPanel, "BackPlayButton", "Play backward", QStyle::SP_MediaPlay);
    // The backward icon is the play icon mirrored left to right.
    BackPlayButton->setIcon(QIcon(QPixmap::fromImage(
        style()->standardIcon(QStyle::SP_MediaPlay).pixmap(16, 16).toImage().mirrored(true, false))));
    auto * panel = new QHBoxLayout(TimeStepPanel);
    panel->setContentsMargins(2, 2, 2, 2);
    for (QToolButton * b : { BackPlayButton, BackButton, StopButton, PauseButton, ForButton, PlayButton })
        panel->addWidget(b);
    TimeStepPanel->setStyleSheet("#TimeStepPanel { border: 1px solid palette(mid); }");

    Label2 = label(this, "Label2", "Step Size");
    StepSizeEdit = new QLineEdit(this);
    StepSizeEdit->setObjectName("StepSizeEdit");
    StepSizeEdit->setToolTip("Step width");
    StepSizeEdit->setMaximumWidth(60);
    // RightImage and LeftImage just hold the two pixmaps for ExpandButton. They are in no layout,
    // so they are hidden to keep them from showing in the form's corner.
    RightImage = label(this, "RightImage", "");
    RightImage->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    RightImage->hide();
    LeftImage = label(this, "LeftImage", "");
    LeftImage->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16));
    LeftImage->hide();
    ExpandButton = new QToolButton(this);
    ExpandButton->setObjectName("ExpandButton");
    ExpandButton->setToolTip("Show advanced  options");
    ExpandButton->setIcon(QIcon(RightImage->pixmap()));
    ExpandButton->setAutoRaise(true);

    // Both option groups sit in one widget, so the whole area can be shown or hidden together.
    m_advancedArea = new QWidget(this);
    AdvancedGroup = new QGroupBox("Advanced Options", m_advancedArea);
    AdvancedGroup->setObjectName("AdvancedGroup");
    SaveAllCheck = new QCheckBox("Save all charts", AdvancedGroup);
    SaveAllCheck->setObjectName("SaveAllCheck");
    SaveAsGroup = new QGroupBox("Save As", AdvancedGroup);
    SaveAsGroup->setObjectName("SaveAsGroup");
    SaveAsButtons = new QButtonGroup(SaveAsGroup);
    auto * saveAs = new QGridLayout(SaveAsGroup);
    // The position in this list becomes the button id and is passed to the film as picture format,
    // so the order must match what the film expects. For k = 2, "Bmp" lands in row 1, column 0.
    const char * items[] = { "Jpg", "Gif", "Bmp", "Emf" };
    for (int k = 0; k < 4; ++k) {
        auto * r = new QRadioButton(items[k], SaveAsGroup);
        r->setObjectName(QString("SaveAs_%1").arg(items[k]));
        SaveAsButtons->addButton(r, k);
        saveAs->addWidget(r, k / 2, k % 2);
    }
    // One button is checked from the start, so checkedId() gives 0 in the InitFor methods and not
    // -1 for no choice.
    SaveAsButtons->button(0)->setChecked(true);
    auto * advanced = new QVBoxLayout(AdvancedGroup);
    advanced->addWidget(SaveAllCheck);
    advanced->addWidget(SaveAsGroup);
    advanced->addWidget(new QLabel("Start saving by", AdvancedGroup));
    advanced->addWidget(new QLabel("pressing play-button", AdvancedGroup));
    DelayBox = new QGroupBox("Delays", m_advancedArea);
    DelayBox->setObjectName("DelayBox");
    DelaySpinEdit = new QSpinBox(DelayBox);
    DelaySpinEdit->setObjectName("DelaySpinEdit");
    // The value goes to the timer as milliseconds, so the delay can be from 1 ms to 10 s.
    DelaySpinEdit->setRange(1, 10000);
    DelaySpinEdit->setKeyboardTracking(false);
    auto * delays = new QGridLayout(DelayBox);
    delays->addWidget(new QLabel("Waiting time", DelayBox), 0, 0);
    delays->addWidget(DelaySpinEdit, 0, 1);
    delays->addWidget(new QLabel("for play in 1/1000s", DelayBox), 1, 0, 1, 2);
    auto * area = new QHBoxLayout(m_advancedArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(AdvancedGroup);
    area->addWidget(DelayBox, 0, Qt::AlignTop);

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");

    auto * left = new QGridLayout;
    left->addWidget(Label1, 0, 0);
    left->addWidget(TimeSpin, 0, 1);
    left->addWidget(MaxMinNumLabel, 0, 2);
    left->addWidget(TimeLabel, 1, 0);
    left->addWidget(TimePointEdit, 1, 1);
    left->addWidget(MaxMinTimeLabel, 1, 2);
    left->addWidget(TimeDescriptLabel, 2, 1, 1, 2);
    left->addWidget(TimeStepPanel, 3, 0, 1, 3);
    auto * step = new QHBoxLayout;
    step->addWidget(Label2);
    step->addWidget(StepSizeEdit);
    step->addStretch(1);
    step->addWidget(ExpandButton);
    left->addLayout(step, 4, 0, 1, 3);
    auto * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    left->addLayout(buttons, 5, 0, 1, 3);
    left->setRowStretch(6, 1);
    auto * layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_advancedArea, 0, Qt::AlignTop);
    // The layout holds the form at its size hint. The user cannot resize it, and it grows or
    // shrinks when the advanced area appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_advancedArea->hide();

    connect(OkButton, &QPushButton::clicked, this, &TTimePointForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TTimePointForm::CancelButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TTimePointForm::Timer1Timer);
    // showState changes the range and value of this spin, which also emits valueChanged. Without
    // the m_showing check, that would send the film a new index and start showState again from
    // within itself.
    connect(TimeSpin, &QSpinBox::valueChanged, this, [this]() {
        if (!m_showing)
            act([this]() { m_film->changeIndex(PLATFORM::modelText(TimeSpin->cleanText())); });
    });
    // a time point number beyond the field's is answered, not cut at its last
    static_cast<PLATFORM::OpenRangeSpinBox *>(TimeSpin)->onTypedOutsideRange = [this](const QString & typed) {
        if (!m_showing)
            act([this, typed]() { m_film->changeIndex(PLATFORM::modelText(typed)); });
    };
    // Enter in either edit applies it through the spin and stays
    PLATFORM::EnterKeyFocus::install(TimePointEdit, TimeSpin);
    PLATFORM::EnterKeyFocus::install(StepSizeEdit, TimeSpin);
    // editingFinished comes on Enter or when the focus leaves, not from setText, so the two edits
    // need no m_showing check.
    connect(TimePointEdit, &QLineEdit::editingFinished, this, [this]() {
        act([this]() { m_film->changeTime(PLATFORM::modelText(TimePointEdit->text())); });
    });
    connect(StepSizeEdit, &QLineEdit::editingFinished, this, [this]() {
        act([this]() { m_film->readStepSize(PLATFORM::modelText(StepSizeEdit->text())); });
    });
    // The step text is read at the moment of the click, so a freshly typed step size counts. The
    // inner lambdas may capture by reference because act runs the action before it returns.
    const auto stepText = [this]() { return PLATFORM::modelText(StepSizeEdit->text()); };
    connect(BackButton, &QToolButton::clicked, this, [this, stepText]() { act([&]() { m_film->stepBack(stepText()); }); });
    connect(ForButton, &QToolButton::clicked, this, [this, stepText]() { act([&]() { m_film->stepForward(stepText()); }); });
    connect(PlayButton, &QToolButton::clicked, this, [this, stepText]() { act([&]() { m_film->playForward(stepText()); }); });
    connect(BackPlayButton, &QToolButton::clicked, this,
            [this, stepText]() { act([&]() { m_film->playBackward(stepText()); }); });
    connect(StopButton, &QToolButton::clicked, this, [this]() { act([this]() { m_film->stop(); }); });
    connect(PauseButton, &QToolButton::clicked, this, [this]() { act([this]() { m_film->togglePause(); }); });
    // Guarded like TimeSpin, because showState sets this value too.
    connect(DelaySpinEdit, &QSpinBox::valueChanged, this, [this]() {
        if (!m_showing)
            act([this]() { m_film->changeDelay(PLATFORM::modelText(DelaySpinEdit->cleanText())); });
    });
    connect(ExpandButton, &QToolButton::clicked, this, [this]() { act([this]() { m_film->toggleAdvanced(); }); });
    // clicked, and idClicked below, come from the user and not from setChecked, so showState can
    // set the buttons without triggering these handlers.
    connect(SaveAllCheck, &QCheckBox::clicked, this,
            [this](bool checked) { act([this, checked]() { m_film->setSaveAll(checked); }); });
    connect(SaveAsButtons, &QButtonGroup::idClicked, this,
            [this](int item) { act([this, item]() { m_film->setPictureFormat(item); }); });
    // Gives the controls the film's state before a field or profile is opened.
    showState();
}

// Drops the callback without calling it: an owner that deletes the form without closing it gets no
// close call.
TTimePointForm::~TTimePointForm() {
    m_onClose = KX::CloseCallback();
}

// The checked picture format is handed over before the film opens. When opening fails, close()
// still calls the close callback and frees the form, although it was never shown. This runs
// outside act, so an exception goes to the caller.
void TTimePointForm::InitForField(DimOutp & field) {
    m_film->setPictureFormat(SaveAsButtons->checkedId());
    if (!m_film->openForField(field, single::KurvexGlobals::instance()->options())) {
        close();
        return;
    }
    showState();
    show();
}

// Follows the same steps as InitForField; the cut kind and the two indexes go to the film
// unchanged.
void TTimePointForm::InitForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex) {
    m_film->setPictureFormat(SaveAsButtons->checkedId());
    if (!m_film->openForProfile(profile, cutKind, startIndex, returnIndex, single::KurvexGlobals::instance()->options())) {
        close();
        return;
    }
    showState();
    show();
}

// When the film cannot go on with the changed data the form closes; otherwise the controls take
// over the new counts and texts.
void TTimePointForm::RefreshFromData() {
    if (!m_film->refreshFromData()) {
        close();
        return;
    }
    showState();
}

void TTimePointForm::act(const std::function<void()> & action) {
    // Late events, such as an edit losing its focus while the form closes, must not reach a film
    // that is already closed.
    if (m_closed)
        return;
    try {
        action();
    }
    catch (const std::exception & e) {
        // Stopped before the message, because the message box runs its own event loop and further
        // ticks could raise the same error again behind it.
        Timer1->stop();
        PLATFORM::GuiServices::messageBoxes().messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        close();
        return;
    }
    // Runs after every action that did not throw, so text the film did not accept is replaced by
    // the film's own value.
    showState();
}

void TTimePointForm::showState() {
    const TimePointFilm & film = *m_film;
    // From here to the end of the method the spin handlers ignore changes.
    m_showing = true;
    // The range comes before the value because a spin box cuts a value to its range: index 7 would
    // become 4 under an old range of 0 to 4. Five time points give 0 to 4, and no time points give
    // 0 to 0, not -1.
    TimeSpin->setRange(0, std::max(film.count() - 1, 0));
    TimeSpin->setValue(film.index());
    TimePointEdit->setText(PLATFORM::qtText(film.timeText()));
    TimeDescriptLabel->setText(PLATFORM::qtText(film.timeTitle()));
    MaxMinNumLabel->setText(PLATFORM::qtText(film.maxMinNumText()));
    MaxMinTimeLabel->setText(PLATFORM::qtText(film.maxMinTimeText()));
    StepSizeEdit->setText(PLATFORM::qtText(film.stepText()));
    StopButton->setEnabled(film.stopEnabled());
    PauseButton->setEnabled(film.pauseEnabled());
    PauseButton->setChecked(film.paused());
    BackButton->setEnabled(film.backEnabled());
    BackPlayButton->setEnabled(film.backEnabled());
    ForButton->setEnabled(film.forEnabled());
    PlayButton->setEnabled(film.forEnabled());
    DelaySpinEdit->setValue(film.delay());
    SaveAsGroup->setEnabled(film.saveAsEnabled());
    // A format without a button leaves the present choice checked.
    if (film.pictureFormat() >= 0 && SaveAsButtons->button(film.pictureFormat()) != nullptr)
        SaveAsButtons->button(film.pictureFormat())->setChecked(true);
    // Entered just when the state changes. isVisibleTo asks whether the area would show with the
    // form; isVisible would be false as long as the form itself is hidden.
    if (film.advancedShown() != m_advancedArea->isVisibleTo(this)) {
        ExpandButton->setIcon(QIcon((film.advancedShown() ? LeftImage : RightImage)->pixmap()));
        ExpandButton->setToolTip(film.advancedShown() ? "Hide advanced options" : "Show advanced options");
        m_advancedArea->setVisible(film.advancedShown());
        AdvancedGroup->setVisible(film.advancedShown());
        layout()->invalidate();
        layout()->activate();       // the form takes its narrow or wide width now
    }
    // Setting the interval of a running QTimer restarts its count, so the next tick comes a full
    // delay after this point. A film that ended during the last tick is no longer running and has
    // its timer stopped below.
    Timer1->setInterval(film.delay());
    if (film.running() && !Timer1->isActive())
        Timer1->start();
    else if (!film.running())
        Timer1->stop();
    m_showing = false;
    update();
}

// repaint() draws at once, whereas the update() in showState just queues a paint. If the tick
// failed and closed the form, the object still exists here because its deletion is deferred.
void TTimePointForm::Timer1Timer() {
    act([this]() { m_film->tick(); });
    repaint();
}

// Closes without calling the film's cancel(), which is the difference from Cancel.
void TTimePointForm::OkButtonClick() {
    setResult(QDialog::Accepted);
    close();
}

void TTimePointForm::CancelButtonClick() {
    // cancel() has to come before close(), because closeEvent closes the film.
    m_film->cancel();
    setResult(QDialog::Rejected);
    close();
}

// QDialog's own reject() would hide the dialog without a closeEvent, leaving the film open and the
// owner uninformed.
void TTimePointForm::reject() {
    CancelButtonClick();
}

// The window's close button comes straight here and so acts like OK, without cancel(). The base
// class version is not called, as it would go through reject() and cancel the film.
void TTimePointForm::closeEvent(QCloseEvent * event) {
    if (!m_closed) {
        // Set first, so that a close() from within the calls below does not run this block a
        // second time and act ignores further events.
        m_closed = true;
        Timer1->stop();
        m_film->close();
        // The member is cleared before the call, and the local copy keeps the callback alive while
        // it runs. The film is closed by then, so the owner is told after the work has ended.
        const KX::CloseCallback onClose = m_onClose;
        m_onClose = KX::CloseCallback();
        onClose.Call();
    }
    event->accept();
}
