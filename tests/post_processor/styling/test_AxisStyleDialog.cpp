// The axis style dialog over a chart of the shared result files: its working
// copy, preview geometry, date-time steps and locale letters on their own,
// and the dialog driven offscreen with OK and with Cancel.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/NumberText.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/AxisPreviewGeometry.h"
#include "post_processor/styling/AxisStyleSession.h"
#include "post_processor/styling/DateTimeLocale.h"
#include "post_processor/styling/DateTimeSteps.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/TLineTextDialog.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

/*! A locale that says what the test wants. */
class FixedLocale : public DateTimeLocale {
public:
    // The four texts are taken in the order of the braces: date separator, time separator, time
    // format, date format. Without a second argument the locale reads successfully.
    FixedLocale(Texts texts, Error error = NoError) : m_texts(std::move(texts)), m_error(error) {}
    // The texts are handed out even when an error is set, so a reader has to look at the returned
    // code and not at whether the texts are filled.
    Error Read(Texts & texts) const override {
        texts = m_texts;
        return m_error;
    }

private:
    Texts m_texts;
    Error m_error;
};

// Upper and lower case carry meaning here: MM is the month and mm the minute, and HH is an hour on
// the 24-hour clock. The tests expect exactly these letters back.
const FixedLocale German({ ".", ":", "HH:mm:ss", "dd.MM.yyyy" });
const std::vector<std::string> Fonts = { "Arial", "Courier New", "Times New Roman" };

// ---- widget-free parts ----

TEST(AxisStyleCaptions, ByAxisKind) {
    // Kinds count from 1, while the fixture's axis records count from 0: dialog(0) below carries
    // the caption of kind 1. The captions are compared letter by letter.
    const struct {
        int kind;
        const char * dialog;
        const char * title;
    } cases[] = {
        { 1, "Axis-Style Y-Axis left", "Title-Style Y-Axis Left" },
        { 2, "Axis-Style Y-Axis right", "Title-Style Y-Axis Right" },
        { 3, "Axis-Style X-Axis bottom", "Title-Style X-Axis Bottom" },
        { 4, "Axis-Style X-Axis top", "Title-Style X-Axis Top" },
        { 5, "Axis-Syle Depth-Axis", "Title Style Depth-Axis" },
    };
    for (const auto & c : cases) {
        EXPECT_EQ(AxisStyleSession::Caption(c.kind), c.dialog) << c.kind;
        EXPECT_EQ(AxisStyleSession::TitleCaption(c.kind, false), c.title) << c.kind;
    }
    // The second argument outranks the kind: with true, even kind 1, a left axis, gets the
    // depth-axis title.
    EXPECT_EQ(AxisStyleSession::TitleCaption(1, true), "Title Style Depth-Axis");
}

TEST(DateTimeSteps, IncrementsSelectTheirStep) {
    // Increments are in days, so an hour is 1/24 and a second 1/86400. A value that fits no step,
    // such as 0.3 or 0, must come out as "None" and not as the nearest step.
    const struct {
        double increment;
        const char * name;
    } cases[] = {
        { 1.0, "OneDay" }, { 1.0 / 24, "OneHour" }, { 7.0, "OneWeek" }, { 365.0, "OneYear" },
        { 1.0 / 86400, "OneSecond" }, { 0.3, "None" }, { 0.0, "None" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(DateTimeSteps::Name(DateTimeSteps::IndexOfIncrement(c.increment)), c.name) << c.increment;
    // The index is pinned because Step(13) below relies on it: "TwoHours" has to lead to 2/24 of a
    // day.
    EXPECT_EQ(DateTimeSteps::IndexOfName("TwoHours"), 13);
    EXPECT_EQ(DateTimeSteps::IndexOfName("None"), DateTimeSteps::None) << "None is no step";
    EXPECT_DOUBLE_EQ(DateTimeSteps::Step(13), 2.0 / 24);
}

TEST(DateTimeLocale, LettersOfTheFormats) {
    const DateTimeLocale::Letters de = DateTimeLocale::ReadLetters(German);
    // The six letters are joined into one string so that a single comparison checks all of them:
    // "dd.MM.yyyy" gives d, M, y and "HH:mm:ss" gives H, m, s.
    EXPECT_EQ(std::string({ de.day, de.month, de.year, de.hour, de.minute, de.second }), "dMyHms");
    EXPECT_EQ(de.dateSeparator, '.');
    // parts are taken by position: a month-first date gives the month letter first
    const DateTimeLocale::Letters us = DateTimeLocale::ReadLetters(FixedLocale({ "/", ":", "h:mm:ss AP", "M/d/yy" }));
    EXPECT_EQ(std::string({ us.day, us.month, us.year }), "Mdy");
    // The AM/PM mark after the seconds in "h:mm:ss AP" must not be taken for the seconds letter.
    EXPECT_EQ(us.second, 's');

    // Each error code has its own second line. OtherError has no reason to give, so its text ends
    // right after the line break.
    const struct {
        DateTimeLocale::Error error;
        const char * text;
    } failures[] = {
        { DateTimeLocale::InvalidParameter, "Cannot load Locales because of\nInvalid function parameters." },
        { DateTimeLocale::InsufficientBuffer, "Cannot load Locales because of\nInsufficient text buffer." },
        { DateTimeLocale::InvalidFlags, "Cannot load Locales because of\nInvalid function flags." },
        { DateTimeLocale::OtherError, "Cannot load Locales because of\n" },
    };
    // ReadLetters turns the returned code into an exception. The failure after the call is needed
    // because a call that returned normally would otherwise pass unnoticed.
    for (const auto & f : failures) {
        try {
            DateTimeLocale::ReadLetters(FixedLocale({}, f.error));
            ADD_FAILURE() << "no exception";
        } catch (const DateTimeLocale::LocalesReadError & e) {
            EXPECT_EQ(std::string(e.what()), f.text);
        }
    }
}

TEST(AxisPreviewGeometry, TicksAroundTheAxisLine) {
    typedef AxisPreviewGeometry G;
    const std::vector<G::Line> lines = G::Lines(0, 100, 41, 2, 4, 3, 2);
    // One axis line, two major, two inner and eight minor ticks make 13. The check is fatal
    // because the indices below run up to 12 and would read past a shorter vector.
    ASSERT_EQ(lines.size(), 13u);
    // End points are compared in drawing order, so a line with its ends swapped does not count as
    // the same.
    const auto same = [](const G::Line & l, G::Element e, int x1, int y1, int x2, int y2) {
        return l.element == e && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
    };
    EXPECT_TRUE(same(lines[0], G::AxisLine, 5, 20, 95, 20));
    // The axis lies at y 20. Major ticks start one pixel below it and run 4 pixels, from 21 to 25,
    // while the inner ticks run 3 pixels upwards on the other side.
    EXPECT_TRUE(same(lines[1], G::MajorTick, 5, 21, 5, 25));
    EXPECT_TRUE(same(lines[2], G::MajorTick, 95, 21, 95, 25));
    EXPECT_TRUE(same(lines[3], G::InnerTick, 5, 19, 5, 16));
    EXPECT_TRUE(same(lines[4], G::InnerTick, 95, 18, 95, 15));
    // Eight minor ticks split the 90 pixels between the major ticks at 5 and 95 into nine gaps of
    // 10, which puts them at x 15, 25 and so on up to 85.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(same(lines[4 + i], G::MinorTick, 5 + 10 * i, 21, 5 + 10 * i, 23)) << i;
}

// ---- the dialog over a chart of the fixture's files ----

class AxisDialogTest : public ::testing::Test {
protected:
    // Builds one chart with two series, temperature as series 0 and humidity as series 1. The
    // message boxes are replaced first, so a box raised while loading is already scripted. A fatal
    // failure here keeps the test body from running on a half-built chart.
    void SetUp() override {
        GuiServices::setMessageBoxes(&boxes);
        std::string error;
        temperature = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
        humidity = data.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
        ASSERT_GE(temperature, 0) << error;
        chartIndex = charts.AddChart("Climate", 0);
        ASSERT_EQ(0, data.Add2DDataToChart(chartIndex, temperature, false, true, error)) << error;
        ASSERT_EQ(1, data.Add2DDataToChart(chartIndex, humidity, true, false, error)) << error;
    }
    // The boxes are a member of the fixture, while the service that points to them is global.
    // Without this reset the pointer would outlive the object.
    void TearDown() override { GuiServices::setMessageBoxes(nullptr); }

    // Index 0 is the left axis, 1 the right, 2 the bottom and 3 the top. The reference leads to
    // the manager's own record, so the tests see what a dialog writes there.
    CAxisInformation & record(std::size_t index) { return charts.GetChartInfos(chartIndex).GetAxisInformation(index); }
    ChartModel & chart() { return *charts.GetChart(chartIndex); }
    // The dialog has no parent widget, so the returned pointer is its sole owner.
    std::unique_ptr<TAxisStyleDialog> dialog(std::size_t index) {
        return std::unique_ptr<TAxisStyleDialog>(new TAxisStyleDialog(nullptr, record(index), runner, German, Fonts));
    }
    // runs \a dialog with \a script, closing with \a result
    bool run(TAxisStyleDialog & d, std::function<void()> script, int result) {
        // The script is queued before Execute, which then runs it in place of a user. A failed
        // ASSERT inside the inner script leaves just that function, so closeWith is still reached
        // and the dialog ends.
        runner.script([&d, script, result](ModalForm & form) {
            EXPECT_EQ(&form, &d);
            d.show();
            script();
            form.closeWith(result);
        });
        // The result tells whether a change stands, not which button closed the dialog: OK without
        // an edit gives false as well.
        return d.Execute();
    }
    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it. Return then commits the field.
    static void type(QLineEdit * edit, const QString & text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The order of these members matters: the files and the settings store need the folder, the
    // chart manager needs the store, and the data manager points to the chart manager. Destruction
    // runs backwards, so the folder goes last.
    test_support::TempFolder folder;
    test_support::ResultFileFixture files{ folder.str() };
    IniSettingsStore store{ kurvexRegistryKey(), folder.str() };
    ChartManager charts{ store };
    DimDataManager data{ &charts };
    ScriptedMessageBoxes boxes;
    ScriptedModalRunner runner;
    int temperature = -1;
    int humidity = -1;
    int chartIndex = -1;
};

TEST_F(AxisDialogTest, CaptionsAndAnAxisWithoutData) {
    // Each of these dialogs lives only for its own statement. The caption is set by the
    // constructor, so Execute is not needed.
    EXPECT_EQ(dialog(0)->windowTitle(), "Axis-Style Y-Axis left");
    EXPECT_EQ(dialog(1)->windowTitle(), "Axis-Style Y-Axis right");
    EXPECT_EQ(dialog(2)->windowTitle(), "Axis-Style X-Axis bottom");
    const auto d = dialog(0);
    EXPECT_EQ(d->lbl_Day->text(), "d");
    EXPECT_EQ(d->lbl_Year->text(), "y");
    EXPECT_EQ(d->lbl_hour->text(), "H");

    // the top axis shows nothing: not shown (no script), nothing changed
    const auto top = dialog(3);
    EXPECT_FALSE(top->Execute());
    EXPECT_TRUE(runner.forms.empty());

    // the title editor of the right axis
    runner.script([](ModalForm & form) {
        EXPECT_EQ(form.windowTitle(), "Title-Style Y-Axis Right");
        // A cast to a reference throws when the form is of another type, so the script cannot go
        // on with the wrong dialog.
        TLineTextDialog & t = dynamic_cast<TLineTextDialog &>(form);
        t.EditText->setText("Relative humidity");
        t.OkButton->click();
    });
    EXPECT_TRUE(TAxisStyleDialog::EditAxisTitle(record(1), false, runner));
    EXPECT_EQ(chart().axis(AxisKind::Right).title, "Relative humidity");
}

TEST_F(AxisDialogTest, TypedLimitsReachTheAxisAndCancelTakesThemBack) {
    // The reference follows the live axis while the dialog edits it. The copy below it keeps the
    // values that Cancel has to bring back.
    ChartAxis & left = chart().axis(AxisKind::Left);
    const ChartAxis before = left;
    const auto d = dialog(0);
    const bool changed = run(*d, [&]() {
        // The field shows four significant digits, so 1234.5678 reads "1235". That is the text
        // expected back after "abc" is refused.
        ASSERT_TRUE(d->Session().SetMaximum(1234.5678));
        d->UpdateView();
        type(d->MaxEdit, "abc");
        EXPECT_EQ(d->MaxEdit->text(), "1235") << "a text that is no number shows the maximum again";
        EXPECT_TRUE(d->isVisible()) << "Enter commits the field and keeps the dialog open";

        // A typed maximum also ends automatic scaling, both on the axis and in the check box.
        type(d->MaxEdit, "30");
        EXPECT_EQ(left.maximum, 30.0);
        EXPECT_FALSE(left.automaticMaximum);
        EXPECT_FALSE(d->MaxAutoCheck->isChecked());
        // With the maximum at 30, a minimum of 40 would turn the range round. The axis keeps its
        // old minimum and the field goes back to showing it with four digits.
        type(d->MinEdit, "40");
        EXPECT_EQ(left.minimum, before.minimum) << "a minimum above the maximum is refused";
        EXPECT_EQ(d->MinEdit->text().toStdString(), PLATFORM::FloatToStrF(before.minimum, ffGeneral, 4, 0));
        // The range from 5 to 30 spans 25, and the increment shown becomes a tenth of that, 2.5.
        type(d->MinEdit, "5");
        EXPECT_EQ(left.minimum, 5.0);
        EXPECT_EQ(d->IncrementEdit->text(), "2.5") << "the increment follows the range";
    }, mrCancel);
    EXPECT_FALSE(changed);
    EXPECT_EQ(left.maximum, before.maximum);
    EXPECT_EQ(left.minimum, before.minimum);
    EXPECT_EQ(left.automaticMaximum, before.automaticMaximum);
    // The dialog object is still alive after Execute, so its saved copy can be compared with the
    // record that Cancel restored.
    EXPECT_EQ(record(0).maximum, d->Session().Saved().maximum);

    // the same with OK stays and counts as a change
    const auto again = dialog(0);
    EXPECT_TRUE(run(*again, [&]() { type(again->MaxEdit, "30"); }, mrOk));
    EXPECT_EQ(left.maximum, 30.0);
}

TEST_F(AxisDialogTest, LimitsNearTheLargestDoubleKeepAFiniteIncrement) {
    ChartAxis & left = chart().axis(AxisKind::Left);
    const auto d = dialog(0);
    // From -1e308 to 1e308 the span is 2e308, more than the largest double of about 1.8e308. A
    // plain maximum minus minimum would be infinite, and an increment derived from it too.
    run(*d, [&]() {
        type(d->MaxEdit, "1e308");
        type(d->MinEdit, "-1e308");
        EXPECT_EQ(left.minimum, -1e308);
        EXPECT_EQ(left.maximum, 1e308);
        EXPECT_TRUE(std::isfinite(left.increment)) << d->IncrementEdit->text().toStdString();
        EXPECT_GT(left.increment, 0.0);
        bool number = false;
        // This call also sets the flag checked next. Both checks are needed: "inf" would parse as
        // a number, and a text that does not parse would come back as a finite 0.
        EXPECT_TRUE(std::isfinite(d->IncrementEdit->text().toDouble(&number)));
        EXPECT_TRUE(number) << d->IncrementEdit->text().toStdString();
    }, mrOk);
}

TEST_F(AxisDialogTest, LogarithmicScalingAndCancel) {
    ChartAxis & left = chart().axis(AxisKind::Left);
    const auto d = dialog(0);
    run(*d, [&]() {
        // A minimum below zero cannot be shown on a logarithmic scale, which is what makes the
        // click raise the question. Each answer has to be queued before its click, as the box
        // opens during it.
        ASSERT_TRUE(d->Session().SetMinimum(-2.0));
        boxes.answer(mrNo);
        QTest::mouseClick(d->LogCheck, Qt::LeftButton);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "Minimum Value for logarithmic Scaling must be > 0!\nSet to new Value ?");
        EXPECT_EQ(boxes.calls[0].caption, "Warning");
        EXPECT_FALSE(d->LogCheck->isChecked()) << "No keeps linear scaling";
        EXPECT_FALSE(left.logarithmic);

        boxes.answer(mrYes);
        QTest::mouseClick(d->LogCheck, Qt::LeftButton);
        EXPECT_TRUE(left.logarithmic);
        // Yes puts the minimum six decades below the maximum; a maximum of 30 would give 0.00003.
        // The eight minor ticks then stand for 2 to 9 times each power of ten.
        EXPECT_DOUBLE_EQ(left.minimum, left.maximum * 1e-6);
        EXPECT_EQ(left.minorTickCount, 8);
        EXPECT_TRUE(left.minorGridPen.visible);
        EXPECT_EQ(left.gridPen.style, psSolid);
        EXPECT_EQ(d->MinorSpin->value(), 8);
    }, mrCancel);
    // Switching to logarithmic changed the tick count and the grid pens along with the flag, so
    // Cancel has to restore all of them.
    EXPECT_FALSE(left.logarithmic);
    EXPECT_EQ(left.minorTickCount, 3);
    EXPECT_EQ(left.gridPen.style, psDot);
    EXPECT_FALSE(left.minorGridPen.visible);
    EXPECT_FALSE(record(0).logarithmic);
}

TEST_F(AxisDialogTest, NumberFormatAndTickLengthsAreWrittenOnOk) {
    ChartAxis & left = chart().axis(AxisKind::Left);
    const int outer = left.tickLength;
    auto d = dialog(0);
    EXPECT_FALSE(run(*d, [&]() {
        d->spedt_OuterTicks->setValue(9);
        // The format controls are found by object name inside the group box. findChild gives null
        // for a name that does not exist, so renaming a button there breaks this line.
        d->FormatGroupBox->findChild<QRadioButton *>("FixedRButton")->setChecked(true);
    }, mrCancel));
    EXPECT_EQ(left.tickLength, outer);
    EXPECT_EQ(record(0).numberFormat.kind, 0);

    // The new dialog is built before the old one is destroyed, and it starts from the state the
    // cancelled one left behind.
    d = dialog(0);
    EXPECT_TRUE(run(*d, [&]() {
        EXPECT_TRUE(d->FormatGroupBox->findChild<QRadioButton *>("GeneralRButton")->isChecked());
        d->spedt_OuterTicks->setValue(9);
        d->spedt_MinorTicks->setValue(6);
    }, mrOk)) << "tick lengths alone are a change that stays";
    EXPECT_EQ(left.tickLength, 9);
    EXPECT_EQ(left.minorTickLength, 6);

    d = dialog(0);
    EXPECT_TRUE(run(*d, [&]() {
        d->FormatGroupBox->findChild<QRadioButton *>("ExponentialRButton")->setChecked(true);
        d->FormatGroupBox->findChild<QSpinBox *>("PrecisionSpin")->setValue(3);
    }, mrOk));
    // Kind 0 went with the General button above; kind 2 is what Exponential writes.
    EXPECT_EQ(record(0).numberFormat.kind, 2);
    EXPECT_EQ(record(0).numberFormat.precision, 3);
    // OK also passes the grid pen to the manager's pen styles, so the two have to agree.
    EXPECT_EQ(charts.GetPenStyles().pens[ChartPenStyles::MajorGrid].style, left.gridPen.style);

    d = dialog(0);
    EXPECT_FALSE(run(*d, []() {}, mrOk)) << "OK without an edit changes nothing";
}

TEST_F(AxisDialogTest, TitleAndPenEditsAreChangesThatCancelTakesBack) {
    ChartAxis & left = chart().axis(AxisKind::Left);
    const std::string title = left.title;
    auto d = dialog(0);
    EXPECT_FALSE(run(*d, [&]() {
        d->pgc_Main->setCurrentIndex(1);
        // Nothing is selected first, so the text is added to the existing title. No Return
        // follows, because the title is applied while typing.
        QTest::keyClicks(d->edt_Title, " (wall)");
        EXPECT_EQ(left.title, title + " (wall)") << "the title follows each keystroke";
        // The grid starts visible, so one click hides it. The same click is repeated below with OK
        // to show that it then stays hidden.
        d->frm_tchrtpn_MajorGrid->chk_Visible->click();
        EXPECT_FALSE(left.gridPen.visible);
    }, mrCancel));
    EXPECT_EQ(left.title, title);
    EXPECT_TRUE(left.gridPen.visible);

    d = dialog(0);
    EXPECT_TRUE(run(*d, [&]() { d->frm_tchrtpn_MajorGrid->chk_Visible->click(); }, mrOk))
        << "a pen edit that stays is a change";
    EXPECT_FALSE(left.gridPen.visible);
    EXPECT_FALSE(charts.GetPenStyles().pens[ChartPenStyles::MajorGrid].visible) << "the manager keeps the pens";
}

TEST_F(AxisDialogTest, DateTimeStepsOnTheTimeAxis) {
    ChartAxis & bottom = chart().axis(AxisKind::Bottom);
    // Unit and times are copied before the dialog opens, because switching to date-times converts
    // both.
    const ZBL::Unit timeUnit = record(2).unit;
    const std::vector<double> firstX = chart().series(0).xValues();
    const auto d = dialog(2);
    run(*d, [&]() {
        ASSERT_TRUE(d->chk_DateTime->isEnabled()) << "the bottom axis shows times";
        EXPECT_FALSE(d->DateTimeListBox->isEnabled());
        // Turning date-times on does more than set the flag: it converts the unit to days, opens
        // the step list, closes logarithmic scaling and swaps page 5 for page 6.
        QTest::mouseClick(d->chk_DateTime, Qt::LeftButton);
        EXPECT_TRUE(bottom.dateTime);
        EXPECT_EQ(record(2).unit.name(), "d") << "date-times count in days";
        EXPECT_TRUE(d->DateTimeListBox->isEnabled());
        EXPECT_FALSE(d->LogCheck->isEnabled());
        EXPECT_TRUE(d->pgc_Main->isTabVisible(6));
        EXPECT_FALSE(d->pgc_Main->isTabVisible(5));

        // Rows of the list match the step indices. The coupling also works the other way: setting
        // an increment in the session moves the selection without a call to UpdateView.
        d->DateTimeListBox->setCurrentRow(DateTimeSteps::IndexOfName("OneDay"));
        EXPECT_EQ(bottom.increment, 1.0);
        d->Session().SetIncrement(0.3);
        EXPECT_EQ(d->DateTimeListBox->currentItem()->text(), "None");
        d->Session().SetIncrement(1.0 / 24);
        EXPECT_EQ(d->DateTimeListBox->currentItem()->text(), "OneHour");

        // the series count from the zero point: 1 January 2024 is day 45292
        const double lastDay = chart().series(0).xValues().back();
        EXPECT_DOUBLE_EQ(lastDay, 3.0) << "72 h in days";
        // Moving the zero point shifts every series: the last time of series 0 goes from 3 to
        // 45295 and the first of series 1 lands on 45292. Days are counted from 30 December 1899.
        d->ZeroPointPicker->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        EXPECT_DOUBLE_EQ(record(2).dateOrigin, 45292.0);
        EXPECT_DOUBLE_EQ(chart().series(0).xValues().back(), 45292.0 + 3.0);
        EXPECT_DOUBLE_EQ(chart().series(1).xValues().front(), 45292.0);
    }, mrCancel);
    EXPECT_FALSE(bottom.dateTime);
    EXPECT_EQ(record(2).unit, timeUnit) << "Cancel takes the unit back";
    // The vectors are compared exactly, so times restored with a rounding error would fail here.
    EXPECT_EQ(chart().series(0).xValues(), firstX) << "and the series' times";

    // the value axis cannot show date-times
    EXPECT_FALSE(dialog(0)->chk_DateTime->isEnabled());
}

TEST_F(AxisDialogTest, ALocaleFailureIsShownAndThrown) {
    // The answer is queued before the construction because the constructor itself shows the
    // message and then throws. No dialog object comes into being.
    boxes.answer(mrOk);
    const FixedLocale broken({}, DateTimeLocale::InsufficientBuffer);
    EXPECT_THROW(TAxisStyleDialog(nullptr, record(0), runner, broken, Fonts), DateTimeLocale::LocalesReadError);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].type, MsgDlgType::Error);
    EXPECT_EQ(boxes.calls[0].text, "Cannot load Locales because of\nInsufficient text buffer.");
}

} // namespace
