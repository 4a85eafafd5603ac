// Pictures of the material editor's dialogs under a virtual X server: the
// editor on the brick of the 1D example (general page and function table
// page), the function viewer with its three charts, the function export
// dialog and the database browser with the example materials as the
// program database. Arguments: examples folder, folder of the pictures.
// Exit code 0 when all pictures were written.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/materials/Tfrm_MaterialAdditionalViewer.h"
#include "gui/materials/Tfrm_materialFunctionsKurvex.h"
#include "model/MorProject.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/IniSettingsStore.h"

#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"
#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

using screenshot_program::settle;

// Shows the window and lets pending events run before the grab, so that layout and painting are
// done. A failure is printed and returned as false, not thrown, so the caller can go on with the
// remaining dialogs. The name "viewer" gives the file material_viewer.png; the clearing of the
// pictures folder relies on that prefix.
bool save(QWidget & w, const fs::path & folder, const std::string & name) {
    w.show();
    w.raise();
    settle();
    const std::string path = (folder / ("material_" + name + ".png")).string();
    // The grab renders the widget itself, not the screen, so neither a window frame nor an
    // overlapping window gets into the picture.
    if (!w.grab().save(QString::fromStdString(path), "PNG")) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    try {
        picture_content::requireContent(path);
    }
    catch (const std::exception & e) {
        std::cerr << e.what() << "\n";
        return false;
    }
    std::cout << "wrote " << path << "\n";
    return true;
}

// Drops every message it is handed, so nothing from the message registry reaches the test's
// output.
class Quiet : public ZBL::MessageHandler {
public:
    void msg(const std::string &, ZBL::msg_type_t, const char *, int) override {}
};

} // namespace

// Returns 2 for a wrong argument count, 1 when the project cannot be read or a picture or check
// fails, otherwise 0.
int materialScreens(int argc, char ** argv) {
    if (argc != 3) {
        std::cerr << "usage: material_screens <examples folder> <pictures folder>\n";
        return 2;
    }
    const fs::path examples = fs::absolute(argv[1]);
    const fs::path pictures = fs::absolute(argv[2]);
    fs::create_directories(pictures);
    // Only files starting with "material_" are removed: a picture of an earlier run cannot pass
    // for a new one, and other pictures in the folder stay.
    for (const auto & e : fs::directory_iterator(pictures))
        if (e.path().filename().string().rfind("material_", 0) == 0)
            fs::remove(e.path());
    // The process id keeps runs at the same time out of each other's settings and user materials.
    const fs::path work = fs::temp_directory_path() / ("material_screens_" + std::to_string(::getpid()));
    fs::create_directories(work);
    Quiet quiet;
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(&quiet);
    int status = 0;
    {
        // The application is declared first in this block and so destroyed last; each dialog has
        // an inner block of its own, because widgets must be gone before the application object.
        PLATFORM::GuiApplication app(argc, argv);
        PLATFORM::IniSettingsStore store("\\Software\\ZBL\\Morvena 5.9", work.string());
        MorConfig config(&store, ZBL::Path(work.string()));
        config.setPlaceholderPath(PathPlaceholders::MATERIALS, ZBL::Path((examples / "materials").string()));
        config.setPlaceholderPath(PathPlaceholders::USER_MATERIALS, ZBL::Path((work / "user").string()));
        SimServices::setConfig(&config);
        MorProject project;
        std::string err;
        if (project.read(ZBL::Path((examples / "projects" / "BrickWall_InteriorInsulation.qpj").string()), err) != 0) {
            std::cerr << err << "\n";
            return 1;
        }
        // The global points to a local object, so it is set back to null below, before the project
        // is destroyed.
        currentProject = &project;
        bool ok = true;
        {
            TMorMatEditForm editor;
            editor.model().startShowing(project.materials[1], true);
            editor.beginModal();
            // The call stands left of && on purpose: with the operands swapped, one failed picture
            // would skip all later ones.
            ok = save(editor, pictures, "editor_general") && ok;
            editor.selectNode("Thetal(pC)");
            ok = save(editor, pictures, "editor_function_table") && ok;
            editor.selectNode("RHO");
            ok = save(editor, pictures, "editor_parameter") && ok;
            editor.hide();
        }
        {
            Tfrm_MaterialAdditionalViewer viewer;
            viewer.setMaterial(&project.materials[1]);
            ok = save(viewer, pictures, "viewer") && ok;
        }
        {
            // The dialog gets the address of this copy, which is declared before it and therefore
            // outlives it.
            MaterialDescription brick = project.materials[1];
            Tfrm_materialFunctionsKurvex dialog;
            dialog.setMaterial(&brick);
            ok = save(dialog, pictures, "function_export") && ok;
        }
        {
            TMorMaterialListForm browser;
            browser.beginModal();
            ok = save(browser, pictures, "database_browser") && ok;
            // the six example materials, and no notice of an empty database
            if (browser.list.shown.size() != 6 || !browser.lbl_databaseNotice->isHidden()) {
                std::cerr << "the database browser lists " << browser.list.shown.size() << " materials\n";
                ok = false;
            }
            // every header text shows whole in its column
            const std::vector<std::string> headers = browser.list.headerRow(0);
            // Widths are measured in bold, at the grid's own font size. A text exactly as wide as
            // its column passes: 80 pixels fit a column of 80, 81 do not.
            QFont bold = browser.strngrd_materials->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            for (int c = 0; c < 10; ++c)
                if (metrics.horizontalAdvance(QString::fromStdString(headers[static_cast<std::size_t>(c)]))
                    > browser.strngrd_materials->columnWidth(c)) {
                    std::cerr << "the header " << headers[static_cast<std::size_t>(c)] << " is cut off\n";
                    ok = false;
                }
        }
        currentProject = nullptr;
        SimServices::setConfig(nullptr);
        status = ok ? 0 : 1;
    }
    // The registry holds the address of the local handler, so it is cleared before that handler
    // goes out of scope.
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(nullptr);
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so a folder that
    // cannot be removed leaves the exit code as it is.
    fs::remove_all(work, ec);
    return status;
}
