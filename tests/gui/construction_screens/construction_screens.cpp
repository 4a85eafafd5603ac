// Pictures of the construction view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view is pictured with a selection and its status bar, a
// highlighted material, its context menu with the assignment submenu open,
// and the side choice dialog. Arguments: examples folder, project file
// name, folder of the pictures. Exit code 0 when all four were written.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "gui/ConstructionGridView.h"
#include "gui/MorGlobals.h"
#include "gui/Morvena5Start.h"
#include "gui/SideRules.h"
#include "gui/TMorChooseSideForm.h"
#include "gui/TMorConstructionForm.h"
#include "gui/TMorMainForm.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/ScreenshotProgram.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

using test_support::settle;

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

} // namespace

int main(int argc, char ** argv) {
    if (argc != 4) {
        std::cerr << "usage: construction_screens <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    test_support::ScreenshotProgram run("construction_screens", argv);
    const std::string & stem = run.stem;
    const fs::path & pictures = run.pictures;

    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    int written = 0;
    std::string failure;
    Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](TMorMainForm &) {
        try {
            settle();
            TMorConstructionForm & view = *MorConstructionForm;
            if (currentProject == nullptr)
                throw std::runtime_error("the project did not open");
            view.raise();
            const int columns = static_cast<int>(view.grid().columns());
            const int rows = static_cast<int>(view.grid().rows());
            view.setSelection(ZBL::rectangle<int>(columns / 3, 0, columns / 2, rows > 1 ? rows / 2 : 0));
            view.updateStatusBar();
            settle();
            PLATFORM::saveWindowPng(view, (pictures / (stem + "_construction.png")).string());
            ++written;

            // the second material highlighted, nothing selected
            view.grid().clearSelection();
            const MaterialDescription & m = currentProject->materials.at(1);
            view.highlightAssignment(MorSelection::MATERIAL, m.name(), PLATFORM::toTColor(m.color()), true);
            settle(100);
            PLATFORM::saveWindowPng(view, (pictures / (stem + "_highlight.png")).string());
            ++written;
            view.clearMarking();

            // the context menu on a cell with the assignment submenu open
            const QPoint at = view.discGrid->cellRect(columns / 2, rows / 2).center();
            view.discGridContextPopup(at);
            view.gridPopup->popup(view.discGrid->viewport()->mapToGlobal(at));
            settle(200);
            view.gridPopup->setActiveAction(view.assignMenu->menuAction());
            view.assignMenu->popup(view.gridPopup->pos()
                                   + QPoint(view.gridPopup->width(),
                                            view.gridPopup->actionGeometry(view.assignMenu->menuAction()).top()));
            settle(200);
            view.boundCondMenu->popup(view.assignMenu->pos()
                                      + QPoint(view.assignMenu->width(),
                                               view.assignMenu->actionGeometry(view.boundCondMenu->menuAction()).top()));
            settle(200);
            saveWithMenus(view, { view.gridPopup, view.assignMenu, view.boundCondMenu },
                          (pictures / (stem + "_context_menu.png")).string());
            ++written;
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
            settle();
            PLATFORM::saveWindowPng(sides, (pictures / (stem + "_side_choice.png")).string());
            ++written;
            sides.hide();
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = Morvena5Start::run(3, run.args, hooks);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << stem << " in " << pictures.string() << "\n";
    return code == 0 && written == 4 ? 0 : 1;
}
