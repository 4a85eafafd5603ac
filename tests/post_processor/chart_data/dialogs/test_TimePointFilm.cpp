// Stepping a chart through the time points of its field or profile, the
// film forwards and backwards with pause and stop, the pictures per time
// point, and closing with OK or Cancel; without widgets.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/dialogs/TimePointFilm.h"
#include "tests/post_processor/chart_data/dialogs/TimePointFixture.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartPictureFormat;
namespace fs = std::filesystem;

namespace {

// Drives the film without a form or timer: each test calls tick() itself, and texts are passed as
// an edit box would hold them. The film is tied to the base class's data, window, message boxes
// and file dialogs, which exist before it is built.
class FieldFilm : public ::testing::Test, public timepoint_test::ChartWindowFixture {
protected:
    TimePointFilm film{data, window, boxes, files};

    /*! A field of \a n time steps 0, 3600, ... charted and opened. */
    ChartModel & open(int n, const std::string & timeTitle = "Time [h]") {
        std::vector<double> times;
        for (int k = 0; k < n; ++k)
            times.push_back(3600.0 * k);
        // The id is kept so that a test can reach the data set again after opening.
        m_id = addField(times, timeTitle);
        // The chart has to exist before the film opens, as openForField fails without one.
        ChartModel & chart = chartOfField(m_id);
        // The options are read here, so a test that needs other values sets them before calling
        // open(). EXPECT is used because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(film.openForField(*data.data(m_id), options));
        return chart;
    }
    Dim4DOutp & field() { return *data.data4D(m_id); }

    int m_id = -1;
};

} // namespace

TEST_F(FieldFilm, OpensAtTheBeginPointWithTheTimeInTheTitle) {
    // BeginPoint 0 opens at the first time point, 1 at the last, and 2 at the one the field itself
    // is set to.
    struct Case { int beginPoint; int expected; };
    // the field's own time step is 2 before opening
    for (const Case c : { Case{ 0, 0 }, Case{ 1, 4 }, Case{ 2, 2 } }) {
        SCOPED_TRACE(c.beginPoint);
        // Hides the fixture's own window member, so each case works on one chart in a fresh window
        // with fresh data.
        timepoint_test::ChartWindowFixture window;
        window.options.BeginPoint = c.beginPoint;
        const int id = window.addField({ 0, 3600, 7200, 10800, 14400 });
        ChartModel & chart = window.chartOfField(id);
        // 2 differs from both ends, 0 and 4, so the three ways of choosing the start cannot be
        // mistaken for one another.
        ASSERT_TRUE(window.data.data4D(id)->setTimeIndex(2));
        TimePointFilm film(window.data, window.window, window.boxes, window.files);
        ASSERT_TRUE(film.openForField(*window.data.data(id), window.options));
        EXPECT_EQ(c.expected, film.index());
        EXPECT_EQ(c.expected, window.shownStep(chart));
        // For index 4 the title reads "Wall 14400 [h]": old first line, time, unit.
        EXPECT_EQ("Wall " + std::to_string(3600 * c.expected) + " [h]", chart.title.text[0]);
        EXPECT_EQ("0 - 4", film.maxMinNumText());
        EXPECT_EQ("0 - 14400", film.maxMinTimeText());
        EXPECT_EQ("Time [h]", film.timeTitle());
        EXPECT_FALSE(film.stopEnabled());
        EXPECT_FALSE(film.running());
        EXPECT_FALSE(film.saveAsEnabled());     // pictures of fields start switched off
    }
}

TEST_F(FieldFilm, UnitTextIsTheTitlesLastWord) {
    struct Case { const char * title; const char * unit; };
    // A tab separates words as a blank does. A single word is its own unit, and an empty title
    // gives an empty one.
    for (const Case c : { Case{ "Time [h]", "[h]" }, Case{ "Time", "Time" }, Case{ "Time in\t[d]", "[d]" },
                          Case{ "", "" } }) {
        SCOPED_TRACE(c.title);
        timepoint_test::ChartWindowFixture window;
        const int id = window.addField({ 0, 3600 }, c.title);
        ChartModel & chart = window.chartOfField(id);
        TimePointFilm film(window.data, window.window, window.boxes, window.files);
        ASSERT_TRUE(film.openForField(*window.data.data(id), window.options));
        EXPECT_EQ(c.unit, film.unitText());
        // With an empty unit the title still ends in the blank that stands before the unit.
        EXPECT_EQ(std::string("Wall 0 ") + c.unit, chart.title.text[0]);
    }
}

TEST_F(FieldFilm, StepsOnlyToTimePointsThatExist) {
    ChartModel & chart = open(5);
    EXPECT_FALSE(film.backEnabled());
    EXPECT_TRUE(film.forEnabled());
    // 0 + 2 is inside 0 to 4, so the step is taken and 2 is kept as the step size.
    film.stepForward("2");
    EXPECT_EQ(2, film.index());
    EXPECT_EQ(2, shownStep(chart));
    EXPECT_EQ("7200", film.timeText());
    // From 2, a step of 2 lands exactly on 0 or 4; the ends count as reachable.
    EXPECT_TRUE(film.backEnabled());
    EXPECT_TRUE(film.forEnabled());
    // no clamping: a step beyond either end does nothing
    film.stepBack("5");
    EXPECT_EQ(2, film.index());
    // 2 + 3 would be 5, one past the last index, so the film stays at 2 instead of going to 4.
    film.stepForward("3");
    EXPECT_EQ(2, film.index());
    film.stepForward("2");
    EXPECT_EQ(4, film.index());
    EXPECT_EQ(4, shownStep(chart));
    // The buttons are judged by the step last read, 2: back to 2 is possible, forward to 6 is not.
    EXPECT_TRUE(film.backEnabled());
    EXPECT_FALSE(film.forEnabled());
    film.stepBack("4");
    EXPECT_EQ(0, film.index());
    EXPECT_EQ("Wall 0 [h]", chart.title.text[0]);
}

TEST_F(FieldFilm, StepsBelowOneAndOtherTextsKeepThePreviousStep) {
    open(8);
    film.readStepSize("3");
    struct Case { const char * text; int step; };
    // The cases build on each other, so their order matters. Values below 1 and other texts keep
    // the 3 set above; "2.9" is cut to 2, then "1" is taken. "1e12" is too large for a step and
    // leaves that 1 in place.
    for (const Case c : { Case{ "0.5", 3 }, Case{ "0", 3 }, Case{ "-2", 3 }, Case{ "abc", 3 }, Case{ "", 3 },
                          Case{ "2.9", 2 }, Case{ "1", 1 }, Case{ "1e12", 1 } }) {
        SCOPED_TRACE(c.text);
        film.readStepSize(c.text);
        EXPECT_EQ(c.step, film.step());
    }
    // a refused step in front of Play: the film still moves
    film.playForward("0.4");
    // "0.4" is refused, but the 1 left by the last case still applies, so the tick goes from 0 to
    // 1.
    film.tick();
    EXPECT_EQ(1, film.index());
    film.stop();
    // Refused as well, so the film again moves by 1.
    film.stepForward("0.9");
    EXPECT_EQ(2, film.index());
}

TEST_F(FieldFilm, AnIndexWithoutTimePointShowsIndexErrorAndGoesBack) {
    ChartModel & chart = open(5);
    film.changeIndex("3");
    EXPECT_EQ(3, film.index());
    EXPECT_EQ(3, shownStep(chart));
    // One index past each end of 0 to 4. Both must report the error and leave index, chart and
    // time text at 3.
    for (const char * text : { "999", "-1" }) {
        SCOPED_TRACE(text);
        // Each refused index opens one box, so an answer is queued on every pass.
        boxes.answer(PLATFORM::mrOk);
        film.changeIndex(text);
        // Fatal on failure, because calling back() on an empty list is undefined.
        ASSERT_FALSE(boxes.calls.empty());
        EXPECT_EQ("Index Error", boxes.calls.back().caption);
        EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.back().type);
        EXPECT_FALSE(boxes.calls.back().text.empty());
        EXPECT_EQ(3, film.index());
        EXPECT_EQ(3, shownStep(chart));
        EXPECT_EQ("10800", film.timeText());
    }
    // texts that are no whole number go back silently
    const std::size_t shown = boxes.calls.size();
    for (const char * text : { "", "2.5", "x" })
        film.changeIndex(text);
    EXPECT_EQ(shown, boxes.calls.size());
    EXPECT_EQ(3, film.index());
}

TEST_F(FieldFilm, ATypedTimeGoesToTheFirstTimePointNotBelowIt) {
    ChartModel & chart = open(5);
    struct Case { const char * text; int index; };
    // The cases run on one film, in order. 5000 goes up to 7200, and an exact hit stays on its own
    // point. Times outside the range end at 0 or 4, and "not a time" keeps the 4 before it. The
    // comma counts as a decimal sign: 3600,5 lies just above 3600, so index 2 is taken, not 1.
    for (const Case c : { Case{ "5000", 2 }, Case{ "7200", 2 }, Case{ "-10", 0 }, Case{ "1e9", 4 },
                          Case{ "not a time", 4 }, Case{ "3600,5", 2 } }) {
        SCOPED_TRACE(c.text);
        film.changeTime(c.text);
        EXPECT_EQ(c.index, film.index());
        EXPECT_EQ(c.index, shownStep(chart));
        // The time text shows the time point's own time, not the text typed.
        EXPECT_EQ(std::to_string(3600 * c.index), film.timeText());
    }
}

TEST_F(FieldFilm, FilmRunsToEitherEndAndStops) {
    ChartModel & chart = open(5);
    // Two ticks lead from 0 over 2 to 4.
    film.playForward("2");
    EXPECT_TRUE(film.running());
    EXPECT_TRUE(film.stopEnabled());
    EXPECT_TRUE(film.forward());
    film.tick();
    film.tick();
    EXPECT_EQ(4, film.index());
    EXPECT_EQ(4, shownStep(chart));
    EXPECT_TRUE(film.running());
    film.tick();                    // no room: the film ends at the last time point reached
    EXPECT_FALSE(film.running());
    EXPECT_FALSE(film.stopEnabled());
    EXPECT_EQ(4, film.index());

    // Backwards from 4 by 3 reaches 1. The next step would need -2, so the film ends at 1 and does
    // not go on to 0.
    film.playBackward("3");
    EXPECT_FALSE(film.forward());
    film.tick();
    EXPECT_EQ(1, film.index());
    film.tick();
    EXPECT_EQ(1, film.index());
    EXPECT_FALSE(film.running());
    // Saving was never switched on, so neither run may leave a picture.
    EXPECT_TRUE(window.pictures.empty());
}

// With one time point the forward side is enabled although no step fits. Play therefore starts,
// and the first tick finds no room, clears the running state and both buttons, and leaves index 0.
TEST_F(FieldFilm, OneTimePointLetsPlayStartButTheFirstTickStops) {
    open(1);
    EXPECT_TRUE(film.forEnabled());
    EXPECT_FALSE(film.backEnabled());
    film.playForward("1");
    EXPECT_TRUE(film.running());
    film.tick();
    EXPECT_FALSE(film.running());
    EXPECT_FALSE(film.stopEnabled());
    EXPECT_FALSE(film.pauseEnabled());
    EXPECT_EQ(0, film.index());
}

// Running and paused are separate states: Play can set the film running while the pause button is
// still pressed, so both are checked after each call.
TEST_F(FieldFilm, PauseAndStop) {
    open(6);
    film.playForward("1");
    film.tick();
    film.togglePause();
    EXPECT_TRUE(film.paused());
    EXPECT_FALSE(film.running());
    // Play while paused runs the timer and leaves the button pressed
    film.playForward("1");
    EXPECT_TRUE(film.running());
    EXPECT_TRUE(film.paused());
    film.togglePause();             // releases the button, the film keeps running
    EXPECT_FALSE(film.paused());
    EXPECT_TRUE(film.running());
    // The button was released while the film ran, so this press pauses it again and the next one
    // resumes it.
    film.togglePause();
    EXPECT_FALSE(film.running());
    film.togglePause();
    film.tick();
    // Only two ticks were made, so the pauses in between have not moved the film.
    EXPECT_EQ(2, film.index());
    film.stop();
    EXPECT_FALSE(film.running());
    // Differs from a film that runs out of time points, which disables Stop and Pause.
    EXPECT_TRUE(film.stopEnabled());    // Stop and Pause stay enabled
    EXPECT_EQ(2, film.index());

    film.changeDelay("350");
    EXPECT_EQ(350, film.delay());
    // Texts without a number keep the delay in force.
    for (const char * text : { "x", "" }) {
        film.changeDelay(text);
        EXPECT_EQ(350, film.delay());
    }
    // Zero is raised to 1, the smallest delay.
    film.changeDelay("0");
    EXPECT_EQ(1, film.delay());
}

TEST_F(FieldFilm, PicturesOfEveryTimePointGoIntoAFolderNamedLikeTheChosenFile) {
    // Set before open(), where the film takes its delay from the options.
    options.WaitingTime = 50;
    ChartModel & chart = open(11);
    EXPECT_EQ(50, film.delay());
    const std::string chosen = folder.file("out/film.jpg");
    // Makes the parent folder beforehand, so Play has only the folder "film.jpg" itself to add.
    fs::create_directories(folder.file("out"));
    film.setSaveAll(true);
    EXPECT_TRUE(film.saveAsEnabled());
    film.setPictureFormat(TimePointFilm::Jpeg);
    files.choose({ chosen });
    // Eleven time points by steps of 5 give 0, 5 and 10; the tick that would need 15 ends the loop
    // below.
    film.playForward("5");
    while (film.running())
        film.tick();

    // The file is asked for once per film, not once per picture.
    ASSERT_EQ(1u, files.calls.size());
    const PLATFORM::FileDialogOptions & asked = files.calls[0].second;
    EXPECT_EQ("field", asked.fileName);
    EXPECT_EQ("/r/wall", asked.initialDir);
    EXPECT_EQ("jpg", asked.defaultExt);
    EXPECT_FALSE(asked.overwritePrompt);    // a folder of that name is made, the file is not replaced

    ASSERT_EQ(3u, window.pictures.size());
    const char * names[] = { "film0.jpg", "film5.jpg", "film10.jpg" };
    for (int k = 0; k < 3; ++k) {
        // The folder keeps the whole chosen name with its extension, while the files use the stem
        // "film" followed by the index.
        EXPECT_EQ(folder.file(std::string("out/film.jpg/") + names[k]), window.pictures[std::size_t(k)].path);
        EXPECT_EQ(ChartPictureFormat::JPEG, window.pictures[std::size_t(k)].format);
        // The title was captured with each picture: 0, 18000 and 36000. The chart must therefore
        // be moved to the time point before its picture is written.
        EXPECT_EQ("Wall " + std::to_string(5 * 3600 * k) + " [h]", window.pictures[std::size_t(k)].title);
        EXPECT_TRUE(fs::is_regular_file(window.pictures[std::size_t(k)].path));
    }
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(10, shownStep(chart));

    // backwards no pictures are written, and no file is asked for
    film.playBackward("5");
    film.tick();
    EXPECT_EQ(3u, window.pictures.size());
    EXPECT_EQ(1u, files.calls.size());
}

TEST_F(FieldFilm, FormatsAndExtensionsFollowTheChoice) {
    open(3);
    // For each choice by number: the film's own format, the file extension, and the format the
    // chart window is asked to write.
    struct Case { int item; int format; const char * extension; ChartPictureFormat written; };
    const Case cases[] = {
        { 0, TimePointFilm::Jpeg, "jpg", ChartPictureFormat::JPEG },
        { 1, TimePointFilm::Gif, "gif", ChartPictureFormat::GIF },
        { 2, TimePointFilm::Bitmap, "bmp", ChartPictureFormat::BMP },
        { 3, TimePointFilm::Metafile, "emf", ChartPictureFormat::EMF },
    };
    film.setSaveAll(true);
    for (const Case & c : cases) {
        SCOPED_TRACE(c.extension);
        film.setPictureFormat(c.item);
        EXPECT_EQ(c.format, film.pictureFormat());
        EXPECT_EQ(c.extension, film.pictureExtension());
        // Does nothing on the first pass, at index 0. Later passes return from 2 to 0 so that Play
        // has room again.
        film.stepBack("2");
        const std::string chosen = folder.file(std::string("f.") + c.extension);
        files.choose({ chosen });
        // Lets each pass count its own two pictures: index 0 from Play, index 2 from the tick.
        window.pictures.clear();
        film.playForward("2");
        film.tick();
        ASSERT_EQ(2u, window.pictures.size());
        EXPECT_EQ(c.written, window.pictures[1].format);
        EXPECT_EQ(chosen + "/f2." + c.extension, window.pictures[1].path);
        EXPECT_EQ("Graphic Files| *." + std::string(c.extension), files.calls.back().second.filter);
    }
    // Numbers outside 0 to 3 mean no picture format. Saving is still switched on, but without a
    // format Play neither asks for a file nor writes one.
    film.setPictureFormat(7);
    EXPECT_EQ(TimePointFilm::NoPicture, film.pictureFormat());
    EXPECT_EQ("", film.pictureExtension());
    film.stepBack("2");
    film.playForward("2");          // no file asked for, nothing written
    film.tick();
    // The two pictures of the last pass and the four questions of the four passes are unchanged.
    EXPECT_EQ(2u, window.pictures.size());
    EXPECT_EQ(4u, files.calls.size());
}

TEST_F(FieldFilm, SavingGoesOffWhenTheFileIsNotChosenOrCannotBeWritten) {
    ChartModel & chart = open(4);
    film.setSaveAll(true);
    // cancelled: the film runs without pictures
    files.cancel();
    film.playForward("1");
    // Cancelling the file question switches saving off but does not hold up the film.
    EXPECT_FALSE(film.saveAll());
    EXPECT_TRUE(film.running());
    film.tick();
    EXPECT_TRUE(window.pictures.empty());
    film.stop();

    // a file where the folder should go: one error, the film goes on
    film.setSaveAll(true);
    // The temporary stream is closed at the end of its statement, so a regular file already has
    // this name when Play tries to make the folder.
    const std::string blocked = folder.file("taken.jpg");
    std::ofstream(blocked) << "x";
    files.choose({ blocked });
    boxes.answer(PLATFORM::mrOk);
    film.playForward("1");
    EXPECT_FALSE(film.saveAll());
    EXPECT_EQ(1u, boxes.calls.size());
    // The message has to name the path that could not be used.
    EXPECT_NE(std::string::npos, boxes.calls[0].text.find("taken.jpg"));
    film.tick();
    // The cancelled run got to 1 and this tick adds one more step.
    EXPECT_EQ(2, shownStep(chart));
    EXPECT_TRUE(window.pictures.empty());

    // pictures that cannot be written: reported once, the film goes on
    film.stepBack("2");
    film.setSaveAll(true);
    // From here on the chart window reports failure for the pictures it is asked to write.
    window.failPictures = true;
    files.choose({ folder.file("out.jpg") });
    boxes.answer(PLATFORM::mrOk);
    film.playForward("1");
    // Play's own first picture already fails and switches saving off. The two ticks then try no
    // more pictures, which keeps the total at two boxes, one for each failed run.
    EXPECT_FALSE(film.saveAll());
    film.tick();
    film.tick();
    EXPECT_EQ(2u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[1].type);
    EXPECT_EQ(2, film.index());
}

TEST_F(FieldFilm, CancelGoesBackAndEveryCloseGivesTheTitleBack) {
    // Opens at the field's own time index, set to 1 below.
    options.BeginPoint = 2;
    const int id = addField({ 0, 60, 120, 180 });
    ChartModel & chart = chartOfField(id);
    ASSERT_TRUE(data.data4D(id)->setTimeIndex(1));
    ASSERT_TRUE(film.openForField(*data.data(id), options));
    film.stepForward("2");
    EXPECT_EQ(3, shownStep(chart));
    // cancel() goes back to the index the film opened at, 1; close() then takes the time out of
    // the title.
    film.cancel();
    film.close();
    EXPECT_EQ(1, shownStep(chart));
    EXPECT_EQ(1, data.data4D(id)->timeIndex());
    EXPECT_EQ("Wall", chart.title.text[0]);

    // OK keeps the time point shown
    TimePointFilm again(data, window, boxes, files);
    ASSERT_TRUE(again.openForField(*data.data(id), options));
    // Opens at 1 again, since the cancel put the field back there. Closing without cancel() leaves
    // the field at 2.
    again.stepForward("1");
    again.close();
    EXPECT_EQ(2, data.data4D(id)->timeIndex());
    EXPECT_EQ("Wall", chart.title.text[0]);
}

TEST_F(FieldFilm, AnEmptyFirstTitleLineKeepsTheTimeAfterClosing) {
    const int id = addField({ 0, 60 });
    // The time is appended after the first title line and a blank, so an empty line becomes " 60
    // [h]". Here close() leaves that text standing, unlike with a line such as "Wall".
    ChartModel & chart = chartOfField(id, { "" });
    ASSERT_TRUE(film.openForField(*data.data(id), options));
    film.stepForward("1");
    film.close();
    EXPECT_EQ(" 60 [h]", chart.title.text[0]);
}

TEST_F(FieldFilm, RefreshFollowsTheDataAndEndsWhenTheDataSetIsGone) {
    ChartModel & chart = open(3);
    film.stepForward("1");
    // the data set got two more time steps
    Dim4DOutp & f = *data.data4D(m_id);
    // Refills the same data set while the film is open, and the next line changes its unit. Index
    // 1 still exists after that, so refreshFromData() keeps it and rereads count, ranges and
    // title.
    data_files_test::fillField(f, 4, 3, { 0, 3600, 7200, 10800, 14400 });
    f.header().setParameter(DimHeader::T_TITLE, "Time [d]", false);
    ASSERT_TRUE(film.refreshFromData());
    EXPECT_EQ(5, film.count());
    EXPECT_EQ(1, film.index());
    EXPECT_EQ("0 - 4", film.maxMinNumText());
    EXPECT_EQ("0 - 14400", film.maxMinTimeText());
    EXPECT_EQ("Wall 3600 [d]", chart.title.text[0]);

    data.RemoveData(m_id);
    // False tells the caller that the data set is gone; close() must still be callable afterwards.
    EXPECT_FALSE(film.refreshFromData());
    film.close();                   // nothing left to restore, and no crash
}

TEST_F(FieldFilm, OpeningFailsWithoutTimePointsOrChart) {
    const int empty = addField({});
    // Puts a chart of another field into the window, so the failure comes from the missing time
    // points and not from a missing chart.
    chartOfField(addField({ 0, 1 }));
    EXPECT_FALSE(film.openForField(*data.data(empty), options));

    timepoint_test::ChartWindowFixture bare;    // no chart at all
    const int id = bare.addField({ 0, 1 });
    TimePointFilm film2(bare.data, bare.window, bare.boxes, bare.files);
    EXPECT_FALSE(film2.openForField(*bare.data.data(id), bare.options));
}

// --- profiles ------------------------------------------------------------------------

TEST(ProfileFilm, StepsTheCutAndRecordsTheTimePointInItsSeries) {
    // A plain test without a fixture class, so the chart window is a local and is declared before
    // the films that use it.
    timepoint_test::ChartWindowFixture w;
    const int id = w.addProfile({ 0, 3600, 7200, 10800 });
    ChartModel & chart = w.chartOfProfileCut(id, 2);
    // The cast throws if the series is not a line. The reference is used to the end of the test,
    // so the film must update this series and not replace it.
    auto & line = dynamic_cast<PLATFORM::LineSeries &>(*ChartSeriesHelpers::GetDataSeries(chart, 0));
    // Reads the time point from the curve itself: a first y value from 20 up to just below 30
    // gives 2.
    const auto shown = [&line]() { return int(line.y(0) / 10.0); };
    EXPECT_EQ(2, shown());

    // the chart window opens it at index 0 with the index shown as return index
    TimePointFilm film(w.data, w.window, w.boxes, w.files);
    // Opens at index 0 and keeps 2 as the index to return to.
    ASSERT_TRUE(film.openForProfile(*w.data.data(id), 1, 0, 2, w.options));
    EXPECT_TRUE(film.isProfile());
    EXPECT_TRUE(film.saveAsEnabled());
    // Opening already moves the curve from 2 to 0, before any step.
    EXPECT_EQ(0, shown());
    EXPECT_EQ("[s]", film.unitText());
    EXPECT_EQ("Profile 0 [s]", chart.title.text[0]);
    film.stepForward("3");
    EXPECT_EQ(3, shown());
    EXPECT_EQ("Profile 10800 [s]", chart.title.text[0]);
    film.close();
    // The last number is the time point the film was closed on.
    EXPECT_EQ("1 3", line.yValueSource);
    EXPECT_EQ("Profile", chart.title.text[0]);

    // Cancel returns to the index the chart showed before
    TimePointFilm second(w.data, w.window, w.boxes, w.files);
    // Starts at 0 again, this time with 3 as the return index, which is what the curve shows now.
    ASSERT_TRUE(second.openForProfile(*w.data.data(id), 1, 0, 3, w.options));
    second.playForward("1");
    second.tick();
    EXPECT_EQ(1, shown());
    // For a profile, cancel() goes to the return index 3, not to the 0 it opened at.
    second.cancel();
    second.close();
    EXPECT_EQ(3, shown());
    EXPECT_EQ("1 3", line.yValueSource);
    // The film can still be asked after close(), and its time belongs to the restored index 3.
    EXPECT_EQ("10800", second.timeText());
}
