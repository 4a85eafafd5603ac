// Pictures of the tool dialogs in the whole program under a virtual X server:
// the about box with its module versions, the preferences, the project
// information, the batch run window with two jobs and the version-6 export
// dialog, on a copy of the one-dimensional example. Arguments: examples
// folder, project file name, folder of the pictures. Exit code 0 when all
// five were written.

#include <stdexcept>

#include "gui/simulation/BatchFile.h"
#include "gui/common/MorConfig.h"
#include "gui/tools/TMorAboutForm.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/tools/TMorPreferencesForm.h"
#include "gui/tools/TMorProjectInfoForm.h"
#include "gui/tools/Tfrm_Q5ToQ6ConvertStart.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include <QLineEdit>

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

/*! Shows \a form as its modal run would, pictures it into \a file and
    closes it with Cancel. */
void picture(PLATFORM::ModalForm & form, const std::string & file, int wait = 300) {
    form.beginModal();
    form.show();
    form.raise();
    screenshot_program::settle(wait);
    PLATFORM::saveWindowPng(form, file);
    picture_content::requireContent(file);
    form.closeWith(PLATFORM::mrCancel);
}

} // namespace

int toolScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "tool_screens", 5,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        if (currentProject == nullptr)
            throw std::runtime_error("the project did not open");
        int written = 0;
        const auto file = [&](const char * name) { return (pictures / (stem + "_" + name + ".png")).string(); };

        // the module versions come half a second after the box shows
        picture(*MorAboutForm, file("about"), 900);
        ++written;

        TMorPreferencesForm preferences(&main);
        picture(preferences, file("preferences"));
        ++written;

        TMorProjectInfoForm & info = *MorProjectInfoForm;
        PLATFORM::ScriptedModalRunner runner;
        runner.script([&](PLATFORM::ModalForm & f) {
            f.show();
            f.raise();
            screenshot_program::settle();
            PLATFORM::saveWindowPng(f, file("project_info"));
            picture_content::requireContent(file("project_info"));
            f.closeWith(PLATFORM::mrCancel);
        });
        info.editProject(*currentProject, runner);
        ++written;

        TMorBatchRunForm & batch = *MorBatchRunForm;
        const ZBL::Path project = currentProject->projectFile;
        batch.edt_batchFileName->setText(
            QString::fromStdString((project.parentPath() / "batch_run.bat").str()));
        batch.addJob(BatchFile::jobLine(main.config().installDir(), project));
        batch.addJob(BatchFile::jobLine(main.config().installDir(), project.parentPath() / "Wall copy $(2).qpj"));
        batch.show();
        batch.raise();
        screenshot_program::settle();
        PLATFORM::saveWindowPng(batch, file("batch_run"));
        picture_content::requireContent(file("batch_run"));
        batch.hide();
        ++written;

        Tfrm_Q5ToQ6ConvertStart convert(currentProject);
        picture(convert, file("export_q6"));
        ++written;
        return written;
    });
}
