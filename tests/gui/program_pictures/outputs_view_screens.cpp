// Pictures of the outputs view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view, where the main window's arrangement put it on the
// screen of 1920 x 1080, is pictured on each of its three pages, with the
// first two rows selected where the page has them, and every column shows
// its texts whole. Arguments: examples folder, project file name, folder of
// the pictures. Exit code 0 when all three were written.

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/commands/MorGlobals.h"
#include "gui/outputs/OutputsViewModel.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"
#include "tests/gui/WholeTexts.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

int outputsViewScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "outputs_view_screens", OutputsViewModel::NUM_PAGES,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        if (currentProject == nullptr)
            throw std::runtime_error("the project did not open");
        TMorOutputsForm & view = *MorOutputsForm;
        main.ActionViewOutputsExecute();
        view.raise();
        const char * const names[] = { "files", "formats", "grids" };
        int written = 0;
        for (int page = 0; page < OutputsViewModel::NUM_PAGES; ++page) {
            view.setActivePage(static_cast<OutputsViewModel::Page>(page));
            view.selectRows(1, 2);
            screenshot_program::settle(200);
            const std::string path = (pictures / (stem + "_outputs_" + names[page] + ".png")).string();
            PLATFORM::saveWindowPng(view, path);
            picture_content::requireContent(path);
            // the formats' number cells in the colours of their quantities
            if (page == OutputsViewModel::FORMATS) {
                std::vector<QColor> quantities;
                for (const MorOutputFormat & f : currentProject->outputs.formats)
                    quantities.push_back(PLATFORM::toQColor(OutputsViewModel::quantityColour(f.type, f.quantity)));
                picture_content::requireColours(path, quantities, "the formats' quantities");
            }
            if (OutputsViewModel::count(currentProject, static_cast<OutputsViewModel::Page>(page)) == 0)
                throw std::runtime_error(std::string("the example has no ") + names[page]);
            // every column's texts whole, the headings included (the text
            // begins one pixel into its cell)
            const PLATFORM::StringGrid & grid = *view.grid(static_cast<OutputsViewModel::Page>(page));
            for (int col = 0; col < grid.ColCount(); ++col)
                whole_texts::requireWholeColumn(
                    grid, col, 0, [&grid, col](int row) { return PLATFORM::qtText(grid.Cells(col, row)); }, 1,
                    std::string("the outputs view's ") + names[page]);
            ++written;
        }
        return written;
    });
}
