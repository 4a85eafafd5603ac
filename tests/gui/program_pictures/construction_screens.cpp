// Pictures of the construction view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view is pictured with a selection and its status bar, a
// highlighted material, its context menu with the assignment submenu open,
// and the side choice dialog; then the assignments list with all
// assignments, and the discretisation dialog with its preview, the
// automatic discretisation dialog and the grid set-up dialog in edit mode,
// each opened by the construction commands' own dialog calls. Arguments:
// examples folder, project file name, folder of the pictures. Exit code 0
// when all eight were written.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

#include "gui/construction/ConstructionCommandDialogs.h"
#include "gui/construction/ConstructionGridView.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/commands/MorGlobals.h"
#include "gui/construction/SideRules.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "platform/gui/QtConversions.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! The view with the menus drawn over it where they stand on the screen. */
void saveWithMenus(QWidget & view, const std::vector<QMenu *> & menus, const std::string & path) {
    QPixmap base = view.grab();
    QRect area(QPoint(0, 0), base.size());
    for (QMenu * m : menus)
        area = area.united(QRect(view.mapFromGlobal(m->pos()), m->size()));
    QPixmap picture(area.size());
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(-area.topLeft(), base);
    for (QMenu * m : menus)
        painter.drawPixmap(view.mapFromGlobal(m->pos()) - area.topLeft(), m->grab());
    painter.end();
    if (!picture.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

/*! Shows each dialog without a modal loop, pictures it and closes it with
    Cancel. */
class PictureRunner : public PLATFORM::ModalRunner {
public:
    explicit PictureRunner(std::string path) : m_path(std::move(path)) {}
    int run(PLATFORM::ModalForm & form) override {
        form.beginModal();
        form.show();
        form.raise();
        screenshot_program::settle();
        PLATFORM::saveWindowPng(form, m_path);
        picture_content::requireContent(m_path);
        ++pictures;
        form.closeWith(PLATFORM::mrCancel);
        form.hide();
        return PLATFORM::mrCancel;
    }
    int pictures = 0;

private:
    std::string m_path;
};

} // namespace

int constructionScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "construction_screens", 8,
                                   [](TMorMainForm &, const fs::path & pictures, const std::string & stem) {
        int written = 0;
        TMorConstructionForm & view = *MorConstructionForm;
        if (currentProject == nullptr)
            throw std::runtime_error("the project did not open");
        view.raise();
        const int columns = static_cast<int>(view.grid().columns());
        const int rows = static_cast<int>(view.grid().rows());
        view.setSelection(ZBL::rectangle<int>(columns / 3, 0, columns / 2, rows > 1 ? rows / 2 : 0));
        view.updateStatusBar();
        screenshot_program::settle();
        const std::string construction = (pictures / (stem + "_construction.png")).string();
        PLATFORM::saveWindowPng(view, construction);
        // every material of the example in its colour
        std::vector<QColor> materials;
        for (const MaterialDescription & m : currentProject->materials)
            materials.push_back(PLATFORM::toQColor(PLATFORM::toTColor(m.color())));
        picture_content::requireColours(construction, materials, "the materials");
        picture_content::requireContent(construction, static_cast<int>(materials.size()) + 2);
        ++written;

        // the second material highlighted, nothing selected
        view.grid().clearSelection();
        const MaterialDescription & m = currentProject->materials.at(1);
        view.highlightAssignment(MorSelection::MATERIAL, m.name(), PLATFORM::toTColor(m.color()), true);
        screenshot_program::settle(100);
        PLATFORM::saveWindowPng(view, (pictures / (stem + "_highlight.png")).string());
        picture_content::requireContent((pictures / (stem + "_highlight.png")).string());
        ++written;
        view.clearMarking();

        // the context menu on a cell with the assignment submenu open
        const QPoint at = view.discGrid->cellRect(columns / 2, rows / 2).center();
        view.discGridContextPopup(at);
        view.gridPopup->popup(view.discGrid->viewport()->mapToGlobal(at));
        screenshot_program::settle(200);
        view.gridPopup->setActiveAction(view.assignMenu->menuAction());
        view.assignMenu->popup(view.gridPopup->pos()
                               + QPoint(view.gridPopup->width(),
                                        view.gridPopup->actionGeometry(view.assignMenu->menuAction()).top()));
        screenshot_program::settle(200);
        view.boundCondMenu->popup(view.assignMenu->pos()
                                  + QPoint(view.assignMenu->width(),
                                           view.assignMenu->actionGeometry(view.boundCondMenu->menuAction()).top()));
        screenshot_program::settle(200);
        saveWithMenus(view, { view.gridPopup, view.assignMenu, view.boundCondMenu },
                      (pictures / (stem + "_context_menu.png")).string());
        ++written;
        // the status bar's texts of the selected cell whole within the view
        for (QLabel * panel : view.statusPanels) {
            const int need = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth();
            const QRect r = panel->geometry();
            if (need > r.width() || r.right() >= view.width())
                throw std::runtime_error("the status bar cuts \"" + panel->text().toStdString() + "\" short ("
                                         + std::to_string(need) + " px in a panel of " + std::to_string(r.width())
                                         + " px at " + std::to_string(r.left()) + " in a view "
                                         + std::to_string(view.width()) + " px wide)");
        }
        view.boundCondMenu->hide();
        view.assignMenu->hide();
        view.gridPopup->hide();

        // the side choice dialog as a boundary condition of the selection shows it
        TMorChooseSideForm & sides = *MorChooseSideForm;
        sides.infoLabel->setText(SideRules::infoText(SideRules::BOUNDARY_CONDITION));
        sides.chosenSides.reset();
        sides.chosenSides.set(MorSelection::LEFT);
        sides.chosenSides.set(MorSelection::TOP);
        sides.beginModal();
        sides.show();
        screenshot_program::settle();
        PLATFORM::saveWindowPng(sides, (pictures / (stem + "_side_choice.png")).string());
        picture_content::requireContent((pictures / (stem + "_side_choice.png")).string());
        ++written;
        sides.hide();

        // the assignments list with all assignments, the first selected
        TMorAssignmentsForm & list = *MorAssignmentsForm;
        list.show();
        list.setFilter("All assignments");
        list.resize(list.width(), 560);
        list.raise();
        list.assignGrid->setCurrentCell(0, 0);
        list.assignGridClick();
        screenshot_program::settle();
        PLATFORM::saveWindowPng(list, (pictures / (stem + "_assignments.png")).string());
        picture_content::requireContent((pictures / (stem + "_assignments.png")).string());
        if (list.assignGrid->rowCount() < static_cast<int>(currentProject->assignments.size()))
            throw std::runtime_error("the assignments list shows " + std::to_string(list.assignGrid->rowCount())
                                     + " rows for " + std::to_string(currentProject->assignments.size())
                                     + " assignments");
        ++written;

        // the dialogs of the construction commands
        const std::vector<double> widths = currentProject->disc.xStepsInMetres();
        const int last = std::min(columns - 1, 2);
        double size = 0;
        for (int i = 0; i <= last; ++i)
            size += widths[static_cast<std::size_t>(i)];
        std::vector<double> elements;
        PictureRunner disc((pictures / (stem + "_discretisation.png")).string());
        ConstructionCommandDialogs(&view, &disc).discretise(ZBL::rectangle<int>(0, 0, last, 0), size, true,
                                                            elements);
        MorAssignments assignments;
        std::vector<double> xs;
        std::vector<double> ys;
        PictureRunner automatic((pictures / (stem + "_auto_discretisation.png")).string());
        ConstructionCommandDialogs(&view, &automatic).autoDiscretise(assignments, xs, ys);
        GridSetupValues values = ConstructionCommands::editValues(currentProject->disc);
        PictureRunner setup((pictures / (stem + "_grid_setup_edit.png")).string());
        ConstructionCommandDialogs(&view, &setup).setupGrid(false, values);
        written += disc.pictures + automatic.pictures + setup.pictures;
        return written;
    });
}
