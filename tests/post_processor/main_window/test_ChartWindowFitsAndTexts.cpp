// The chart window of "Kurvex <file>" in small and growing sizes, its second
// tool bar floating, and the texts of its file dialogs and of the main
// window's open dialog as the real file dialogs show them.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "platform/gui/ChartView.h"
#include "platform/gui/QtFileDialogs.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/FileDialogWatch.h"

namespace chart_window_fits_and_texts {

using PLATFORM::FileDialogOptions;
using PLATFORM::FileDialogs;

class ChartWindowFitsAndTexts : public KurvexFormFixture {
protected:
    ChartWindowFitsAndTexts() : KurvexFormFixture("fits_texts") {}

    static bool waitFor(const std::function<bool()> & done, int ms = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    /*! The texts the real file dialog shows for \a options: its five
        labels as it keeps them and whether a visible label or button of
        the dialog reads each. */
    struct Shown {
        bool        shown = false;
        std::string accept, reject, fileType, fileName, lookIn, title;
        std::vector<std::string> visible;   ///< texts of the visible labels and buttons
    };
    static Shown shownBy(FileDialogs::Kind kind, const FileDialogOptions & options) {
        Shown seen;
        test_support::lookAtNextFileDialog([&seen](QFileDialog & d) {
            seen.shown = true;
            seen.accept = d.labelText(QFileDialog::Accept).toStdString();
            seen.reject = d.labelText(QFileDialog::Reject).toStdString();
            seen.fileType = d.labelText(QFileDialog::FileType).toStdString();
            seen.fileName = d.labelText(QFileDialog::FileName).toStdString();
            seen.lookIn = d.labelText(QFileDialog::LookIn).toStdString();
            seen.title = d.windowTitle().toStdString();
            for (const QLabel * label : d.findChildren<QLabel *>())
                if (label->isVisible())
                    seen.visible.push_back(label->text().toStdString());
            for (const QPushButton * button : d.findChildren<QPushButton *>())
                if (button->isVisible())
                    seen.visible.push_back(button->text().toStdString());
        });
        PLATFORM::QtFileDialogs dialogs;
        if (kind == FileDialogs::Kind::SaveFile)
            dialogs.saveFile(options);
        else if (kind == FileDialogs::Kind::OpenFiles)
            dialogs.openFiles(options);
        else
            dialogs.openFile(options);
        return seen;
    }
};

/*! Open Chart, Save as... and Export Chart... of the chart window and the
    main window's Open... (each cancelled): the file dialog each opens
    reads "Search in:" (open) or "Save in:" (save, export), "File Name" and
    "File Type", with "Open"/"Cancel" (open), "&Save"/"&Cancel" (Save
    as...) or "Save"/"Cancel" (Export Chart...), under its title; the real
    dialog shows those texts on its labels, buttons and frame. */
TEST_F(ChartWindowFitsAndTexts, TheFileDialogsReadAsTheirCommandsName) {
    TChart2DForm & w = openOnCommandLine(files.temperatureSeries);
    struct Case {
        const char * command;
        bool         mainWindow;
        const char * accept;
        const char * reject;
        const char * lookIn;
        const char * title;
    };
    const std::vector<Case> cases = { { "act_OpenChart", false, "Open", "Cancel", "Search in:", "Open Chart File" },
                                      { "act_SaveAsChart", false, "&Save", "&Cancel", "Save in:", "Save As Dialog" },
                                      { "act_ExportChart", false, "Save", "Cancel", "Save in:", "Export Chart" },
                                      { "act_LoadChart", true, "Open", "Cancel", "Search in:", "Open Chart File" } };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.command);
        // the chart opened has not been changed: no question before the dialog
        w.modified = false;
        dialogs.cancel();
        const std::size_t before = dialogs.calls.size();
        QAction * action = c.mainWindow ? form->Command(c.command) : w.Command(c.command);
        ASSERT_NE(nullptr, action);
        action->trigger();
        settle();
        ASSERT_EQ(before + 1, dialogs.calls.size()) << "one file dialog";
        const FileDialogs::Kind kind = dialogs.calls.back().first;
        const FileDialogOptions & options = dialogs.calls.back().second;
        EXPECT_EQ(c.accept, options.acceptLabel);
        EXPECT_EQ(c.reject, options.rejectLabel);
        EXPECT_EQ(c.lookIn, options.lookInLabel);
        EXPECT_EQ("File Name", options.fileNameLabel);
        EXPECT_EQ("File Type", options.fileTypeLabel);

        const Shown seen = shownBy(kind, options);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(c.accept, seen.accept);
        EXPECT_EQ(c.reject, seen.reject);
        EXPECT_EQ(c.lookIn, seen.lookIn);
        EXPECT_EQ("File Name", seen.fileName);
        EXPECT_EQ("File Type", seen.fileType);
        EXPECT_EQ(c.title, seen.title);
        for (const std::string & text : { std::string(c.accept), std::string(c.reject), std::string(c.lookIn),
                                          std::string("File Name"), std::string("File Type") })
            EXPECT_NE(seen.visible.end(), std::find(seen.visible.begin(), seen.visible.end(), text))
                << "no visible label or button reads \"" << text << "\"";
        for (const char * qtText : { "Look in:", "File name:", "Files of type:" })
            EXPECT_EQ(seen.visible.end(), std::find(seen.visible.begin(), seen.visible.end(), qtText)) << qtText;
    }
}

/*! The chart window narrower than the width it states hides its side tool
    bar, and shows it again (as wide as its buttons) when it grows; lower
    than the height it states, it hides its first tool bar and its status
    bar, so that the chart keeps its room. */
TEST_F(ChartWindowFitsAndTexts, ASmallWindowHidesItsBarsAndShowsThemWhenItGrows) {
    TChart2DForm & w = openOnCommandLine(files.temperatureSeries);
    w.resize(600, 500);
    settle();
    ASSERT_TRUE(w.ToolBar2Dock->isVisible());
    ASSERT_TRUE(w.ToolBar1->isVisible());
    const int barWidth = w.ToolBar2Dock->width();
    struct Step {
        int  width, height;
        bool side, top;     // the side tool bar, the first tool bar and status bar shown
    };
    const std::vector<Step> steps = { { TChart2DForm::SIDE_BAR_LEAST_WIDTH - 1, 500, false, true },
                                      { 80, 584, false, true },
                                      { 300, 400, true, true },
                                      { 300, TChart2DForm::BARS_LEAST_HEIGHT - 1, true, false },
                                      { 104, 110, false, false },
                                      { 600, 500, true, true } };
    for (const Step & s : steps) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        w.resize(s.width, s.height);
        settle();
        EXPECT_EQ(s.side, w.ToolBar2Dock->isVisible());
        EXPECT_EQ(s.top, w.ToolBar1->isVisible());
        EXPECT_EQ(s.top, w.StatusBar->isVisible());
        // the chart takes the room the bars leave
        PLATFORM::ChartView & v = view(w);
        EXPECT_GE(v.width(), s.side ? s.width - std::max(barWidth, s.width / 3) - 8 : s.width - 8) << v.width();
    }
    EXPECT_EQ(barWidth, w.ToolBar2Dock->width()) << "the side tool bar as wide as before";
}

/*! The second tool bar docked at the bottom, dragged over the bottom panel
    (which makes it as low as a docked bar) and let go floating, or floated
    by its float button: it floats whole, every one of its commands shown
    inside the floating window. */
TEST_F(ChartWindowFitsAndTexts, AFloatingToolBarShowsAllItsCommands) {
    TChart2DForm & w = openOnCommandLine(files.temperatureSeries);
    w.resize(700, 560);
    w.show();
    settle();
    const auto allShown = [&w](const char * when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(w.ToolBar2Dock->isFloating());
        ASSERT_TRUE(waitFor([&]() { return w.ToolBar2Dock->height() >= w.ToolBar2Dock->sizeHint().height(); }, 2000))
            << w.ToolBar2Dock->width() << " x " << w.ToolBar2Dock->height();
        const QRect inside = w.ToolBar2->rect();
        int commands = 0;
        for (QAction * action : w.ToolBar2->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            QWidget * button = w.ToolBar2->widgetForAction(action);
            ASSERT_NE(nullptr, button) << action->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
            EXPECT_TRUE(inside.contains(QRect(button->mapTo(w.ToolBar2, QPoint(0, 0)), button->size())))
                << action->text().toStdString() << " outside the floating bar";
            ++commands;
        }
        EXPECT_GE(commands, 8);
    };
    // docked at the bottom, dragged over the bottom panel, let go outside it
    w.addDockWidget(Qt::BottomDockWidgetArea, w.ToolBar2Dock);
    settle();
    w.ToolBar2Dock->setFloating(true);
    settle();
    QTest::qWait(50);
    w.DockPanelDockOver(Qt::BottomDockWidgetArea, w.ToolBar2Dock, TChart2DForm::DockState::Enter);
    w.DockPanelDockOver(Qt::BottomDockWidgetArea, w.ToolBar2Dock, TChart2DForm::DockState::Leave);
    // as low as a docked bar (or its least height)
    ASSERT_LT(w.ToolBar2Dock->height(), w.ToolBar2Dock->sizeHint().height() / 2);
    QTest::mouseRelease(w.ToolBar2Dock, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    settle();
    allShown("let go over the status bar");

    // docked again at the bottom, then the float button
    w.ToolBar2Dock->setFloating(false);
    w.addDockWidget(Qt::BottomDockWidgetArea, w.ToolBar2Dock);
    settle();
    w.ToolBar2Dock->setFloating(true);
    settle();
    allShown("the float button");
}

} // namespace chart_window_fits_and_texts

