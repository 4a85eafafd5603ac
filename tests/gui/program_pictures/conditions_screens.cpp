// Pictures of the conditions view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view, where the main window's arrangement put it on the
// screen of 1920 x 1080, is pictured on each of its five pages, with the
// first two rows selected where the page has them. Each page's type column
// takes 40 % of the view's width within 120..200 pixels, a type cut short
// there reads whole in its cell's tool tip, the names beside them show
// whole, and all five page tabs show. Arguments: examples folder, project
// file name, folder of the pictures. Exit code 0 when all five were
// written.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTableWidgetItem>

#include "gui/conditions/ConditionGridModel.h"
#include "gui/commands/MorGlobals.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "model/MorProject.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"
#include "tests/gui/WholeTexts.h"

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
        view.raise();
        const char * const names[] = { "climate", "boundary", "initial", "field", "contact" };
        int written = 0;
        for (int page = 0; page < ConditionGridModel::NUM_PAGES; ++page) {
            const ConditionGridModel::Page p = static_cast<ConditionGridModel::Page>(page);
            view.setActivePage(p);
            view.selectRows(view.grid(p), 1, 2);
            screenshot_program::settle(200);
            const std::string path = (pictures / (stem + "_conditions_" + names[page] + ".png")).string();
            PLATFORM::saveWindowPng(view, path);
            // the number cells in the colours of their condition types
            std::vector<QColor> types;
            for (std::size_t i = 0; i < ConditionGridModel::count(currentProject, p); ++i)
                types.push_back(PLATFORM::toQColor(
                    ConditionGridModel::typeColour(p, ConditionGridModel::typeValue(*currentProject, p, i))));
            picture_content::requireContent(path);
            picture_content::requireColours(path, types, std::string("the types of the ") + names[page] + " list");
            if (view.grid(p)->RowCount() < 2)
                throw std::runtime_error(std::string("the ") + names[page] + " list has no row");
            // the type column's width, every type whole in its tool tip, no
            // name cut short (the text begins one pixel into its cell), no
            // page tab hidden
            const PLATFORM::StringGrid & grid = *view.grid(p);
            const int typeWidth = std::max(120, std::min(static_cast<int>(view.width() * 2.0 * 0.2), 200));
            if (grid.ColWidth(1) != typeWidth)
                throw std::runtime_error(std::string("the ") + names[page] + " list's type column is "
                                         + std::to_string(grid.ColWidth(1)) + " px wide in a view "
                                         + std::to_string(view.width()) + " px wide, not "
                                         + std::to_string(typeWidth) + " px");
            for (int row = 1; row < grid.RowCount(); ++row) {
                const QTableWidgetItem * type = grid.item(row, 1);
                if (type == nullptr || type->toolTip() != PLATFORM::qtText(grid.Cells(1, row)))
                    throw std::runtime_error(std::string("the ") + names[page] + " list's type \""
                                             + grid.Cells(1, row) + "\" has no tool tip that shows it whole");
            }
            whole_texts::requireWholeColumn(
                grid, 2, 1, [&grid](int row) { return PLATFORM::qtText(grid.Cells(2, row)); }, 1,
                std::string("the ") + names[page] + " list's names");
            whole_texts::requireAllTabs(*view.conditionPages, "the conditions view");
            ++written;
        }
        return written;
    });
}
