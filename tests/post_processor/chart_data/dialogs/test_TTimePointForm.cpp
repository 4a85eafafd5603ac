// The time point dialog offscreen, driven through its controls: opening
// over a field chart, stepping, the film on its timer, the advanced
// options with pictures, and every way of closing through the chart
// window's holder.

#include <filesystem>
#include <string>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/gui/GuiServices.h"
#include "post_processor/chart_data/dialogs/TTimePointForm.h"
#include "post_processor/chart_data/dialogs/TimepointDlgHelper.h"
#include "tests/post_processor/chart_data/dialogs/TimePointFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::ChartModel;
namespace fs = std::filesystem;

namespace {

// Runs the real dialog against the chart window, data and answer queues of the base class. Base
// classes are built before members and destroyed after them, so the helper can take data and
// window in its initialiser. Tests change settings first, then open the dialog, then act on its
// controls and look at the chart.
class TimePointForm : public ::testing::Test, public timepoint_test::ChartWindowFixture {
protected:
    KX::TimepointDlgHelper helper{&data, window};
    // A reference into the process-wide options, so what a test writes here is seen by the dialog
    // and would leak into later tests.
    OptionsStruct & settings = single::KurvexGlobals::instance()->options();
    // Copied from settings, so it has to be declared after it; TearDown writes this copy back.
    OptionsStruct saved = settings;
    int id = -1;
    ChartModel * chart = nullptr;

    // Puts the fixture's message boxes and file dialogs in place of the platform's, so no test
    // waits for a user. The options are fixed too: start at the first time point, step 1, delay
    // 200. The field has five hourly time points, numbered 0 to 4.
    void SetUp() override {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&files);
        settings.BeginPoint = 0;
        settings.StepSize = 1;
        settings.WaitingTime = 200;
        id = addField({ 0, 3600, 7200, 10800, 14400 });
        chart = &chartOfField(id);
    }
    void TearDown() override {
        helper.Close();
        // deleteLater only posts an event, and no event loop runs here to deliver it. Sending it
        // by hand removes the form while the chart, the data and the replaced services still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings = saved;
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
    }
    // The field needs at least one time point, because the pointer from GetDialog is dereferenced
    // without a check.
    TTimePointForm & show() {
        helper.ShowForField(*data.data(id));
        return *helper.GetDialog();
    }
    // Looks the control up by object name and type, so renaming it in the form breaks the test;
    // the name is printed when the lookup fails.
    template <class T> static T * child(QWidget & form, const char * name) {
        T * w = form.findChild<T *>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    // setText does not emit editingFinished, which Qt sends on Return or loss of focus, so the
    // signal is raised by hand to make the form read the text.
    static void type(QLineEdit * edit, const char * text) {
        edit->setText(text);
        emit edit->editingFinished();
    }
};

} // namespace

TEST_F(TimePointForm, OpensOverTheFieldChartWithItsTimePoints) {
    // Set before show(), since the dialog takes step and delay from the options when it opens.
    settings.StepSize = 2;
    settings.WaitingTime = 350;
    TTimePointForm & form = show();
    EXPECT_TRUE(helper.IsShowing());
    EXPECT_EQ("Time Point", form.windowTitle());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ("Time Point Number", child<QLabel>(form, "Label1")->text());
    EXPECT_EQ(0, child<QSpinBox>(form, "TimeSpin")->value());
    // Numbering starts at 0, so five time points give a maximum of 4.
    EXPECT_EQ(4, child<QSpinBox>(form, "TimeSpin")->maximum());
    EXPECT_EQ("0", child<QLineEdit>(form, "TimePointEdit")->text());
    EXPECT_EQ("Time [h]", child<QLabel>(form, "TimeDescriptLabel")->text());
    EXPECT_EQ("0 - 4", child<QLabel>(form, "MaxMinNumLabel")->text());
    EXPECT_EQ("0 - 14400", child<QLabel>(form, "MaxMinTimeLabel")->text());
    EXPECT_EQ("2", child<QLineEdit>(form, "StepSizeEdit")->text());
    EXPECT_EQ(350, child<QSpinBox>(form, "DelaySpinEdit")->value());
    EXPECT_EQ(350, form.Timer1->interval());
    EXPECT_FALSE(form.Timer1->isActive());
    struct Button { const char * name; const char * hint; bool enabled; };
    // At index 0 with step 2, forward reaches 2 but backward would need -2, so only the forward
    // buttons are enabled. Stop and Pause wait for a film to start.
    for (const Button b : { Button{ "StopButton", "Stop", false }, Button{ "PauseButton", "Pause", false },
                            Button{ "PlayButton", "Play", true }, Button{ "BackButton", "One step backward", false },
                            Button{ "ForButton", "One step forward", true },
                            Button{ "BackPlayButton", "Play backward", false } }) {
        SCOPED_TRACE(b.name);
        QToolButton * button = child<QToolButton>(form, b.name);
        EXPECT_EQ(b.hint, button->toolTip());
        EXPECT_EQ(b.enabled, button->isEnabled());
    }
    EXPECT_EQ("Show advanced  options", form.ExpandButton->toolTip());
    EXPECT_FALSE(form.AdvancedGroup->isVisible());
    // A field starts with saving switched off, and the format choice stays disabled with it.
    EXPECT_FALSE(form.SaveAsGroup->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(form, "SaveAs_Jpg")->isChecked());
    EXPECT_EQ("Wall 0 [h]", chart->title.text[0]);
}

TEST_F(TimePointForm, StepsThroughTheControls) {
    TTimePointForm & form = show();
    type(form.StepSizeEdit, "2");
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    EXPECT_EQ(2, form.TimeSpin->value());
    // One click moves from 0 to 2, and 2 * 3600 gives the time shown.
    EXPECT_EQ("7200", form.TimePointEdit->text());
    EXPECT_EQ(2, shownStep(*chart));
    EXPECT_TRUE(form.BackButton->isEnabled());

    // a step below 1 shows the previous step again
    type(form.StepSizeEdit, "0.5");
    EXPECT_EQ("2", form.StepSizeEdit->text());
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    EXPECT_EQ(4, form.TimeSpin->value());
    // Now at 4, the last time point: another step of 2 would need 6, so both ways of going forward
    // are disabled.
    EXPECT_FALSE(form.ForButton->isEnabled());
    EXPECT_FALSE(form.PlayButton->isEnabled());

    // setValue emits valueChanged just as a user's change does, so the chart follows the spin box.
    form.TimeSpin->setValue(1);
    EXPECT_EQ("3600", form.TimePointEdit->text());
    EXPECT_EQ(1, shownStep(*chart));
    // 10000 lies between 7200 (index 2) and 10800 (index 3). The first time point not below it is
    // taken, and the box is rewritten with that point's own time.
    type(form.TimePointEdit, "10000");
    EXPECT_EQ(3, form.TimeSpin->value());
    EXPECT_EQ("10800", form.TimePointEdit->text());
    // Text that is no number leaves the index at 3 and brings the old time back into the box.
    type(form.TimePointEdit, "soon");
    EXPECT_EQ("10800", form.TimePointEdit->text());
    EXPECT_EQ("Wall 10800 [h]", chart->title.text[0]);
}

TEST_F(TimePointForm, TheFilmRunsOnTheTimerUntilItsEnd) {
    TTimePointForm & form = show();
    form.DelaySpinEdit->setValue(40);
    QTest::mouseClick(form.PlayButton, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(40, form.Timer1->interval());
    EXPECT_TRUE(form.StopButton->isEnabled());
    EXPECT_TRUE(form.PauseButton->isEnabled());

    QTest::mouseClick(form.PauseButton, Qt::LeftButton);
    EXPECT_TRUE(form.PauseButton->isChecked());
    EXPECT_FALSE(form.Timer1->isActive());
    QTest::mouseClick(form.PauseButton, Qt::LeftButton);
    EXPECT_FALSE(form.PauseButton->isChecked());
    EXPECT_TRUE(form.Timer1->isActive());

    // The slot is called directly, so the four steps from 0 to 4 do not depend on elapsed time.
    for (int k = 0; k < 4; ++k)
        form.Timer1Timer();
    EXPECT_EQ(4, form.TimeSpin->value());
    EXPECT_EQ(4, shownStep(*chart));
    // Reaching the last time point does not end the film; the next tick finds no room and stops
    // the timer.
    EXPECT_TRUE(form.Timer1->isActive());
    form.Timer1Timer();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.StopButton->isEnabled());
    EXPECT_FALSE(form.PauseButton->isEnabled());

    // the real timer drives it backwards
    QTest::mouseClick(form.BackPlayButton, Qt::LeftButton);
    // qWaitFor runs the event loop, which lets the timer fire. Four ticks go from 4 to 0 and a
    // fifth stops, about 200 ms at a delay of 40, so 5000 leaves ample room.
    EXPECT_TRUE(QTest::qWaitFor([&form]() { return !form.Timer1->isActive(); }, 5000));
    EXPECT_EQ(0, form.TimeSpin->value());
    EXPECT_EQ(0, shownStep(*chart));
}

TEST_F(TimePointForm, AdvancedOptionsSavePicturesWhilePlaying) {
    TTimePointForm & form = show();
    // Kept to check that collapsing the advanced part gives back exactly this width.
    const int narrow = form.width();
    QTest::mouseClick(form.ExpandButton, Qt::LeftButton);
    EXPECT_TRUE(form.AdvancedGroup->isVisible());
    EXPECT_TRUE(form.DelayBox->isVisible());
    EXPECT_EQ("Hide advanced options", form.ExpandButton->toolTip());
    EXPECT_GT(form.width(), narrow + form.AdvancedGroup->width());

    // Has to come before the format click, because a disabled radio button ignores the mouse.
    QTest::mouseClick(form.SaveAllCheck, Qt::LeftButton);
    EXPECT_TRUE(form.SaveAsGroup->isEnabled());
    QTest::mouseClick(child<QRadioButton>(form, "SaveAs_Gif"), Qt::LeftButton);
    EXPECT_EQ("gif", form.film().pictureExtension());
    type(form.StepSizeEdit, "2");
    const std::string chosen = folder.file("pictures.gif");
    // Queued before Play, which asks for the file at once.
    files.choose({ chosen });
    QTest::mouseClick(form.PlayButton, Qt::LeftButton);
    while (form.Timer1->isActive())
        form.Timer1Timer();
    // Play itself writes time point 0 and the ticks write 2 and 4; the tick that finds no room
    // writes nothing.
    ASSERT_EQ(3u, window.pictures.size());
    // The chosen name becomes a folder, and each picture in it is named by the stem, the time
    // point and the extension.
    EXPECT_EQ(chosen + "/pictures4.gif", window.pictures.back().path);
    EXPECT_EQ(PLATFORM::ChartPictureFormat::GIF, window.pictures.back().format);
    EXPECT_TRUE(fs::is_directory(chosen));

    QTest::mouseClick(form.ExpandButton, Qt::LeftButton);
    EXPECT_FALSE(form.AdvancedGroup->isVisible());
    EXPECT_EQ("Show advanced options", form.ExpandButton->toolTip());
    EXPECT_EQ(narrow, form.width());
}

TEST_F(TimePointForm, ClosingRestoresTheTitleAndFreesTheDialog) {
    // Cancel and Escape go back to the time point the dialog opened at; the other ways keep 3.
    // After "ok" the field rests at 3, yet the "cancel" case expects 0, because BeginPoint 0 makes
    // each opening start there.
    struct Case { const char * how; int shownAfter; };
    for (const Case c : { Case{ "ok", 3 }, Case{ "cancel", 0 }, Case{ "escape", 0 }, Case{ "close box", 3 },
                          Case{ "window", 3 } }) {
        SCOPED_TRACE(c.how);
        TTimePointForm & form = show();
        // Turns null when the form is destroyed, so the test can ask about it without touching a
        // dangling reference.
        QPointer<TTimePointForm> alive(&form);
        type(form.StepSizeEdit, "3");
        QTest::mouseClick(form.ForButton, Qt::LeftButton);
        QTest::mouseClick(form.PlayButton, Qt::LeftButton);
        const std::string how = c.how;
        if (how == "ok")
            QTest::mouseClick(form.OkButton, Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(form.CancelButton, Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(&form, Qt::Key_Escape);
        else if (how == "close box")
            form.close();
        else
            helper.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        EXPECT_FALSE(helper.IsShowing());
        EXPECT_EQ("Wall", chart->title.text[0]);
        EXPECT_EQ(c.shownAfter, shownStep(*chart));
        // The data set's own time index must agree with what the chart shows.
        EXPECT_EQ(c.shownAfter, data.data4D(id)->timeIndex());
    }
    helper.Refresh();       // nothing to refresh
}

TEST_F(TimePointForm, RefreshReadsTheDataAgainAndAGoneDataSetEndsTheDialog) {
    TTimePointForm & form = show();
    QPointer<TTimePointForm> alive(&form);
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    Dim4DOutp & f = *data.data4D(id);
    // Five time points become three while the dialog is open. Index 1 still exists, so it is kept
    // and now means 60 instead of 3600. Nothing is expected to change on the form until Refresh().
    data_files_test::fillField(f, 4, 3, { 0, 60, 120 });
    f.header().setParameter(DimHeader::T_TITLE, "Time [min]", false);
    helper.Refresh();
    EXPECT_EQ("0 - 2", form.MaxMinNumLabel->text());
    EXPECT_EQ("60", form.TimePointEdit->text());
    EXPECT_EQ("Wall 60 [min]", chart->title.text[0]);

    // the film meets a data set that went away: reported, and the dialog closes
    QTest::mouseClick(form.PlayButton, Qt::LeftButton);
    data.RemoveData(id);
    // Queued before the tick, since the error box comes up inside Timer1Timer.
    boxes.answer(PLATFORM::mrOk);
    form.Timer1Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    EXPECT_FALSE(helper.IsShowing());
}

TEST_F(TimePointForm, AFieldWithoutTimePointsShowsNoDialog) {
    const int empty = addField({});
    // There is no time point to show, so the helper must end up without a dialog; show() cannot be
    // used because it would dereference one.
    helper.ShowForField(*data.data(empty));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(helper.IsShowing());
}

TEST_F(TimePointForm, AProfileChartKeepsItsPictureChoiceAndRecordsTheTimePointShown) {
    const int profile = addProfile({ 0, 60, 120 });
    ChartModel & cut = chartOfProfileCut(profile, 2);
    // The last two arguments are the index to open at, 0, and the index the chart showed before,
    // 2.
    helper.ShowForProfile(*data.data(profile), 1, 0, 2);
    TTimePointForm & form = *helper.GetDialog();
    // Unlike for a field, the format choice is enabled from the start.
    EXPECT_TRUE(form.SaveAsGroup->isEnabled());
    EXPECT_EQ("Time in [s]", form.TimeDescriptLabel->text());
    EXPECT_EQ("0 - 120", form.MaxMinTimeLabel->text());
    EXPECT_EQ("Profile 0 [s]", cut.title.text[0]);
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last number is the time point left showing: one step on from 0 gives 1.
    EXPECT_EQ("1 1", ChartSeriesHelpers::GetDataSeries(cut, 0)->yValueSource);
    EXPECT_EQ("Profile", cut.title.text[0]);
}
