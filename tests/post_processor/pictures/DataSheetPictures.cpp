// Pictures of the data sheets on the shared fixture's result files: the
// sheet of the temperature series with a selected block, the sheet of the
// temperature profile, the sheet of the corner's temperature field at a
// later time step and the sheet of a quadratic fit of the temperature.
// Written as PNG files into the folder given on the command line.

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QSpinBox>

#include "platform/gui/Clipboard.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/analysis/LeastSquares.h"
#include "post_processor/analysis/dialogs/TApproSheetForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsheetForm.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

// Loads three result files into one data manager, adds a quadratic fit of the temperature series
// as a fourth data set, and shows each in its own sheet form. The forms run through one shared
// PictureRunner: every block sets the picture's name and a step that operates the sheet, then
// calls ShowData. Name and step must therefore be in place before that call. The data sets are
// passed around by the ids the manager returned, and the function returns 0 only when all four
// pictures were made.
int dataSheetPictures(const QString & folder) {
    test_support::ResultFileCharts workspace;
    const test_support::ResultFileFixture & results = workspace.files;
    DimDataManager & data = workspace.data;
    const int temperature = test_support::addResultFile(data, results.temperatureSeries);
    const int profile = test_support::addResultFile(data, results.temperatureProfile);
    const int field = test_support::addResultFile(data, results.temperatureField);
    // A quadratic fit of the temperature, kept as an approximation of the
    // series (its header copied).
    const Dim2DOutp & source = *data.data2D(temperature);
    // Both vectors are filled in the same pass, so times[i] and values[i] belong to the same point
    // of the series.
    std::vector<double> times, values;
    for (std::uint32_t i = 0; i < source.size(); ++i) {
        times.push_back(source.xValueAsDouble(i));
        values.push_back(source.valueAsDouble(i));
    }
    double a = 0, b = 0, c = 0;
    std::string error;
    // Without a fit there is no fourth sheet to show, so the run ends here before any picture is
    // made.
    if (!least_squares::quadratic(times, values, a, b, c, error)) {
        std::fprintf(stderr, "The fit could not be made: %s\n", error.c_str());
        return 1;
    }
    // The last argument holds one entry of 1.0 for each point of the source, so its length follows
    // the series.
    const int fit = data.addApproximation(source, 2, {{"a=", a}, {"b=", b}, {"c=", c}},
                                          std::vector<double>(source.size(), 1.0));
    data.data(fit)->setName("temperature_QuadReg.out");
    // Puts the field at a known time index, from which the four button clicks in its sheet's step
    // start.
    data.data4D(field)->setTimeIndex(0);

    test_support::PictureRunner runner(folder);
    runner.waitMs = 0;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs files;
    RecordingClipboard clipboard;
    // Holds plain pointers to the local objects above; these are declared before the sheets and so
    // outlive them.
    SheetSeams seams;
    seams.runner = &runner;
    seams.boxes = &boxes;
    seams.clipboard = &clipboard;
    seams.fileDialogs = &files;

    {
        Dim2DOutp & series = *data.data2D(temperature);
        // The selection is set on the data set itself before the sheet opens, and reset afterwards
        // because the data set lives on in the workspace.
        series.setSelection(6, 30);
        TSpreadsheetForm sheet(nullptr, seams);
        runner.name = "data_sheet_time_series.png";
        // The step refers to a sheet that ends with this block; the next block replaces it before
        // the runner is used again.
        runner.step = [&sheet](ModalForm &) {
            sheet.SelectBlock(SheetBlock{1, 9, 2, 14});
            // Comes after the selection so that the picture starts at the first row, wherever
            // selecting left the view.
            sheet.DataGrid1->scrollToTop();
            return int(mrOk);
        };
        sheet.ShowData(&series);
        series.resetSelection();
    }
    {
        TSpreadsh3DForm sheet(nullptr, seams, data);
        runner.name = "data_sheet_profile.png";
        runner.step = [&sheet](ModalForm &) {
            // The spin box gets its value before the button is clicked, and the block is selected
            // last, on the sheet that results.
            sheet.Panel(ProfileSheetModel::axY).startSpin->setValue(4);
            sheet.Panel(ProfileSheetModel::axY).setButton->click();
            sheet.SelectBlock(SheetBlock{5, 3, 8, 6});
            return int(mrOk);
        };
        sheet.ShowData(profile, nullptr, 0, 0, nullptr);
    }
    {
        TSpreadsh4DForm sheet(nullptr, seams, nullptr, data);
        runner.name = "data_sheet_field.png";
        runner.step = [&sheet](ModalForm &) {
            for (int i = 0; i < 4; ++i)
                sheet.ForButtonClick();
            sheet.SelectBlock(SheetBlock{2, 2, 4, 5});
            return int(mrOk);
        };
        sheet.ShowData(nullptr, field, nullptr, nullptr);
    }
    {
        TApproSheetForm sheet(nullptr, seams);
        runner.name = "data_sheet_approximation.png";
        runner.step = [&sheet](ModalForm &) {
            sheet.SelectBlock(SheetBlock{1, 3, 4, 5});
            return int(mrOk);
        };
        sheet.ShowData(data.dataApproximation(fit));
    }
    // The count must equal the number of sheet blocks above: a fifth sheet would make this return
    // 1 until the 4 is raised. It also catches a sheet that left no picture without clearing the
    // runner's ok flag.
    return runner.ok && runner.pictures == 4 ? 0 : 1;
}
