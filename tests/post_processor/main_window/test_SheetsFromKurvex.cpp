// The data sheets as the user reaches them in Kurvex: a result file opened
// from the command line, its chart's Data > Spreadsheet... (for a fit, the
// series list's "Spreadsheet"), rows chosen with the mouse and the grid's
// popup menu.

#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/analysis/dialogs/GridSheetForm.h"
#include "post_processor/analysis/dialogs/TApproSheetForm.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"

namespace sheets_from_kurvex {

class SheetsFromKurvex : public KurvexFormFixture {
protected:
    SheetsFromKurvex() : KurvexFormFixture("kurvex_sheets") {}

    /*! The centre of cell (col, row) of the sheet's grid, in its viewport. */
    static QPoint cellCentre(const GridSheetForm & sheet, int col, int row) {
        return sheet.DataGrid1->visualRect(sheet.DataGrid1->model()->index(row, col)).center();
    }

    /*! A right click on cell (col, row) and the click on the item named
        \a item of the popup menu that opens. */
    static void popupCommand(GridSheetForm & sheet, int col, int row, const char * item) {
        QWidget * viewport = sheet.DataGrid1->viewport();
        const QPoint at = cellCentre(sheet, col, row);
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menuEvent);
        ASSERT_TRUE(sheet.popup->isVisible()) << "the right click opens no popup menu";
        QAction * action = sheet.popup->findChild<QAction *>(item);
        ASSERT_NE(nullptr, action) << item;
        QTest::mouseClick(sheet.popup, Qt::LeftButton, Qt::NoModifier,
                          sheet.popup->actionGeometry(action).center());
        QApplication::processEvents();
        EXPECT_FALSE(sheet.popup->isVisible());
    }
};

} // namespace sheets_from_kurvex

using namespace sheets_from_kurvex;

// "&Copy Selection" of every sheet kind: the block the user marked with the
// mouse (a click on its first cell, a shift-click on its last; in the sheets
// of time series and fits a click marks the whole row) goes to the clipboard
// in the sheet's own form, after "Copy &Table" put the whole table there.
TEST_F(SheetsFromKurvex, CopySelectionPutsTheMarkedRowsOnTheClipboard) {
    using Expected = std::function<std::string(const GridSheetForm &, int top, int bottom, int left, int right)>;
    // the series sheets: each marked row's data cells, each followed by a
    // tab, then a line end
    const Expected rowsOfCells = [](const GridSheetForm & s, int top, int bottom, int, int) {
        std::string text;
        for (int r = top; r <= bottom; ++r) {
            for (int c = 1; c < s.DataGrid1->columnCount(); ++c)
                text += s.DataGrid1->item(r, c)->text().toStdString() + "\t";
            text += "\n";
        }
        return text;
    };
    // the profile and field sheets: the block with its coordinates, a tab
    // before the header row, cells separated by tabs, rows by line ends
    const Expected blockWithCoordinates = [](const GridSheetForm & s, int top, int bottom, int left, int right) {
        const auto cell = [&s](int c, int r) { return s.DataGrid1->item(r, c)->text().toStdString(); };
        std::string text = "\t";
        for (int c = left; c <= right; ++c)
            text += (c > left ? "\t" : "") + cell(c, 0);
        text += "\n";
        for (int r = top; r <= bottom; ++r) {
            text += (r > top ? "\n" : "") + cell(0, r) + "\t";
            for (int c = left; c <= right; ++c)
                text += (c > left ? "\t" : "") + cell(c, r);
        }
        return text;
    };
    struct Row {
        const char * sheet;
        std::string file;
        bool fit;                 // the sheet of a linear fit of the series
        int top, bottom, left, right;
        Expected expected;
    };
    const Row rows[] = {
        {"time series, rows 1 to 3", files.temperatureSeries, false, 1, 3, 1, 2, rowsOfCells},
        {"time series, one row", files.temperatureSeries, false, 2, 2, 2, 2, rowsOfCells},
        {"linear fit, rows 1 to 3", files.temperatureSeries, true, 1, 3, 1, 4, rowsOfCells},
        {"linear fit, one row", files.temperatureSeries, true, 4, 4, 3, 3, rowsOfCells},
        {"profile, a block", files.temperatureProfile, false, 1, 3, 2, 3, blockWithCoordinates},
        {"field, a block", files.temperatureField, false, 2, 3, 1, 2, blockWithCoordinates},
    };
    for (const Row & row : rows) {
        SCOPED_TRACE(row.sheet);
        const bool field = row.file != files.temperatureSeries;
        if (field)
            chooseColourMap();
        TChart2DForm & window = openOnCommandLine(row.file);
        QGuiApplication::clipboard()->clear();
        bool copied = false;
        const PLATFORM::ScriptedModalRunner::Script onSheet = [&](PLATFORM::ModalForm & f) {
            auto & sheet = dynamic_cast<GridSheetForm &>(f);
            if (row.fit)
                EXPECT_NE(nullptr, dynamic_cast<TApproSheetForm *>(&f)) << "not the approximation's sheet";
            sheet.show();
            QApplication::setActiveWindow(&sheet);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            QWidget * viewport = sheet.DataGrid1->viewport();
            popupCommand(sheet, row.left, row.top, "CopyTableItem");
            const std::string table = QGuiApplication::clipboard()->text().toStdString();
            EXPECT_FALSE(table.empty()) << "Copy Table put nothing on the clipboard";

            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(sheet, row.left, row.top));
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCentre(sheet, row.right, row.bottom));
            popupCommand(sheet, row.right, row.bottom, "CopySelItem");
            const std::string expected = row.expected(sheet, row.top, row.bottom, row.left, row.right);
            EXPECT_EQ(expected, QGuiApplication::clipboard()->text().toStdString());
            EXPECT_NE(table, QGuiApplication::clipboard()->text().toStdString()) << "the table is still there";
            copied = true;
            sheet.CancelBtn1->click();
        };
        if (row.fit) {
            // Analyze > Approximations > Linear..., OK; Data > Spreadsheet...
            // lists both lines: the fit chosen, "Spreadsheet"
            runner.script([](PLATFORM::ModalForm & f) { dynamic_cast<TLinRegForm &>(f).OkButton->click(); });
            window.Command("LinearAnalyze")->trigger();
            ASSERT_EQ(0u, runner.pendingScripts());
            runner.script([&](PLATFORM::ModalForm & f) {
                auto & list = dynamic_cast<TSeriesListDialog &>(f);
                // the fit's lines follow the measured one
                ASSERT_GE(list.SelectGrid->rowCount(), 2) << "the fit is not listed";
                const int fitRow = 1;
                list.SelectGrid->selectRow(fitRow);
                runner.script(onSheet);
                list.SpreadButton->click();
                list.CancelButton->click();
            });
        } else {
            runner.script(onSheet);
        }
        window.Command("SpreadsheetDataItem")->trigger();
        EXPECT_TRUE(copied);
        EXPECT_EQ(0u, runner.pendingScripts());
        if (row.fit)
            runner.closeWith(PLATFORM::mrCancel);   // the end offers to save the fit: not saved
        closeProgram();
        EXPECT_EQ(0u, runner.pendingScripts());
    }
}
