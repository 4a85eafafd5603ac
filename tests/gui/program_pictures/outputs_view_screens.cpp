// Pictures of the outputs view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view is pictured on each of its three pages, with the
// first two rows selected where the page has them. Arguments: examples
// folder, project file name, folder of the pictures. Exit code 0 when all
// three were written.

#include <stdexcept>

#include "gui/MorGlobals.h"
#include "gui/OutputsViewModel.h"
#include "gui/TMorOutputsForm.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/ScreenshotProgram.h"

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
        view.resize(720, 300);
        view.raise();
        const char * const names[] = { "files", "formats", "grids" };
        int written = 0;
        for (int page = 0; page < OutputsViewModel::NUM_PAGES; ++page) {
            view.setActivePage(static_cast<OutputsViewModel::Page>(page));
            view.selectRows(1, 2);
            screenshot_program::settle(200);
            PLATFORM::saveWindowPng(view, (pictures / (stem + "_outputs_" + names[page] + ".png")).string());
            ++written;
        }
        return written;
    });
}
