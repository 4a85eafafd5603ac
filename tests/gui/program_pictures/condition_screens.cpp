// Pictures of the condition dialogs in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up, then the boundary dialog on the exterior heat exchange, the
// initial dialog on the start humidity, a new field condition with its
// frame (and the convective source frame) and the contact dialog on the
// vapour retarder are shown and pictured. Arguments: examples folder,
// project file name, folder of the pictures. Exit code 0 when all five were
// written.

#include <exception>
#include <iostream>
#include <string>

#include <QComboBox>
#include <QCoreApplication>

#include "gui/main_window/Morvena5Start.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/conditions/Tfrm_ContactEditForm.h"
#include "gui/conditions/Tfrm_FieldEditForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

using screenshot_program::settle;

/*! A script that shows the form, pictures it and closes it with Cancel. */
PLATFORM::ScriptedModalRunner::Script picture(const std::string & path, int & written,
                                              const std::function<void(PLATFORM::ModalForm &)> & before = {}) {
    return [path, &written, before](PLATFORM::ModalForm & form) {
        if (before)
            before(form);
        form.show();
        form.raise();
        settle();
        PLATFORM::saveWindowPng(form, path);
        picture_content::requireContent(path);
        ++written;
        form.closeWith(PLATFORM::mrCancel);
        form.hide();
    };
}

} // namespace

int conditionScreens(int argc, char ** argv) {
    if (argc != 4) {
        std::cerr << "usage: condition_screens <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    screenshot_program::ScreenshotProgram run("condition_screens", argv);
    const auto out = [&run](const char * what) { return run.picture(what); };

    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    int written = 0;
    std::string failure;
    Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](TMorMainForm &) {
        try {
            settle();
            if (currentProject == nullptr)
                throw std::runtime_error("the project did not open");
            const auto boundary = [](const std::string & name) {
                for (const MorBoundaryCond & b : currentProject->conditions.boundaryConditions)
                    if (b.name == name)
                        return b;
                throw std::runtime_error("no boundary condition " + name);
            };

            MorBoundaryEditForm->condition = boundary("Outside heat exchange");
            runner.script(picture(out("boundary_dialog"), written));
            runner.run(*MorBoundaryEditForm);

            MorInitialEditForm->condition = currentProject->conditions.initialConditions.at(1);
            runner.script(picture(out("initial_dialog"), written));
            runner.run(*MorInitialEditForm);

            {
                Tfrm_FieldEditForm field(nullptr, &runner);
                runner.script(picture(out("field_dialog"), written));
                field.editNewCondition();
            }
            {
                Tfrm_FieldEditForm field(nullptr, &runner);
                runner.script(picture(out("field_dialog_convective_source"), written, [](PLATFORM::ModalForm & f) {
                    dynamic_cast<Tfrm_FieldEditForm &>(f).cbb_condition->setCurrentIndex(5);
                }));
                field.editNewCondition();
            }
            {
                Tfrm_ContactEditForm contact(nullptr, &runner);
                runner.script(picture(out("contact_dialog"), written));
                contact.editCondition(currentProject->conditions.contactConditions.at(0));
            }
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = Morvena5Start::run(3, run.args, hooks);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << run.stem << " in " << run.pictures.string() << "\n";
    return code == 0 && written == 5 ? 0 : 1;
}
