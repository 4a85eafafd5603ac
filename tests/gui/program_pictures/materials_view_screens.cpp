// Pictures of the project materials view in the whole program under a
// virtual X server: a copy of the examples is opened through the program's
// own start-up; the view is pictured with the brick selected (a material
// file reference), after a copy of the brick was made (an embedded material,
// selected), with two rows selected, and with its context menu open.
// Arguments: examples folder, project file name, folder of the pictures.
// Exit code 0 when all four were written.

#include <stdexcept>
#include <vector>

#include <QMenu>

#include "gui/commands/MorGlobals.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "model/MorProject.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/WindowCapture.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

int materialsViewScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "materials_view_screens", 4,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        if (currentProject == nullptr || currentProject->materials.empty())
            throw std::runtime_error("the project did not open with materials");
        TMorMaterialsForm & view = *MorMaterialsForm;
        main.ActionViewMaterialsExecute();
        view.resize(420, 260);
        view.raise();
        const auto picture = [&](const std::string & name) {
            screenshot_program::settle(200);
            const std::string path = (pictures / (stem + "_materials_" + name + ".png")).string();
            PLATFORM::saveWindowPng(view, path);
            // each material of the list with its colour
            std::vector<QColor> colours;
            for (const MaterialDescription & m : currentProject->materials)
                colours.push_back(PLATFORM::toQColor(PLATFORM::toTColor(m.color())));
            picture_content::requireColours(path, colours, "the materials");
        };
        int written = 0;
        view.selectRows(2, 1);
        picture("brick");
        ++written;
        view.ActionCopyExecute();
        picture("copy");
        ++written;
        view.selectRows(2, 2);
        picture("two_rows");
        ++written;
        view.selectRows(2, 1);
        view.materialsPopup->popup(view.matListGrid->viewport()->mapToGlobal(QPoint(60, 50)));
        screenshot_program::settle(300);
        PLATFORM::saveWindowPng(*view.materialsPopup, (pictures / (stem + "_materials_menu.png")).string());
        picture_content::requireContent((pictures / (stem + "_materials_menu.png")).string());
        view.materialsPopup->hide();
        ++written;
        return written;
    });
}
