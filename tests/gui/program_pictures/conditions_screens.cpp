// Pictures of the conditions view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view is pictured on each of its five pages, with the
// first two rows selected where the page has them. Arguments: examples
// folder, project file name, folder of the pictures. Exit code 0 when all
// five were written.

#include <stdexcept>

#include "gui/ConditionGridModel.h"
#include "gui/MorGlobals.h"
#include "gui/TMorConditionsForm.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

int conditionsScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "conditions_screens", ConditionGridModel::NUM_PAGES,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        if (currentProject == nullptr)
            throw std::runtime_error("the project did not open");
        TMorConditionsForm & view = *MorConditionsForm;
        main.ActionViewConditionsExecute();
        view.resize(720, 360);
        view.raise();
        const char * const names[] = { "climate", "boundary", "initial", "field", "contact" };
        int written = 0;
        for (int page = 0; page < ConditionGridModel::NUM_PAGES; ++page) {
            const ConditionGridModel::Page p = static_cast<ConditionGridModel::Page>(page);
            view.setActivePage(p);
            view.selectRows(view.grid(p), 1, 2);
            screenshot_program::settle(200);
            PLATFORM::saveWindowPng(view, (pictures / (stem + "_conditions_" + names[page] + ".png")).string());
            ++written;
        }
        return written;
    });
}
