// The isopleth settings frame, the two-file selection frame and the number
// format controls, driven offscreen as a user would.

#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/chart_model/CNumberFormat.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Isopleths.h"
#include "post_processor/styling/IsoplethExposure.h"
#include "post_processor/styling/NumberFormatControls.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

// 8760 hourly points at 20 C: 100 of them 1 % above the two-day curve,
// one exactly on it, the rest 1 % below.
Dim2DOutp * twoDayClimate() {
    // The curve value comes from Isopleths instead of a fixed number, so the three humidity levels
    // keep their places below, on and above the curve even if the curve itself changes.
    const double onCurve = Isopleths().curve(1, 1).value(20.0);
    std::vector<double> t(8760, 20.0);
    std::vector<double> rh(8760, onCurve - 1.0);
    // The raised points are 3, 83, 163 and so on up to 99 * 80 + 3 = 7923, so none of them is
    // index 8000, which is set below. Exactly 100 points therefore lie above the curve, and the
    // expected hours are 100 times the time step.
    for (int i = 0; i < 100; ++i)
        rh[i * 80 + 3] = onCurve + 1.0;
    rh[8000] = onCurve;
    // The caller owns the returned object. The tests hold it in a unique_ptr declared before the
    // frame, so it is destroyed after the frame that was given its raw pointer.
    Dim2DOutp * d = new Dim2DOutp;
    d->setFromVectors(t, rh, ZBL::Unit("C"), ZBL::Unit("%"), false);
    return d;
}

// ---- isopleth settings frame ----

TEST(IsoplethSettingsFrame, HoursAboveTheCheckedCurveFollowTheTimeStep) {
    std::unique_ptr<Dim2DOutp> data(twoDayClimate());
    Tfrm_isoplethSettings frame;
    EXPECT_FALSE(frame.chk_TwoDays->isEnabled()) << "without data the boxes start disabled";
    frame.SetData(data.get(), 1.0);
    frame.EnableBoxes(true);
    // A disabled check box ignores mouse clicks, so EnableBoxes has to come before this click.
    QTest::mouseClick(frame.chk_TwoDays, Qt::LeftButton);
    ASSERT_TRUE(frame.chk_TwoDays->isChecked());
    EXPECT_EQ(frame.lbl_timeTwo->text(), "100 h") << "a value on the curve does not count";
    EXPECT_EQ(frame.lbl_timeOne->text(), "") << "unchecked boxes show nothing";

    // The label is the number of points above the curve times the step: 100 * 0.5 = 50. The box
    // stays checked while the step changes, and ShowTimes then writes the labels again.
    frame.SetData(data.get(), 0.5);
    frame.ShowTimes();
    EXPECT_EQ(frame.lbl_timeTwo->text(), "50 h");
}

TEST(IsoplethSettingsFrame, FixtureClimateOrdersTheCurves) {
    // Germination within fewer days needs more humidity: the hours above
    // the curves cannot fall from one day towards the limit curve.
    test_support::TempFolder folder;
    const test_support::ResultFileFixture files(folder.path().string());
    kx_lib::DataManager manager;
    std::string error;
    // A negative id means the file was not added, and the error text then explains why. Both ids
    // are asserted before use, because data2D is dereferenced right afterwards without a null
    // check.
    const int tId = manager.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    const int rhId = manager.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
    ASSERT_GE(tId, 0) << error;
    ASSERT_GE(rhId, 0) << error;
    Dim2DOutp * t = manager.data2D(tId);
    Dim2DOutp * rh = manager.data2D(rhId);
    // The two series are paired by index in the loop below, so they must have the same length.
    // Otherwise a temperature would be matched with the humidity of another hour, or the loop
    // would read past the end of the humidity data.
    ASSERT_EQ(t->size(), rh->size());
    std::vector<double> temps, hums;
    for (std::uint32_t i = 0; i < t->size(); ++i) {
        temps.push_back(t->valueAsDouble(i));
        hums.push_back(rh->valueAsDouble(i) + 15.0);   // a damper room
    }
    // Same layout as twoDayClimate: temperature is the x value and relative humidity the y value,
    // with no time column. Time enters through the time step of the settings alone.
    Dim2DOutp rhOverT;
    rhOverT.setFromVectors(temps, hums, ZBL::Unit("C"), ZBL::Unit("%"), false);

    Tfrm_isoplethSettings frame;
    IsoplethSettings settings;
    // With a step of one hour the accumulated hours equal the number of points above a curve,
    // which lets the loop below compare them directly with its own count.
    settings.SetTimeStep(1.0);
    for (int k = 0; k < 6; ++k)
        settings.SetShown(1, k, true);
    frame.SetSettings(&rhOverT, settings);
    // A count cannot be negative, so starting at -1 lets curve 0 pass the comparison even when no
    // point lies above it.
    double previous = -1.0;
    const Isopleths curves;
    for (int k = 0; k < 6; ++k) {
        const double hours = frame.AccumulatedTime(k);
        EXPECT_GE(hours, previous) << "curve " << k;
        previous = hours;
        int count = 0;
        // This recount does not go through the frame. It uses a strict comparison, in line with
        // the rule that a point exactly on the curve does not count, and looks up the curve value
        // at the temperature of the same index.
        for (std::size_t i = 0; i < temps.size(); ++i)
            count += hums[i] > curves.curve(1, k).value(temps[i]) ? 1 : 0;
        EXPECT_DOUBLE_EQ(hours, count) << "curve " << k;
    }
    EXPECT_GT(frame.AccumulatedTime(5), 0.0) << "the humid nights lie above the limit curve";
    EXPECT_LT(frame.AccumulatedTime(0), double(temps.size())) << "the dry afternoons do not";
}

TEST(IsoplethSettingsFrame, SettingsInAndOutWithoutReachingTheDialog) {
    std::unique_ptr<Dim2DOutp> data(twoDayClimate());
    Tfrm_isoplethSettings frame;
    std::vector<int> events;
    // The handler is installed before SetSettings, so a call made while the boxes are being filled
    // would show up in events. The tag property of a box is its curve index: 0 for one day, 1 for
    // two, 2 for four, 3 for eight and 5 for the limit curve.
    frame.OnIsopleth = [&](Tfrm_isoplethSettings * sender, QCheckBox * box) {
        EXPECT_EQ(sender, &frame);
        events.push_back(box->property("tag").toInt());
    };
    IsoplethSettings stored;
    stored.SetShown(1, 1, true);
    stored.SetShown(1, 3, true);
    stored.SetTimeStep(2.0);
    frame.SetSettings(data.get(), stored);
    EXPECT_TRUE(events.empty()) << "filling the boxes is no user click";
    EXPECT_TRUE(frame.chk_TwoDays->isChecked());
    EXPECT_TRUE(frame.chk_8Days->isChecked());
    EXPECT_TRUE(frame.chk_OneDay->isEnabled());
    EXPECT_EQ(frame.lbl_timeTwo->text(), "200 h") << "the stored time step counts";

    // The first two clicks uncheck boxes that the stored settings had checked, the last two check
    // new ones. Both directions report an event, in click order, which gives 1, 3, 2, 5 and leaves
    // flags 2 and 5 set.
    QTest::mouseClick(frame.chk_TwoDays, Qt::LeftButton);
    QTest::mouseClick(frame.chk_8Days, Qt::LeftButton);
    QTest::mouseClick(frame.chk_4Days, Qt::LeftButton);
    QTest::mouseClick(frame.chk_LIM, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<int>{ 1, 3, 2, 5 }));

    // The target starts with a flag of class 0 and a step of 7.0 so that leftovers would be
    // noticed. GetSettings has to replace the whole content, not merely add the checked boxes; the
    // step of 2.0 that the frame was filled with does not come back either.
    IsoplethSettings out;
    out.SetShown(0, 0, true);
    out.SetTimeStep(7.0);
    frame.GetSettings(out);
    IsoplethSettings expected;
    expected.SetShown(1, 2, true);
    expected.SetShown(1, 5, true);
    EXPECT_EQ(out, expected) << "only flags 2 and 5 of class 1, time step 1.0";

    // without a data set: boxes off, labels empty, the event still called
    frame.SetSettings(nullptr, stored);
    EXPECT_FALSE(frame.chk_TwoDays->isChecked());
    EXPECT_FALSE(frame.chk_TwoDays->isEnabled());
    // The boxes were just disabled for lack of data. They are enabled by hand here because the
    // click would otherwise have no effect and the event could not be observed.
    frame.EnableBoxes(true);
    events.clear();
    QTest::mouseClick(frame.chk_OneDay, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<int>{ 0 }));
    EXPECT_EQ(frame.lbl_timeOne->text(), "");
}

// ---- two-file selection frame ----

class TwoFileFrameTest : public ::testing::Test {
protected:
    // The message boxes and file dialogs are process-wide pointers to members of this fixture.
    // They are installed before Init so that whatever the frame asks of the user is answered by
    // the script instead of a real modal window.
    void SetUp() override {
        GuiServices::setMessageBoxes(&boxes);
        GuiServices::setFileDialogs(&dialogs);
        frame.Init(&manager, ZBL::Path(folder.path().string()),
                   [this](QObject *, bool isReady) { readyCalls.push_back(isReady); }, ZBL::Unit("C"),
                   ZBL::Unit("%"), "Temperature", "Relative Humidity");
        frame.show();
    }
    // The members die with the fixture, so the global pointers are reset here. Otherwise the next
    // test in the same process could reach destroyed objects.
    void TearDown() override {
        GuiServices::setMessageBoxes(nullptr);
        GuiServices::setFileDialogs(nullptr);
    }
    // an hourly series from \a first to \a last hours, written as a file
    std::string series(const std::string & name, double first, double last, const char * unit) {
        // Points lie 10 h apart with a constant value of 50, since the tests look at the time
        // range and the unit and not at the values. A range from 0 to 25 would give 0, 10 and 20,
        // and the check after the loop would add 25. first must not exceed last, because back() on
        // an empty vector is undefined.
        std::vector<double> t, v;
        for (double h = first; h <= last; h += 10.0)
            t.push_back(h), v.push_back(50.0);
        if (t.back() != last)
            t.push_back(last), v.push_back(50.0);
        Dim2DOutp d;
        d.setFromVectors(t, v, ZBL::Unit("h"), ZBL::Unit(unit), false);
        data_files_test::commonHead(d.header(), "2D", "D1X");
        d.header().setParameter(DimHeader::X_TITLE, "Time in [h]", false);
        d.header().setParameter(DimHeader::Y_TITLE, std::string("Value in [") + unit + "]", false);
        const std::string path = folder.file(name);
        EXPECT_EQ(1, d.write(path));
        return path;
    }
    // Types without pressing Return, so the text is changed but not yet committed. An empty text
    // leaves the field cleared.
    void type(QLineEdit * edit, const std::string & text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    void enter(QLineEdit * edit) { QTest::keyClick(edit, Qt::Key_Return); }

    // Members are destroyed in reverse order, so the frame goes first. It was given a pointer to
    // the manager and a callback that writes to readyCalls, and both must outlive it.
    test_support::TempFolder folder;
    kx_lib::DataManager manager;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    std::vector<bool> readyCalls;
    Tfrm_twoFileSelection frame;
};

TEST_F(TwoFileFrameTest, CommonTimeRangeOfBothFiles) {
    const std::string x = series("t.dat", 0, 8760, "C");
    const std::string y = series("rh.dat", 100, 9000, "%");
    type(frame.edt_XFile, x);
    EXPECT_TRUE(readyCalls.empty()) << "typing reads nothing";
    enter(frame.edt_XFile);
    EXPECT_GE(frame.XDataId(), 0);
    EXPECT_EQ(frame.lbl_XBegin->text(), "0");
    EXPECT_EQ(frame.lbl_XEnd->text(), "8760");
    EXPECT_EQ(frame.lbl_XUnit->text(), "Unit: C");
    EXPECT_EQ(frame.lbl_u1->text(), "h");
    EXPECT_EQ(readyCalls, (std::vector<bool>{ false })) << "Y still missing";
    EXPECT_TRUE(frame.edt_timeBegin->isEnabled());

    // The answer has to be queued before the click, because the file dialog is asked for and
    // answered while the click is being handled.
    dialogs.choose({ y });
    QTest::mouseClick(frame.btn_YFileDialog, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].second.defaultExt, "out");
    EXPECT_EQ(frame.edt_YFile->text().toStdString(), y);
    // The proposed range is the overlap of both files: the later begin, 100 out of 0 and 100, and
    // the earlier end, 8760 out of 8760 and 9000.
    EXPECT_EQ(frame.edt_timeBegin->text(), "100");
    EXPECT_EQ(frame.edt_timeEnd->text(), "8760");
    EXPECT_EQ(readyCalls.back(), true);
    EXPECT_DOUBLE_EQ(frame.TimeBegin().get_value(ZBL::Unit("h")), 100.0);
    EXPECT_DOUBLE_EQ(frame.TimeEnd().get_value(ZBL::Unit("h")), 8760.0);
    EXPECT_TRUE(boxes.calls.empty());

    // a text that is no number: begin 0, end the end of the X file
    type(frame.edt_timeBegin, "abc");
    type(frame.edt_timeEnd, "");
    EXPECT_DOUBLE_EQ(frame.TimeBegin().get_value(ZBL::Unit("h")), 0.0);
    EXPECT_DOUBLE_EQ(frame.TimeEnd().get_value(ZBL::Unit("h")), 8760.0);
}

TEST_F(TwoFileFrameTest, UnitsOfAnotherQuantityAreRefused) {
    struct Case {
        const char * unit;
        bool         accepted;
    };
    // K and C both measure temperature, so K is accepted although C is demanded, while % is
    // another quantity. The last case shows that the frame takes a fitting file again after a
    // refusal.
    const Case cases[] = { { "K", true }, { "%", false }, { "C", true } };
    int n = 0;
    for (const Case & c : cases) {
        const std::string file = series("x" + std::to_string(n++) + ".dat", 0, 100, c.unit);
        boxes.calls.clear();
        type(frame.edt_XFile, file);
        // The answer is scripted just for the refused case and before Return, since the message
        // box comes up while the key press is handled.
        if (!c.accepted)
            boxes.answer(mrOk);
        enter(frame.edt_XFile);
        if (c.accepted) {
            EXPECT_GE(frame.XDataId(), 0) << c.unit;
            EXPECT_TRUE(boxes.calls.empty()) << c.unit;
        } else {
            EXPECT_EQ(frame.XDataId(), -1) << c.unit;
            ASSERT_EQ(boxes.calls.size(), 1u) << c.unit;
            EXPECT_EQ(boxes.calls[0].caption, "Error in X-Data set.");
            EXPECT_EQ(boxes.calls[0].type, MsgDlgType::Error);
            EXPECT_EQ(boxes.calls[0].text, "Y Unit of data set: '%' doesnt fit to demanded unit: 'C'.");
            EXPECT_EQ(frame.edt_XFile->text(), "");
            EXPECT_EQ(frame.lbl_u1->text(), "");
            EXPECT_FALSE(frame.edt_timeBegin->isEnabled());
        }
    }
    // Of the three choices the K file was dropped, the % file was not kept, and the second C file
    // remains, which leaves one data set.
    EXPECT_EQ(manager.count(), 1u) << "each new choice removes the data set it replaces";

    boxes.calls.clear();
    type(frame.edt_YFile, folder.file("missing.dat"));
    boxes.answer(mrOk);
    enter(frame.edt_YFile);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Error in Y-Data set.");
    EXPECT_EQ(boxes.calls[0].text, "Data file not valid");
    EXPECT_EQ(frame.YDataId(), -1);
    EXPECT_EQ(frame.edt_YFile->text(), "");
}

TEST_F(TwoFileFrameTest, ReplacedDataSetLeavesUnlessAChartShowsIt) {
    const std::string a = series("a.dat", 0, 50, "C");
    const std::string b = series("b.dat", 0, 60, "C");
    type(frame.edt_XFile, a);
    enter(frame.edt_XFile);
    const int first = frame.XDataId();
    enter(frame.edt_XFile);
    EXPECT_EQ(frame.XDataId(), first) << "the same text is not read twice";
    // The flag on the data set decides its fate when the X file is replaced: marked as shown in a
    // chart it stays in the manager, unmarked it is removed, as happens to the second one below.
    manager.data(first)->setInChart(true);
    type(frame.edt_XFile, b);
    enter(frame.edt_XFile);
    EXPECT_NE(manager.data(first), nullptr) << "a data set a chart shows stays";
    const int second = frame.XDataId();
    type(frame.edt_XFile, a);
    enter(frame.edt_XFile);
    EXPECT_EQ(manager.data(second), nullptr) << "the replaced data set is removed";
    // The two are the first data set, kept for its chart, and a new one. Choosing the same file
    // again after another one reads it anew and does not reuse the kept data set.
    EXPECT_EQ(manager.count(), 2u);
}

TEST_F(TwoFileFrameTest, TimeEditsStoreTheirValues) {
    frame.SetTimeStep(0.5);
    EXPECT_EQ(frame.edt_timeStep->text(), "0.5");
    EXPECT_DOUBLE_EQ(frame.TimeStep().get_value(ZBL::Unit("h")), 0.5);
    // No file has been chosen, so the time controls are enabled by hand; key events do not change
    // a disabled edit.
    frame.EnableTimeControls(true);
    type(frame.edt_timeStep, "x");
    enter(frame.edt_timeStep);
    EXPECT_EQ(frame.edt_timeStep->text(), "") << "a text that is no number is dropped";
    enter(frame.edt_timeStep);
    EXPECT_DOUBLE_EQ(frame.TimeStep().get_value(ZBL::Unit("h")), 1.0) << "empty text falls back to 1 h";

    frame.ShowTimeStep(false);
    EXPECT_TRUE(frame.edt_timeStep->isHidden());
    EXPECT_TRUE(frame.lbl_u3->isHidden());
}

TEST(TwoFileSelection, FindPairedValue) {
    // The key 7 appears twice to show that the first match wins, giving 4 and not 5. A key without
    // a partner and an empty list both give -1.
    const std::vector<std::pair<int, int>> pairs = { { 3, 9 }, { 7, 4 }, { 7, 5 } };
    const std::pair<int, int> cases[] = { { 7, 4 }, { 3, 9 }, { 8, -1 } };
    for (const auto & c : cases)
        EXPECT_EQ(Tfrm_twoFileSelection::findPairedValue(c.first, pairs), c.second) << c.first;
    EXPECT_EQ(TwoFileSelection::findPairedValue(1, {}), -1);
}

// ---- number format controls ----

struct FormatBox {
    // The box must stay the first member: the initialisers below run in declaration order, and
    // add() makes the box the parent of each new control. As parent it also deletes them.
    QWidget box;
    QRadioButton * general = add<QRadioButton>("GeneralRButton");
    QRadioButton * fixed = add<QRadioButton>("FixedRButton");
    QRadioButton * exponential = add<QRadioButton>("ExponentialRButton");
    QSpinBox * precision = add<QSpinBox>("PrecisionSpin");
    QSpinBox * digits = add<QSpinBox>("DigitsSpin");

    template <class W>
    W * add(const char * name) {
        W * w = new W(&box);
        // The object name is what NumberFormatControls has to go by, since it receives nothing but
        // the container widget.
        w->setObjectName(name);
        return w;
    }
};

TEST(NumberFormatControls, WriteAndReadBack) {
    FormatBox f;
    CNumberFormat format;
    format.kind = 1;
    format.precision = 6;
    format.digits = 3;
    EXPECT_TRUE(NumberFormatControls::WriteToControls(format, f.box));
    EXPECT_TRUE(f.fixed->isChecked());
    EXPECT_FALSE(f.general->isChecked());
    EXPECT_EQ(f.precision->value(), 6);
    EXPECT_EQ(f.digits->value(), 3);

    // Radio buttons with the same parent exclude each other by default in Qt, so this also
    // unchecks the fixed button. Kind then reads as 2, while the precision of 6 was not touched
    // and comes back unchanged.
    f.exponential->setChecked(true);
    f.digits->setValue(1);
    CNumberFormat read;
    EXPECT_TRUE(NumberFormatControls::ReadFromControls(read, f.box));
    EXPECT_EQ(read.kind, 2);
    EXPECT_EQ(read.precision, 6);
    EXPECT_EQ(read.digits, 1);
}

TEST(NumberFormatControls, MissingControlsAndUnknownKinds) {
    FormatBox f;
    // Deleting a child takes it out of its parent, so the box will not delete it a second time.
    // The pointer dangles from here on and must not be used.
    delete f.digits;
    f.fixed->setChecked(true);
    f.precision->setValue(7);
    CNumberFormat read;
    // False reports that a control was missing, yet the controls that do exist are still read, as
    // kind and precision show.
    EXPECT_FALSE(NumberFormatControls::ReadFromControls(read, f.box));
    EXPECT_EQ(read.kind, 1);
    EXPECT_EQ(read.precision, 7);
    EXPECT_EQ(read.digits, 2) << "digits keep their value";

    FormatBox g;
    CNumberFormat odd;
    odd.kind = 3;
    // A kind without a button is no failure for the return value, which tells whether the controls
    // were found. It just leaves the three buttons unchecked.
    EXPECT_TRUE(NumberFormatControls::WriteToControls(odd, g.box));
    EXPECT_FALSE(g.general->isChecked() || g.fixed->isChecked() || g.exponential->isChecked());
    CNumberFormat kept;
    kept.kind = 2;
    NumberFormatControls::ReadFromControls(kept, g.box);
    EXPECT_EQ(kept.kind, 2) << "no checked button keeps the kind";

    // controls inside a nested widget are not the container's own
    QWidget outer;
    FormatBox * inner = new FormatBox;
    // The box is a member of inner but now also a child of outer. Inner has to be deleted before
    // outer goes out of scope, because outer would otherwise try to delete a widget that was not
    // allocated on its own.
    inner->box.setParent(&outer);
    EXPECT_FALSE(NumberFormatControls::ReadFromControls(read, outer));
    delete inner;
}

} // namespace
