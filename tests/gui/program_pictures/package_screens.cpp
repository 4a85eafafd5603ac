// Pictures of the update window and the package import dialog in the whole
// program under a virtual X server: the update check runs against the
// stand-in request library, whose answer names a newer version with release
// notes; the open example is packed and the import dialog filled with the
// package. Arguments: examples folder, project file name, folder of the
// pictures. Exit code 0 when both were written.

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <QLineEdit>

#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/tools/ProjectPackage.h"
#include "gui/tools/TMorUpdateInfoForm.h"
#include "gui/tools/Tfrm_importProjectPackage.h"
#include "gui/tools/UpdateCheck.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! Shows the update window as the check fills it and pictures it. */
class PicturedUpdateWindow : public UpdateCheckDisplay {
public:
    PicturedUpdateWindow(QWidget * owner, const std::string & file) : m_owner(owner), m_file(file) {}
    void showError(const std::string & text) override { throw std::runtime_error("update check failed: " + text); }
    bool showNewVersion(const UpdateInfo & info) override {
        TMorUpdateInfoForm form(m_owner);
        form.fill(info);
        form.resize(520, 360);
        form.show();
        form.raise();
        screenshot_program::settle(300);
        PLATFORM::saveWindowPng(form, m_file);
        picture_content::requireContent(m_file);
        written = true;
        return false;
    }
    bool written = false;

private:
    QWidget *   m_owner;
    std::string m_file;
};

} // namespace

int packageScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "package_screens", 2,
                                   [](TMorMainForm & main, const fs::path & pictures, const std::string & stem) {
        if (currentProject == nullptr)
            throw std::runtime_error("the project did not open");
        int written = 0;

        // the update check against the stand-in library
        const fs::path work = fs::path(currentProject->projectFile.str()).parent_path().parent_path();
        const std::string answer = (work / "answer.txt").string();
        std::ofstream(answer) << "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n[HeaderEnd]\n6.0.0\n"
                                 "Version 6.0.0\n"
                                 "- New project format with <b>markup</b> shown as plain text\n"
                                 "- Faster solver for two-dimensional constructions\n"
                                 "- Many bug fixes\n";
        ::setenv("FAKE_NETREQ_CONTENT", answer.c_str(), 1);
        main.config().updateHost = "updates.example.org";
        PicturedUpdateWindow window(&main, (pictures / (stem + "_update_info.png")).string());
        const int result = UpdateCheck::check(true, false, main.config(), UpdateCheck::now(),
                                              ZBL::Path(std::string(MORVENA_FAKE_NETREQ_DIR) + "/netreq/Netreq.dll"),
                                              window);
        if (result != UpdateCheck::NEWER_SHOWN || !window.written)
            throw std::runtime_error("the update window was not shown");
        ++written;

        // the import dialog with a package of the open project
        const fs::path out = work / "packages";
        fs::create_directories(out);
        const ZBL::Path package = ProjectPackage::packageFile(*currentProject, ZBL::Path(out.string()));
        ProjectPackage::exportPackage(*currentProject, main.config().placeholderMap(), package);
        Tfrm_importProjectPackage dialog(&main);
        dialog.edt_packageFile->setText(QString::fromStdString(package.str()));
        dialog.edt_ouputDirectory->setText(QString::fromStdString(out.string() + "/"));
        dialog.updateOkButton();
        dialog.show();
        dialog.raise();
        screenshot_program::settle(300);
        PLATFORM::saveWindowPng(dialog, (pictures / (stem + "_import_package.png")).string());
        picture_content::requireContent((pictures / (stem + "_import_package.png")).string());
        ++written;
        return written;
    });
}
