// The chart window's file and output commands offscreen: save and save as,
// open and add chart files (a failed add keeps the window, a failed open
// closes it), export in the known picture formats only, and the options.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/TCut3DInfoStruct.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/DataCreator2DCalcFromDim2D.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "post_processor/chart_window/TOptionsDialog.h"
#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/ChartPenStyles.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::mrCancel;
using PLATFORM::mrNo;
using PLATFORM::mrOk;
using PLATFORM::mrYes;

namespace {

using test_support::readFile;

class ChartWindowFiles : public ChartWindowTest {
protected:
    /*! A shown window with the temperature and humidity charts. */
    TChart2DForm * windowWithCharts() {
        // A failed load is only reported, since a helper that returns a value cannot use the
        // ASSERT macros; the caller gets the window either way. The charts come from ShowFiles, so
        // the window already counts as modified.
        TChart2DForm * w = makeWindow();
        EXPECT_EQ(0, w->ShowFiles({ ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries) }, false));
        return w;
    }

    /*! A chart file of the two charts at \a path, written by a window of its own. */
    void writeChartFile(const std::string & path) {
        // The writing window lives on the stack and is gone when the helper returns, so the file
        // on disk is all that reaches the test. A failed ASSERT leaves only this helper, not the
        // calling test.
        TChart2DForm source(nullptr, seams);
        ASSERT_EQ(0, source.LoadDataFiles({ ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries) }));
        source.SaveChartFile(ZBL::Path(path));
    }

    // Goes through the action of the command rather than a method of the form, so the connection
    // between the two is tested as well.
    void trigger(TChart2DForm * w, const char * command) { w->Command(command)->trigger(); }
};

// Follows one window through a save that asks for a name and a save that does not, then reads the
// second file into another window and compares the charts by name and number of series.
TEST_F(ChartWindowFiles, SaveWritesTheChartExtensionAndAReopenedFileShowsTheSameCharts) {
    TChart2DForm * w = windowWithCharts();
    ASSERT_EQ(2u, w->GetChartManager().GetChartCount());
    ASSERT_TRUE(w->IsModified());

    // without a confirmed file Save asks for a name
    const std::string asked = folder.str() + "/chosen.cht";
    // The answer must be queued before the command runs, because the dialog is answered during the
    // trigger call.
    dialogs.choose({ asked });
    trigger(w, "act_SaveChart");
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ("temp.cht", dialogs.calls[0].second.fileName);
    EXPECT_EQ("Chart Files| *.cht", dialogs.calls[0].second.filter);
    EXPECT_TRUE(ZBL::Path(asked).isFile());
    EXPECT_FALSE(w->IsModified());

    // a confirmed path of another extension is saved as ".cht"
    w->GetChartManager().SetChartFilePath(ZBL::Path(folder.str() + "/c.txt"));
    // The first save cleared the flag, so it is set again to give the second save a changed
    // window.
    w->SetModified(true);
    trigger(w, "act_SaveChart");
    EXPECT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ(folder.str() + "/c.cht", w->GetChartManager().GetChartFilePath().str());
    EXPECT_TRUE(ZBL::Path(folder.str() + "/c.cht").isFile());
    EXPECT_FALSE(ZBL::Path(folder.str() + "/c.txt").exists());

    // Created on the heap because it is ended by close() and settle() below, not by leaving a
    // scope.
    TChart2DForm * second = new TChart2DForm(nullptr, seams);
    ASSERT_TRUE(second->OpenChartFile(ZBL::Path(folder.str() + "/c.cht"), KX::KurvexCallBacks()));
    ASSERT_EQ(2u, second->GetChartManager().GetChartCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w->GetChartManager().GetChartInfos(i).GetName(), second->GetChartManager().GetChartInfos(i).GetName());
        EXPECT_EQ(w->GetChartManager().GetChart(i)->seriesCount(), second->GetChartManager().GetChart(i)->seriesCount());
        EXPECT_NE(nullptr, second->ViewOf(second->GetChartManager().GetChart(i)));
    }
    // Two charts with one file each give two data sets, so reading the file back neither drops nor
    // doubles any.
    EXPECT_EQ(2u, second->GetDataManager().count());
    EXPECT_FALSE(second->IsModified());
    // A path that was opened counts as confirmed, so a later Save may write to it without asking.
    EXPECT_TRUE(second->fileConfirmed);
    second->close();
    settle();
    // Neither the saves, the reopening nor the closing of the unmodified second window may put up
    // a message.
    EXPECT_TRUE(boxes.calls.empty());
}

// One data file lies in a folder below the chart file and one beside it, so both kinds of position
// relative to the chart are tried. After the rename the paths under A no longer exist, and the
// data can be found only from where the chart file now is.
TEST_F(ChartWindowFiles, AFolderOfChartAndDataFilesMayMove) {
    namespace fs = std::filesystem;
    const fs::path a = fs::path(folder.str()) / "A";
    const fs::path b = fs::path(folder.str()) / "B";
    fs::create_directories(a / "data");
    fs::copy_file(files.temperatureSeries, a / "data" / "temperature.out");
    fs::copy_file(files.humiditySeries, a / "humidity.out");
    {
        // The window that writes the file is destroyed before the folder is renamed, so nothing of
        // it is still at work under the old name.
        TChart2DForm source(nullptr, seams);
        ASSERT_EQ(0, source.LoadDataFiles({ ZBL::Path((a / "data" / "temperature.out").string()),
                                            ZBL::Path((a / "humidity.out").string()) }));
        source.SaveChartFile(ZBL::Path((a / "chart.cht").string()));
    }
    fs::rename(a, b);

    TChart2DForm * moved = makeWindow();
    ASSERT_TRUE(moved->OpenChartFile(ZBL::Path((b / "chart.cht").string()), KX::KurvexCallBacks()));
    DimDataManager & data = moved->GetDataManager();
    ASSERT_EQ(2u, data.count());
    std::vector<std::string> linked;
    for (int id : data.dataIds(0)) {
        // Only data read from a file has a creator of this type; the cast yields null for any
        // other, which the next line turns into a failure.
        auto * creator = dynamic_cast<morvena_data::FileCreatorBase *>(data.data(id)->creator());
        ASSERT_NE(nullptr, creator);
        linked.push_back(creator->fileName());
        EXPECT_EQ(0, creator->updateStatus()) << creator->fileName();      // found and unchanged
    }
    // The order of the ids is not part of the promise, so the names are sorted before the
    // comparison. The expected list is written in sorted order too: "data/temperature.out" comes
    // before "humidity.out".
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ((std::vector<std::string>{ (b / "data" / "temperature.out").string(), (b / "humidity.out").string() }),
              linked);

    // the data sets are read from the moved files
    moved->SetModified(false);
    trigger(moved, "act_UpdateData");
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(moved->GetChartManager().GetChartFilePath().str(), (b / "chart.cht").string());

    // saved again there, the file is what it was
    const std::string first = readFile((b / "chart.cht").string());
    moved->SaveChartFile(ZBL::Path((b / "chart.cht").string()));
    EXPECT_EQ(first.size(), readFile((b / "chart.cht").string()).size());
}

// Two adds to the same window: the first must be undone completely, the second must append. The
// window gets a path and a confirmed flag of its own first, so that a change to either by the
// failed add would show.
TEST_F(ChartWindowFiles, AddChartAppendsAndAFailedAddKeepsTheWindowAsItWas) {
    const std::string good = folder.str() + "/good.cht";
    writeChartFile(good);
    const std::string bytes = readFile(good);
    const std::string broken = folder.str() + "/broken.cht";
    // Cutting 300 bytes off the end leaves the beginning of the file intact, so the loader accepts
    // the start and fails later. The whole file has to be longer than 300 bytes for the
    // subtraction to hold.
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, bytes.size() - 300);

    TChart2DForm * w = windowWithCharts();
    w->GetChartManager().SetChartFilePath(ZBL::Path(folder.str() + "/own.cht"));
    w->fileConfirmed = true;

    // Two answers are needed: the file for the dialog, and OK for the error message that follows
    // it.
    dialogs.choose({ broken });
    boxes.answer(mrOk);
    trigger(w, "act_AddChart");
    // Lets pending events run before the pointer is checked; a window that had been closed by the
    // failure would be gone only after this.
    settle();
    ASSERT_FALSE(window.isNull()) << "a failed add keeps the window";
    EXPECT_EQ(1u, boxes.calls.size());
    // Charts, data sets, path and confirmed flag are each compared with their state before the
    // add, because a file that fails partway may already have delivered some of them.
    EXPECT_EQ(2u, w->GetChartManager().GetChartCount());
    EXPECT_EQ(2u, w->GetDataManager().count());
    EXPECT_EQ(folder.str() + "/own.cht", w->GetChartManager().GetChartFilePath().str());
    EXPECT_TRUE(w->fileConfirmed);
    EXPECT_EQ("Open Chart File", dialogs.calls[0].second.title);
    // The dialog starts in the folder of the window's own chart file, which was set above.
    EXPECT_EQ(folder.str(), dialogs.calls[0].second.initialDir);

    dialogs.choose({ good });
    trigger(w, "act_AddChart");
    // Two charts of the window and two of the file make 4, and the last one added becomes current:
    // index 3, counted from zero.
    EXPECT_EQ(4u, w->GetChartManager().GetChartCount());
    EXPECT_EQ(2u, w->GetDataManager().count()) << "the file's data sets are the window's own: held once";
    EXPECT_EQ(3, w->GetChartManager().GetCurrentChartIndex());
    EXPECT_TRUE(w->IsModified());
    // The window now holds more than good.cht does while carrying its path. Without dropping the
    // confirmation, the next Save would overwrite that file without a question.
    EXPECT_FALSE(w->fileConfirmed);
    EXPECT_EQ(good, w->GetChartManager().GetChartFilePath().str());

    // the path came from another file: Save asks for a name
    dialogs.cancel();
    trigger(w, "act_SaveChart");
    // The three calls are the two open dialogs of the adds and this save dialog, which is
    // cancelled.
    EXPECT_EQ(3u, dialogs.calls.size());
    EXPECT_EQ(PLATFORM::FileDialogs::Kind::SaveFile, dialogs.calls.back().first);
}

/*! A chart file whose data section binds two calculated series to each
    other (a damaged file: every update of either would recurse without
    end) is refused with the text of the first record of the cycle, and
    nothing of its data section stays. The window keeps its own charts and
    data sets as they were: its calculated series stays bound to its own
    parent although the file's stored ids are the ids of this run (as the
    ids of a file written in another run may be). */
TEST_F(ChartWindowFiles, AFileWhoseSeriesAreEachOthersParentsAddsNothing) {
    TChart2DForm * w = windowWithCharts();
    DimDataManager & data = w->GetDataManager();
    // The series everything here is calculated from. The calculated ones add 1.0 to its values.
    const int t = data.dataIds(1).front();
    std::string error;
    // This series stays in the window through the whole test. It shares the parent of a, so a
    // loader that bound stored ids to the wrong data would show itself here.
    const int own = data.addCalcFromDim2D(t, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(own, 0) << error;
    const int a = data.addCalcFromDim2D(t, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(a, 0) << error;
    // Built on a while a still has its proper parent t; the cycle is closed only afterwards by
    // giving a another creator.
    const int b = data.addCalcFromDim2D(a, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(b, 0) << error;
    // a names b as its parent (the id is stored, nothing is bound)
    data.data(a)->setCreator(
        new morvena_data::DataCreator2DCalcFromDim2D(b, data.data(a), morvena_data::Calculate::Plus, 1.0, true));
    const std::string cyclic = folder.str() + "/cyclic.cht";
    w->SaveChartFile(ZBL::Path(cyclic));
    // The child is removed before its parent. With both gone the cycle exists only in the file,
    // and what is left in the window can be updated again.
    data.RemoveData(b);
    data.RemoveData(a);
    // Taken after the removal, so it holds the two files and the window's own calculated series.
    const std::vector<int> before = data.dataIds();

    dialogs.choose({ cyclic });
    boxes.answer(mrOk);
    trigger(w, "act_AddChart");
    settle();
    ASSERT_FALSE(window.isNull()) << "a failed add keeps the window";
    ASSERT_EQ(1u, boxes.calls.size());
    // the records: two files, the window's calculated series, then a and b
    EXPECT_EQ("Error while loading Dim2DOutp data No. 3\n", boxes.calls[0].text);
    // Compares ids and their order, so a data set that was removed and added again under another
    // id would also fail.
    EXPECT_EQ(before, data.dataIds());
    EXPECT_EQ(2u, w->GetChartManager().GetChartCount());
    // Updating each remaining series proves that none was tied to the cycle: such an update would
    // not come back.
    for (int id : data.dataIds()) {
        std::string update;
        EXPECT_TRUE(data.updateData(id, update, nullptr)) << update;
    }
    // The calculated series must still be its parent plus 1.0, here checked at the value with
    // index 3.
    EXPECT_NEAR(data.data2D(t)->value(3).value() + 1, data.data2D(own)->value(3).value(), 1e-9);

    // opened into a window of its own: refused with the same text
    delete window.data();
    makeWindow();
    boxes.answer(mrOk);
    EXPECT_FALSE(window->OpenChartFile(ZBL::Path(cyclic), KX::KurvexCallBacks()));
    // The list still holds the message of the failed add, so the refusal of the open is entry 1.
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Error while loading Dim2DOutp data No. 3\n", boxes.calls[1].text);
}

// Two kinds of failure are tried, a file with the wrong content and a file that does not exist.
// Both close the window, but only the first puts up a message.
TEST_F(ChartWindowFiles, AFailedOpenClosesTheWindowWithoutOfferingToSave) {
    const std::string broken = folder.str() + "/broken.cht";
    // The length is given explicitly because the bytes contain zeros; built from a plain C string,
    // the content would end after the first byte.
    std::ofstream(broken, std::ios::binary) << std::string("\x01\x00\x00\x00\x00\x00\x61\x30\x00\x14", 10);
    makeWindow();
    boxes.answer(mrOk);
    EXPECT_FALSE(window->OpenChartFile(ZBL::Path(broken), KX::KurvexCallBacks()));
    settle();
    EXPECT_TRUE(window.isNull());
    // The one message is the error itself. A question about saving would have been a second call.
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Thats not a Morvena chart file !", boxes.calls[0].text);

    // The first window closed itself, so the second case needs a new one.
    makeWindow();
    EXPECT_FALSE(window->OpenChartFile(ZBL::Path(folder.str() + "/missing.cht"), KX::KurvexCallBacks()));
    settle();
    EXPECT_TRUE(window.isNull());
    // Still the single message from before: a missing file is refused without a box of its own
    // here.
    EXPECT_EQ(1u, boxes.calls.size());
}

// Shows the order of the steps: the question about the changed chart comes first, and the file
// dialog appears only when the user has agreed to go on.
TEST_F(ChartWindowFiles, OpenChartOnAChangedWindowAsksFirst) {
    const std::string good = folder.str() + "/good.cht";
    writeChartFile(good);
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ ZBL::Path(files.temperatureSeries) }, false));
    ASSERT_EQ(1u, w->GetChartManager().GetChartCount());

    // No file is queued, because Cancel has to end the command before any file dialog is reached.
    boxes.answer(mrCancel);
    trigger(w, "act_OpenChart");
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(1u, w->GetChartManager().GetChartCount());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Warning", boxes.calls[0].caption);
    EXPECT_EQ("Loading a new Chart will be delete the old one.\nThe old Chart is changed.\n"
              "Do you want to save the recent Chart?",
              boxes.calls[0].text);

    // No means to go on without saving, so the one dialog that follows is the one for opening.
    boxes.answer(mrNo);
    dialogs.choose({ good });
    trigger(w, "act_OpenChart");
    // The charts of the file replace the old one: 2, where appending would have given 3.
    EXPECT_EQ(2u, w->GetChartManager().GetChartCount());
    EXPECT_FALSE(w->IsModified());
    // Unlike after adding a chart file, the window now holds exactly what the file holds, so its
    // path is confirmed and the modified flag is off.
    EXPECT_TRUE(w->fileConfirmed);
    EXPECT_EQ(good, w->GetChartManager().GetChartFilePath().str());
}

TEST_F(ChartWindowFiles, AFailedSaveReportsAndKeepsTheOldFile) {
    TChart2DForm * w = windowWithCharts();
    // The name has 250 + 4 = 254 characters. That fits the usual limit of 255 bytes for a file
    // name, so the old file can be created, but there is room for only one more character: a name
    // beside it that is longer by two or more cannot be made.
    const std::string path = folder.str() + "/" + std::string(250, 's') + ".cht";
    std::ofstream(path, std::ios::binary) << "old";
    boxes.answer(mrOk);
    EXPECT_FALSE(w->WriteChartFile(ZBL::Path(path)));
    // The old content must survive the failed write unchanged, and the window must stay modified
    // so that the charts are not taken for saved.
    EXPECT_EQ("old", readFile(path));
    EXPECT_TRUE(w->IsModified());
    ASSERT_EQ(1u, boxes.calls.size());
    // A position of 0 means the message starts with this text; the rest of it is left open.
    EXPECT_EQ(0u, boxes.calls[0].text.find("Cannot write file "));
}

// Exports by the ending of the chosen name: upper case and lower case endings are written, and an
// ending outside the program's own list gives an error and no file.
TEST_F(ChartWindowFiles, ExportWritesKnownFormatsInAnyCaseAndRefusesOthers) {
    TChart2DForm * w = windowWithCharts();
    w->resize(800, 600);
    PLATFORM::ChartView * view = w->ViewOf(w->GetChartManager().GetCurrentChart());
    ASSERT_NE(nullptr, view);
    for (const char * name : { "/a.BMP", "/b.jpg" }) {
        const std::string path = folder.str() + name;
        dialogs.choose({ path });
        trigger(w, "act_ExportChart");
        QImage picture;
        // Loading the picture again proves that a readable image was written and not just a file
        // with that name. Its size must be that of the view on screen.
        ASSERT_TRUE(picture.load(QString::fromStdString(path))) << name;
        EXPECT_EQ(view->width(), picture.width()) << name;
        EXPECT_EQ(view->height(), picture.height()) << name;
    }
    EXPECT_EQ("Export Chart", dialogs.calls[0].second.title);
    EXPECT_EQ("emf", dialogs.calls[0].second.defaultExt);

    // Qt itself can write this format, so the refusal has to come from the command's own list of
    // formats.
    const std::string png = folder.str() + "/c.png";
    dialogs.choose({ png });
    boxes.answer(mrOk);
    trigger(w, "act_ExportChart");
    EXPECT_FALSE(ZBL::Path(png).exists());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
}

TEST_F(ChartWindowFiles, CopyChartPutsThePictureOnTheClipboardAndRemembersTheChart) {
    TChart2DForm * w = windowWithCharts();
    w->resize(800, 600);
    // Empties the clipboard first, so that a picture found afterwards can only come from this
    // command.
    QGuiApplication::clipboard()->clear();
    trigger(w, "act_CopyChart");
    EXPECT_EQ(w->GetChartManager().GetCurrentChartIndex(), w->copiedChartIndex);
    const QImage copied = QGuiApplication::clipboard()->image();
    PLATFORM::ChartView * view = w->ViewOf(w->GetChartManager().GetCurrentChart());
    EXPECT_EQ(view->width(), copied.width());
}

TEST_F(ChartWindowFiles, PrintWritesAPageOnlyWhenThePrinterWasChosen) {
    TChart2DForm * w = windowWithCharts();
    // With no file named, the scripted printer choice counts as cancelled, and the command has to
    // end without a message.
    trigger(w, "act_PrintChart");      // cancelled: no file named
    const std::string pdf = folder.str() + "/print.pdf";
    printers.printFile = pdf;
    trigger(w, "act_PrintChart");
    const std::string bytes = readFile(pdf);
    // A PDF file begins with these four characters, so the check tells a real print from an empty
    // or missing file.
    EXPECT_EQ("%PDF", bytes.substr(0, 4));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ChartWindowFiles, PrinterSetupIsKeptForThePrintJobsOfTheWindow) {
    TChart2DForm * w = windowWithCharts();
    // cancelled: the printer keeps its paper
    const QPageSize before = w->ChartPrinter().pageLayout().pageSize();
    // Changes the paper and then returns false, as a user does who picks a size and cancels. The
    // A3 set here must not reach the printer of the window.
    printers.setup = [](QPrinter & p) {
        p.setPageSize(QPageSize(QPageSize::A3));
        return false;
    };
    trigger(w, "act_PrinterSetup");
    EXPECT_TRUE(before.isEquivalentTo(w->ChartPrinter().pageLayout().pageSize()));

    int setups = 0;
    // The same kind of change, but accepted. The counter proves that the dialog was asked exactly
    // once for the command.
    printers.setup = [&setups](QPrinter & p) {
        ++setups;
        p.setPageSize(QPageSize(QPageSize::A5));
        return true;
    };
    trigger(w, "act_PrinterSetup");
    EXPECT_EQ(1, setups);
    EXPECT_EQ(QPageSize::A5, w->ChartPrinter().pageLayout().pageSize().id());

    // the print job prints on the paper set up: A5 across is 595 points wide
    const std::string pdf = folder.str() + "/setup.pdf";
    // Sent to a PDF file so that the page size can be read back from the output itself.
    printers.printFile = pdf;
    trigger(w, "act_PrintChart");
    const std::string bytes = readFile(pdf);
    ASSERT_EQ("%PDF", bytes.substr(0, 4));
    // A5 measures 148 by 210 mm, and 210 / 25.4 * 72 gives 595.3 points, so the page lies on its
    // long side. The search text stops after 595 to leave the fraction and the height open.
    EXPECT_NE(std::string::npos, bytes.find("/MediaBox [0 0 595")) << bytes.substr(0, 2000);
}

TEST_F(ChartWindowFiles, OptionsMoveTheWindowAndSetTheTimers) {
    PLATFORM::ScriptedModalRunner runner;
    // Set before the window is made, so that the window is built with this runner and the options
    // dialog goes to the script below.
    seams.modalRunner = &runner;
    TChart2DForm * w = windowWithCharts();
    // A timer already running would hide whether the dialog started it, so it is stopped first.
    w->UpdateCheckTimer->stop();
    // The script runs in place of the user while the dialog is up. The cast is unchecked and
    // relies on the form being the options dialog, which the recorded form name confirms
    // afterwards.
    runner.script([](PLATFORM::ModalForm & form) {
        auto & d = static_cast<TOptionsDialog &>(form);
        d.se_Left->setValue(40);
        d.se_Top->setValue(50);
        d.se_Width->setValue(1100);
        d.se_Height->setValue(760);
        d.se_CheckUpdateTime->setValue(2500);
        d.cb_CheckUpdate->setChecked(true);
        // Closing with OK makes the window take over the values; the checks below read them from
        // the window and its timer.
        form.closeWith(mrOk);
    });
    trigger(w, "act_Options");
    EXPECT_EQ(std::vector<std::string>{ "OptionsDialog" }, runner.forms);
    EXPECT_EQ(1100, w->width());
    EXPECT_EQ(760, w->height());
    EXPECT_EQ(2500, w->UpdateCheckTimer->interval());
    EXPECT_TRUE(w->UpdateCheckTimer->isActive());
}

/*! A text object at (\a left, \a top) of \a chart whose document is \a document,
    read from its record as from a chart file. */
TRVTField textWithDocument(const PLATFORM::ChartModel * chart, const std::string & document, int left, int top) {
    TRVTField field(chart);
    field.SetPosition(left, top);
    field.SetSize(150, 40);
    // A normal field is written first to get a valid record with this position and size, and only
    // its document is then exchanged.
    std::ostringstream out;
    field.WriteToStream(out);
    // Keeps the first 55 bytes, the part before the document, and appends the length of the new
    // document as a 32-bit little-endian number followed by its bytes. A document of 10 bytes
    // gives a record of 55 + 4 + 10 = 69 bytes.
    const std::string record = out.str().substr(0, 55) +
                               test_support::le32(static_cast<std::int32_t>(document.size())) + document;
    TRVTField read(chart);
    std::istringstream in(record);
    // The reader reports how many bytes it consumed. Equality with the record length proves that
    // the exchanged document was read to its end and nothing was left over.
    EXPECT_EQ(static_cast<int>(record.size()), read.ReadFromStream(in, 0x1400));
    return read;
}

TEST_F(ChartWindowFiles, TextsOfTheFormerEditorShowTheirTextAndAreNamedInOneWarning) {
    // A small document in the older text format with one line of readable text.
    const std::string rvf = "-8 1 3\r\n0 1 0 0 0 0\r\nHeat flux\r\n";
    // The same text followed by an item that is no text, so only the first part of the document
    // can be shown.
    const std::string partly = rvf + "-3 1 0 0 2 0\r\n\x01\x02 picture\r\n";
    const std::string path = folder.str() + "/older.cht";
    {
        TChart2DForm source(nullptr, seams);
        ASSERT_EQ(0, source.LoadDataFiles({ ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries) }));
        ChartManager & charts = source.GetChartManager();
        // The first chart gets three text objects: one that loses its formatting, one that is read
        // in part, and one written by the present editor, which needs no warning. The second chart
        // gets one that cannot be read.
        ChartInfos & first = charts.GetChartInfos(0);
        first.AddTextField(textWithDocument(charts.GetChart(0), rvf, 40, 30));
        first.AddTextField(textWithDocument(charts.GetChart(0), partly, 200, 30));
        TRVTField own(charts.GetChart(0));
        PLATFORM::RichDocument document;
        document.setPlainText("own text");
        own.StoreFrom(document);
        first.AddTextField(own);
        charts.GetChartInfos(1).AddTextField(textWithDocument(charts.GetChart(1), "\x05\x00garbage", 60, 80));
        source.SaveChartFile(ZBL::Path(path));
    }

    // File > Open: one warning for the file, naming each such text object
    TChart2DForm * w = makeWindow();
    dialogs.choose({ path });
    boxes.answer(mrOk);
    trigger(w, "act_OpenChart");
    ASSERT_EQ(2u, w->GetChartManager().GetChartCount());
    // Three of the four text objects are affected, yet there is one message for the whole file.
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Warning", boxes.calls[0].caption);
    EXPECT_EQ(PLATFORM::MsgDlgType::Warning, boxes.calls[0].type);
    const std::string & text = boxes.calls[0].text;
    // The message counts charts and text objects from 1, while the code counts from 0: index 0 is
    // "Chart 1".
    const std::string name0 = "Chart 1 \"" + w->GetChartManager().GetChartInfos(0).GetName() + "\", ";
    const std::string name1 = "Chart 2 \"" + w->GetChartManager().GetChartInfos(1).GetName() + "\", ";
    EXPECT_NE(std::string::npos, text.find("'" + path + "'")) << text;
    EXPECT_NE(std::string::npos,
              text.find(name0 + "text object 1 (PosX: 40  PosY: 30): its text was read without its formatting."))
        << text;
    EXPECT_NE(std::string::npos, text.find(name0 + "text object 2 (PosX: 200  PosY: 30): only part of its text was "
                                                   "read (pictures, tables and other objects are left out)."))
        << text;
    EXPECT_NE(std::string::npos,
              text.find(name1 + "text object 1 (PosX: 60  PosY: 80): its text could not be read and is shown empty."))
        << text;
    // The third object of the first chart holds "own text" and was stored by the present editor,
    // so its number must not occur.
    EXPECT_EQ(std::string::npos, text.find("text object 3")) << "a text of this program is not named";

    // the text objects show what was read, and a save keeps the documents as they were
    PLATFORM::RichDocument shown;
    // Index 1 is text object 2, the one read in part. What is shown equals the readable line
    // alone, with nothing of the picture item.
    EXPECT_TRUE(w->GetChartManager().GetChartInfos(0).GetTextField(1).LoadInto(shown));
    EXPECT_EQ("Heat flux", shown.plainText());
    // Saves over the same file after a text was loaded for display, which must not have replaced
    // the stored document by what could be read of it.
    ASSERT_TRUE(w->WriteChartFile(ZBL::Path(path)));
    TChart2DForm * again = new TChart2DForm(nullptr, seams);
    // The documents are still in the older format, so opening the file again brings the same
    // warning and needs another answer.
    boxes.answer(mrOk);
    ASSERT_TRUE(again->OpenChartFile(ZBL::Path(path), KX::KurvexCallBacks()));
    // Compared byte for byte with the original, including the item that could not be shown.
    EXPECT_EQ(partly, again->GetChartManager().GetChartInfos(0).GetTextField(1).documentBytes());
    EXPECT_EQ(2u, boxes.calls.size());
    again->close();
    settle();
}

} // namespace

// --- chart management ---------------------------------------------------------------

namespace {

/*! A number field of what a chart file keeps, reached in a window. */
struct ChartFileNumber {
    const char * name;
    // Returns a reference, so one function serves both directions: it sets the number in the
    // window that writes the file and reads it back in the window that opened it.
    std::function<int &(TChart2DForm &)> field;
    int lo;     ///< the range it is drawn and kept in
    int hi;
};

// The reference points into the window's own data and is valid only as long as the window and its
// first chart exist.
PLATFORM::ChartModel & firstChart(TChart2DForm & w) { return *w.GetChartManager().GetChart(0); }
PLATFORM::ChartAxis & leftAxis(TChart2DForm & w) { return firstChart(w).axis(PLATFORM::AxisKind::Left); }
// Needs at least one arrow in the first chart; at() throws otherwise. The test below adds one
// before it saves.
TArrowLines & firstArrow(TChart2DForm & w) { return w.GetChartManager().GetChartInfos(0).GetArrowLines().at(0); }

/*! Whether the picture shows the colour \a c (0xBBGGRR) somewhere. */
bool shows(const QImage & image, PLATFORM::TColor c) {
    // The lowest byte is red and the third is blue, the reverse of Qt's order. For 0x336699 this
    // gives red 0x99, green 0x66 and blue 0x33, which Qt holds as 0x996633 plus the opaque alpha
    // byte.
    const QRgb wanted = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    // The alpha byte is masked out of both sides, and the search ends at the first pixel that
    // matches exactly. Blended edge pixels do not count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

TEST_F(ChartWindowFiles, NumbersAtTheEdgesInASavedChartFileOpenDrawnInTheirRanges) {
    // A chart file edited by hand or damaged may hold any number in a field:
    // a series pen 127 pixels wide once took minutes to stroke over a year of
    // hourly values, a contour of 2^31 levels would allocate without end.
    // Each number is written by the window's own save into a real chart
    // file, which a new window opens as the user opens it; the value drawn
    // lies in the field's range and the chart shows its curve.
    using PLATFORM::AxisKind;
    // Each row names a field, how to reach it, and the lowest and highest value it may have after
    // opening. The ranges include both ends.
    const ChartFileNumber fields[] = {
        { "series pen width", [](TChart2DForm & w) -> int & { return firstChart(w).series(0).pen.width; }, 0, 10 },
        { "series pen style", [](TChart2DForm & w) -> int & { return firstChart(w).series(0).pen.style; }, 0, 6 },
        { "series pen mode", [](TChart2DForm & w) -> int & { return firstChart(w).series(0).pen.mode; }, 0, 15 },
        { "point size", [](TChart2DForm & w) -> int & { return firstChart(w).series(0).pointer.size; }, 0, 40 },
        { "point height", [](TChart2DForm & w) -> int & { return firstChart(w).series(0).pointer.vertSize; }, -1, 40 },
        { "line height in 3D", [](TChart2DForm & w) -> int & {
              return dynamic_cast<PLATFORM::LineSeries &>(firstChart(w).series(0)).lineHeight; }, -10000, 10000 },
        { "axis pen width", [](TChart2DForm & w) -> int & { return leftAxis(w).axisPen.width; }, 0, 10 },
        { "grid pen width", [](TChart2DForm & w) -> int & { return leftAxis(w).gridPen.width; }, 0, 10 },
        { "axis label font size", [](TChart2DForm & w) -> int & { return leftAxis(w).labelFont.size; }, 1, 400 },
        { "axis title font size", [](TChart2DForm & w) -> int & { return leftAxis(w).titleFont.size; }, 1, 400 },
        { "axis tick length", [](TChart2DForm & w) -> int & { return leftAxis(w).tickLength; }, -10000, 10000 },
        { "minor tick count", [](TChart2DForm & w) -> int & { return leftAxis(w).minorTickCount; }, 0, 100 },
        { "axis label angle", [](TChart2DForm & w) -> int & { return leftAxis(w).labelAngle; }, -360, 360 },
        { "axis labels size", [](TChart2DForm & w) -> int & { return leftAxis(w).labelsSize; }, 0, 10000 },
        { "title font size", [](TChart2DForm & w) -> int & { return firstChart(w).title.font.size; }, 1, 400 },
        { "title frame width", [](TChart2DForm & w) -> int & { return firstChart(w).title.frame.width; }, 0, 10 },
        { "title shadow size", [](TChart2DForm & w) -> int & { return firstChart(w).title.shadow.horizSize; },
          -10000, 10000 },
        { "title position", [](TChart2DForm & w) -> int & { return firstChart(w).title.left; }, -100000, 100000 },
        { "legend font size", [](TChart2DForm & w) -> int & { return firstChart(w).legend.font.size; }, 1, 400 },
        { "legend shadow size", [](TChart2DForm & w) -> int & { return firstChart(w).legend.shadowSize; },
          -10000, 10000 },
        { "legend symbol width", [](TChart2DForm & w) -> int & { return firstChart(w).legend.symbolWidth; }, 0, 10000 },
        { "legend margin", [](TChart2DForm & w) -> int & { return firstChart(w).legend.vertMargin; }, 0, 10000 },
        { "legend first item", [](TChart2DForm & w) -> int & { return firstChart(w).legend.firstValue; }, 0, 1000000 },
        { "plot frame width", [](TChart2DForm & w) -> int & { return firstChart(w).frame.width; }, 0, 10 },
        { "left margin", [](TChart2DForm & w) -> int & { return firstChart(w).marginLeft; }, 0, 10000 },
        { "bottom margin", [](TChart2DForm & w) -> int & { return firstChart(w).marginBottom; }, 0, 10000 },
        { "3D zoom", [](TChart2DForm & w) -> int & { return firstChart(w).view3D.zoom; }, 0, 1000 },
        { "3D depth", [](TChart2DForm & w) -> int & { return firstChart(w).view3D.chart3DPercent; }, 1, 100 },
        { "gradient balance", [](TChart2DForm & w) -> int & { return firstChart(w).backGradient.balance; }, 0, 100 },
        { "arrow pen width", [](TChart2DForm & w) -> int & { return firstArrow(w).penWidth; }, 0, 10 },
        { "arrow head width", [](TChart2DForm & w) -> int & { return firstArrow(w).headWidth; }, 0, 10000 },
        { "arrow end", [](TChart2DForm & w) -> int & { return firstArrow(w).end.x; }, -100000, 100000 },
        { "window axis pen width", [](TChart2DForm & w) -> int & {
              return w.GetChartManager().GetPenStyles().pens[ChartPenStyles::AxisLine].width; }, 0, 10 },
        { "window chart font size", [](TChart2DForm &) -> int & {
              return single::KurvexGlobals::instance()->chartFonts().fonts[0].size; }, 1, 400 },
    };
    // The two limits of int lie outside all the ranges, while the others fall inside some and
    // outside others: 127 is too wide for a pen (0 to 10) but a valid 3D zoom (0 to 1000), and -1
    // is allowed only where a range goes below zero.
    const int values[] = { 0, -1, 127, 100001, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };
    // The chart fonts belong to the whole process, not to a window, so a changed size would carry
    // over into later rounds and tests. This copy is what they are reset to.
    const CChartFonts fontsBefore = single::KurvexGlobals::instance()->chartFonts();
    // Numbers the files so that no two rounds share one: 34 fields times 6 values use 1 to 204,
    // and the 9 rounds with axis limits go on up to 213.
    int n = 0;
    for (const ChartFileNumber & f : fields) {
        for (int value : values) {
            SCOPED_TRACE(std::string(f.name) + " = " + std::to_string(value));
            const std::string path = folder.str() + "/edge" + std::to_string(++n) + ".cht";
            {
                TChart2DForm source(nullptr, seams);
                ASSERT_EQ(0, source.LoadDataFiles({ ZBL::Path(files.temperatureSeries) }));
                // The data file brings no arrow, and the arrow rows of the table need one to
                // reach.
                source.GetChartManager().GetChartInfos(0).GetArrowLines().push_back(TArrowLines(10, 10, 60, 40, 2, 4, 4));
                f.field(source) = value;
                source.SaveChartFile(ZBL::Path(path));
            }
            // Reset between saving and opening, so that a font size found afterwards was read from
            // the file and is not left over from the window that wrote it.
            single::KurvexGlobals::instance()->chartFonts() = fontsBefore;
            TChart2DForm * opened = new TChart2DForm(nullptr, seams);
            ASSERT_TRUE(opened->OpenChartFile(ZBL::Path(path), KX::KurvexCallBacks()));
            const int read = f.field(*opened);
            EXPECT_GE(read, f.lo);
            EXPECT_LE(read, f.hi);
            // An out-of-range number may end anywhere in the range, but a valid one must come back
            // unchanged. A zoom of 127 has to be read as 127.
            if (value >= f.lo && value <= f.hi)
                EXPECT_EQ(value, read) << "a value in range is kept";
            PLATFORM::ChartModel & chart = firstChart(*opened);
            PLATFORM::ChartView * view = opened->ViewOf(&chart);
            ASSERT_NE(nullptr, view);
            view->resize(720, 520);
            // Converted to a format with plain 32-bit pixels, so that the colours can be compared
            // directly.
            const QImage image = view->toPixmap(720, 520).toImage().convertToFormat(QImage::Format_RGB32);
            // Uses the pen colour of the opened chart. The curve has to stay visible whatever
            // number was stored, for example with a pen width of 0.
            EXPECT_TRUE(shows(image, chart.series(0).penColor())) << "the curve is drawn";
            // Without this a modified window could ask about saving while it closes. Closing and
            // settling in each round keeps the windows from piling up.
            opened->SetModified(false);
            opened->close();
            settle();
            // Opening the file may have replaced the shared fonts again, so they are reset before
            // the next round.
            single::KurvexGlobals::instance()->chartFonts() = fontsBefore;
        }
    }

    // axis limits and increment that are no finite numbers: scaled by the view
    const double limits[] = { std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity() };
    for (double value : limits) {
        // 0 stands for the minimum, 1 for the maximum and 2 for the increment; one of them is
        // replaced in each round.
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE("axis limit " + std::to_string(which) + " = " + std::to_string(value));
            const std::string path = folder.str() + "/limit" + std::to_string(++n) + ".cht";
            {
                TChart2DForm source(nullptr, seams);
                ASSERT_EQ(0, source.LoadDataFiles({ ZBL::Path(files.temperatureSeries) }));
                PLATFORM::ChartAxis & axis = leftAxis(source);
                // With the automatic flags off, the limits set here are the ones in force, so the
                // bad number really belongs to the axis that is saved.
                axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
                // The other limits stay ordinary. In round 1 the axis runs from 0 to the bad
                // number, in round 0 from the bad number to 40.
                axis.minimum = 0;
                axis.maximum = 40;
                (which == 0 ? axis.minimum : which == 1 ? axis.maximum : axis.increment) = value;
                source.SaveChartFile(ZBL::Path(path));
            }
            TChart2DForm * opened = new TChart2DForm(nullptr, seams);
            ASSERT_TRUE(opened->OpenChartFile(ZBL::Path(path), KX::KurvexCallBacks()));
            const PLATFORM::ChartAxis & axis = leftAxis(*opened);
            // All three are checked in each round, since a bad limit must not spread into the
            // other numbers of the axis.
            EXPECT_TRUE(std::isfinite(axis.minimum));
            EXPECT_TRUE(std::isfinite(axis.maximum));
            EXPECT_TRUE(std::isfinite(axis.increment));
            PLATFORM::ChartModel & chart = firstChart(*opened);
            PLATFORM::ChartView * view = opened->ViewOf(&chart);
            ASSERT_NE(nullptr, view);
            const QImage image = view->toPixmap(720, 520).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(shows(image, chart.series(0).penColor())) << "the curve is drawn";
            opened->SetModified(false);
            opened->close();
            settle();
        }
    }
}

namespace {

// Adds helpers for tests that work on charts and data sets inside one window, where data often has
// to be present without a chart of its own.
class ChartManagement : public ChartWindowFiles {
protected:
    // Puts the file into the data manager only; no chart is made from it. A valid id is greater
    // than 0, and a failure is reported with its text while the id is still returned.
    int addFile(TChart2DForm * w, const std::string & file) {
        std::string error;
        const int id = w->GetDataManager().addFile(ZBL::Path(file), ZBL::Path(), error);
        EXPECT_GT(id, 0) << error;
        return id;
    }
    // Takes the unit from the data set behind the first series, so the chart needs at least one
    // series. Returns 0 when that series has no data set.
    unsigned unitOfChart(TChart2DForm * w, int index) {
        PLATFORM::ChartModel * chart = w->GetChartManager().GetChart(index);
        const DimOutp * data = w->GetDataManager().GetDataOfSeries(chart, &chart->series(0));
        return data == nullptr ? 0 : data->header().valueUnit().id();
    }
};

// The ids are given in mixed order together with a profile and an id that does not exist, to show
// that only time series count and that the order of the charts comes from their units.
TEST_F(ChartManagement, ChartsFromIdsAreGroupedByUnitTheLargerUnitFirst) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ ZBL::Path(files.temperatureSeries) }, false));
    ChartManager & charts = w->GetChartManager();
    const int h = addFile(w, files.humiditySeries);
    const int t = addFile(w, files.temperatureSeries);
    const int p = addFile(w, files.temperatureProfile);

    // no time series: nothing changes
    w->CreateChartFromDataIds({ p, 999999 });
    EXPECT_EQ(1u, charts.GetChartCount());
    EXPECT_EQ(0, charts.GetCurrentChartIndex());

    // Two time series with different units remain of the four ids. They make two charts, so 1 + 2
    // = 3, and the last one becomes current.
    w->CreateChartFromDataIds({ h, 999999, p, t });
    ASSERT_EQ(3u, charts.GetChartCount());
    EXPECT_EQ(2, charts.GetCurrentChartIndex());
    // The humidity id comes first in the call, so an order taken from the ids alone is not what is
    // asked for here: the larger unit id has to come first.
    EXPECT_GT(unitOfChart(w, 1), unitOfChart(w, 2));
    EXPECT_NE(nullptr, w->ViewOf(charts.GetChart(1)));
}

TEST_F(ChartManagement, ProfileCutLinesMakeOneChartOfAllCuts) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ ZBL::Path(files.temperatureSeries) }, false));
    const int p = addFile(w, files.temperatureProfile);
    TCut3DInfoStruct cut;
    cut.profileId = p;
    cut.direction = 1;
    // Three lines give three series, all in the one new chart.
    cut.lines = { 0, 3, 7 };
    w->CreateProfileCutLines(cut);
    ChartManager & charts = w->GetChartManager();
    ASSERT_EQ(2u, charts.GetChartCount());
    EXPECT_EQ(1, charts.GetCurrentChartIndex());
    EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(*charts.GetChart(1)));

    // not a profile, or no lines: nothing
    cut.profileId = 999999;
    w->CreateProfileCutLines(cut);
    cut.profileId = p;
    cut.lines.clear();
    w->CreateProfileCutLines(cut);
    EXPECT_EQ(2u, charts.GetChartCount());
}

TEST_F(ChartManagement, SwitchingCommandsOffKeepsThePopupsStateForSwitchingOn) {
    TChart2DForm * w = windowWithCharts();
    // One popup is switched off beforehand. The test can then tell restoring the earlier state
    // from simply switching all popups on.
    w->LegendPopup->setAutoPopup(false);
    w->SetCommandsEnabled(false);
    EXPECT_FALSE(w->ToolBar1->isEnabled());
    EXPECT_FALSE(w->ToolBar2->isEnabled());
    for (QAction * item : w->ChartMainMenu->actions())
        EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(w->ChartPopup->autoPopup());
    // a second switch-off leaves what was stored
    w->SetCommandsEnabled(false);
    w->SetCommandsEnabled(true);
    EXPECT_TRUE(w->ToolBar1->isEnabled());
    EXPECT_TRUE(w->ChartPopup->autoPopup());
    // Off before, and off again: the state is given back as it was, not set to on.
    EXPECT_FALSE(w->LegendPopup->autoPopup());
    for (QAction * item : w->ChartMainMenu->actions())
        EXPECT_TRUE(item->isEnabled());
}

TEST_F(ChartManagement, NewChartOfTheFileMenuLoadsTheFilesChosenInTheOpenFileDialog) {
    TChart2DForm * w = windowWithCharts();
    // The menu is found by its object name, so renaming that object breaks the lookup.
    QMenu * file = w->ChartMainMenu->findChild<QMenu *>("File1");
    ASSERT_NE(nullptr, file);
    ASSERT_FALSE(file->actions().isEmpty());
    // The menu item is an action separate from the command, with a caption of its own, which is
    // why its enabled state has to be checked below.
    QAction * item = file->actions().front();
    EXPECT_EQ("New Chart...", item->text().toStdString());
    // the tool bar keeps the command's own caption
    EXPECT_EQ("New Chart", w->Command("act_NewChart")->text().toStdString());

    dialogs.choose({ files.humiditySeries });
    item->trigger();
    // The two charts of the window and one for the chosen file; the new chart is added, not put in
    // place of the others.
    EXPECT_EQ(3u, w->GetChartManager().GetChartCount());
    ASSERT_EQ(1u, dialogs.calls.size());
    const PLATFORM::FileDialogOptions & shown = dialogs.calls[0].second;
    EXPECT_EQ("Open File", shown.title);
    EXPECT_EQ("*.dat; *.txt; *.out; *.q6o; *.q6b; *.ccd; *.cli", shown.fileName);
    EXPECT_EQ("Open", shown.acceptLabel);
    EXPECT_EQ("Search in:", shown.lookInLabel);
    // A cancelled dialog must leave the number of charts at 3.
    dialogs.cancel();
    item->trigger();
    EXPECT_EQ(3u, w->GetChartManager().GetChartCount());

    // the menu item follows the command's state
    w->Command("act_NewChart")->setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    w->Command("act_NewChart")->setEnabled(true);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ChartManagement, AddDataPutsTheChosenSeriesOnItsAxisAndMarksTheWindowChanged) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ ZBL::Path(files.temperatureSeries) }, false));
    // Only makes the data set available for the dialog; the chart still shows one series.
    addFile(w, files.humiditySeries);
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    ASSERT_NE(nullptr, chart);
    // Loading the file marked the window as changed. The flag is cleared so that the later checks
    // speak only of the dialog.
    w->SetModified(false);

    // cancelled: the chart stays as it was
    runner.closeWith(mrCancel);
    trigger(w, "act_AddData");
    EXPECT_EQ(std::vector<std::string>{ "ChangeDatDlg" }, runner.forms);
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    EXPECT_FALSE(w->IsModified());

    // the humidity series goes on the right axis, which takes its title
    runner.script([](PLATFORM::ModalForm & f) {
        TChangeDatDlg & d = static_cast<TChangeDatDlg &>(f);
        d.SelectRows(2, 2);
        d.strngrd_availableDataClick();
        EXPECT_EQ(1, d.rg_AxisAssign->ItemIndex());
        d.DisplayBtn->click();
    });
    trigger(w, "act_AddData");
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    // Index 1 is the second data series, the one just added.
    const PLATFORM::ChartSeries * added = ChartSeriesHelpers::GetDataSeries(*chart, 1);
    EXPECT_EQ(PLATFORM::AxisKind::Right, added->vertAxis);
    const DimOutp * humidity = w->GetDataManager().GetDataOfSeries(chart, added);
    ASSERT_NE(nullptr, humidity);
    EXPECT_EQ(files.humiditySeries, humidity->sourceText());
    EXPECT_FALSE(chart->axis(PLATFORM::AxisKind::Right).title.empty());
    // The right axis must get a title for the humidity data and not a copy of the one on the left.
    EXPECT_NE(chart->axis(PLATFORM::AxisKind::Left).title, chart->axis(PLATFORM::AxisKind::Right).title);
    EXPECT_TRUE(w->IsModified());
}

// Kept outside the test because the callback is a plain function and cannot capture a local
// variable.
int captionCalls = 0;
void onCaption(int, void *) { ++captionCalls; }

TEST_F(ChartManagement, TheCaptionFollowsThePathOnlyForAHostThatAsked) {
    TChart2DForm * w = windowWithCharts();
    // The path need not exist, because only the caption is made from it and no file is opened.
    w->GetChartManager().SetChartFilePath(ZBL::Path("/some/folder/chart.cht"));
    const QString before = w->windowTitle();
    // No host has set a callback yet, so even a call with true must leave the caption alone.
    w->ShowChartFilePath(true);
    EXPECT_EQ(before, w->windowTitle());
    // The counter outlives a test run, so it starts again from 0 here.
    captionCalls = 0;
    KX::KurvexCallBacks host;
    host.userData = &captionCalls;
    host.captionChanged = &onCaption;
    w->hostCallBacks = host;
    // With a host in place, false still must not report anything. The call with true then reports
    // once and puts the file name at the end of the caption.
    w->ShowChartFilePath(false);
    EXPECT_EQ(0, captionCalls);
    w->ShowChartFilePath(true);
    EXPECT_EQ(1, captionCalls);
    EXPECT_TRUE(w->windowTitle().endsWith("chart.cht"));
}

} // namespace
