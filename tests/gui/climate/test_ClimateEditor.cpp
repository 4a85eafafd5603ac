// The climate condition dialog: its type and unit tables, path modes,
// preview series and clipboard rows without widgets, the dialog offscreen
// on the one-dimensional example with a fake chart window, and the climate
// editor's commands in the main window.

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "climate/ClimateFiles.h"
#include "gui/climate/ClimateEditRules.h"
#include "gui/common/KurvexHandler.h"
#include "gui/climate/TMorClimateEditForm.h"
#include "platform/gui/Clipboard.h"
#include "gui/conditions/ConditionGridModel.h"
#include "gui/commands/MorGlobals.h"
#include "gui/climate/TMorClimateConvertForm.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/commands/UndoListManager.h"
#include "gui/main_window/TMorMainForm.h"
#include "tests/gui/ConditionFixture.h"
#include "tests/gui/MainFormFixture.h"
#include "tests/support/GuiTestApplication.h"

namespace fs = std::filesystem;

namespace {

// Drives the climate condition code from its plain rules up to the main window. The rule tests
// call ClimateEditRules directly. A dialog test hands a condition to run(), which queues a script
// and then executes the form; the script works the widgets while the dialog is open, and
// afterwards the test inspects the result, form.climateCond() and the messages recorded in boxes.
// Charts pass through the KurvexHandler singleton to FakeCharts, which keeps what it was shown
// because the preview file no longer exists when the test looks. The main window tests use the
// same scripting but start from an action or the conditions form.
const double DAY = 86400;
const double PI = 3.14159265358979323846;

// Builds a temperature condition with a single sine and no phase shift. The unit applies to the
// mean value alone: the amplitude is a temperature difference and stays in K whether the mean is
// given in C or K. The period is in seconds.
MorClimateCond sine(double mean, double amplitude, double period, const char * unit = "C") {
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    c.name = "Sine";
    c.kind = MorClimateCond::SINUS;
    c.para[MorClimateCond::CP_MEANVALUE].set("MEANVALUE", mean, unit);
    c.para[MorClimateCond::CP_AMPLITUDE1].set("AMPLITUDE1", amplitude, "K");
    c.para[MorClimateCond::CP_OSCPERIOD1].set("OSCPERIOD1", period, "s");
    c.para[MorClimateCond::CP_PHASESHIFT1].set("PHASESHIFT1", 0, "s");
    return c;
}

// Extends sine() by a second wave around a mean of 10 C, with amplitudes of 5 K and 2 K. The kind
// has to be set after the call, because sine() sets it to SINUS.
MorClimateCond doubleSine(double period1, double period2) {
    MorClimateCond c = sine(10, 5, period1);
    c.kind = MorClimateCond::DOUBLESINUS;
    c.para[MorClimateCond::CP_AMPLITUDE2].set("AMPLITUDE2", 2, "K");
    c.para[MorClimateCond::CP_OSCPERIOD2].set("OSCPERIOD2", period2, "s");
    c.para[MorClimateCond::CP_PHASESHIFT2].set("PHASESHIFT2", 0, "s");
    return c;
}

// Returns the texts in box order, so a comparison with a vector checks the order and the number of
// entries as well as their wording.
std::vector<std::string> comboItems(const QComboBox * combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

} // namespace

// --- tables and path modes ---------------------------------------------------------------------------

TEST(ClimateEditRules, TypesInBoxOrderWithTheirDefaultUnits) {
    // A type's position in this list is also its index in the dialog's type box, which is how a
    // later test selects relative humidity through typePosition().
    const std::vector<MorClimateCond::condition_t> & t = ClimateEditRules::offeredTypes();
    // ASSERT rather than EXPECT, because the lines below index up to t[29], the last of the 30
    // entries, and must not run on a shorter list.
    ASSERT_EQ(30u, t.size());
    // the flux densities are ordered by their meaning, not by their value
    EXPECT_EQ(MorClimateCond::PREHEAD, t[16]);
    EXPECT_EQ(MorClimateCond::HEATFLUXDENS, t[17]);
    EXPECT_EQ(MorClimateCond::MASSFLUXDENS, t[18]);
    EXPECT_EQ(MorClimateCond::WATFLUXDENS, t[19]);
    EXPECT_EQ(MorClimateCond::FLUIDVELOCITY, t[29]);
    // PERCENTAGE is a valid condition type that the box does not offer, so its position is -1. The
    // dialog test for unknown types relies on this.
    EXPECT_EQ(-1, ClimateEditRules::typePosition(MorClimateCond::PERCENTAGE));
    EXPECT_EQ(19, ClimateEditRules::typePosition(MorClimateCond::WATFLUXDENS));

    struct Case { int type; const char * unit; bool temperature; };
    const Case cases[] = {
        { MorClimateCond::TEMPER, "C", true },       { MorClimateCond::RELHUM, "%", false },
        { MorClimateCond::SKYTEMP, "C", true },      { MorClimateCond::GRNDTEMP, "C", true },
        { MorClimateCond::NORRAIN, "l/m2s", false }, { MorClimateCond::VOCSOURCE, "mg/m3s", false },
        { MorClimateCond::AIRCHANGERATE, "1/s", false }, { MorClimateCond::PERCENTAGE, "", false },
    };
    // PERCENTAGE stands in the table too: a type that is not offered still gets an answer, namely
    // an empty unit and no temperature, and the empty unit is kept out of the unit lookup below.
    for (const Case & c : cases) {
        EXPECT_STREQ(c.unit, ClimateEditRules::defaultUnit(c.type)) << c.type;
        EXPECT_EQ(c.temperature, ClimateEditRules::isTemperature(c.type)) << c.type;
        // every offered default unit is a unit the boxes can offer
        if (*c.unit != 0) {
            // An id of 0 would mean that the unit library does not know the name, so a misspelt
            // default unit is caught here.
            EXPECT_NE(0u, ZBL::Unit(c.unit).id()) << c.unit;
        }
    }
    EXPECT_EQ("Temperature", ClimateEditRules::typeText(MorClimateCond::TEMPER));
    EXPECT_EQ("Double sinus wave", ClimateEditRules::kindText(MorClimateCond::DOUBLESINUS));
    EXPECT_EQ("Shifting value", ClimateEditRules::paraCaption(MorClimateCond::CP_SHIFTVALUE));
}

// Only the leading placeholder decides. A path with a placeholder that has no mode of its own,
// such as $(MATERIALS_DIR), counts as absolute, and so does an empty path.
TEST(ClimateEditRules, PathModeFollowsThePlaceholder) {
    struct Case { const char * path; ClimateEditRules::PathMode mode; };
    const Case cases[] = {
        { "$(CLIMATE_DIR)/DE/Essen/t.ccd", ClimateEditRules::CLIMATE_DB },
        { "$(USER_CLIMATE_DIR)/t.ccd", ClimateEditRules::USER_CLIMATE_DB },
        { "$(PROJECT_DIR)/../climate/t.ccd", ClimateEditRules::PROJECT_PATH },
        { "$(MATERIALS_DIR)/t.ccd", ClimateEditRules::ABSOLUTE_PATH },
        { "/data/climate/t.ccd", ClimateEditRules::ABSOLUTE_PATH },
        { "", ClimateEditRules::ABSOLUTE_PATH },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.mode, ClimateEditRules::pathModeOf(ZBL::Path(c.path))) << c.path;
}

// --- preview series ------------------------------------------------------------------------------------

TEST(ClimateEditRules, SinePreviewCoversThreePeriods) {
    MorClimateCond c = sine(20, 5, DAY);
    const ClimateSeries s = ClimateEditRules::sineSeries(c, PathPlaceholders());
    // Each period is sampled 600 times: 86400 s / 600 gives the step of 144 s, and three periods
    // give 1800 points. The last point lies at 1799 * 144 = 259056 s, one step before the end of
    // the third period at 259200 s.
    ASSERT_EQ(1800u, s.values.size());
    EXPECT_DOUBLE_EQ(144, s.timePoints[1]);
    EXPECT_DOUBLE_EQ(1799 * 144.0, s.timePoints.back());
    EXPECT_EQ("C", s.unit);
    // values in the mean value's unit: 20 C + 5 K sin(2 pi t / P)
    EXPECT_NEAR(20, s.values[0], 1e-9);
    // Point 150 lies at 150 * 144 = 21600 s, a quarter of a day, where the sine is 1 and the value
    // 20 + 5. Point 450 is at three quarters, where the sine is -1 and the value 15.
    EXPECT_NEAR(25, s.values[150], 1e-9);  // a quarter period
    EXPECT_NEAR(15, s.values[450], 1e-9);

    // The same wave with its mean in K: the series must take over that unit, so the peak reads
    // 293.15 + 5 = 298.15 instead of 25.
    MorClimateCond k = sine(293.15, 5, DAY, "K");
    const ClimateSeries ks = ClimateEditRules::sineSeries(k, PathPlaceholders());
    EXPECT_EQ("K", ks.unit);
    EXPECT_NEAR(298.15, ks.values[150], 1e-9);
}

TEST(ClimateEditRules, DoubleSinePreviewStepsByTheShorterPeriod) {
    MorClimateCond c = doubleSine(DAY, 365 * DAY);
    const ClimateSeries s = ClimateEditRules::sineSeries(c, PathPlaceholders());
    // The shorter period sets the step and the longer one the length: 86400 / 20 = 4320 s, and
    // three years of 365 days with 20 points a day make 3 * 365 * 20 = 21900 points.
    ASSERT_EQ(21900u, s.values.size());
    EXPECT_DOUBLE_EQ(4320, s.timePoints[1]);
    // This is day 50 exactly, so the daily wave passes through zero and the yearly one alone moves
    // the value, to about 11.52.
    const double t = 1000 * 4320.0;
    EXPECT_NEAR(10 + 5 * std::sin(2 * PI * t / DAY) + 2 * std::sin(2 * PI * t / (365 * DAY)), s.values[1000], 1e-9);

    // one second against a year would be two billion points: the step widens
    MorClimateCond wide = doubleSine(1, 365 * DAY);
    // Three years are 94608000 s. At a twentieth of a second that would be 1892160000 points, so
    // the number of points is capped and the step becomes 94608000 / 100000 = 946.08 s, still
    // covering the full three periods.
    const ClimateSeries w = ClimateEditRules::sineSeries(wide, PathPlaceholders());
    ASSERT_EQ(ClimateEditRules::MAX_PREVIEW_POINTS, w.values.size());
    EXPECT_DOUBLE_EQ(3 * 365 * DAY / 100000, w.timePoints[1]);

    // A period of zero gives no usable step and must end in an exception. The dialog turns such a
    // failure into a message, as the test of the invalid period shows.
    MorClimateCond zero = doubleSine(0, DAY);
    EXPECT_ANY_THROW(ClimateEditRules::sineSeries(zero, PathPlaceholders()));
}

// The shift works in place on values that are given in their own display unit. A shift of 2 K is a
// difference, so 0 C becomes 2 C; no offset of 273.15 may slip in.
TEST(ClimateEditRules, ShiftIsAddedInTheBaseUnit) {
    std::vector<double> celsius{ 0, 20 };
    ClimateEditRules::addShift(celsius, "C", ZBL::Parameter("SHIFTVALUE", 2, "K"));
    EXPECT_NEAR(2, celsius[0], 1e-9);
    EXPECT_NEAR(22, celsius[1], 1e-9);
    std::vector<double> percent{ 50 };
    // 50 % is 0.5 in the base unit; adding 0.1 gives 0.6, which reads 60 % again.
    ClimateEditRules::addShift(percent, "%", ZBL::Parameter("SHIFTVALUE", 10, "%"));  // 0.1 in the base unit
    EXPECT_NEAR(60, percent[0], 1e-9);
    std::vector<double> unset{ 5 };
    // A default-constructed parameter stands for no shift and leaves the values exactly as they
    // were, hence the comparison without tolerance.
    ClimateEditRules::addShift(unset, "C", ZBL::Parameter());
    EXPECT_EQ(5, unset[0]);
}

// --- clipboard rows ------------------------------------------------------------------------------------

TEST(ClimateEditRules, HourlyRowLayout) {
    // The third column repeats the time as a decimal day with six significant digits: 10 + 5/24 =
    // 10.2083, and 23/24 = 0.958333 in the next row. The blanks are part of the expected layout.
    EXPECT_EQ("    10  5:00:00     10.2083  3.5\n", ClimateEditRules::hourlyRow(10, 5, 3.5));
    EXPECT_EQ("     0 23:00:00    0.958333  -1.25\n", ClimateEditRules::hourlyRow(0, 23, -1.25));
}

TEST(ClimateEditRules, HourlyRowsFillGapsWithTheFollowingValue) {
    // The input mixes in what must be tolerated: a header, an empty line, a carriage return at a
    // line end and a line that starts with a number but holds no time stamp. Lines that are not
    // data are copied through and do not reset the previous time.
    std::istringstream in("TEMPER   C\n\n2 1:00:00 5\r\n2 4:00:00 8\n0 header kept\n2 23:00:00 1\n3 1:00:00 2\n");
    std::string text, bad;
    ASSERT_TRUE(ClimateEditRules::hourlyRows(in, text, bad));
    // The first data row is written as it stands, with nothing filled in before it. From 1:00 to
    // 4:00 the missing hours 2 and 3 take the value 8 of the row that ends the gap, not the 5
    // before it.
    std::string expected = "TEMPER   C\n\n" + ClimateEditRules::hourlyRow(2, 1, 5) + ClimateEditRules::hourlyRow(2, 2, 8) +
                           ClimateEditRules::hourlyRow(2, 3, 8) + ClimateEditRules::hourlyRow(2, 4, 8) +
                           "0 header kept\n";
    // The gap is counted from 4:00, the last time stamp before the copied line, so hours 5 to 23
    // all take the value 1.
    for (int h = 5; h <= 23; ++h)
        expected += ClimateEditRules::hourlyRow(2, h, 1);
    // the gap across midnight counts on into the next day
    expected += ClimateEditRules::hourlyRow(3, 0, 2) + ClimateEditRules::hourlyRow(3, 1, 2);
    EXPECT_EQ(expected, text);

    std::istringstream half("2 1:00:00 5\n2 1:30:00 5\n");
    std::string untouched = "before";
    // On failure the output string keeps its old content although the first row was fine, and the
    // message carries the offending line. A caller can therefore pass its real target without a
    // copy.
    ASSERT_FALSE(ClimateEditRules::hourlyRows(half, untouched, bad));
    EXPECT_EQ("Invalid time stamp, not an hourly time point in line:\n2 1:30:00 5", bad);
    EXPECT_EQ("before", untouched);

    // a gap of millions of hours is not filled row by row
    for (const char * far : { "0 0:00:00 1\n99999999 0:00:00 2\n", "1e300 0:00:00 2\n" }) {
        // Day 99999999 would be about 2.4 billion hourly rows. The second input has no earlier row
        // at all, so the limit must hold for the first time point too, even for a number far
        // beyond any integer range.
        std::istringstream huge(far);
        EXPECT_FALSE(ClimateEditRules::hourlyRows(huge, untouched, bad)) << far;
        EXPECT_EQ(0u, bad.find("Invalid time stamp, too far from the previous time point in line:\n")) << bad;
        EXPECT_EQ("before", untouched);
    }
}

// --- the dialog offscreen ------------------------------------------------------------------------------

namespace {

/*! A chart window that records the files it is shown, their text and
    whether they existed. */
struct FakeCharts : MORVENA_KURVEX::KurvexWindowFactory {
    // Keeps a reference to the factory and writes its records there, so they remain readable after
    // the window has been freed.
    struct Chart : MORVENA_KURVEX::ChartWindow {
        explicit Chart(FakeCharts & o) : owner(o) {}
        // The text and the folder's permissions have to be read during this call, because the
        // preview file and its folder are removed afterwards. The three lists grow together, so
        // one index refers to the same file in each.
        int showFiles(const std::vector<ZBL::Path> & files, bool, const std::function<void()> &) override {
            for (const ZBL::Path & f : files) {
                owner.shown.push_back(f.str());
                owner.texts.push_back(test_support::readFile(f.str()));
                struct stat st;
                // The mask keeps the nine permission bits. A folder that cannot be examined is
                // recorded as -1, which no real mode can equal.
                owner.folderModes.push_back(::stat(fs::path(f.str()).parent_path().c_str(), &st) == 0
                                                ? static_cast<int>(st.st_mode & 0777) : -1);
            }
            return 0;
        }
        FakeCharts & owner;
    };
    // The post-processing window is not needed by these tests; only the chart window is provided.
    std::unique_ptr<MORVENA_KURVEX::KurvexWindow> createKurvexWindow() override { return nullptr; }
    // Ownership goes to the caller, while the plain pointer stays in chart so that the fixture can
    // reach the window during teardown.
    std::unique_ptr<MORVENA_KURVEX::ChartWindow> createChartWindow() override {
        auto w = std::make_unique<Chart>(*this);
        chart = w.get();
        return w;
    }
    std::string versionText() const override { return "test"; }
    std::vector<std::string>    shown;
    std::vector<std::string>    texts;
    std::vector<int>            folderModes;
    Chart *                     chart = nullptr;
};

class ClimateDialogTest : public ConditionDialogTest {
protected:
    // The placeholders point into the examples of the source tree, so the tests read real climate
    // files there and write their own files to tmp. The handler receives the address of a member,
    // which the destructor has to withdraw.
    ClimateDialogTest() {
        examples = fs::path(MORVENA_SOURCE_DIR) / "examples";
        config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path((examples / "projects").string()));
        config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path((examples / "climate").string()));
        MORVENA_KURVEX::KurvexHandler::instance().setFactory(&charts);
    }
    // The order matters: the handler must let go of the window before it is deleted, and the
    // factory must be unset before the member charts is destroyed, since the handler is shared by
    // all tests of the program.
    ~ClimateDialogTest() override {
        // the handler forgets the window; the fake window is freed here
        if (charts.chart != nullptr) {
            MORVENA_KURVEX::KurvexHandler::instance().chartWindowClosed();
            delete charts.chart;
        }
        MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
    }
    // Returns a reference into the project's list, valid as long as that list is not changed. An
    // unknown name throws, so that a renamed example condition ends the test with a clear message.
    const MorClimateCond & climate(const std::string & name) const {
        for (const MorClimateCond & c : project->conditions.climateConditions)
            if (c.name == name)
                return c;
        throw std::logic_error("no climate condition " + name);
    }
    /*! Runs the dialog on \a cond with \a script; returns the result. */
    int run(const MorClimateCond & cond, const std::function<void(TMorClimateEditForm &)> & script) {
        // The script is queued before execute(), which returns only when the dialog has closed; a
        // script that leaves the dialog open would never get back to the test. The cast to a
        // reference throws if another form opens instead.
        runner.script([script](PLATFORM::ModalForm & f) { script(dynamic_cast<TMorClimateEditForm &>(f)); });
        return form.execute(cond);
    }

    fs::path                examples;
    FakeCharts              charts;
    TMorClimateEditForm     form;
};

} // namespace

TEST_F(ClimateDialogTest, OutdoorTemperatureOpensWithItsFileAndPathMode) {
    const MorClimateCond & outdoor = climate("Outdoor temperature");
    const int result = run(outdoor, [this](TMorClimateEditForm & d) {
        EXPECT_EQ("Temperature", d.cbb_type->currentText().toStdString());
        EXPECT_EQ("Data points", d.kindCombo->currentText().toStdString());
        EXPECT_FALSE(d.dataFileGroupBox->isHidden());
        EXPECT_TRUE(d.parameterGroupBox->isHidden());
        EXPECT_TRUE(d.rb_projectPath->isChecked());
        EXPECT_TRUE(d.rb_projectPath->isEnabled());
        // The edit shows the resolved absolute path whichever path mode is selected; the mode
        // takes effect when the dialog is confirmed. fs::equivalent compares the files themselves,
        // so a path spelt with ".." still matches.
        const fs::path shown = d.filenameEdit->text().toStdString();
        EXPECT_TRUE(shown.is_absolute());
        EXPECT_TRUE(fs::equivalent(examples / "climate/Synthetic_Temperate/outdoor_temperature.ccd", shown));
        EXPECT_EQ("Shifting value", d.lbl_shiftValueCaption->text().toStdString());
        EXPECT_EQ("0", d.edt_shiftValue->text().toStdString());
        // A shift is a temperature difference, so K is the single unit on offer although the data
        // are in C.
        EXPECT_EQ(std::vector<std::string>{ "K" }, comboItems(d.cbb_shiftValueUnit));
        EXPECT_TRUE(d.ButtonTextEdit->isEnabled());
        // switched to the climate database, OK stores the path behind its placeholder
        d.rb_climateDB->setChecked(true);
        d.okBtn->click();
    });
    ASSERT_EQ(PLATFORM::mrOk, result);
    // The file lies below the folder set for $(CLIMATE_DIR), so that prefix is replaced by the
    // placeholder and the rest of the path is kept.
    EXPECT_EQ("$(CLIMATE_DIR)/Synthetic_Temperate/outdoor_temperature.ccd", form.climateCond().filename.str());
    EXPECT_EQ("Outdoor temperature", form.climateCond().name);
    EXPECT_TRUE(form.climateCond().cyclicData);
    EXPECT_EQ("SHIFTVALUE", form.climateCond().para[MorClimateCond::CP_SHIFTVALUE].name);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.calls.empty()) << boxes.texts().front();
}

TEST_F(ClimateDialogTest, UnknownTypeCannotBeConfirmed) {
    MorClimateCond percentage = sine(1, 1, DAY);
    percentage.type = MorClimateCond::PERCENTAGE;
    const int result = run(percentage, [](TMorClimateEditForm & d) {
        // The box has no entry for this type and rests on its first one. Confirming would replace
        // the type by that entry, which is why both the button and closeWith() must refuse.
        EXPECT_EQ(0, d.cbb_type->currentIndex());
        EXPECT_FALSE(d.okBtn->isEnabled());
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.cancelBtn->click();
    });
    EXPECT_EQ(PLATFORM::mrCancel, result);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("This climate condition type is unknown to the user interface (probably because it was manually "
              "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.",
              boxes.calls[0].text);
    // The condition keeps its original type, not the one the box happened to show.
    EXPECT_EQ(MorClimateCond::PERCENTAGE, form.climateCond().type);
}

TEST_F(ClimateDialogTest, NamesMustBeGivenAndUnique) {
    const MorClimateCond & outdoor = climate("Outdoor temperature");
    // A refused closeWith() leaves the dialog open, so one script can try several names in turn.
    // Blanks alone count as no name. The two refusals give the two messages expected below, and
    // the accepted name adds none.
    run(outdoor, [](TMorClimateEditForm & d) {
        d.nameEdit->setText("   ");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.nameEdit->setText("Outdoor humidity");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.nameEdit->setText("outdoor humidity");  // letter case makes it another name
        EXPECT_TRUE(d.closeWith(PLATFORM::mrOk));
    });
    EXPECT_EQ((std::vector<std::string>{
                  "Every climate condition needs a unique identification name. Please \nchoose a name!",
                  "A climate condition with the name 'Outdoor humidity' does exist already. Please choose another "
                  "name for this condition!" }),
              boxes.texts());
    EXPECT_EQ("outdoor humidity", form.climateCond().name);
}

TEST_F(ClimateDialogTest, AmplitudesOfTemperaturesAreEnteredInKelvin) {
    run(sine(20, 5, DAY), [](TMorClimateEditForm & d) {
        EXPECT_TRUE(d.chartButton->isEnabled());
        // The edits follow the parameters: 0 mean value, 1 amplitude, 2 period, 3 phase shift.
        // Those from 4 on belong to the second wave and stay hidden for a single sine.
        EXPECT_FALSE(d.edit[3]->isHidden());
        EXPECT_TRUE(d.edit[4]->isHidden());
        EXPECT_EQ(std::vector<std::string>{ "K" }, comboItems(d.unitCombo[1]));
        EXPECT_LT(1u, comboItems(d.unitCombo[0]).size());
        EXPECT_EQ("Mean value", d.editLabel[0]->text().toStdString());
        EXPECT_EQ("5", d.edit[1]->text().toStdString());
        // relative humidity: its amplitude offers the humidity's units
        d.cbb_type->setCurrentIndex(ClimateEditRules::typePosition(MorClimateCond::RELHUM));
        const std::vector<std::string> units = comboItems(d.unitCombo[1]);
        EXPECT_LT(1u, units.size());
        EXPECT_NE(units.end(), std::find(units.begin(), units.end(), "%"));
        d.closeWith(PLATFORM::mrCancel);
    });
}

TEST_F(ClimateDialogTest, ChangingTheCourseShowsTheStoredValuesAgain) {
    const int result = run(sine(20, 5, DAY), [](TMorClimateEditForm & d) {
        // This entry is never confirmed. Switching the course away and back reloads the fields
        // from the stored condition, so 20 returns and 99 is lost.
        d.edit[0]->setText("99");
        // The enumerators serve directly as box indexes, so the entries of the course box have to
        // stay in the order of the enum.
        d.kindCombo->setCurrentIndex(MorClimateCond::DATLINEAR);
        EXPECT_TRUE(d.parameterGroupBox->isHidden());
        EXPECT_FALSE(d.chartButton->isHidden());
        d.kindCombo->setCurrentIndex(MorClimateCond::SINUS);
        EXPECT_EQ("20", d.edit[0]->text().toStdString());
        d.kindCombo->setCurrentIndex(MorClimateCond::CONSTANT);
        EXPECT_FALSE(d.chartButton->isEnabled());
        // Text that is not a number is refused and keeps the dialog open, so the script can
        // correct it and confirm.
        d.edit[0]->setText("abc");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.edit[0]->setText("12.5");
        d.unitCombo[0]->setCurrentText("K");
        EXPECT_TRUE(d.closeWith(PLATFORM::mrOk));
    });
    ASSERT_EQ(PLATFORM::mrOk, result);
    const MorClimateCond & c = form.climateCond();
    EXPECT_EQ(MorClimateCond::CONSTANT, c.kind);
    EXPECT_EQ("CONSTVALUE", c.para[MorClimateCond::CP_CONSTVALUE].name);
    EXPECT_DOUBLE_EQ(12.5, c.para[MorClimateCond::CP_CONSTVALUE].value);
    EXPECT_EQ("K", c.dataUnit.name());
    // A constant has no mean value: parameters of the former course are cleared on OK, so the
    // stored condition holds nothing left over from the sine.
    EXPECT_TRUE(c.para[MorClimateCond::CP_MEANVALUE].name.empty());
}

TEST_F(ClimateDialogTest, RelativeToAnUnsavedProjectFallsBackToAbsolute) {
    // An empty project path stands for a project that has not been saved yet, so there is nothing
    // a path could be relative to.
    config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path());
    const fs::path file = examples / "climate/Synthetic_Temperate/outdoor_temperature.ccd";
    MorClimateCond c = climate("Outdoor temperature");
    c.filename = ZBL::Path(file.string());
    const int result = run(c, [](TMorClimateEditForm & d) {
        EXPECT_FALSE(d.rb_projectPath->isEnabled());
        EXPECT_TRUE(d.rb_absolutePath->isChecked());
        // setChecked() works on a disabled button as well, which lets the script reach the check
        // made on OK. That check refuses once and selects the absolute path, so the second OK
        // succeeds without further input.
        d.rb_projectPath->setChecked(true);
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_TRUE(d.rb_absolutePath->isChecked());
        EXPECT_TRUE(d.closeWith(PLATFORM::mrOk));
    });
    ASSERT_EQ(PLATFORM::mrOk, result);
    EXPECT_EQ(file.string(), form.climateCond().filename.str());
    EXPECT_EQ(std::vector<std::string>{ "Cannot generate relative path name. Save project file first!" },
              boxes.texts());
}

TEST_F(ClimateDialogTest, MissingOrUnreadableFilesAreRefused) {
    MorClimateCond c = climate("Outdoor temperature");
    run(c, [this](TMorClimateEditForm & d) {
        // Two different refusals: an empty name is caught before any file is opened, while the
        // junk file exists and fails only when it is read. Cancelling afterwards adds no message.
        d.filenameEdit->clear();
        EXPECT_FALSE(d.ButtonTextEdit->isEnabled());
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        const std::string junk = tmp.file("junk.ccd");
        test_support::writeFile(junk, "not a climate file\n");
        d.filenameEdit->setText(QString::fromStdString(junk));
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.closeWith(PLATFORM::mrCancel);
    });
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Please enter/select the filename of the climate data file!", boxes.calls[0].text);
    EXPECT_EQ("Morvena Request", boxes.calls[0].caption);
    EXPECT_EQ("Cannot read climate data file '" + tmp.file("junk.ccd") + "'!", boxes.calls[1].text);
}

TEST_F(ClimateDialogTest, PreviewGoesThroughAPrivateFileThatIsRemovedAfterwards) {
    run(sine(20, 5, DAY), [](TMorClimateEditForm & d) {
        d.chartButton->click();
        d.closeWith(PLATFORM::mrCancel);
    });
    ASSERT_EQ(1u, charts.shown.size());
    // By now the dialog has closed, and both the file and the folder made for it must be gone. The
    // name and the text can still be checked because the fake chart recorded them.
    EXPECT_FALSE(fs::exists(charts.shown[0]));
    EXPECT_FALSE(fs::exists(fs::path(charts.shown[0]).parent_path()));
    // Only the owner may enter the folder, so other users of the machine cannot read or replace
    // the file while the chart loads it.
    EXPECT_EQ(0700, charts.folderModes[0]);
    EXPECT_EQ("tmp_climate_data.ccd", fs::path(charts.shown[0]).filename().string());
    const std::string & text = charts.texts[0];
    EXPECT_EQ(0u, text.find("# Automatically generated climate data for previewing in post-processing."));
    EXPECT_NE(std::string::npos, text.find("TEMPER   C"));
    EXPECT_TRUE(boxes.calls.empty());

    // the file as the chart reads it: the sine's 1800 points, whole seconds
    const std::string copy = tmp.file("shown.ccd");
    test_support::writeFile(copy, text);
    std::vector<double> t, v;
    std::string q, u, error;
    ASSERT_TRUE(read_climate_file(copy, t, v, q, u, error)) << error;
    ASSERT_EQ(1800u, t.size());
    // Times are written as whole seconds and compare exactly. The values went through text with
    // limited digits, so the peak at point 150 gets a tolerance of 1e-4.
    EXPECT_EQ(144, t[1]);
    EXPECT_NEAR(25, v[150], 1e-4);
}

TEST_F(ClimateDialogTest, PreviewOfDataPointsAddsTheShift) {
    const std::string file = tmp.file("short.ccd");
    // Two rows are enough: with the shift of 2 K, 10 and 12 become 12 and 14, while the times
    // remain 0 and 3600 s.
    test_support::writeFile(file, "TEMPER   C\n\n0 0:00:00 10\n0 1:00:00 12\n");
    MorClimateCond c = climate("Outdoor temperature");
    c.filename = ZBL::Path(file);
    c.para[MorClimateCond::CP_SHIFTVALUE].set("SHIFTVALUE", 2, "K");
    run(c, [](TMorClimateEditForm & d) {
        d.chartButton->click();
        d.closeWith(PLATFORM::mrCancel);
    });
    ASSERT_EQ(1u, charts.texts.size());
    const std::string copy = tmp.file("shown.ccd");
    test_support::writeFile(copy, charts.texts[0]);
    std::vector<double> t, v;
    std::string q, u, error;
    ASSERT_TRUE(read_climate_file(copy, t, v, q, u, error)) << error;
    EXPECT_EQ((std::vector<double>{ 0, 3600 }), t);
    EXPECT_EQ((std::vector<double>{ 12, 14 }), v);
}

TEST_F(ClimateDialogTest, InvalidPeriodAndMissingChartWindowEndThePreview) {
    // Without a factory no chart window can be made. The period of zero has to be reported first,
    // before a window is asked for, so the two clicks run into different messages.
    MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
    MorClimateCond zero = sine(20, 5, 0);
    run(zero, [](TMorClimateEditForm & d) {
        d.chartButton->click();
        // One day is a valid period, so the second click gets past the data check and fails at the
        // chart window instead.
        d.edit[2]->setText("1");
        d.unitCombo[2]->setCurrentText("d");
        d.chartButton->click();
        d.closeWith(PLATFORM::mrCancel);
    });
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ(0u, boxes.calls[0].text.find("Invalid climate condition data, could not initialize climate condition "
                                           "for calculation.\nError message:"));
    EXPECT_EQ(std::string("Cannot open chart window.\n") + MORVENA_KURVEX::KurvexHandler::NOT_AVAILABLE,
              boxes.calls[1].text);
}

TEST_F(ClimateDialogTest, ClipboardExportOfHourlyData) {
    PLATFORM::RecordingClipboard clipboard;
    // The recording clipboard replaces the system's, which keeps the test independent of the
    // desktop. It is local to the test and has to live until run() has returned.
    form.setClipboard(&clipboard);
    const std::string hourly = tmp.file("hourly.ccd");
    test_support::writeFile(hourly, "TEMPER   C\n\n2 1:00:00 5\n2 4:00:00 8\n");
    const std::string halves = tmp.file("halves.ccd");
    test_support::writeFile(halves, "TEMPER   C\n\n2 1:00:00 5\n2 1:30:00 5\n");
    MorClimateCond c = climate("Outdoor temperature");
    run(c, [&](TMorClimateEditForm & d) {
        // Three exports in one dialog: the first succeeds, the second meets a half hour and the
        // third a file that does not exist.
        d.filenameEdit->setText(QString::fromStdString(hourly));
        d.btn_climateExport->click();
        d.filenameEdit->setText(QString::fromStdString(halves));
        d.btn_climateExport->click();
        d.filenameEdit->setText(QString::fromStdString(tmp.file("none.ccd")));
        d.btn_climateExport->click();
        d.closeWith(PLATFORM::mrCancel);
    });
    // The clipboard is read after all three clicks, so this also shows that the two failed exports
    // left the first text in place.
    EXPECT_EQ("TEMPER   C\n\n" + ClimateEditRules::hourlyRow(2, 1, 5) + ClimateEditRules::hourlyRow(2, 2, 8) +
                  ClimateEditRules::hourlyRow(2, 3, 8) + ClimateEditRules::hourlyRow(2, 4, 8),
              clipboard.text());
    EXPECT_EQ((std::vector<std::string>{ "Invalid time stamp, not an hourly time point in line:\n2 1:30:00 5",
                                         "Please select a valid climate file." }),
              boxes.texts());
}

// --- the main window ------------------------------------------------------------------------------

class ClimateInMainWindow : public MainFormFixture {};

TEST_F(ClimateInMainWindow, ConvertCommandNeedsNoProject) {
    const fs::path old = tmp.path() / "old";
    fs::create_directories(old);
    test_support::writeFile((old / "TEMPER.CLI").string(),
                            "ClimaCond= Temper\nIO_Unit= C\nTimeFormat= SEC\nUsage= CYCLIC\nData=\n0 20\n10 25\n");
    QAction * convert = form->action("ActionToolsConvertClimateFiles");
    ASSERT_NE(nullptr, convert);
    EXPECT_EQ("Convert climate data files...", convert->text().toStdString());
    EXPECT_TRUE(convert->isEnabled());
    // The script must be queued before trigger(), because triggering the action opens the modal
    // dialog and returns once it is closed.
    runner.script([&old](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorClimateConvertForm &>(f);
        EXPECT_TRUE(d.progressMemo->toPlainText().isEmpty());
        d.EditBaseDir->setText(QString::fromStdString(old.string()));
        d.ButtonStart->click();
        d.ButtonClose->click();
    });
    convert->trigger();
    EXPECT_EQ("MorClimateConvertForm", runner.forms.back());
    // The result appears beside the old file, under a name taken from the quantity and not from
    // TEMPER.CLI.
    EXPECT_TRUE(fs::exists(old / "Temperature.ccd"));
}

TEST_F(ClimateInMainWindow, NewClimateConditionThroughTheDialogIsUndone) {
    form->openProject(ZBL::Path((tmp.path() / "work" / "projects" / "BrickWall_InteriorInsulation.qpj").string()),
                      false);
    // Both globals are set up by opening the project; ASSERT stops the test here rather than
    // letting the lines below follow a null pointer.
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorConditionsForm);
    const std::size_t before = currentProject->conditions.climateConditions.size();
    // The active page decides which kind of condition the new command creates, so it has to be
    // chosen before newConditionExecute().
    MorConditionsForm->setActivePage(ConditionGridModel::CLIMATE);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorClimateEditForm &>(f);
        EXPECT_TRUE(d.cbb_type->isEnabled());
        d.nameEdit->setText("Daily swing");
        d.kindCombo->setCurrentIndex(MorClimateCond::SINUS);
        d.edit[0]->setText("20");
        d.edit[1]->setText("5");
        d.edit[2]->setText("1");
        d.unitCombo[2]->setCurrentText("d");
        d.edit[3]->setText("0");
        d.okBtn->click();
    });
    MorConditionsForm->newConditionExecute();
    EXPECT_EQ("MorClimateEditForm", runner.forms.back());
    ASSERT_EQ(before + 1, currentProject->conditions.climateConditions.size());
    // Refers into the project's list, so it must not be used after the undo below, which removes
    // this element.
    const MorClimateCond & made = currentProject->conditions.climateConditions.back();
    EXPECT_EQ("Daily swing", made.name);
    EXPECT_EQ(MorClimateCond::SINUS, made.kind);
    // The stored values are in base units: a period of 1 d becomes 86400 s, and a mean of 20 in
    // the default unit C becomes 293.15 K.
    EXPECT_DOUBLE_EQ(86400, made.para[MorClimateCond::CP_OSCPERIOD1].value);
    EXPECT_DOUBLE_EQ(293.15, made.para[MorClimateCond::CP_MEANVALUE].value);

    // A single undo must take back the whole dialog entry. The names are checked besides the
    // count, so removing a different condition would be noticed.
    undoListManager->undo();
    ASSERT_EQ(before, currentProject->conditions.climateConditions.size());
    for (const MorClimateCond & c : currentProject->conditions.climateConditions)
        EXPECT_NE("Daily swing", c.name);
}
