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

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <QTableWidget>

#include "gui/ConstructionCommandDialogs.h"
#include "gui/ConstructionGridView.h"
#include "gui/TMorAssignmentsForm.h"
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

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! Lets the window system catch up for \a ms milliseconds. */
void settle(int ms = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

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
        settle();
        PLATFORM::saveWindowPng(form, m_path);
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

int main(int argc, char ** argv) {
    if (argc != 4) {
        std::cerr << "usage: construction_screens <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("construction_screens_" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::copy(argv[1], work / "examples", fs::copy_options::recursive);
    ::setenv("XDG_CONFIG_HOME", (work / "config").string().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (work / "data").string().c_str(), 1);
    const std::string project = (work / "examples" / "projects" / argv[2]).string();
    const std::string stem = fs::path(argv[2]).stem().string();
    const fs::path pictures = argv[3];
    fs::create_directories(pictures);

    std::string program = argv[0];
    std::string noSplash = "--no-splash";
    std::string file = project;
    char * args[] = { &program[0], &noSplash[0], &file[0], nullptr };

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

            // the assignments list with all assignments, the first selected
            TMorAssignmentsForm & list = *MorAssignmentsForm;
            list.show();
            list.setFilter("All assignments");
            list.resize(list.width(), 560);
            list.raise();
            list.assignGrid->setCurrentCell(0, 0);
            list.assignGridClick();
            settle();
            PLATFORM::saveWindowPng(list, (pictures / (stem + "_assignments.png")).string());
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
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = Morvena5Start::run(3, args, hooks);
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << stem << " in " << pictures.string() << "\n";
    return code == 0 && written == 8 ? 0 : 1;
}
