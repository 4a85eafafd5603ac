#ifndef GUI_MORVENA5START_H
#define GUI_MORVENA5START_H

#include <functional>

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class TMorMainForm;

/*! The start of Morvena5, the function its main() calls: the application
    object with the title "Morvena 5", the settings with the command line,
    the splash window unless "--no-splash" is given, salt always allowed, the
    main window and the event loop. "--screenshot=DIR" (a test aid) pictures
    the windows once the start-up is done and quits. An exception that
    escapes is shown in an error box; the exit code is 0 then too. */
class Morvena5Start {
public:
    /*! What a caller other than main() adds. */
    struct Hooks {
        PLATFORM::ModalRunner *             runner = nullptr;   ///< null: Qt's modal loop
        std::function<void(TMorMainForm &)> whenStarted;        ///< runs in the loop after the first show
    };

    static int run(int argc, char ** argv);
    static int run(int argc, char ** argv, const Hooks & hooks);
};

} // namespace MORVENA

#endif // GUI_MORVENA5START_H
