// Pictures of the output editor's dialogs in the whole program under a
// virtual X server: a copy of the examples is opened through the program's
// own start-up and the wizard, the output file dialog on the first output
// file, the format dialog on its format and the grid dialog on its grid are
// shown and pictured. Arguments: examples folder, project file name, folder
// of the pictures. Exit code 0 when all four were written.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "gui/commands/MorGlobals.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputWizardForm.h"
#include "model/MorProject.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"
#include "tests/gui/WholeTexts.h"
#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! Shows \a form as its modal run does, pictures it and hides it again. */
void picture(PLATFORM::ModalForm & form, const fs::path & file) {
    form.beginModal();
    form.show();
    form.raise();
    screenshot_program::settle();
    PLATFORM::saveWindowPng(form, file.string());
    picture_content::requireContent(file.string());
    form.hide();
}

} // namespace

int outputScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "output_screens", 4,
                                   [](TMorMainForm &, const fs::path & pictures, const std::string & stem) {
        if (currentProject == nullptr || currentProject->outputs.files.empty())
            throw std::runtime_error("the project did not open with its outputs");
        const MorOutputs & o = currentProject->outputs;
        int written = 0;

        picture(*MorOutputWizardForm, pictures / (stem + "_output_wizard.png"));
        // every output offered reads whole
        for (QListWidget * list : MorOutputWizardForm->lists)
            whole_texts::requireWholeItems(*list, "the output wizard's list " + list->objectName().toStdString());
        ++written;

        MorOutputFileEditForm->outputFile = o.files.front();
        MorOutputFileEditForm->keepFileName = true;
        picture(*MorOutputFileEditForm, pictures / (stem + "_output_file.png"));
        ++written;

        const MorOutputFormat * format = o.files.front().findFormat(o.formats);
        MorOutputFormatEditForm->outputFormat = format != nullptr ? *format : o.formats.front();
        picture(*MorOutputFormatEditForm, pictures / (stem + "_output_format.png"));
        ++written;

        MorOutputGridEditForm->outputGrid = o.grids.front();
        picture(*MorOutputGridEditForm, pictures / (stem + "_output_grid.png"));
        ++written;
        return written;
    });
}
